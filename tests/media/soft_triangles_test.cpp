// The engine's own triangle filler against SDL's, on SDL's software renderer: the same
// quads (a particle's two triangles) drawn by both over the same screen must give the
// same pixels, upright or turned, blended or additive, tinted, faded, scaled up or down,
// partly off the screen or cut by a clip; and what lies outside the clip stays as it was.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/sdl_backend.h"
#include "engine/soft_triangles.h"
#include "harness.h"

using namespace engine;

namespace {

// The window is made this size, and the pixel copies are indexed by it: pixel (x, y) sits at y *
// kW + x.
constexpr int kW = 320, kH = 240;

// A square given by its centre, half its side and its turn: {100.3, 80.6, 20, 0, pink} spans x
// from 80.3 to 120.3. The cases fill it by position, so the order of the fields matters.
struct Quad {
    float cx, cy, half, degrees;
    SDL_Color colour;
};

// A quad's corners as the engine gives a particle's: bottom-left, bottom-right, top-right,
// top-left (screen y down), the picture upright at 0 degrees.
void addQuad(const Quad& q, std::vector<SDL_Vertex>* v, std::vector<int>* idx) {
    // With y running down, a positive angle turns the square clockwise on the screen. At 90
    // degrees c is about 0 and s is 1, so the bottom-left corner (-h, h) lands at (cx - h, cy -
    // h), the top left.
    const float a = q.degrees * static_cast<float>(M_PI) / 180, c = std::cos(a), s = std::sin(a);
    const auto at = [&](float x, float y) { return SDL_FPoint{q.cx + c * x - s * y, q.cy + s * x + c * y}; };
    // Taken before the four corners are added, so that the indices point at this quad's own
    // vertices when many quads share one list.
    const int base = static_cast<int>(v->size());
    const float h = q.half;
    v->push_back({at(-h, h), q.colour, {0, 1}});
    v->push_back({at(h, h), q.colour, {1, 1}});
    v->push_back({at(h, -h), q.colour, {1, 0}});
    v->push_back({at(-h, -h), q.colour, {0, 0}});
    // Both triangles share the diagonal from corner 0 to corner 2. For the third quad base is 8,
    // which gives 8, 9, 10 and 8, 10, 11.
    for (int k : {0, 1, 2, 0, 2, 3}) idx->push_back(base + k);
}

engine::testing::HarnessOptions offscreen() {
    engine::testing::HarnessOptions o;
    o.render = true;  // the offscreen window with SDL's software renderer, as the game's
    o.width = kW;
    o.height = kH;
    return o;
}

// Both fillers draw on the one window surface in turn, so each drawing starts by repainting the
// background and ends by copying the pixels out. picture() must have run before either of them,
// since it sets the texture SDL draws from and the texels the engine's filler reads.
class SoftTriangles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(h.display(), nullptr);
        renderer = h.display()->renderer().sdl();
        screen = SDL_GetWindowSurface(h.display()->window());
        ASSERT_NE(screen, nullptr);
        // row() treats the surface as 32-bit words of 0x00RRGGBB, and the background is written
        // and the results compared as such words, so another format would make the comparison
        // meaningless.
        ASSERT_EQ(screen->format->format, SDL_PIXELFORMAT_RGB888) << "the screen the engine's filler draws on";
    }
    void TearDown() override {
        if (texture) SDL_DestroyTexture(texture);
    }

    // A picture of texels at random (some wholly see-through, some opaque), uploaded as the
    // engine uploads one, and its ARGB8888 copy for the filler.
    void picture(int w, int h) {
        // Seeded from the size alone, so a picture of a given size has the same texels on each
        // run.
        std::mt19937 random(static_cast<unsigned>(w * 1000 + h));
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(s, nullptr);
        argb.assign(static_cast<size_t>(w) * h, 0);
        for (int i = 0; i < w * h; ++i) {
            const Uint8 r = random(), g = random(), b = random();
            // The test for 5 comes first: texels 7 and 14 are opaque, but 35, a multiple of both,
            // is see-through.
            const Uint8 a = i % 5 == 0 ? 0 : i % 7 == 0 ? 255 : static_cast<Uint8>(random());
            static_cast<Uint32*>(s->pixels)[i] = SDL_MapRGBA(s->format, r, g, b, a);
            // The same colour as in the surface, with the channels in the order the filler is
            // given them.
            argb[static_cast<size_t>(i)] = Uint32{a} << 24 | Uint32{r} << 16 | Uint32{g} << 8 | b;
        }
        texture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        ASSERT_NE(texture, nullptr);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        // pic points into argb, whose storage may move when it is assigned, so it is set again for
        // each new picture.
        pic = {argb.data(), w, h};
    }

    // A screen of every shade, so that any slip in the blend shows.
    void paintUnder() {
        // The products wrap at 32 bits and the mask clears the unused top byte: (1, 0) gets
        // 0x3779B1 and (0, 1) gets 0x009E37. The value depends on the position alone, so each
        // repaint gives the same background.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                row(y)[x] = (static_cast<Uint32>(x * 2654435761u) ^ static_cast<Uint32>(y * 40503u)) & 0xFFFFFF;
    }
    // The pitch counts bytes and may include padding after the last pixel, so the step is made on
    // a byte pointer before the cast.
    Uint32* row(int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch); }
    // Copies kW pixels of each row and leaves any padding out, so two copies can be compared index
    // by index.
    std::vector<Uint32> pixels() {
        std::vector<Uint32> out;
        for (int y = 0; y < kH; ++y) out.insert(out.end(), row(y), row(y) + kW);
        return out;
    }

    std::vector<Uint32> bySdl(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, SDL_Rect clip, bool additive) {
        paintUnder();
        SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(renderer, &clip);
        EXPECT_EQ(SDL_RenderGeometry(renderer, texture, v.data(), static_cast<int>(v.size()), idx.data(),
                                     static_cast<int>(idx.size())), 0);
        // SDL may queue its drawing, so without the flush pixels() could copy the surface before
        // the triangles reach it.
        SDL_RenderFlush(renderer);
        SDL_RenderSetClipRect(renderer, nullptr);
        return pixels();
    }

    std::vector<Uint32> byEngine(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, SDL_Rect clip, bool additive,
                                 bool vector) {
        paintUnder();
        // The row length is passed in pixels, hence the pitch divided by the four bytes of each.
        // The clip travels with the screen here instead of being renderer state.
        const SoftScreen to{row(0), screen->pitch / 4, kW, kH, clip};
        // Triangles go in index order, as SDL takes them, because blended quads that overlap give
        // other colours in another order.
        for (size_t i = 0; i < idx.size(); i += 3) {
            EXPECT_TRUE(softTriangleFits(pic.w, pic.h, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]));
            drawSoftTriangle(pic, to, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], additive, vector);
        }
        return pixels();
    }

    engine::testing::Harness h{offscreen()};
    SDL_Renderer* renderer = nullptr;
    // Belongs to the window, so the fixture must not free it.
    SDL_Surface* screen = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<Uint32> argb;
    SoftPicture pic;
};

// For each case SDL draws once and the engine's filler twice, with its vector flag on and off, and
// both results must equal SDL's with no tolerance.
TEST_F(SoftTriangles, DrawWhatSdlsOwnFillerDrawsPixelForPixel) {
    const SDL_Rect whole{0, 0, kW, kH};
    const SDL_Color pink{255, 204, 230, 204}, white{255, 255, 255, 255};
    // As a tint, pink scales green and alpha by 204/255, four fifths, while white at full alpha
    // leaves each texel as it is.
    const struct Case {
        const char* name;
        int picW, picH;
        std::vector<Quad> quads;  // empty: many at random
        bool additive;
        SDL_Rect clip;
        // SDL copies a quad that is an exact rectangle as a rectangle even when its picture
        // is turned a quarter, unturned: its drawing of the same quad a hundredth of a pixel
        // off (triangles, as the engine's renderer sends such quads) is the one to match.
        bool sdlGetsTriangles;
    } cases[] = {
        {"upright, blended", 32, 32, {{100.3f, 80.6f, 20, 0, pink}}, false, whole, false},
        {"turned, additive", 32, 32, {{150.7f, 120.2f, 20, 37, pink}}, true, whole, false},
        {"tinted and faded, turned past a half", 32, 32, {{60.5f, 60.5f, 25, 200, {40, 250, 90, 60}}}, false, whole, false},
        {"opaque white: no modulation", 32, 32, {{90, 100, 22, 71, white}}, false, whole, false},
        {"a small picture scaled up", 16, 24, {{160, 120, 70, 12, pink}}, false, whole, false},
        {"a large picture scaled down", 64, 64, {{40.2f, 200.9f, 6, 300, pink}}, true, whole, false},
        {"wider than tall", 40, 22, {{200.1f, 100.4f, 30, 123, {250, 180, 20, 230}}}, false, whole, false},
        {"partly off every edge", 32, 32,
         {{3, 5, 30, 20, pink}, {kW - 4.f, kH - 2.f, 30, 65, pink}, {kW - 10.f, 8, 25, 0, pink}}, false, whole, false},
        {"cut by a clip", 32, 32, {{100, 100, 40, 45, pink}, {250, 40, 30, 0, pink}}, true, {70, 50, 150, 90}, false},
        {"about a pixel", 32, 32, {{10.2f, 10.7f, 0.8f, 30, pink}, {20.5f, 20.5f, 1.2f, 0, pink}}, false, whole, false},
        {"turned a quarter", 32, 32, {{120.25f, 90.5f, 20, 90, pink}, {60.5f, 150.25f, 15, 270, pink}}, false, whole, true},
        {"many at random, blended", 32, 32, {}, false, {7, 9, 300, 220}, false},
        {"many at random, additive", 40, 22, {}, true, whole, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picture(c.picW, c.picH);
        std::vector<Quad> quads = c.quads;
        // Made anew for each case, so a case's random quads don't change when others are added or
        // reordered.
        std::mt19937 random(7);
        const auto unit = [&] { return std::uniform_real_distribution<float>(0, 1)(random); };
        // Centres reach 30 pixels past each edge and half sides run from 1 to 36, so some quads
        // are cut by the screen's edges or miss it altogether.
        if (c.quads.empty())
            for (int i = 0; i < 300; ++i)
                quads.push_back({unit() * (kW + 60) - 30, unit() * (kH + 60) - 30, 1 + unit() * 35, 1 + unit() * 358,
                                 {static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                                  static_cast<Uint8>(random())}});
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        for (const Quad& q : quads) addQuad(q, &v, &idx);
        // Only SDL's copy is nudged, and only the first of each four vertices, the bottom-left
        // corner: one at (100.25, 70.5) moves to (100.26, 70.51), and the quad is no longer an
        // exact rectangle. The engine's filler still gets v.
        std::vector<SDL_Vertex> forSdl = v;
        if (c.sdlGetsTriangles)
            for (size_t i = 0; i < forSdl.size(); i += 4) forSdl[i].position.x += 0.01f, forSdl[i].position.y += 0.01f;
        const std::vector<Uint32> sdl = bySdl(forSdl, idx, c.clip, c.additive);
        // The screen still holds SDL's drawing, so it is repainted to get a clean copy of the
        // background to compare with.
        paintUnder();
        const std::vector<Uint32> under = pixels();
        for (bool vector : {true, false}) {
            SCOPED_TRACE(vector ? "four pixels at a time" : "one at a time");
            const std::vector<Uint32> ours = byEngine(v, idx, c.clip, c.additive, vector);
            int differing = 0, changed = 0, outsideClip = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const size_t i = static_cast<size_t>(y) * kW + x;
                    differing += ours[i] != sdl[i];
                    changed += ours[i] != under[i];
                    // The right and bottom edges are outside: the clip {70, 50, 150, 90} takes in
                    // x from 70 to 219 and y from 50 to 139.
                    const bool inClip = x >= c.clip.x && x < c.clip.x + c.clip.w && y >= c.clip.y && y < c.clip.y + c.clip.h;
                    outsideClip += !inClip && ours[i] != under[i];
                }
            EXPECT_EQ(differing, 0);
            EXPECT_EQ(outsideClip, 0);
            // Two drawings that both left the background alone would also match, so this makes
            // sure the match means something.
            EXPECT_GT(changed, 0) << "something was drawn";
        }
    }
}

TEST(SoftTriangleFits, OnlyTrianglesOfOneColourWithinReach) {
    const SDL_Color c{10, 20, 30, 40};
    const SDL_Vertex a{{10, 10}, c, {0, 0}}, b{{50, 10}, c, {1, 0}}, d{{10, 50}, c, {0, 1}};
    // Takes the vertex by value, so each row alters its own copy and a, b and d stay as they are
    // for the others.
    const auto with = [](SDL_Vertex v, auto change) {
        change(v);
        return v;
    };
    // With farDown this makes a triangle with legs of 690 pixels. It is accepted with a 620 x 620
    // picture and refused with a 2048 x 2048 one, so the picture's size counts along with the
    // corners.
    const SDL_Vertex farRight = with(b, [](SDL_Vertex& v) { v.position.x = 700; });
    const SDL_Vertex farDown = with(d, [](SDL_Vertex& v) { v.position.y = 700; });
    const struct {
        const char* name;
        int w, h;
        SDL_Vertex a, b, c;
        bool fits;
    } cases[] = {
        {"a particle's", 32, 32, a, b, d, true},
        {"half a screen of a large picture", 620, 620, a, farRight, farDown, true},
        {"colours that differ at a corner", 32, 32, a, b, with(d, [](SDL_Vertex& v) { v.color.a = 41; }), false},
        {"a corner far off the screen", 32, 32, a, b, with(d, [](SDL_Vertex& v) { v.position.y = 1e6f; }), false},
        {"a corner at no number", 32, 32, a, with(b, [](SDL_Vertex& v) { v.position.x = NAN; }), d, false},
        {"a texture coordinate beyond the picture", 32, 32, a, b, with(d, [](SDL_Vertex& v) { v.tex_coord.y = 1.5f; }), false},
        {"larger than any screen", 32, 32, with(a, [](SDL_Vertex& v) { v.position = {-4000, -4000}; }),
         with(b, [](SDL_Vertex& v) { v.position = {4000, -4000}; }), with(d, [](SDL_Vertex& v) { v.position = {-4000, 4000}; }),
         false},
        {"texels times the area beyond SDL's ints", 2048, 2048, a, farRight, farDown, false},
        {"a picture too large", 4096, 16, a, b, d, false},
        {"no picture", 0, 0, a, b, d, false},
    };
    for (const auto& t : cases) EXPECT_EQ(softTriangleFits(t.w, t.h, t.a, t.b, t.c), t.fits) << t.name;
}

}  // namespace
