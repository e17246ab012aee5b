// The SDL backend on SDL's offscreen driver: batching of draw calls, texture
// uploads and their lifetime through cache purges, and the window's events turned
// into touches, keys, frame sizes and background callbacks.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "../fixtures/media/media_support.h"
#include "engine/audio.h"
#include "engine/capture.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sdl_backend.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/transition.h"
#include "engine/view.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

// Drives the SDL backend through the harness and judges it by draw call counts, upload counts and
// pixels read back from the frame. The picture helpers fill surfaces in memory, wrap them in
// textures and leave them with the current director's cache, so each is used after a Harness is
// made. Several pixel tests draw the same picture twice, once with the backend's shortcuts and
// once in a plainer way, and ask for equal bytes. The input tests build SDL events by hand, feed
// them to the display and read what a Recorder heard through the director's dispatcher.
Texture* solidTexture(const std::string& key, Color4B c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    auto* t = new Texture(s, key);
    Director::getInstance()->textureCache().addTexture(key, t);
    t->release();  // the cache holds it now
    // The caller gets a borrowed pointer: after the release above it lasts as long as the cache or
    // a node holds the texture.
    return t;
}

// Sprites turned by 30 degrees reach SDL as triangles on every renderer.
Sprite* turned(Texture* t, float x, float y) {
    Sprite* s = Sprite::createWithTexture(t);
    s->setPosition(x, y);
    s->setRotation(30);
    return s;
}

TEST(RenderBatching, ConsecutiveTrianglesOfOneTextureAndBlendShareADrawCall) {
    struct Case {
        const char* name;
        int sprites;
        bool alternateTexture, alternateBlend, solid;
        int expectedCalls;
    };
    // Alternating leaves no two neighbours with the same state, so nothing can be joined and 50
    // sprites stay 50 calls. The sprites sit 10 points apart and are 16 wide, so they overlap and
    // could not simply be sorted by texture without changing the picture.
    const Case cases[] = {
        {"one texture", 50, false, false, false, 1},
        {"two textures alternating", 50, true, false, false, 50},
        {"blend alternating", 50, false, true, false, 50},
        {"solid colour quads", 50, false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions o;
        o.render = true;
        // A new harness for each case keeps textures and counts of one case out of the next.
        Harness h(o);
        Texture* a = solidTexture("a", {255, 0, 0, 255});
        Texture* b = solidTexture("b", {0, 255, 0, 255});
        Scene* scene = Scene::create();
        for (int i = 0; i < c.sprites; ++i) {
            if (c.solid) {
                LayerColor* q = LayerColor::create(Color4B(10, 20, 30, 255), 5, 5);
                q->setPosition(10.f * i, 100);
                scene->addChild(q);
                continue;
            }
            // This reads as (alternateTexture && i % 2) ? b : a, so odd sprites take b only in the
            // alternating case.
            Sprite* s = turned(c.alternateTexture && i % 2 ? b : a, 10.f * i, 300);
            if (c.alternateBlend && i % 2) s->setBlendMode(BlendMode::Additive);
            scene->addChild(s);
        }
        h.run(scene);
        auto* display = h.display();
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->renderer().drawCalls(), c.expectedCalls);
    }
}

// Upright pictures are copied as rectangles: one wholly off the output costs no copy,
// one partly off shows the part of the picture that should be there, mirrored or not.
TEST(RenderCopies, PicturesOffTheOutputCostNothingAndPartlyOffOnesShowTheRightPart) {
    HarnessOptions o;
    o.render = true;
    Harness h(o);
    // Left half green, right half blue.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 0, 255, 0, 255));
    // Surface coordinates start at the top-left, so this is columns 8 to 15.
    SDL_Rect right{8, 0, 8, 16};
    SDL_FillRect(pic, &right, SDL_MapRGBA(pic->format, 0, 0, 255, 255));
    auto* halves = new Texture(pic, "halves");
    h.director().textureCache().addTexture("halves", halves);
    halves->release();

    Scene* scene = Scene::create();
    Sprite* away = Sprite::createWithTexture(halves);
    // Scaled by 20 the picture is 320 wide and high, so it spans x -1060 to -740 and y 1840 to
    // 2160, wholly outside the 960 x 640 output.
    away->setPosition(-900, 2000);
    away->setScale(20);
    scene->addChild(away);
    h.run(scene);
    EXPECT_EQ(h.display()->renderer().drawCalls(), 0);

    const struct {
        const char* name;
        bool mirrored;
        Uint8 blueAtLeftEdge;  // what shows at x = 200 once the picture's left half is off
    } cases[] = {{"upright", false, 255}, {"mirrored", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* half = Sprite::createWithTexture(halves);
        half->setPosition(0, 320);  // centred on the left edge: half of it is off the output
        // Forty times 16 is 640, so the picture spans x -320 to 320. Output x = 200 falls on
        // column (200 + 320) / 40 = 13, which is blue; mirrored, the same place shows a column of
        // the green half.
        half->setScale(c.mirrored ? -40 : 40, 40);
        scene->addChild(half);
        h.frames(1);
        SDL_Surface* frame = h.display()->renderer().readPixels();
        ASSERT_NE(frame, nullptr);
        // Rows are stepped by the pitch, which may be larger than the width times 4. Bytes 1 and 2
        // of the pixel are green and blue.
        const Uint8* p = static_cast<const Uint8*>(frame->pixels) + 320 * frame->pitch + 200 * 4;
        EXPECT_EQ(p[2], c.blueAtLeftEdge);
        // Where blue is missing green must be there, so an empty pixel would fail as well.
        EXPECT_EQ(p[1], 255 - c.blueAtLeftEdge);
        // The surface from readPixels belongs to the caller and has to be freed here.
        SDL_FreeSurface(frame);
        half->removeFromParent();
    }
}

// One colour all over, or (gradient) opaque shades; oddCorner makes the top-left pixel a
// little see-through, which leaves the picture neither of one colour nor opaque.
Texture* pictureOf(const std::string& key, int w, int h, Color4B c, bool gradient, bool oddCorner) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // Doubling keeps the shades within a byte for the sizes used here: at most 99 * 2 =
            // 198. Red grows with x and green with y, so a picture shifted or flipped by mistake
            // shows different pixels.
            p[0] = gradient ? static_cast<Uint8>(x * 2) : c.r, p[1] = gradient ? static_cast<Uint8>(y * 2) : c.g;
            p[2] = c.b, p[3] = c.a;
        }
    // Byte 3 of the first pixel is its alpha. One step below 255 is enough to rule out the
    // shortcuts while hardly changing what is seen.
    if (oddCorner) static_cast<Uint8*>(s->pixels)[3] = 254;
    auto* t = new Texture(s, key);
    Director::getInstance()->textureCache().addTexture(key, t);
    t->release();
    return t;
}

// Red, green, blue, alpha of an ABGR8888 frame.
const Uint8* pixelAt(SDL_Surface* f, int x, int y) { return static_cast<const Uint8*>(f->pixels) + y * f->pitch + x * 4; }

// A dim is a picture of one colour stretched over the screen, see-through. It is drawn
// as a filled rectangle, and an opaque picture drawn opaque is copied without blending;
// both must show exactly what the blended copy shows: the same picture with one
// see-through pixel in a corner still goes that way, and away from that corner the two
// frames agree pixel for pixel.
TEST(RenderCopies, PicturesOfOneColourAndOpaqueOnesShowAsTheBlendedCopyWouldAndDimsShow) {
    // On white, a black dim of opacity 160 leaves 255 - 160 = 95, and one of 110 leaves 145. In
    // the mirrored row red is 250 * 128 / 255, about 125; at opacity 77 it gives about 38 on top
    // of 178 from the ground, hence 215. Gradient rows hold 0 because their red is not checked.
    const struct {
        const char* name;
        bool gradient;
        Color4B picture;
        Color3B tint;
        uint8_t opacity;
        Rect at;  // design points, y up
        bool mirrored;
        Uint8 expectRed;  // on the white ground, inside (one colour only)
    } cases[] = {
        {"dim past every edge", false, {0, 0, 0, 255}, {255, 255, 255}, 160, {-10, -10, 980, 660}, false, 95},
        {"dim inside", false, {0, 0, 0, 255}, {255, 255, 255}, 110, {100, 100, 300, 200}, false, 145},
        {"one colour, opaque, tinted", false, {255, 255, 255, 255}, {200, 100, 50}, 255, {100.5f, 100.25f, 301, 199}, false, 200},
        {"one colour, see-through, mirrored", false, {250, 240, 10, 255}, {128, 255, 255}, 77, {50, 60, 400, 300}, true, 215},
        {"opaque shades, as they are", true, {0, 0, 90, 255}, {255, 255, 255}, 255, {200, 100, 100, 100}, false, 0},
        {"opaque shades, scaled past an edge", true, {0, 0, 90, 255}, {255, 255, 255}, 255, {-50, 20, 700, 590}, false, 0},
        {"opaque shades, tinted, mirrored", true, {0, 0, 90, 255}, {180, 255, 40}, 255, {300, 200, 250, 150}, true, 0},
        {"opaque shades, faded", true, {0, 0, 90, 255}, {255, 255, 255}, 200, {300, 200, 250, 150}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* frames[2] = {};
        // Pass 0 draws the plain picture, which may take a shortcut, and pass 1 the one with the
        // odd corner, which has to be blended. The frames are compared after both harnesses are
        // gone, so they must not depend on a living renderer.
        for (int odd = 0; odd < 2; ++odd) {
            HarnessOptions o;
            o.render = true;
            Harness h(o);
            Scene* scene = Scene::create();
            scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
            Sprite* s = Sprite::createWithTexture(pictureOf("one", 100, 100, c.picture, c.gradient, odd == 1));
            s->setAnchorPoint({0, 0});
            // A negative scale makes the picture grow to the left of its anchor, so a mirrored one
            // starts from its right edge: for x 50 and width 400 it is placed at 450.
            s->setPosition(c.mirrored ? c.at.maxX() : c.at.minX(), c.at.minY());
            // The picture is 100 x 100, so dividing the wanted size by 100 gives the scale.
            s->setScale((c.mirrored ? -1 : 1) * c.at.size.width / 100, c.at.size.height / 100);
            s->setColor(c.tint);
            s->setOpacity(c.opacity);
            scene->addChild(s);
            h.run(scene);
            frames[odd] = h.display()->renderer().readPixels();
            ASSERT_NE(frames[odd], nullptr);
        }
        // The picture's inside, in output pixels (y down), away from the odd corner.
        const int x0 = static_cast<int>(std::max(0.f, c.at.minX())) + 20, x1 = static_cast<int>(std::min(960.f, c.at.maxX())) - 20;
        // Output y is 640 minus design y. For the dim at y 100 to 300 that is 340 to 540, and 20
        // pixels in from each edge leave 360 to 520.
        const int y0 = 640 - static_cast<int>(std::min(640.f, c.at.maxY())) + 20, y1 = 640 - static_cast<int>(std::max(0.f, c.at.minY())) - 20;
        int differing = 0;
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 960; ++x) {
                // Taking the 20 pixels back gives the edges again; mirroring moves the odd corner
                // to the right edge. One picture pixel covers at most 9.8 output pixels here (980
                // / 100), so a margin of 30 takes in its whole trace.
                const bool nearOddCorner = std::abs(x - (c.mirrored ? x1 + 20 : x0 - 20)) < 30 && std::abs(y - (y0 - 20)) < 30;
                if (!nearOddCorner && std::memcmp(pixelAt(frames[0], x, y), pixelAt(frames[1], x, y), 4) != 0) ++differing;
            }
        EXPECT_EQ(differing, 0);
        if (!c.gradient) {
            // Equal frames could both be wrong, so the middle of the picture is also held against
            // the worked value.
            EXPECT_EQ(pixelAt(frames[0], (x0 + x1) / 2, (y0 + y1) / 2)[0], c.expectRed);
        }
        // The sample at x = 955 lies outside only those pictures that end before it; the dim
        // reaching 970 covers it and is skipped.
        if (c.at.maxX() < 955) {
            EXPECT_EQ(pixelAt(frames[0], 960 - 5, 640 - 5)[0], 255) << "nothing drawn outside the picture";
        }
        SDL_FreeSurface(frames[0]);
        SDL_FreeSurface(frames[1]);
    }
}

// A large turned picture, mostly see-through (bands and a disc on nothing), is drawn
// by the engine only where it may show: in more than one clipped call, by its own
// triangle filler, yet pixel for pixel what SDL draws for the whole quad at once.
TEST(RenderTriangles, LargeSeeThroughPicturesAreDrawnOnlyWhereTheyShowWithTheSamePixels) {
    const struct {
        const char* name;
        float rotation, squeeze;
        uint8_t opacity;
        BlendMode blend;
        Vec2 at;
    } cases[] = {
        {"turned", 30, 1, 255, BlendMode::Normal, {480, 320}},
        {"turned in a squeezed parent, faded", -50, 0.92f, 180, BlendMode::Normal, {470, 300}},
        {"additive", 12, 1, 255, BlendMode::Additive, {500, 330}},
        {"partly off the screen", 75, 1, 255, BlendMode::Normal, {60, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions o;
        o.render = true;
        Harness h(o);
        SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 320, 320, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 320; ++x) {
                Uint8* p = static_cast<Uint8*>(pic->pixels) + y * pic->pitch + x * 4;
                const bool band = (x + y) / 40 % 3 == 0, disc = (x - 250) * (x - 250) + (y - 70) * (y - 70) < 900;
                p[0] = static_cast<Uint8>(x * 4 / 5), p[1] = static_cast<Uint8>(y * 4 / 5), p[2] = 200;
                p[3] = disc ? 255 : band ? static_cast<Uint8>(120 + x / 4) : 0;
            }
        auto* tex = new Texture(pic, "bands");
        h.director().textureCache().addTexture("bands", tex);
        tex->release();
        Scene* scene = Scene::create();
        Node* parent = Node::create();
        parent->setScale(1, c.squeeze);
        scene->addChild(parent);
        Sprite* s = Sprite::createWithTexture(tex);
        s->setPosition(c.at.x, c.at.y / c.squeeze);
        s->setRotation(c.rotation);
        s->setOpacity(c.opacity);
        s->setBlendMode(c.blend);
        parent->addChild(s);
        h.run(scene);
        SdlRenderer& r = h.display()->renderer();
        EXPECT_GT(r.drawCalls(), 1) << "drawn in parts";
        EXPECT_GT(r.trianglesFilledHere(), 2) << "by the engine's filler";
        SDL_Surface* ours = r.readPixels();
        ASSERT_NE(ours, nullptr);

        // The same quad straight to SDL.
        const SDL_Color col{255, 255, 255, c.opacity};
        const Vec2 corners[4] = {s->convertToWorldSpace({0, 0}), s->convertToWorldSpace({320, 0}),
                                 s->convertToWorldSpace({320, 320}), s->convertToWorldSpace({0, 320})};
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, 640 - corners[i].y}, col, uv[i]};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_Texture* t = r.textureFor(tex);
        SDL_SetTextureBlendMode(t, c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(r.sdl(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r.sdl(), 0, 0, 0, 255);
        SDL_RenderClear(r.sdl());
        ASSERT_EQ(SDL_RenderGeometry(r.sdl(), t, v, 4, idx, 6), 0);
        SDL_Surface* whole = r.readPixels();
        ASSERT_NE(whole, nullptr);
        int differing = 0, shown = 0;
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 960; ++x) {
                differing += std::memcmp(pixelAt(ours, x, y), pixelAt(whole, x, y), 4) != 0;
                shown += pixelAt(whole, x, y)[2] != 0;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(shown, 10000) << "the picture is on the screen";
        SDL_FreeSurface(ours);
        SDL_FreeSurface(whole);
        // Its pixels are held only while it is drawn turned.
        EXPECT_EQ(r.lentTexelPictures(), 1u);
        s->setVisible(false);
        h.frames(2);
        EXPECT_EQ(r.lentTexelPictures(), 0u);
    }
}

// Keep shapes on a screen wider than the widest view: whatever lies in the bands (a large
// see-through turned picture drawn in parts, an upright scaled one, a see-through fill,
// a plain solid one) leaves them in the band colour, and inside the visible area they
// are drawn as ever.
TEST(RenderView, KeepShapesLeavesTheBandsPlainWhateverLiesInThem) {
    HarnessOptions o;
    o.render = true;
    o.width = 3200;
    o.height = 1080;
    Harness h(o);
    h.director().setViewPolicy(ViewPolicy::KeepShapes);
    const Color3B band(10, 200, 90);
    h.director().setBandColor(band);
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 320, 320, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 320; ++x) {
            Uint8* p = static_cast<Uint8*>(pic->pixels) + y * pic->pitch + x * 4;
            p[0] = 200, p[1] = 40, p[2] = 200;
            p[3] = (x + y) / 40 % 3 == 0 ? 255 : 0;
        }
    auto* bands = new Texture(pic, "bands");
    h.director().textureCache().addTexture("bands", bands);
    bands->release();
    const Rect vis = h.director().getVisibleRect();
    Scene* scene = Scene::create();
    Sprite* turnedBands = Sprite::createWithTexture(bands);
    turnedBands->setScale(2);
    turnedBands->setRotation(30);
    turnedBands->setPosition(vis.minX(), 320);  // half in the left band
    scene->addChild(turnedBands);
    Sprite* upright = Sprite::createWithTexture(solidTexture("upright", {250, 0, 0, 255}));
    upright->setScale(6, 3);
    upright->setPosition(vis.maxX(), 200);  // half in the right band
    scene->addChild(upright);
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 120), 3000, 200);
    dim->setPosition(vis.minX() - 1000, 500);
    scene->addChild(dim);
    Sprite* solid = turned(solidTexture("solid", {0, 0, 250, 255}), vis.maxX(), 560);
    solid->setScale(3);
    scene->addChild(solid);
    h.run(scene);
    SDL_Surface* frame = h.display()->renderer().readPixels();
    ASSERT_NE(frame, nullptr);
    const Rect px = h.director().view().visiblePixels();
    ASSERT_GT(px.minX(), 100) << "no band at this shape";
    int wrong = 0, drawnInside = 0;
    for (int y = 0; y < frame->h; y += 3)
        for (int x = 0; x < frame->w; x += 3) {
            const Uint8* p = pixelAt(frame, x, y);
            const bool inBand = x < px.minX() - 1 || x > px.maxX() + 1;
            const bool plain = p[0] == band.r && p[1] == band.g && p[2] == band.b;
            if (inBand) wrong += !plain;
            else if (x > px.minX() + 1 && x < px.maxX() - 1) drawnInside += !plain;
        }
    SDL_FreeSurface(frame);
    EXPECT_EQ(wrong, 0) << "pixels in the bands that are not the band colour";
    EXPECT_GT(drawnInside, 5000) << "the pictures show inside the visible area";
}

// Particles (a small picture's quads in one batch) are drawn by the engine's own triangle
// filler on the software renderer. Blended and additive, upright and turned, tinted and
// faded, over a scene in keep shapes with bands either side: the frame must be what SDL's
// own filler draws, pixel for pixel, and nothing of them may reach the bands.
TEST(RenderTriangles, ParticlesShowWhatSdlsFillerShowsAndStayOutOfTheBands) {
    HarnessOptions o;
    o.render = true;
    o.width = 1600;
    o.height = 640;
    Harness h(o);
    h.director().setViewPolicy(ViewPolicy::KeepShapes);
    const Color3B band(10, 200, 90);
    h.director().setBandColor(band);
    Scene* scene = Scene::create();
    Sprite* shades = Sprite::createWithTexture(pictureOf("shades", 128, 128, {0, 0, 200, 255}, true, false));
    shades->setScale(8, 5);
    shades->setPosition(480, 320);
    scene->addChild(shades);
    const struct {
        const char* picture;  // none: the engine's soft dot
        float spin, size;
        bool additive;
        uint8_t opacity;
    } systems[] = {
        {"misc/particles/heart.png", 180, 40, false, 255},
        {"misc/particles/candy.png", 0, 36, false, 200},
        {"misc/particles/star.png", 90, 30, true, 255},
        {nullptr, 0, 50, true, 160},
    };
    for (const auto& s : systems) {
        ParticleConfig c;
        if (s.picture) {
            ASSERT_FALSE(Files::get().fullPathFor(s.picture).empty()) << s.picture;
            c.texture = s.picture;
        }
        c.maxParticles = 120;
        c.emissionRate = 100000;
        c.life = 1000;
        c.speed = 0;
        c.sourceVariance = {700, 340};  // into the bands and past the screen's edges
        c.startSize = s.size;
        c.startSizeVariance = s.size / 2;
        c.startSpinVariance = s.spin;
        c.startColor = {1, 0.8f, 0.9f, 0.8f};
        c.startColorVariance = {0, 0.2f, 0.1f, 0.2f};
        c.endColor = c.startColor;
        c.blendAdditive = s.additive;
        ParticleSystem* p = ParticleSystem::createWithConfig(c, s.picture ? s.picture : "soft dot");
        ASSERT_NE(p, nullptr);
        p->setPosition(480, 320);
        p->setOpacity(s.opacity);
        scene->addChild(p);
    }
    h.run(scene);
    h.advance(0.1);  // every particle out
    SdlRenderer& r = h.display()->renderer();
    SDL_Surface* frames[2] = {};
    for (bool throughSdl : {false, true}) {
        r.drawTrianglesThroughSdl(throughSdl);
        r.drawNow(h.director());
        frames[throughSdl] = r.readPixels();
        ASSERT_NE(frames[throughSdl], nullptr);
        if (throughSdl) EXPECT_EQ(r.trianglesFilledHere(), 0);
        else EXPECT_GE(r.trianglesFilledHere(), 4 * 120 * 2) << "every particle by the engine's filler";
    }
    r.drawTrianglesThroughSdl(false);
    const Rect px = h.director().view().visiblePixels();
    ASSERT_GT(px.minX(), 40) << "no band at this shape";
    int differing = 0, inBands = 0, particlePixels = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 1600; ++x) {
            const Uint8* ours = pixelAt(frames[0], x, y);
            differing += std::memcmp(ours, pixelAt(frames[1], x, y), 4) != 0;
            if (x < px.minX() - 1 || x > px.maxX() + 1) inBands += ours[0] != band.r || ours[1] != band.g || ours[2] != band.b;
            particlePixels += ours[2] != 200;  // the shades are all blue 200 where nothing lies over them
        }
    SDL_FreeSurface(frames[0]);
    SDL_FreeSurface(frames[1]);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(inBands, 0) << "pixels in the bands that are not the band colour";
    EXPECT_GT(particlePixels, 100000) << "the particles show";
}

// Draws what the renderer kept so far, so that nothing drawn before it can be left out
// for what comes after: the frame as it is without looking ahead.
struct DrawNow : Node {
    void draw(RenderBackend& r, const AffineTransform&) override {
        // On another backend the cast gives null and the node does nothing.
        if (auto* s = dynamic_cast<SdlRenderer*>(&r)) s->flush();
    }
};

// A level-up panel's case: a burst, a dim, people, a mirrored picture and a coloured
// square under a board that is opaque but for its rounded corners (and, in a second
// case, under an opaque picture). What the board paints over need not be drawn first;
// the frame must come out the same as when everything is drawn in full.
TEST(RenderCovers, WhatALaterOpaquePicturePaintsOverIsLeftOutWithTheSamePixels) {
    const struct {
        const char* name;
        bool roundedCorners;
        Vec2 scale;
        Vec2 at;
    } cases[] = {
        {"a board with rounded corners, squeezed", true, {1.1f, 0.92f}, {480, 300}},
        {"an opaque picture, partly off the screen", false, {1.5f, 1.4f}, {150, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* frames[2] = {};
        int calls[2] = {};  // what was left out
        // Pass 0 lets the renderer leave things out; pass 1 puts a DrawNow in front of the cover,
        // so what lies beneath has been drawn before the cover is known.
        for (int inFull = 0; inFull < 2; ++inFull) {
            HarnessOptions o;
            o.render = true;
            Harness h(o);
            SDL_Surface* burst = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ABGR8888);
            SDL_Surface* board = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ABGR8888);
            for (int y = 0; y < 400; ++y)
                for (int x = 0; x < 400; ++x) {
                    Uint8* p = static_cast<Uint8*>(burst->pixels) + y * burst->pitch + x * 4;
                    p[0] = static_cast<Uint8>(x / 2), p[1] = 200, p[2] = static_cast<Uint8>(y / 2);
                    // A chequer of 25 pixel tiles, half of them empty, so the burst is itself a
                    // picture drawn in parts.
                    p[3] = (x / 25 + y / 25) % 2 ? 0 : static_cast<Uint8>(100 + x / 4);
                    // The board has only 300 rows; without this the shared loop would write past
                    // its end.
                    if (y >= 300) continue;
                    Uint8* q = static_cast<Uint8*>(board->pixels) + y * board->pitch + x * 4;
                    // How far the pixel lies beyond the centres of the corner arcs, 0 along the
                    // straight parts. At (0, 0) both are 30 and 1800 is more than 900, so it is
                    // clear; at (0, 30) the sum is just 900 and it is opaque.
                    const int dx = std::max({0, 30 - x, x - 369}), dy = std::max({0, 30 - y, y - 269});
                    q[0] = 250, q[1] = static_cast<Uint8>(x / 2), q[2] = static_cast<Uint8>(y / 2);
                    q[3] = !c.roundedCorners || dx * dx + dy * dy <= 900 ? 255 : 0;
                }
            Texture* pics[3] = {new Texture(burst, "burst"), new Texture(board, "board"), nullptr};
            pics[2] = pictureOf("black", 100, 100, {0, 0, 0, 255}, false, false);
            // Only the first two are added here, as pictureOf has already put the third into the
            // cache and released it.
            for (int i = 0; i < 2; ++i) {
                h.director().textureCache().addTexture(i ? "board" : "burst", pics[i]);
                pics[i]->release();
            }
            Scene* scene = Scene::create();
            scene->addChild(LayerColor::create(Color4B(90, 160, 220, 255)));
            Sprite* rays = Sprite::createWithTexture(pics[0]);
            rays->setPosition(c.at.x, c.at.y);
            rays->setRotation(22);
            scene->addChild(rays);
            Sprite* dim = Sprite::createWithTexture(pics[2]);
            dim->setAnchorPoint({0, 0});
            dim->setPosition(-10, -10);
            // 100 * 9.8 and 100 * 6.6 make 980 x 660, which from (-10, -10) reaches past all four
            // edges.
            dim->setScale(9.8f, 6.6f);
            dim->setOpacity(160);
            scene->addChild(dim);
            // These stand 60 points apart around the cover's centre, well inside it in both cases:
            // the board spans x 260 to 700 and they stand at 420, 480 and 540.
            for (int i = 0; i < 3; ++i) scene->addChild(turned(solidTexture("person" + std::to_string(i), {200, 50, 50, 255}), c.at.x - 60 + 60 * i, c.at.y));
            // Shades with an odd corner are neither opaque nor of one colour, so this adds a
            // mirrored picture that has to be blended.
            Sprite* mirrored = Sprite::createWithTexture(pictureOf("shades", 60, 40, {0, 0, 90, 255}, true, true));
            mirrored->setPosition(c.at.x + 30, c.at.y - 30);
            mirrored->setScale(-1.5f, 1.25f);
            scene->addChild(mirrored);
            LayerColor* square = LayerColor::create(Color4B(10, 250, 10, 200), 120, 120);
            square->setPosition(c.at.x - 20, c.at.y - 20);
            scene->addChild(square);
            // It must come right before the cover: placed earlier, it would leave the nodes after
            // it open to being left out.
            if (inFull) scene->addChild(makeNode<DrawNow>());
            Sprite* cover = Sprite::createWithTexture(pics[1]);
            cover->setPosition(c.at.x, c.at.y);
            cover->setScale(c.scale.x, c.scale.y);
            scene->addChild(cover);
            h.run(scene);
            frames[inFull] = h.display()->renderer().readPixels();
            calls[inFull] = h.display()->renderer().leftOut();
            ASSERT_NE(frames[inFull], nullptr);
        }
        int differing = 0;
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 960; ++x) differing += std::memcmp(pixelAt(frames[0], x, y), pixelAt(frames[1], x, y), 4) != 0;
        // Leaving out too much would show here, for instance beneath the rounded corners, where
        // the board lets the scene through.
        EXPECT_EQ(differing, 0);
        // Without a count of what was skipped the test would also pass if nothing were ever left
        // out. The other pass must give 0, or it would not be a full drawing to compare with.
        EXPECT_GT(calls[0], 3) << "the people and tiles of the burst were left out";
        EXPECT_EQ(calls[1], 0);
        SDL_FreeSurface(frames[0]);
        SDL_FreeSurface(frames[1]);
    }
}

// See-through colour layers dim what is under them on the software renderer (and what
// they do not cover stays as it is): over the screen, a part of it, inside a squeezed
// parent, faded by their parent, and the fade between two scenes.
TEST(RenderColourLayers, SeeThroughOnesDimWhatIsUnderThem) {
    enum Way { Layer, Part, Squeezed, ParentFaded, SceneFade };
    const struct {
        const char* name;
        Way way;
        // Black at alpha 128 leaves 255 - 128 = 127 of white. An opaque layer under a parent of
        // opacity 64 counts as 64, which leaves 191.
        int expect;  // the red of the white ground under the layer
    } cases[] = {
        {"over the screen", Layer, 127},
        {"over a part", Part, 127},
        {"inside a squeezed parent", Squeezed, 127},
        {"faded by its parent", ParentFaded, 191},
        {"the fade between scenes, a quarter in", SceneFade, -1},  // by how far it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions o;
        o.render = true;
        Harness h(o);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
        Node* parent = Node::create();
        scene->addChild(parent);
        LayerColor* dim = c.way == Part ? LayerColor::create(Color4B(0, 0, 0, 128), 200, 100)
                                        : LayerColor::create(Color4B(0, 0, 0, c.way == ParentFaded ? 255 : 128));
        if (c.way == Part) dim->setPosition(300, 200);
        if (c.way == Squeezed) parent->setScale(1, 0.92f);
        if (c.way == ParentFaded) parent->setOpacity(64);
        // The scene fade brings its own darkness, so the layer stays out of the scene in that
        // case.
        if (c.way != SceneFade) parent->addChild(dim);
        h.run(scene);
        int expect = c.expect;
        if (c.way == SceneFade) {
            h.director().replaceSceneWithFade(Scene::create(), 1.0f);
            h.advance(0.25);
            // While the fade runs, the running scene is the transition itself, which is where the
            // progress can be read.
            auto* fade = dynamic_cast<TransitionFade*>(h.director().getRunningScene());
            ASSERT_NE(fade, nullptr);
            ASSERT_LT(fade->progress(), 0.5f);
            // In the first half the old scene goes dark, reaching black at progress 0.5, so the
            // darkness is twice the progress. At exactly 0.25 it is 127 and 128 of the white
            // remains.
            expect = 255 - static_cast<int>(fade->progress() * 2 * 255);
        }
        SDL_Surface* f = h.display()->renderer().readPixels();
        ASSERT_NE(f, nullptr);
        // Output (400, 400) is design (400, 240): inside the part from (300, 200) to (500, 300),
        // and inside the squeezed layer too. The tolerance of 2 allows for rounding while
        // blending.
        EXPECT_NEAR(pixelAt(f, 400, 400)[0], expect, 2) << "under the layer";
        if (c.way == Part) {
            EXPECT_EQ(pixelAt(f, 100, 100)[0], 255) << "beside it";
        }
        SDL_FreeSurface(f);
    }
}

// A large picture drawn scaled the same way frame after frame (a room's backdrop
// squeezed under the banner) is scaled once and kept from its second frame on, until a
// frame does without it; what shows must be what SDL's own scaled copy of the picture
// shows, wherever it lies.
TEST(RenderCopies, LargePicturesScaledTheSameWayAreScaledOnceWithTheSamePixels) {
    const struct {
        const char* name;
        int w, h;
        bool seeThrough;
        Color3B tint;
        uint8_t opacity;
        Rect at;  // design points, y up; whole pixels and halves
        bool kept;
    } cases[] = {
        {"a backdrop squeezed past both sides", 720, 360, false, {255, 255, 255}, 255, {-120, 0, 1200, 590}, true},
        {"a board inside the output, tinted and faded", 300, 200, true, {200, 150, 255}, 180, {100.5f, 80, 540, 387.5f}, true},
        {"past the bottom right", 400, 300, true, {255, 255, 255}, 255, {600, -100, 500, 400}, true},
        {"small pictures are scaled as before", 100, 100, true, {255, 255, 255}, 255, {10, 10, 150, 120}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions o;
        o.render = true;
        Harness h(o);
        SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                Uint8* p = static_cast<Uint8*>(pic->pixels) + y * pic->pitch + x * 4;
                p[0] = static_cast<Uint8>(x * 7), p[1] = static_cast<Uint8>(y * 5), p[2] = static_cast<Uint8>((x ^ y) * 3);
                p[3] = c.seeThrough ? static_cast<Uint8>((x + y) % 256) : 255;
            }
        auto* t = new Texture(pic, "scaled");
        h.director().textureCache().addTexture("scaled", t);
        t->release();
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
        Sprite* s = Sprite::createWithTexture(t);
        s->setAnchorPoint({0, 0});
        s->setPosition(c.at.minX(), c.at.minY());
        s->setScale(c.at.size.width / c.w, c.at.size.height / c.h);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        scene->addChild(s);
        h.run(scene);
        SdlRenderer& r = h.display()->renderer();
        SDL_Surface* first = r.readPixels();
        h.frames(2);
        EXPECT_EQ(r.keptScaledPictures(), c.kept ? 1u : 0u);
        SDL_Surface* kept = r.readPixels();
        // SDL's own: the same picture copied scaled onto the white ground.
        SDL_Renderer* sdl = r.sdl();
        SDL_Texture* tex = r.textureFor(t);
        ASSERT_NE(tex, nullptr);
        SDL_SetRenderDrawColor(sdl, 255, 255, 255, 255);
        SDL_RenderClear(sdl);
        SDL_SetTextureBlendMode(tex, c.seeThrough ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(tex, c.opacity);
        const SDL_FRect dst{c.at.minX(), 640 - c.at.maxY(), c.at.size.width, c.at.size.height};
        SDL_RenderCopyF(sdl, tex, nullptr, &dst);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_Surface* plain = r.readPixels();
        ASSERT_TRUE(first && kept && plain);
        int differing = 0, fromFirst = 0;
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 960; ++x) {
                differing += std::memcmp(pixelAt(kept, x, y), pixelAt(plain, x, y), 4) != 0;
                fromFirst += std::memcmp(pixelAt(kept, x, y), pixelAt(first, x, y), 4) != 0;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(fromFirst, 0);
        const int midX = static_cast<int>(std::max(0.f, c.at.minX()) + std::min(960.f, c.at.maxX())) / 2;
        const int midY = 640 - static_cast<int>(std::max(0.f, c.at.minY()) + std::min(640.f, c.at.maxY())) / 2;
        EXPECT_NE(std::memcmp(pixelAt(kept, midX, midY), "\xff\xff\xff\xff", 4), 0) << "the picture shows";
        // Kept only while it is drawn: a frame without it lets it go.
        s->setVisible(false);
        h.frames(2);
        EXPECT_EQ(r.keptScaledPictures(), 0u);
        SDL_FreeSurface(first);
        SDL_FreeSurface(kept);
        SDL_FreeSurface(plain);
    }
}

// A see-through picture of one colour (a dim) over a picture of every shade is blended
// into the screen by the engine itself; it must give what SDL's own blended fill gives, pixel
// for pixel, at any strength, edge to edge and in parts.
TEST(RenderColourLayers, SeeThroughFillsShowWhatSdlsBlendedFillShows) {
    const struct {
        const char* name;
        Color4B colour;
        Rect at;  // design points, y up; whole pixels
    } cases[] = {
        {"a dim over the screen", {0, 0, 0, 160}, {-10, -10, 980, 660}},
        {"a tint over a part, odd edges", {250, 120, 7, 77}, {101, 33, 333, 211}},
        {"barely there", {255, 255, 255, 1}, {0, 0, 960, 640}},
        {"nearly opaque", {20, 200, 90, 254}, {3, 5, 7, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions o;
        o.render = true;
        Harness h(o);
        Scene* scene = Scene::create();
        Sprite* shades = Sprite::createWithTexture(pictureOf("shades", 128, 128, {0, 0, 200, 255}, true, false));
        shades->setAnchorPoint({0, 0});
        shades->setScale(960.f / 128, 640.f / 128);
        scene->addChild(shades);
        // A picture of one colour, as the game's dims are.
        Sprite* layer = Sprite::createWithTexture(pictureOf("dim", 16, 16, {c.colour.r, c.colour.g, c.colour.b, 255}, false, false));
        layer->setAnchorPoint({0, 0});
        layer->setPosition(c.at.minX(), c.at.minY());
        layer->setScale(c.at.size.width / 16, c.at.size.height / 16);
        layer->setOpacity(c.colour.a);
        scene->addChild(layer);
        h.run(scene);
        SdlRenderer& r = h.display()->renderer();
        SDL_Surface* ours = r.readPixels();
        layer->setVisible(false);
        h.frames(1);
        SDL_SetRenderDrawBlendMode(r.sdl(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r.sdl(), c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        const SDL_Rect px{static_cast<int>(c.at.minX()), 640 - static_cast<int>(c.at.maxY()),
                          static_cast<int>(c.at.size.width), static_cast<int>(c.at.size.height)};
        SDL_RenderFillRect(r.sdl(), &px);
        SDL_Surface* sdls = r.readPixels();
        ASSERT_TRUE(ours && sdls);
        int differing = 0, changed = 0;
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 960; ++x) {
                differing += std::memcmp(pixelAt(ours, x, y), pixelAt(sdls, x, y), 4) != 0;
                changed += x >= px.x && x < px.x + px.w && y >= px.y && y < px.y + px.h;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(changed, 0);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
}

TEST(RenderCopies, WhollyTransparentNodesCostNoDrawCall) {
    HarnessOptions o;
    o.render = true;
    Harness h(o);
    Scene* scene = Scene::create();
    Sprite* faded = turned(solidTexture("faded", {255, 0, 0, 255}), 300, 300);
    faded->setOpacity(0);
    scene->addChild(faded);
    LayerColor* clear = LayerColor::create(Color4B(0, 0, 0, 0));
    scene->addChild(clear);
    h.run(scene);
    EXPECT_EQ(h.display()->renderer().drawCalls(), 0);
    // The alpha given at creation acts as the layer's opacity, so this is enough to bring it back,
    // and 1 of 255 already counts as visible. The sprite stays at 0, so the single call is the
    // layer's.
    clear->setOpacity(1);
    h.frames(1);
    EXPECT_EQ(h.display()->renderer().drawCalls(), 1);
}

TEST(RenderTextures, UploadedOnceFreedWithTheTextureAndRenderingSurvivesPurges) {
    HarnessOptions o;
    o.render = true;
    Harness h(o);
    SdlRenderer& r = h.display()->renderer();
    Texture* kept = solidTexture("kept", {255, 255, 255, 255});
    Texture* dropped = solidTexture("dropped", {255, 0, 0, 255});
    Scene* scene = Scene::create();
    Sprite* keptSprite = turned(kept, 100, 100);
    Sprite* droppedSprite = turned(dropped, 300, 100);
    scene->addChild(keptSprite);
    scene->addChild(droppedSprite);
    h.run(scene);
    EXPECT_EQ(r.uploadedTextures(), 2u);
    EXPECT_NE(kept->backendHandle(), nullptr);
    h.frames(3);
    EXPECT_EQ(r.uploadedTextures(), 2u) << "uploaded once, not every frame";

    // "Remove the textures no node holds": the removed sprite's texture and its
    // upload go; the one in use stays.
    droppedSprite->removeFromParent();
    h.frames(1);
    h.director().textureCache().removeUnusedTextures();
    EXPECT_EQ(h.director().textureCache().count(), 1u);
    EXPECT_EQ(r.uploadedTextures(), 1u);

    // "Remove every cached texture": nodes still hold theirs and keep drawing.
    h.director().textureCache().removeAllTextures();
    h.frames(1);
    EXPECT_EQ(r.uploadedTextures(), 1u);
    EXPECT_TRUE(h.capture("after-purge.png"));
    // With the cache empty this sprite is the last holder, so taking it away must free both the
    // texture and its upload.
    keptSprite->removeFromParent();
    h.frames(1);
    EXPECT_EQ(r.uploadedTextures(), 0u) << "the last holder let go";

    // A texture added after the purges is uploaded as usual.
    scene->addChild(turned(solidTexture("fresh", {0, 0, 255, 255}), 500, 100));
    h.frames(1);
    EXPECT_EQ(r.uploadedTextures(), 1u);
}

TEST(RenderTextures, TextureOutlivingItsRendererIsRedrawnByTheNextOne) {
    Harness h;
    Texture* t = solidTexture("long-lived", {255, 255, 255, 255});
    // The test's own hold keeps the texture alive whatever the scene and the cache do; the release
    // at the end pairs with it.
    t->retain();
    Scene* scene = Scene::create();
    scene->addChild(turned(t, 480, 320));
    h.run(scene);
    {
        DisplayOptions o;
        o.headless = true;
        // This display lives only inside the block. Its end closes the renderer while the texture
        // lives on, which is the order under test.
        auto first = SdlDisplay::open(o);
        ASSERT_NE(first, nullptr);
        first->renderer().drawNow(h.director());
        EXPECT_NE(t->backendHandle(), nullptr);
        EXPECT_EQ(first->renderer().uploadedTextures(), 1u);
    }
    // A handle left behind would point into the closed renderer, and the next one could take it
    // for an upload of its own.
    EXPECT_EQ(t->backendHandle(), nullptr) << "the closed renderer gave its upload back";
    ASSERT_TRUE(h.capture("second.png"));  // the harness's own display uploads again
    EXPECT_NE(t->backendHandle(), nullptr);
    t->release();
}

// The pixels of the frame the renderer drew last, row by row.
std::vector<Uint8> framePixels(SdlRenderer& r) {
    SDL_Surface* s = r.readPixels();
    if (!s) return {};
    std::vector<Uint8> out;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        out.insert(out.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

SDL_Event sdlEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// A picture whose file has no alpha is taken as opaque without its pixels being looked
// at: drawn over something, in many colours or one, it draws the frame that looking at
// the same pixels (a picture made from them) draws, with as much left out.
TEST(RenderTextures, AFilesOpaqueKindStandsInForLookingAtItsPixels) {
    for (const bool oneColour : {false, true}) {
        SCOPED_TRACE(oneColour ? "one colour" : "many colours");
        Harness h(HarnessOptions{.render = true});
        const std::string path = h.dataDir() + "/rgb.png";
        SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 200, 150, 24, SDL_PIXELFORMAT_RGB24);
        for (int y = 0; y < rgb->h; ++y)
            for (int x = 0; x < rgb->w; ++x) {
                Uint8* p = static_cast<Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
                p[0] = oneColour ? 30 : static_cast<Uint8>(x * 7 ^ y * 13);
                p[1] = oneColour ? 140 : static_cast<Uint8>(y * 5);
                p[2] = 200;
            }
        ASSERT_EQ(IMG_SavePNG(rgb, path.c_str()), 0);
        SDL_FreeSurface(rgb);
        SdlRenderer& r = h.display()->renderer();
        auto frameWith = [&](Texture* t) {
            Scene* scene = Scene::create();
            LayerColor* under = LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
            under->setPosition(430, 270);
            scene->addChild(under);
            Sprite* s = Sprite::createWithTexture(t);
            s->setPosition(480, 320);
            scene->addChild(s);
            h.director().replaceScene(scene);
            h.frames(2);
            return std::make_pair(framePixels(r), r.leftOut());
        };
        Texture* fromFile = h.director().textureCache().addImage(path);
        ASSERT_NE(fromFile, nullptr);
        const auto byKind = frameWith(fromFile);
        EXPECT_TRUE(fromFile->opaqueByKind());
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr);
        auto* looked = new Texture(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0), "looked");
        SDL_FreeSurface(loaded);
        h.director().textureCache().addTexture("looked", looked);
        looked->release();
        const auto byLooking = frameWith(looked);
        EXPECT_FALSE(looked->opaqueByKind());
        EXPECT_TRUE(byKind.first == byLooking.first) << "the frames differ";
        EXPECT_EQ(byKind.second, byLooking.second);
        EXPECT_GE(byKind.second, 1) << "the square under the picture is left out";
    }
}

// A lost GL context (Android after some resumes) leaves every upload dead: each picture is
// uploaded again, one from a file decoded again, and the next frame shows them as before.
TEST(RenderTextures, LostRenderDeviceUploadsEveryPictureAgainForTheNextFrame) {
    HarnessOptions o;
    o.render = true;
    Harness h(o);
    SdlDisplay* d = h.display();
    ASSERT_NE(d, nullptr);
    SdlRenderer& r = d->renderer();
    Texture* made = solidTexture("made", {40, 200, 90, 255});
    Texture* fromFile = h.director().textureCache().addImage("misc/Items/0.png");
    ASSERT_NE(fromFile, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(turned(made, 200, 200));
    Sprite* picture = Sprite::createWithTexture(fromFile);
    picture->setPosition(600, 350);
    scene->addChild(picture);
    h.run(scene);
    h.frames(1);
    ASSERT_EQ(r.uploadedTextures(), 2u);
    EXPECT_FALSE(fromFile->hasPixels()) << "uploaded pictures from files keep no pixels of their own";
    const std::vector<Uint8> before = framePixels(r);
    ASSERT_FALSE(before.empty());

    h.clearTrace();
    EXPECT_TRUE(d->handleEvent(sdlEvent(SDL_RENDER_DEVICE_RESET)));
    EXPECT_EQ(r.uploadedTextures(), 0u);
    EXPECT_EQ(made->backendHandle(), nullptr);
    EXPECT_EQ(fromFile->backendHandle(), nullptr);
    const auto resets = h.events("render-reset");
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].num("uploads"), 2);

    h.frames(1);
    EXPECT_EQ(r.uploadedTextures(), 2u);
    EXPECT_NE(made->backendHandle(), nullptr);
    EXPECT_NE(fromFile->backendHandle(), nullptr);
    EXPECT_TRUE(framePixels(r) == before) << "the frame after the reset differs from the one before";

    // Render targets lost: the game has none, so nothing is let go.
    EXPECT_TRUE(d->handleEvent(sdlEvent(SDL_RENDER_TARGETS_RESET)));
    EXPECT_EQ(r.uploadedTextures(), 2u);
}

// Every touch and key the display turns SDL's events into.
struct Recorder {
    struct Touched {
        TouchPhase phase;
        int id;
        Vec2 at;
    };
    std::vector<Touched> touches;
    std::vector<std::pair<KeyCode, bool>> keys;
    std::shared_ptr<EventListenerTouchOneByOne> t = EventListenerTouchOneByOne::create();
    std::shared_ptr<EventListenerKeyboard> k = EventListenerKeyboard::create();
    // The callbacks capture this, so a Recorder must stay where it was made and be alive for each
    // event sent. It registers with the current director, which is why the tests make it after
    // their Harness.
    Recorder() {
        // Returning true takes the touch, so that its later phases come to this listener as well.
        t->onTouchBegan = [this](Touch* x, Event*) { return add(TouchPhase::Began, x), true; };
        t->onTouchMoved = [this](Touch* x, Event*) { add(TouchPhase::Moved, x); };
        t->onTouchEnded = [this](Touch* x, Event*) { add(TouchPhase::Ended, x); };
        t->onTouchCancelled = [this](Touch* x, Event*) { add(TouchPhase::Cancelled, x); };
        k->onKeyPressed = [this](KeyCode c, Event*) { keys.push_back({c, true}); };
        k->onKeyReleased = [this](KeyCode c, Event*) { keys.push_back({c, false}); };
        auto& d = Director::getInstance()->eventDispatcher();
        d.addEventListenerWithFixedPriority(t, -1);
        d.addEventListenerWithFixedPriority(k, -1);
    }
    void add(TouchPhase p, Touch* x) { touches.push_back({p, x->id, x->location}); }
};

// SDL_Event is a union, so only the part that belongs to the type may be filled. SDL_TOUCH_MOUSEID
// as which marks a mouse event that SDL made from a finger.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y down, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID f, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = f;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(DisplayInput, MouseAndFingersBecomeTouchesInDesignPoints) {
    struct Case {
        int w, h;
        SDL_Event down, move, up;
        Vec2 began, moved, ended;
        int id;
    };
    // On the 1200 x 400 window, pixel (300, 100) becomes x 300 / 1.25 = 240 and y 640 - 100 /
    // 0.625 = 480. Fingers are fractions already, so the window size drops out: 0.25 of the way
    // down is y 0.75 * 640 = 480 there. The mouse is touch 0 and the first finger touch 1.
    const Case cases[] = {
        {960, 640, mouse(SDL_MOUSEBUTTONDOWN, 480, 320), mouse(SDL_MOUSEMOTION, 500, 300),
         mouse(SDL_MOUSEBUTTONUP, 0, 640), {480, 320}, {500, 340}, {0, 0}, 0},
        // Each axis by its own factor (1.25 and 0.625) on a wider window.
        {1200, 400, mouse(SDL_MOUSEBUTTONDOWN, 300, 100), mouse(SDL_MOUSEMOTION, 1200, 0),
         mouse(SDL_MOUSEBUTTONUP, 600, 200), {240, 480}, {960, 640}, {480, 320}, 0},
        {960, 640, finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f), finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f),
         finger(SDL_FINGERUP, 77, 1, 0), {240, 160}, {480, 320}, {960, 640}, 1},
        {1200, 400, finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f), finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f),
         finger(SDL_FINGERUP, 5, 0.5f, 1), {480, 480}, {480, 320}, {480, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.id ? " finger" : " mouse"));
        HarnessOptions o;
        o.width = c.w, o.height = c.h;
        Harness h(o);
        SdlDisplay* d = h.display();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(h.director().getFrameSize(), Size(c.w, c.h));
        Recorder rec;
        for (const SDL_Event& e : {c.down, c.move, c.up}) EXPECT_TRUE(d->handleEvent(e));
        ASSERT_EQ(rec.touches.size(), 3u);
        const Vec2 want[3] = {c.began, c.moved, c.ended};
        const TouchPhase phases[3] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rec.touches[i].phase, phases[i]) << i;
            EXPECT_EQ(rec.touches[i].id, c.id) << i;
            EXPECT_NEAR(rec.touches[i].at.x, want[i].x, 0.01) << i;
            EXPECT_NEAR(rec.touches[i].at.y, want[i].y, 0.01) << i;
        }
    }
}

TEST(DisplayInput, TouchCopiesOfMouseEventsAndStrayEventsCountOnce) {
    Harness h;
    SdlDisplay* d = h.display();
    ASSERT_NE(d, nullptr);
    Recorder rec;
    // A finger, and the mouse events SDL makes from it.
    d->handleEvent(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    // The copies must add nothing: a tap counted once as a finger and once as a mouse would arrive
    // twice.
    d->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 480, 320, SDL_TOUCH_MOUSEID));
    d->handleEvent(mouse(SDL_MOUSEMOTION, 490, 320, SDL_TOUCH_MOUSEID));
    d->handleEvent(finger(SDL_FINGERUP, 9, 0.5f, 0.5f));
    d->handleEvent(mouse(SDL_MOUSEBUTTONUP, 480, 320, SDL_TOUCH_MOUSEID));
    // Moving the mouse with no button down, and lifting a finger never put down.
    d->handleEvent(mouse(SDL_MOUSEMOTION, 100, 100));
    d->handleEvent(finger(SDL_FINGERUP, 42, 0.1f, 0.1f));
    // Only the finger's own press and release remain; the copies, the idle motion and the unknown
    // finger left no trace.
    ASSERT_EQ(rec.touches.size(), 2u);
    EXPECT_EQ(rec.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(rec.touches[1].phase, TouchPhase::Ended);

    // Two fingers at once get two touch numbers.
    rec.touches.clear();
    d->handleEvent(finger(SDL_FINGERDOWN, 100, 0.1f, 0.1f));
    d->handleEvent(finger(SDL_FINGERDOWN, 200, 0.9f, 0.9f));
    ASSERT_EQ(rec.touches.size(), 2u);
    EXPECT_NE(rec.touches[0].id, rec.touches[1].id);
}

TEST(DisplayInput, KeysBecomeTheEngineKeysAndHeldKeysRepeatNothing) {
    Harness h;
    SdlDisplay* d = h.display();
    ASSERT_NE(d, nullptr);
    Recorder rec;
    // A key without an engine code of its own is still reported, as Other.
    const std::pair<SDL_Keycode, KeyCode> table[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_AC_BACK, KeyCode::Back},
        {SDLK_RETURN, KeyCode::Enter},  {SDLK_a, KeyCode::Other}};
    for (auto [sdl, want] : table) {
        rec.keys.clear();
        d->handleEvent(key(SDL_KEYDOWN, sdl));
        d->handleEvent(key(SDL_KEYDOWN, sdl, 1));
        d->handleEvent(key(SDL_KEYUP, sdl));
        // Three events went in and two come out: the repeat of a held key is dropped.
        ASSERT_EQ(rec.keys.size(), 2u) << SDL_GetKeyName(sdl);
        EXPECT_EQ(rec.keys[0], std::make_pair(want, true)) << SDL_GetKeyName(sdl);
        EXPECT_EQ(rec.keys[1], std::make_pair(want, false)) << SDL_GetKeyName(sdl);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False marks the request to quit, while the touch events of the mouse and finger test return
    // true.
    EXPECT_FALSE(d->handleEvent(quit));
}

TEST(DisplayLifecycle, BackgroundAndForegroundCallTheCallbacksOnceEach) {
    Harness h;
    SdlDisplay* d = h.display();
    ASSERT_NE(d, nullptr);
    Recorder rec;
    std::vector<std::string> calls;
    AppCallbacks cb;
    // With callbacks set, stopping and starting the loop is left to them, so they do it here as an
    // application would.
    cb.didEnterBackground = [&] {
        calls.push_back("background");
        Director::getInstance()->stopAnimation();
    };
    cb.willEnterForeground = [&] {
        calls.push_back("foreground");
        Director::getInstance()->startAnimation();
    };
    d->setCallbacks(cb);
    // A button is held down when the application leaves, and no release will follow.
    d->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    SDL_Event willBg{};
    willBg.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event didFg{};
    didFg.type = SDL_APP_DIDENTERFOREGROUND;
    d->handleEvent(willBg);
    d->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));  // the same trip, told twice
    EXPECT_TRUE(d->inBackground());
    EXPECT_FALSE(h.director().isAnimating());
    const double t = h.now();
    h.frames(5);
    EXPECT_EQ(h.now(), t) << "a stopped loop advances nothing";
    d->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    d->handleEvent(didFg);
    // The whole list is compared, so a second call for either pair of events, or the wrong order,
    // fails.
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_TRUE(h.director().isAnimating());
    // The press held while leaving was cancelled, not left hanging.
    ASSERT_EQ(rec.touches.size(), 2u);
    EXPECT_EQ(rec.touches[1].phase, TouchPhase::Cancelled);

    // Without callbacks the frame loop stops and restarts by itself.
    d->setCallbacks({});
    d->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(h.director().isAnimating());
    d->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(h.director().isAnimating());
}

// An advert's activity takes the window's focus without sending the app to the
// background; the home key does both. Either way, no frame and no sound while away; back
// only once both are over, with exactly the sounds that were playing going on.
TEST(DisplayLifecycle, AwayByFocusOrBackgroundHoldsFramesAndSoundUntilBothAreBack) {
    const Uint8 kLost = SDL_WINDOWEVENT_FOCUS_LOST, kGained = SDL_WINDOWEVENT_FOCUS_GAINED;
    const Uint8 kMin = SDL_WINDOWEVENT_MINIMIZED, kRestored = SDL_WINDOWEVENT_RESTORED;
    struct Step {
        Uint32 app;     // an SDL_APP_* event, or 0 for the window event
        Uint8 window;
        bool awayAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* why;
    };
    const Case cases[] = {
        {"advert over the game", {{0, kLost, true}, {0, kGained, false}}, "focus"},
        {"home key and back",
         {{0, kLost, true}, {SDL_APP_WILLENTERBACKGROUND, 0, true}, {SDL_APP_DIDENTERFOREGROUND, 0, true},
          {0, kGained, false}},
         "focus"},
        {"minimised desktop window",
         {{0, kMin, true}, {0, kLost, true}, {0, kRestored, true}, {0, kGained, false}},
         "background"},
        {"focus back before the window", {{0, kMin, true}, {0, kLost, true}, {0, kGained, true}, {0, kRestored, false}},
         "background"},
        {"focus told twice", {{0, kLost, true}, {0, kLost, true}, {0, kGained, false}, {0, kGained, false}}, "focus"},
    };
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(media_test::options());
        const std::string dir = media_test::generatedDir(h);
        media_test::writeWav(dir + "/loop.wav", 1.0);
        SdlDisplay* d = h.display();
        ASSERT_NE(d, nullptr);
        h.run(Scene::create());
        Audio& audio = Audio::get();
        audio.playBackgroundMusic("loop.wav", true);
        const unsigned playing = audio.playEffect("loop.wav", true);
        const unsigned pausedByGame = audio.playEffect("loop.wav", true);
        ASSERT_TRUE(playing && pausedByGame) << "no sound device";
        audio.pauseEffect(pausedByGame);
        ASSERT_EQ(Mix_Paused(-1), 1);
        Recorder rec;
        d->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
        h.clearTrace();

        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& s = c.steps[i];
            d->handleEvent(s.app ? sdlEvent(s.app) : windowEvent(s.window));
            EXPECT_EQ(d->away(), s.awayAfter);
            EXPECT_EQ(h.director().isAnimating(), !s.awayAfter);
            const double t = h.now();
            h.frames(3);
            if (s.awayAfter) {
                EXPECT_EQ(h.now(), t) << "a frame ran while away";
                EXPECT_EQ(Mix_Paused(-1), 2) << "both effects hold";
                EXPECT_TRUE(Mix_PausedMusic());
            } else {
                EXPECT_GT(h.now(), t);
                EXPECT_EQ(Mix_Paused(-1), 1) << "only the effect the game paused stays paused";
                EXPECT_FALSE(Mix_PausedMusic());
                EXPECT_TRUE(audio.isEffectPlaying(playing));
            }
        }
        // One trip: one pause, one resume, each traced once.
        const auto away = h.events("away");
        ASSERT_EQ(away.size(), 1u);
        EXPECT_EQ(away[0].str("why"), c.why);
        EXPECT_EQ(h.events("back").size(), 1u);
        const auto paused = h.events("audio-pause"), resumed = h.events("audio-resume");
        ASSERT_EQ(paused.size(), 1u);
        ASSERT_EQ(resumed.size(), 1u);
        EXPECT_EQ(paused[0].num("sounds"), 2) << "the track and the playing effect";
        EXPECT_EQ(resumed[0].num("sounds"), 2);
        // The finger on the glass when the focus went was let go.
        ASSERT_EQ(rec.touches.size(), 2u);
        EXPECT_EQ(rec.touches[1].phase, TouchPhase::Cancelled);
        Audio::shutdown();
    }
}

TEST(DisplayLifecycle, ResizedWindowSetsTheFrameSizeAndThePhotoSize) {
    Harness h;
    h.run(Scene::create());
    SdlDisplay* d = h.display();
    ASSERT_NE(d, nullptr);
    SDL_SetWindowSize(d->window(), 1024, 768);
    // The new size reaches the director through the window's event, so the events have to be
    // pumped before it is read.
    d->pumpEvents();
    EXPECT_EQ(h.director().getFrameSize(), Size(1024, 768));
    EXPECT_FLOAT_EQ(h.director().getScaleX(), 1024.f / 960);
    EXPECT_FLOAT_EQ(h.director().getScaleY(), 768.f / 640);
    // Only the frame and its scale factors change (about 1.07 across and 1.2 down); the design
    // size that nodes are laid out in stays.
    EXPECT_EQ(h.director().getWinSize(), Size(960, 640));
    EXPECT_EQ(h.director().getWinSizeInPixels(), Size(960, 640));
    std::string path;
    ASSERT_TRUE(h.capture("resized.png", &path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1024);  // a photo has the window's own pixels
    EXPECT_EQ(s->h, 768);
    SDL_FreeSurface(s);
}

}  // namespace
