#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/capture.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sdl_backend.h"
#include "engine/soft_triangles.h"
#include "engine/texture.h"

namespace engine {

// The renderer's object beside a Texture. It knows its renderer so that a texture
// freed after the renderer (a node outliving the window) does not touch SDL.
namespace {
constexpr int kBlock = 8;
constexpr long kBlockedPictureArea = 96 * 96;
constexpr int kCoverMin = 48;  // smaller covers hide too little to be worth the checks
// Scaled copies at least this large (output pixels) are scaled once and kept when they
// come again at the same size; smaller ones cost less than the memory.
constexpr long kKeptScaledArea = 256 * 256;
// Pictures up to this size a side keep their pixels for the engine's triangle filler (all
// of the game's particles); 16 KB at most each.
constexpr int kKeptTexelsSide = 64;
// A picture from a file at least this large (a room's backdrop, a stage's) that no frame
// has drawn for this many frames (10 s at 60 fps) gives its upload back: a room keeps its
// stages in the scene after the child has left them, hidden. Headless runs draw only the
// frames they photograph, so they seldom get that far.
constexpr long kLetGoArea = 512 * 512;
constexpr unsigned long long kLetGoAfterFrames = 600;
}  // namespace

struct SdlRenderer::Handle {
    SDL_Texture* tex = nullptr;
    SdlRenderer* owner = nullptr;
    int w = 0, h = 0;
    // Every pixel the same colour (a dim's black square): drawn as a filled rectangle.
    bool solid = false;
    SDL_Color pixel{};
    // No pixel see-through: copied without blending when drawn opaque.
    bool opaque = false;
    // For large pictures with see-through parts: which kBlock x kBlock blocks of pixels
    // show anything (row by row, blocksWide to a row); empty when not known.
    std::vector<bool> shown;
    int blocksWide = 0;
    // A rectangle of the picture (pixels) with no see-through pixel in it; empty if none
    // worth knowing. What a copy of it covers hides whatever was drawn there before.
    SDL_Rect inside{};
    // On the software renderer, the pixels as ARGB8888 for the engine's own triangle
    // filler: small pictures' (particles) from their upload on; a large see-through one's
    // while it is drawn turned frame after frame (lent), read back from SDL's copy.
    std::vector<uint32_t> texels;
    bool texelsLent = false, texelsUsed = false, texelsRefused = false;
    // A large picture drawn scaled the same way frame after frame (a room's backdrop
    // squeezed under the banner) is scaled once and kept: part of it (src) at w x h.
    SDL_Texture* scaled = nullptr;
    SDL_Rect scaledSrc{};
    int scaledW = 0, scaledH = 0;
    // The last scaling asked for and whether the one before asked the same.
    SDL_Rect lastSrc{};
    int lastW = 0, lastH = 0;
    bool asked = false;
    bool keptUsed = false;  // drawn from the kept picture in this frame
    unsigned long long drawnInFrame = 0;  // the last frame that asked for it
    void dropScaled() {
        if (scaled) SDL_DestroyTexture(scaled);
        scaled = nullptr;
    }
};

namespace {
// What a picture's pixels allow: one colour all over, opaque all over, and for large
// pictures which 8x8 blocks show anything at all. The scan stops early when there is
// nothing more to learn, which for most small pictures (transparent corners, then
// anything) is soon.
// The largest rectangle of true cells in a grid, row by row, w to a row.
SDL_Rect largestRect(const std::vector<bool>& cells, int w, int h) {
    std::vector<int> height(static_cast<size_t>(w) + 1, 0), stack;
    SDL_Rect best{};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) height[x] = cells[static_cast<size_t>(y) * w + x] ? height[x] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= w; ++x) {
            while (!stack.empty() && height[stack.back()] >= height[x]) {
                const int hh = height[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (hh * (x - left) > best.w * best.h) best = {left, y - hh + 1, x - left, hh};
            }
            stack.push_back(x);
        }
    }
    return best;
}

// What a picture's pixels allow: one colour all over, opaque all over, and for larger
// pictures which 8x8 blocks show anything at all and the largest opaque rectangle. The
// scan stops early when there is nothing more to learn, which for most small pictures
// (transparent corners, then anything) is soon. A picture whose file has no alpha
// (`opaqueByKind`, a room's backdrop) is only looked at for one colour: the rest is what
// the scan of its every pixel would find.
void analyse(SDL_Surface* s, bool opaqueByKind, bool* solid, SDL_Color* pixel, bool* opaque, std::vector<bool>* shown,
             int* blocksWide, SDL_Rect* inside) {
    *solid = *opaque = false;
    *inside = SDL_Rect{};
    if (!s || s->format->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0 || SDL_MUSTLOCK(s)) return;
    const Uint32 amask = s->format->Amask, first = *static_cast<const Uint32*>(s->pixels);
    const int bw = (s->w + kBlock - 1) / kBlock, bh = (s->h + kBlock - 1) / kBlock;
    if (opaqueByKind) {
        bool same = true;
        for (int y = 0; y < s->h && same; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
            for (int x = 0; same && x < s->w; ++x) same = row[x] == first;
        }
        *solid = same;
        if (same) SDL_GetRGBA(first, s->format, &pixel->r, &pixel->g, &pixel->b, &pixel->a);
        *opaque = true;
        *blocksWide = bw;
        *inside = {0, 0, s->w, s->h};
        shown->clear();
        return;
    }
    const bool blocks = amask && static_cast<long>(s->w) * s->h >= kBlockedPictureArea;
    std::vector<bool> full;
    if (blocks) {
        shown->assign(static_cast<size_t>(bw) * bh, false);
        full.assign(static_cast<size_t>(bw) * bh, true);
    }
    bool same = true, all = true;
    for (int y = 0; y < s->h && (same || all || blocks); ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; same && x < s->w; ++x) same = row[x] == first;
        if (!blocks) {
            for (int x = 0; all && x < s->w; ++x) all = (row[x] & amask) == amask;
            continue;
        }
        const size_t rowStart = static_cast<size_t>(y / kBlock) * bw;
        for (int bx = 0; bx < bw; ++bx) {
            Uint32 any = 0, every = amask;
            for (int x = bx * kBlock, end = std::min(s->w, x + kBlock); x < end; ++x) {
                any |= row[x];
                every &= row[x];
            }
            any &= amask;
            every &= amask;
            if (any) (*shown)[rowStart + bx] = true;
            if (every != amask) full[rowStart + bx] = false, all = false;
        }
    }
    *solid = same;
    *opaque = all;
    if (same) SDL_GetRGBA(first, s->format, &pixel->r, &pixel->g, &pixel->b, &pixel->a);
    *blocksWide = bw;
    if (all) {
        *inside = {0, 0, s->w, s->h};
        shown->clear();
    } else if (blocks) {
        const SDL_Rect r = largestRect(full, bw, bh);
        // Blocks at the right and bottom edges may be cut short by the picture's size.
        const int x1 = std::min(s->w, (r.x + r.w) * kBlock), y1 = std::min(s->h, (r.y + r.h) * kBlock);
        if (r.w > 0 && r.h > 0) *inside = {r.x * kBlock, r.y * kBlock, x1 - r.x * kBlock, y1 - r.y * kBlock};
    }
}

bool within(const SDL_Rect& in, const SDL_Rect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

// SDL's blended fill on a 32-bit screen without alpha, as SDL computes it: each colour
// channel d becomes d * (255 - a) / 255 + c * a / 255 (whole numbers, rounded down),
// the unused byte 0. Here four pixels at a time: the division by 255 of a product of
// two bytes is exactly (x + 1 + (x >> 8)) >> 8.
void blendFillRows(SDL_Surface* s, const SDL_Rect& r, SDL_Color c) {
    const unsigned inva = 255u - c.a;
    const auto mul = [](unsigned x, unsigned y) { return x * y / 255u; };
    const Uint32 add = mul(c.r, c.a) << s->format->Rshift | mul(c.g, c.a) << s->format->Gshift |
                       mul(c.b, c.a) << s->format->Bshift;
    const Uint32 colours = s->format->Rmask | s->format->Gmask | s->format->Bmask;
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch) + r.x;
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), k = _mm_set1_epi16(static_cast<short>(inva));
        const __m128i plus = _mm_set1_epi32(static_cast<int>(add)), keep = _mm_set1_epi32(static_cast<int>(colours));
        const auto scale = [&](__m128i v) {
            const __m128i p = _mm_mullo_epi16(v, k);
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, one), _mm_srli_epi16(p, 8)), 8);
        };
        for (; x + 4 <= r.w; x += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i out = _mm_packus_epi16(scale(_mm_unpacklo_epi8(v, zero)), scale(_mm_unpackhi_epi8(v, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_add_epi32(_mm_and_si128(out, keep), plus));
        }
#endif
        for (; x < r.w; ++x) {
            const Uint32 d = row[x];
            Uint32 out = 0;
            for (const Uint32 mask : {s->format->Rmask, s->format->Gmask, s->format->Bmask}) {
                const int shift = mask == s->format->Rmask ? s->format->Rshift
                                  : mask == s->format->Gmask ? s->format->Gshift : s->format->Bshift;
                out |= mul(inva, (d & mask) >> shift) << shift;
            }
            row[x] = out + add;
        }
    }
}

// A small picture's pixels as the engine's triangle filler reads them (the same values
// SDL's copy of the picture holds). Nothing for larger pictures or unusual kinds.
void keepTexels(SDL_Surface* s, std::vector<uint32_t>* out) {
    out->clear();
    if (s->w > kKeptTexelsSide || s->h > kKeptTexelsSide || s->format->BytesPerPixel != 4 ||
        SDL_HasColorKey(s) || SDL_MUSTLOCK(s)) {
        return;
    }
    out->resize(static_cast<size_t>(s->w) * s->h);
    if (SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, out->data(),
                          s->w * 4) != 0) {
        out->clear();
    }
}

SDL_BlendMode sdlBlend(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// SDL's software renderer redraws two triangles that make an axis-aligned
// rectangle as one rectangle copy, taking the picture's corners from the top-left
// and bottom-right vertices and (for plain colour) always blending normally. That
// is wrong for a picture turned a quarter (its u runs down the screen) and for an
// additive coloured rectangle. Such a quad must reach SDL as real triangles.
bool softwareWouldMisdraw(const SDL_Vertex* v, bool textured, BlendMode blend) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    const SDL_Vertex *a = nullptr, *b = nullptr;
    for (int i = 0; i < 4; ++i) {
        const bool xs = v[i].position.x == x0 || v[i].position.x == x1;
        const bool ys = v[i].position.y == y0 || v[i].position.y == y1;
        if (!xs || !ys) return false;  // not an axis-aligned rectangle: drawn as triangles anyway
        if (v[i].position.x == x0 && v[i].position.y == y0) a = &v[i];
        if (v[i].position.x == x1 && v[i].position.y == y1) b = &v[i];
    }
    if (!a || !b) return false;
    if (!textured) return blend == BlendMode::Additive;
    for (int i = 0; i < 4; ++i) {
        const float u = v[i].position.x == x0 ? a->tex_coord.x : b->tex_coord.x;
        const float w = v[i].position.y == y0 ? a->tex_coord.y : b->tex_coord.y;
        if (u != v[i].tex_coord.x || w != v[i].tex_coord.y) return true;
    }
    return false;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    verts_.reserve(4096);
    indices_.reserve(6144);
    updateOutputSize();
}

SdlRenderer::~SdlRenderer() { forgetUploads(); }

size_t SdlRenderer::forgetUploads() {
    // Textures live on in the cache and in nodes; give their handles back while the
    // SDL renderer can still free them. A picture from a file decodes again on its next
    // draw; one made from pixels kept them.
    batchTex_ = nullptr;
    batchHandle_ = nullptr;
    auto all = std::move(handles_);
    handles_.clear();
    for (auto& [h, tex] : all) {
        h->owner = nullptr;
        h->dropScaled();
        if (h->tex) SDL_DestroyTexture(h->tex);
        h->tex = nullptr;
        tex->setBackendHandle(nullptr, nullptr);  // frees h through its own function
    }
    return all.size();
}

void SdlRenderer::updateOutputSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        WB_LOGW("render", "no output size: %s", SDL_GetError());
        w = 960;
        h = 640;
    }
    outW_ = w;
    outH_ = h;
    const Director* d = Director::getInstance();
    view_ = computeView(d->viewPolicy(), Size(static_cast<float>(outW_), static_cast<float>(outH_)), d->getWinSize(),
                        d->topInset());
}

void SdlRenderer::beginFrame() {
    updateOutputSize();
    drawCalls_ = 0;
    leftOut_ = 0;
    filledHere_ = 0;
    textureChanges_ = 0;
    pixelsDrawn_ = 0;
    lastDrawn_ = nullptr;
    ++frame_;
    // A scaled picture is kept only while it is drawn frame after frame; so are lent texels.
    for (auto& kv : handles_) {
        Handle& h = *kv.first;
        if (h.scaled && !h.keptUsed) h.dropScaled();
        h.keptUsed = false;
        if (h.texelsLent && !h.texelsUsed) std::vector<uint32_t>().swap(h.texels), h.texelsLent = false;
        h.texelsUsed = false;
        if (frame_ - h.drawnInFrame > kLetGoAfterFrames && static_cast<long>(h.w) * h.h >= kLetGoArea)
            idle_.push_back(kv.second);
    }
    letGoIdlePictures();
    verts_.clear();
    indices_.clear();
    batchTex_ = nullptr;
    batchHandle_ = nullptr;
    ops_.clear();
    batchVert_ = batchIndex_ = 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Keep shapes: the bands beyond the visible area (and under the banner) are the
    // screen's own colour.
    SDL_Color clear = clear_;
    if (view_.policy == ViewPolicy::KeepShapes) {
        const Color3B band = Director::getInstance()->bandColor();
        clear = SDL_Color{band.r, band.g, band.b, 255};
    }
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    // Keep shapes: what lies beyond the visible area (things parked off the room, the
    // room's own edge) leaves the bands plain.
    clipped_ = false;
    if (view_.policy == ViewPolicy::KeepShapes) {
        const Rect v = view_.visiblePixels();
        const SDL_Rect clip{static_cast<int>(std::lround(v.minX())), static_cast<int>(std::lround(v.minY())),
                            static_cast<int>(std::lround(v.size.width)), static_cast<int>(std::lround(v.size.height))};
        if (clip.x > 0 || clip.y > 0 || clip.w < outW_ || clip.h < outH_) {
            SDL_RenderSetClipRect(renderer_, &clip);
            viewClip_ = clip;
            clipped_ = true;
        }
    }
}

// A phone's banner is the host's own view, never in the game's capture: photos are
// read before the host's stand-in is drawn.
void SdlRenderer::gameFrameDrawn() {
    flush();
    if (clipped_) {
        SDL_RenderSetClipRect(renderer_, nullptr);  // the host's banner lies over the band
        clipped_ = false;
    }
    if (!hasPendingCaptures()) return;
    // SDL's software renderer draws straight into its window's pixels: when they carry
    // no alpha, the photo is encoded from them as they are, not from a copy.
    SDL_Window* window = software_ && !SDL_GetRenderTarget(renderer_) ? SDL_RenderGetWindow(renderer_) : nullptr;
    SDL_Surface* screen = window && SDL_RenderFlush(renderer_) == 0 ? SDL_GetWindowSurface(window) : nullptr;
    if (screen && screen->w == outW_ && screen->h == outH_ && screen->format->Amask == 0) {
        completePendingCaptures(screen);
        return;
    }
    SDL_Surface* frame = readPixels();
    completePendingCaptures(frame);
    SDL_FreeSurface(frame);
}

void SdlRenderer::endFrame() { flush(); }

void SdlRenderer::letGoIdlePictures() {
    for (Texture* t : idle_) {
        if (t->forgetDecoded()) {  // its handle freed, and so forgotten here
            ++letGo_;
            continue;
        }
        // Made of pixels, which nothing could give again: kept, not looked at for as long.
        static_cast<Handle*>(t->backendHandle())->drawnInFrame = frame_;
    }
    idle_.clear();
}

bool SdlRenderer::uploadedHere(Texture* t) const {
    auto* h = static_cast<Handle*>(t->backendHandle());
    return h && handles_.count(h);
}

bool SdlRenderer::offTheOutput(const Vertex* v, int n) const {
    float x0 = v[0].x, x1 = x0, y0 = v[0].y, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
    }
    // The view only scales and moves, so the corners bound the pixels.
    const Vec2 a = view_.toPixels({x0, y0}), b = view_.toPixels({x1, y1});
    return std::max(a.x, b.x) <= 0 || std::min(a.x, b.x) >= static_cast<float>(outW_) || std::max(a.y, b.y) <= 0 ||
           std::min(a.y, b.y) >= static_cast<float>(outH_);
}

SDL_Texture* SdlRenderer::textureFor(Texture* t) {
    Handle* h = handleFor(t);
    return h ? h->tex : nullptr;
}

SdlRenderer::Handle* SdlRenderer::handleFor(Texture* t) {
    auto* h = static_cast<Handle*>(t->backendHandle());
    if (h && handles_.count(h)) return h;
    SDL_Surface* pixels = nullptr;
    SDL_Texture* tex = decodedIntoTexture(t, &pixels);
    const bool viewOfTexture = tex != nullptr;
    if (!tex) {
        pixels = t->surface();
        if (!pixels) return nullptr;
        tex = SDL_CreateTextureFromSurface(renderer_, pixels);
        if (!tex) {
            WB_LOGW("render", "cannot upload picture %s: %s", t->path().c_str(), SDL_GetError());
            return nullptr;
        }
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    auto* nh = new Handle{tex, this, pixels->w, pixels->h};
    nh->drawnInFrame = frame_;
    analyse(pixels, t->opaqueByKind(), &nh->solid, &nh->pixel, &nh->opaque, &nh->shown, &nh->blocksWide, &nh->inside);
    if (software_) keepTexels(pixels, &nh->texels);
    if (viewOfTexture) SDL_FreeSurface(pixels);  // the view only: the pixels are the texture's
    // Replaces (and frees) a handle some other renderer left on the texture.
    t->setBackendHandle(nh, [](void* p) {
        auto* hh = static_cast<Handle*>(p);
        if (hh->owner) {
            hh->owner->forget(hh);
            hh->dropScaled();
            if (hh->tex) SDL_DestroyTexture(hh->tex);
        }
        delete hh;
    });
    handles_[nh] = t;
    t->dropPixels();  // SDL keeps its own copy; a picture from a file can decode again
    return nh;
}

// SDL's software renderer keeps a texture's pixels in plain memory that a streaming
// texture hands out as it is: a picture not yet decoded is decoded straight into it,
// where otherwise it would be decoded into a surface of its own, copied and let go.
// `view` is then a surface over the texture's pixels (to look at them, not to keep).
SDL_Texture* SdlRenderer::decodedIntoTexture(Texture* t, SDL_Surface** view) {
    if (!software_ || !t->decodesInto()) return nullptr;
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, t->width(), t->height());
    void* pixels = nullptr;
    int pitch = 0;
    if (!tex || SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
        if (tex) SDL_DestroyTexture(tex);
        return nullptr;  // the usual way says why
    }
    const bool decoded = t->decodeInto(pixels, pitch);
    SDL_UnlockTexture(tex);
    *view = decoded ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, t->width(), t->height(), 32, pitch,
                                                        SDL_PIXELFORMAT_ABGR8888)
                    : nullptr;
    if (!*view) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);  // as a texture made from a surface with alpha
    return tex;
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, BlendMode blend) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount <= 0) return;
    // Wholly transparent (a node faded out): it would leave every pixel as it is.
    bool seen = false;
    for (int i = 0; i < vertexCount && !seen; ++i) seen = vertices[i].color.a != 0;
    if (!seen) return;
    SDL_Texture* tex = nullptr;
    Handle* handle = nullptr;
    if (texture) {
        // Off the output it paints nothing: a picture not uploaded yet is not decoded for it
        // (a room's panel waiting above the screen), and one that is does not count as drawn.
        const bool off = offTheOutput(vertices, vertexCount);
        if (off && !uploadedHere(texture)) return;
        handle = handleFor(texture);
        if (!handle) return;  // logged by the upload; nothing sensible to draw
        if (!off) handle->drawnInFrame = frame_;
        tex = handle->tex;
    }
    if (tex != batchTex_ || blend != batchBlend_) {
        closeBatch();
        batchTex_ = tex;
        batchHandle_ = handle;
        batchBlend_ = blend;
    }
    const int base = static_cast<int>(verts_.size());
    const int relative = base - static_cast<int>(batchVert_);
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        const Vec2 px = view_.toPixels({v.x, v.y});
        out.position.x = px.x;
        out.position.y = px.y;
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        // The software renderer misdraws coordinates outside the picture.
        out.tex_coord.x = clamp01(v.u);
        out.tex_coord.y = clamp01(v.v);
        verts_.push_back(out);
    }
    if (software_ && vertexCount == 4 && indexCount == 6 && tex) {
        SDL_Vertex quad[4];
        std::copy(verts_.end() - 4, verts_.end(), quad);
        verts_.resize(static_cast<size_t>(base));
        if (copyAsRect(quad)) return;
        verts_.insert(verts_.end(), quad, quad + 4);
    }
    if (software_ && vertexCount == 4 && softwareWouldMisdraw(&verts_[static_cast<size_t>(base)], tex, blend)) {
        // A hundredth of a pixel is invisible but makes the shape no longer a rectangle.
        verts_[static_cast<size_t>(base)].position.x += 0.01f;
        verts_[static_cast<size_t>(base)].position.y += 0.01f;
    }
    for (int i = 0; i < indexCount; ++i) {
        const int k = indices[i];
        if (k < 0 || k >= vertexCount) {
            // A broken mesh from one node must not take the whole batch down.
            WB_LOGW("render", "triangle index %d outside %d vertices; mesh dropped", k, vertexCount);
            verts_.resize(static_cast<size_t>(base));
            indices_.resize(indices_.size() - static_cast<size_t>(i));
            return;
        }
        indices_.push_back(relative + k);
    }
}

bool SdlRenderer::copyAsRect(const SDL_Vertex* v) {
    // The software triangle filler maps large pictures wrongly (a full-screen photo
    // comes out sheared), so an upright picture with one colour is copied as a
    // rectangle, which is also much faster. Anything else stays triangles.
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    if (x1 - x0 < 1 || y1 - y0 < 1) return false;
    const SDL_Vertex *a = nullptr, *b = nullptr;
    for (int i = 0; i < 4; ++i) {
        const bool xs = v[i].position.x == x0 || v[i].position.x == x1;
        const bool ys = v[i].position.y == y0 || v[i].position.y == y1;
        if (!xs || !ys) return false;
        if (v[i].position.x == x0 && v[i].position.y == y0) a = &v[i];
        if (v[i].position.x == x1 && v[i].position.y == y1) b = &v[i];
    }
    if (!a || !b) return false;
    for (int i = 0; i < 4; ++i) {
        const float u = v[i].position.x == x0 ? a->tex_coord.x : b->tex_coord.x;
        const float w = v[i].position.y == y0 ? a->tex_coord.y : b->tex_coord.y;
        if (u != v[i].tex_coord.x || w != v[i].tex_coord.y) return false;  // turned: triangles
    }
    const int tw = batchHandle_->w, th = batchHandle_->h;
    float su0 = a->tex_coord.x * tw, su1 = b->tex_coord.x * tw;
    float sv0 = a->tex_coord.y * th, sv1 = b->tex_coord.y * th;
    int flip = SDL_FLIP_NONE;
    if (su1 < su0) std::swap(su0, su1), flip |= SDL_FLIP_HORIZONTAL;
    if (sv1 < sv0) std::swap(sv0, sv1), flip |= SDL_FLIP_VERTICAL;
    const SDL_Rect src{static_cast<int>(std::lround(su0)), static_cast<int>(std::lround(sv0)),
                       static_cast<int>(std::lround(su1 - su0)), static_cast<int>(std::lround(sv1 - sv0))};
    if (src.w <= 0 || src.h <= 0) return false;
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (x1 <= 0 || y1 <= 0 || x0 >= outW_ || y0 >= outH_) return true;  // off the output: nothing shows
    closeBatch();
    const SDL_Color c = v[0].color;
    if (batchHandle_->solid && fillAsRect(dst, c)) return true;
    Op op = batchOp(Op::Copy);
    op.src = src;
    op.dst = dst;
    op.flip = flip;
    op.color = c;
    ops_.push_back(op);
    return true;
}

bool SdlRenderer::fillAsRect(const SDL_FRect& dst, SDL_Color mod) {
    // A picture of one colour, scaled or not, covers its rectangle with that colour
    // modulated; SDL fills the same pixels with the same arithmetic (the rectangle cut to
    // whole pixels as the copy's, colour times alpha over 255 as the blit's) without
    // scaling a picture first (when it reaches past the output, all of it).
    const SDL_Color p = batchHandle_->pixel;
    if (p.a == 0) return true;  // clear: nothing shows
    if (p.a != 255 || batchBlend_ != BlendMode::Normal) return false;
    const auto times = [](Uint8 a, Uint8 b) { return static_cast<Uint8>(a * b / 255); };
    Op op;
    op.kind = Op::Fill;
    op.color = {times(p.r, mod.r), times(p.g, mod.g), times(p.b, mod.b), mod.a};
    // The rectangle as SDL cuts it to whole pixels.
    op.rect = {static_cast<int>(dst.x), static_cast<int>(dst.y), std::max(static_cast<int>(dst.w), 1),
               std::max(static_cast<int>(dst.h), 1)};
    ops_.push_back(op);
    return true;
}

bool SdlRenderer::drawShownParts(const Op& op) {
    // SDL's software triangles work through every pixel of a turned picture, see-through
    // or not. Where a large one shows nothing (between the rays of a burst, its empty
    // corners) the blend leaves the screen as it is, so those parts are left out: the
    // picture is drawn once per row of screen tiles that may show something, clipped to
    // them. Each pixel inside is worked out exactly as without the clip. Tiles that a
    // later op paints over are left out as well.
    if (!software_ || !op.handle || op.handle->shown.empty() || op.vertCount != 4 || op.indexCount != 6) return false;
    const SDL_Vertex* v = &verts_[op.firstVert];
    const int* idx = &indices_[op.firstIndex];
    // Sprites come as bottom-left, bottom-right, top-right, top-left; upright ones are
    // copies by now (SDL would turn clipped ones into scaled copies, not the same pixels).
    if (v[0].position.x == v[1].position.x || v[0].position.y == v[1].position.y) return false;
    const Handle& h = *op.handle;
    const SDL_FPoint p0 = v[0].position, e1{v[1].position.x - p0.x, v[1].position.y - p0.y},
                     e2{v[3].position.x - p0.x, v[3].position.y - p0.y};
    const SDL_FPoint t0{v[0].tex_coord.x * h.w, v[0].tex_coord.y * h.h},
                     f1{v[1].tex_coord.x * h.w - t0.x, v[1].tex_coord.y * h.h - t0.y},
                     f2{v[3].tex_coord.x * h.w - t0.x, v[3].tex_coord.y * h.h - t0.y};
    // Only a parallelogram is one affine map from the screen to the picture.
    if (std::fabs(v[2].position.x - (p0.x + e1.x + e2.x)) > 0.5f || std::fabs(v[2].position.y - (p0.y + e1.y + e2.y)) > 0.5f)
        return false;
    const float det = e1.x * e2.y - e1.y * e2.x;
    const float len1 = std::hypot(e1.x, e1.y), len2 = std::hypot(e2.x, e2.y);
    if (std::fabs(det) < 1 || len1 < 1 || len2 < 1) return false;
    float x0 = p0.x, x1 = p0.x, y0 = p0.y, y1 = p0.y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    const int X0 = std::max(0, static_cast<int>(std::floor(x0))), X1 = std::min(outW_, static_cast<int>(std::ceil(x1)) + 1);
    const int Y0 = std::max(0, static_cast<int>(std::floor(y0))), Y1 = std::min(outH_, static_cast<int>(std::ceil(y1)) + 1);
    constexpr int kTile = 8;
    if (X1 - X0 < 6 * kTile || Y1 - Y0 < 6 * kTile) return false;  // not worth the calls
    // SDL snaps corners to whole pixels and texels: a margin of a few texels covers it.
    const float margin = 3 + 2 * std::max(std::hypot(f1.x, f1.y) / len1, std::hypot(f2.x, f2.y) / len2);
    const int bw = h.blocksWide, bh = static_cast<int>(h.shown.size()) / bw;
    auto mayShow = [&](int tx0, int ty0, int tx1, int ty1) {
        const SDL_Rect tile{tx0, ty0, tx1 - tx0, ty1 - ty0};
        for (size_t k = 0; k < op.coversAfter; ++k)
            if (within(tile, covers_[k])) {
                ++leftOut_;
                return false;
            }
        float u0 = 1e30f, u1 = -1e30f, w0 = 1e30f, w1 = -1e30f;
        for (const SDL_FPoint q : {SDL_FPoint{float(tx0), float(ty0)}, SDL_FPoint{float(tx1), float(ty0)},
                                   SDL_FPoint{float(tx0), float(ty1)}, SDL_FPoint{float(tx1), float(ty1)}}) {
            const float dx = q.x - p0.x, dy = q.y - p0.y;
            const float a = (dx * e2.y - dy * e2.x) / det, b = (e1.x * dy - e1.y * dx) / det;
            const float u = t0.x + a * f1.x + b * f2.x, w = t0.y + a * f1.y + b * f2.y;
            u0 = std::min(u0, u), u1 = std::max(u1, u), w0 = std::min(w0, w), w1 = std::max(w1, w);
        }
        u0 -= margin, w0 -= margin, u1 += margin, w1 += margin;
        if (u1 < 0 || w1 < 0 || u0 >= h.w || w0 >= h.h) return false;  // beside the picture
        const int bx0 = std::max(0, static_cast<int>(u0) / kBlock), bx1 = std::min(bw - 1, static_cast<int>(u1) / kBlock);
        const int by0 = std::max(0, static_cast<int>(w0) / kBlock), by1 = std::min(bh - 1, static_cast<int>(w1) / kBlock);
        for (int by = by0; by <= by1; ++by)
            for (int bx = bx0; bx <= bx1; ++bx)
                if (h.shown[static_cast<size_t>(by) * bw + bx]) return true;
        return false;
    };
    // The engine's filler where it takes the picture: the same pixels at a fraction of the cost.
    SDL_Surface* screen = nullptr;
    if (!sdlTriangles_ && softTriangleFits(h.w, h.h, v[idx[0]], v[idx[1]], v[idx[2]]) &&
        softTriangleFits(h.w, h.h, v[idx[3]], v[idx[4]], v[idx[5]]) && lendTexels(*op.handle))
        screen = screenToFillOn();
    for (int ty = Y0; ty < Y1; ty += kTile) {
        const int ty1 = std::min(Y1, ty + kTile);
        int start = -1;  // where the run of tiles to draw began
        for (int tx = X0;; tx = std::min(X1, tx + kTile)) {
            const bool keep = tx < X1 && mayShow(tx, ty, std::min(X1, tx + kTile), ty1);
            if (keep && start < 0) start = tx;
            if (keep) continue;
            if (start < 0) {
                if (tx >= X1) break;
                continue;
            }
            SDL_Rect clip{start, ty, tx - start, ty1 - ty};
            start = -1;
            // Inside the visible area's own clip too (keep shapes).
            if (!clipped_ || SDL_IntersectRect(&clip, &viewClip_, &clip)) {
                if (screen) {
                    const SoftScreen to{static_cast<uint32_t*>(screen->pixels), screen->pitch / 4, screen->w, screen->h, clip};
                    const SoftPicture pic{h.texels.data(), h.w, h.h};
                    drawSoftTriangle(pic, to, v[idx[0]], v[idx[1]], v[idx[2]], op.blend == BlendMode::Additive);
                    drawSoftTriangle(pic, to, v[idx[3]], v[idx[4]], v[idx[5]], op.blend == BlendMode::Additive);
                    filledHere_ += 2;
                } else {
                    SDL_RenderSetClipRect(renderer_, &clip);
                    if (SDL_RenderGeometry(renderer_, op.tex, v, 4, idx, 6) != 0)
                        WB_LOGW("render", "SDL_RenderGeometry failed: %s", SDL_GetError());
                }
                ++drawCalls_;
            }
            if (tx >= X1) break;
        }
    }
    SDL_RenderSetClipRect(renderer_, clipped_ ? &viewClip_ : nullptr);
    return true;
}

SdlRenderer::Op SdlRenderer::batchOp(Op::Kind kind) const {
    Op op;
    op.kind = kind;
    op.tex = batchTex_;
    op.handle = batchHandle_;
    op.blend = batchBlend_;
    return op;
}

void SdlRenderer::closeBatch() {
    if (indices_.size() > batchIndex_) {
        Op op = batchOp(Op::Geometry);
        op.firstVert = batchVert_;
        op.vertCount = verts_.size() - batchVert_;
        op.firstIndex = batchIndex_;
        op.indexCount = indices_.size() - batchIndex_;
        ops_.push_back(op);
    } else {
        verts_.resize(batchVert_);
    }
    batchVert_ = verts_.size();
    batchIndex_ = indices_.size();
}

bool SdlRenderer::coverOf(const Op& op, SDL_Rect* r) const {
    // What an op paints over completely whatever lies under it: an opaque fill, or the
    // opaque inside of a picture copied opaque, less a margin for the smoothing at its
    // edge (each pixel of a scaled copy mixes its neighbours).
    if (op.kind == Op::Fill) {
        if (op.color.a != 255) return false;
        *r = op.rect;
    } else if (op.kind == Op::Copy) {
        const SDL_Rect& in = op.handle->inside;
        if (op.flip != SDL_FLIP_NONE || op.color.a != 255 || op.blend != BlendMode::Normal || in.w <= 0) return false;
        SDL_Rect part;
        if (!SDL_IntersectRect(&in, &op.src, &part)) return false;
        const float kx = op.dst.w / op.src.w, ky = op.dst.h / op.src.h;
        const float margin = 2 + 2 * std::max(kx, ky);
        const float x0 = op.dst.x + (part.x - op.src.x) * kx + margin, x1 = op.dst.x + (part.x + part.w - op.src.x) * kx - margin;
        const float y0 = op.dst.y + (part.y - op.src.y) * ky + margin, y1 = op.dst.y + (part.y + part.h - op.src.y) * ky - margin;
        *r = {static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(y0)), 0, 0};
        r->w = static_cast<int>(std::floor(x1)) - r->x;
        r->h = static_cast<int>(std::floor(y1)) - r->y;
    } else {
        return false;
    }
    const SDL_Rect screen{0, 0, outW_, outH_};
    return SDL_IntersectRect(r, &screen, r) && r->w >= kCoverMin && r->h >= kCoverMin;
}

SDL_Rect SdlRenderer::boundsOf(const Op& op) const {
    if (op.kind == Op::Fill) return op.rect;
    if (op.kind == Op::Copy) {
        const SDL_Rect r{static_cast<int>(op.dst.x), static_cast<int>(op.dst.y), static_cast<int>(op.dst.w),
                         static_cast<int>(op.dst.h)};
        // A mirrored copy goes through SDL's rotation, which may round its size up.
        return op.flip == SDL_FLIP_NONE ? r : SDL_Rect{r.x - 2, r.y - 2, r.w + 4, r.h + 4};
    }
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = 0; i < op.vertCount; ++i) {
        const SDL_FPoint q = verts_[op.firstVert + i].position;
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    const int X0 = static_cast<int>(std::floor(x0)) - 1, Y0 = static_cast<int>(std::floor(y0)) - 1;
    return {X0, Y0, static_cast<int>(std::ceil(x1)) + 2 - X0, static_cast<int>(std::ceil(y1)) + 2 - Y0};
}

void SdlRenderer::flush() {
    closeBatch();
    if (ops_.empty()) {
        verts_.clear();
        indices_.clear();
        batchVert_ = batchIndex_ = 0;
        return;
    }
    // What each op leaves visible depends on what is painted over it later: walk back
    // from the last op gathering the rectangles later ops cover for good.
    covers_.clear();
    for (size_t i = ops_.size(); i-- > 0;) {
        Op& op = ops_[i];
        op.coversAfter = covers_.size();
        SDL_Rect r;
        if (software_ && coverOf(op, &r)) covers_.push_back(r);
    }
    for (Op& op : ops_) {
        const SDL_Rect b = boundsOf(op);
        bool hidden = false;
        for (size_t k = 0; k < op.coversAfter && !hidden; ++k) hidden = within(b, covers_[k]);
        if (hidden) {
            ++leftOut_;  // all of it painted over later
            continue;
        }
        count(op);
        switch (op.kind) {
            case Op::Geometry: drawGeometry(op); break;
            case Op::Copy: drawCopy(op); break;
            case Op::Fill: drawFill(op); break;
        }
    }
    ops_.clear();
    verts_.clear();
    indices_.clear();
    batchVert_ = batchIndex_ = 0;
}

void SdlRenderer::count(const Op& op) {
    if (op.tex != lastDrawn_ || drawCalls_ == 0) ++textureChanges_;
    lastDrawn_ = op.tex;
    const SDL_Rect screen{0, 0, outW_, outH_};
    SDL_Rect r = op.kind == Op::Fill ? op.rect : SDL_Rect{};
    if (op.kind == Op::Copy)
        r = {static_cast<int>(op.dst.x), static_cast<int>(op.dst.y), static_cast<int>(op.dst.w), static_cast<int>(op.dst.h)};
    if (op.kind != Op::Geometry) {
        if (SDL_IntersectRect(&r, &screen, &r)) pixelsDrawn_ += static_cast<long long>(r.w) * r.h;
        return;
    }
    // Triangles: the areas of their parts on the screen (what a GPU fills).
    double area = 0;
    for (size_t i = 0; i + 2 < op.indexCount; i += 3) {
        const auto corner = [&](size_t k) { return verts_[op.firstVert + indices_[op.firstIndex + i + k]].position; };
        area += triangleAreaOnScreen(corner(0), corner(1), corner(2), outW_, outH_);
    }
    pixelsDrawn_ += std::llround(area);
}

double triangleAreaOnScreen(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, int w, int h) {
    // The triangle cut by each of the screen's four edges in turn, then the shoelace.
    std::vector<SDL_FPoint> poly{a, b, c}, cut;
    const auto inside = [&](const SDL_FPoint& p, int edge) {
        return edge == 0 ? p.x >= 0 : edge == 1 ? p.x <= w : edge == 2 ? p.y >= 0 : p.y <= h;
    };
    const auto cross = [&](const SDL_FPoint& p, const SDL_FPoint& q, int edge) {
        const float limit = edge == 0 || edge == 2 ? 0.f : static_cast<float>(edge == 1 ? w : h);
        const float t = edge < 2 ? (limit - p.x) / (q.x - p.x) : (limit - p.y) / (q.y - p.y);
        return SDL_FPoint{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
    };
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
        cut.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const SDL_FPoint& p = poly[i];
            const SDL_FPoint& q = poly[(i + 1) % poly.size()];
            if (inside(p, edge)) cut.push_back(p);
            if (inside(p, edge) != inside(q, edge)) cut.push_back(cross(p, q, edge));
        }
        poly.swap(cut);
    }
    double twice = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const SDL_FPoint& p = poly[i];
        const SDL_FPoint& q = poly[(i + 1) % poly.size()];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::fabs(twice) / 2;
}

void SdlRenderer::drawCopy(const Op& op) {
    const SDL_Color c = op.color;
    SDL_SetTextureColorMod(op.tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(op.tex, c.a);
    // An opaque picture drawn opaque covers what is under it whatever the blend: SDL's
    // blend copies such pixels as they are, and the plain copy is cheaper.
    const bool cover = op.handle->opaque && op.blend == BlendMode::Normal && c.a == 255;
    SDL_SetTextureBlendMode(op.tex, cover ? SDL_BLENDMODE_NONE : sdlBlend(op.blend));
    // The plain copy clips to the output before it scales; the "Ex" one scales the whole
    // picture into a scratch surface first, so it is kept for mirrored pictures.
    int rc = 0;
    if (SDL_Texture* kept = keptScaled(op)) {
        SDL_SetTextureColorMod(kept, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(kept, c.a);
        SDL_SetTextureBlendMode(kept, cover ? SDL_BLENDMODE_NONE : sdlBlend(op.blend));
        // At its own size: the whole pixels SDL would cut the rectangle to.
        const SDL_FRect at{std::trunc(op.dst.x), std::trunc(op.dst.y), static_cast<float>(op.handle->scaledW),
                           static_cast<float>(op.handle->scaledH)};
        rc = SDL_RenderCopyF(renderer_, kept, nullptr, &at);
    } else {
        rc = op.flip == SDL_FLIP_NONE
                 ? SDL_RenderCopyF(renderer_, op.tex, &op.src, &op.dst)
                 : SDL_RenderCopyExF(renderer_, op.tex, &op.src, &op.dst, 0, nullptr, static_cast<SDL_RendererFlip>(op.flip));
    }
    if (rc != 0) WB_LOGW("render", "SDL_RenderCopy failed: %s", SDL_GetError());
    // Geometry takes its colour from the vertices only.
    SDL_SetTextureColorMod(op.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(op.tex, 255);
    ++drawCalls_;
}

size_t SdlRenderer::keptScaledPictures() const {
    size_t n = 0;
    for (const auto& kv : handles_) n += kv.first->scaled != nullptr;
    return n;
}

size_t SdlRenderer::lentTexelPictures() const {
    size_t n = 0;
    for (const auto& kv : handles_) n += kv.first->texelsLent;
    return n;
}

SDL_Texture* SdlRenderer::keptScaled(const Op& op) {
    // SDL's software copy scales a picture in every frame (a picture reaching past the
    // output into a scratch surface of its whole size first). Scaled once into a picture
    // of its own with the same call and copied at that size, it gives the same pixels.
    // Only where SDL scales the whole rectangle: not on the GPU, not mirrored, not cut
    // by a clip inside the output (SDL would scale only the part that shows).
    Handle& h = *op.handle;
    const int w = static_cast<int>(op.dst.w), hgt = static_cast<int>(op.dst.h);
    const auto sameRect = [](const SDL_Rect& a, const SDL_Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    if (!software_ || op.flip != SDL_FLIP_NONE || static_cast<long>(w) * hgt < kKeptScaledArea ||
        (w == op.src.w && hgt == op.src.h)) {
        return nullptr;
    }
    const SDL_Rect at{static_cast<int>(op.dst.x), static_cast<int>(op.dst.y), w, hgt};
    const SDL_Rect output{0, 0, outW_, outH_};
    if (clipped_ && within(at, output)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!within(at, clip)) return nullptr;
    }
    if (h.scaled && sameRect(h.scaledSrc, op.src) && h.scaledW == w && h.scaledH == hgt) {
        h.keptUsed = true;
        return h.scaled;
    }
    // Kept from the second frame that asks for the same: a picture growing or shrinking
    // is scaled by SDL as before.
    const bool again = h.asked && sameRect(h.lastSrc, op.src) && h.lastW == w && h.lastH == hgt;
    h.lastSrc = op.src, h.lastW = w, h.lastH = hgt, h.asked = true;
    h.dropScaled();
    if (!again) return nullptr;
    Uint32 format = 0;
    if (SDL_QueryTexture(op.tex, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* kept = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, hgt);
    if (!kept) return nullptr;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(op.tex, &blend);
    SDL_GetTextureColorMod(op.tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(op.tex, &a);
    SDL_SetTextureBlendMode(op.tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(op.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(op.tex, 255);
    const bool made = SDL_SetRenderTarget(renderer_, kept) == 0 &&
                      SDL_RenderCopy(renderer_, op.tex, &op.src, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, before);
    SDL_SetTextureBlendMode(op.tex, blend);
    SDL_SetTextureColorMod(op.tex, r, g, b);
    SDL_SetTextureAlphaMod(op.tex, a);
    if (!made) {
        WB_LOGW("render", "cannot keep a scaled picture: %s", SDL_GetError());
        SDL_DestroyTexture(kept);
        return nullptr;
    }
    h.scaled = kept, h.scaledSrc = op.src, h.scaledW = w, h.scaledH = hgt, h.keptUsed = true;
    return kept;
}

void SdlRenderer::drawFill(const Op& op) {
    // The same colour over the same pixels: the part a later op covers can be left out.
    // Pieces of a filled rectangle get exactly what the whole would.
    SDL_SetRenderDrawBlendMode(renderer_, op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
    const SDL_Rect& r = op.rect;
    const SDL_Rect* best = nullptr;
    long bestArea = 0;
    for (size_t k = 0; k < op.coversAfter; ++k) {
        SDL_Rect in;
        if (SDL_IntersectRect(&r, &covers_[k], &in) && static_cast<long>(in.w) * in.h > bestArea) {
            bestArea = static_cast<long>(in.w) * in.h;
            best = &covers_[k];
        }
    }
    std::vector<SDL_Rect> parts;
    if (best && bestArea * 4 >= static_cast<long>(r.w) * r.h) {
        SDL_Rect in;
        SDL_IntersectRect(&r, best, &in);
        if (in.y > r.y) parts.push_back({r.x, r.y, r.w, in.y - r.y});
        if (in.y + in.h < r.y + r.h) parts.push_back({r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h});
        if (in.x > r.x) parts.push_back({r.x, in.y, in.x - r.x, in.h});
        if (in.x + in.w < r.x + r.w) parts.push_back({in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h});
        ++leftOut_;
    } else {
        parts.push_back(r);
    }
    SDL_Surface* screen = op.color.a == 255 ? nullptr : screenToBlendOn();
    SDL_Rect drawable{0, 0, outW_, outH_};
    if (screen && SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&clip, &drawable, &drawable)) drawable = {};
    }
    for (const SDL_Rect& part : parts) {
        SDL_Rect shown;
        if (screen) {
            if (SDL_IntersectRect(&part, &drawable, &shown)) blendFillRows(screen, shown, op.color);
        } else if (SDL_RenderFillRect(renderer_, &part) != 0) {
            WB_LOGW("render", "SDL_RenderFillRect failed: %s", SDL_GetError());
        }
    }
    drawCalls_ += static_cast<int>(parts.size());
}

SDL_Surface* SdlRenderer::screenToBlendOn() {
    // SDL's software renderer draws straight into its window's pixels; once what it has
    // queued is drawn, a see-through fill (a dim over the screen) is done here at a
    // fraction of SDL's cost, with its arithmetic. Only on a 32-bit screen without
    // alpha, with nothing between the renderer and those pixels.
    if (!software_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (!window || viewport.x != 0 || viewport.y != 0 || sx != 1 || sy != 1) return nullptr;
    SDL_Surface* screen = SDL_RenderFlush(renderer_) == 0 ? SDL_GetWindowSurface(window) : nullptr;
    if (!screen || SDL_MUSTLOCK(screen) || screen->format->BytesPerPixel != 4 || screen->format->Amask != 0 ||
        screen->w != outW_ || screen->h != outH_) {
        return nullptr;
    }
    return screen;
}

void SdlRenderer::drawGeometry(const Op& op) {
    if (drawSmallPictureTriangles(op)) {
        ++drawCalls_;
        return;
    }
    if (op.tex) SDL_SetTextureBlendMode(op.tex, sdlBlend(op.blend));
    else SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(op.blend));
    if (drawShownParts(op)) return;
    if (SDL_RenderGeometry(renderer_, op.tex, &verts_[op.firstVert], static_cast<int>(op.vertCount),
                           &indices_[op.firstIndex], static_cast<int>(op.indexCount)) != 0) {
        WB_LOGW("render", "SDL_RenderGeometry failed: %s", SDL_GetError());
    }
    ++drawCalls_;
}

bool SdlRenderer::drawSmallPictureTriangles(const Op& op) {
    // SDL's software triangle filler costs a particle of 40 pixels some 20 us; the engine's
    // own gives the same pixels in a fraction of that. Only where it draws exactly as SDL
    // would: a small picture, triangles of one colour each, on an X8R8G8B8 screen.
    // Large pictures' lent pixels are drawn in the parts that show (drawShownParts).
    if (sdlTriangles_ || !software_ || !op.handle || op.handle->texels.empty() || op.handle->texelsLent ||
        op.indexCount % 3 != 0) {
        return false;
    }
    const SDL_Vertex* v = &verts_[op.firstVert];
    const int* idx = &indices_[op.firstIndex];
    const Handle& h = *op.handle;
    for (size_t i = 0; i < op.indexCount; i += 3)
        if (!softTriangleFits(h.w, h.h, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]])) return false;
    SDL_Surface* screen = screenToFillOn();
    if (!screen) return false;
    SoftScreen to{static_cast<uint32_t*>(screen->pixels), screen->pitch / 4, screen->w, screen->h, {0, 0, outW_, outH_}};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&clip, &to.clip, &to.clip)) return true;  // nothing shows
    }
    const SoftPicture pic{h.texels.data(), h.w, h.h};
    for (size_t i = 0; i < op.indexCount; i += 3)
        drawSoftTriangle(pic, to, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], op.blend == BlendMode::Additive);
    filledHere_ += static_cast<int>(op.indexCount / 3);
    return true;
}

SDL_Surface* SdlRenderer::screenToFillOn() {
    SDL_Surface* screen = screenToBlendOn();  // SDL's queued draws done first
    const bool xrgb = screen && screen->format->Rmask == 0xFF0000 && screen->format->Gmask == 0xFF00 &&
                      screen->format->Bmask == 0xFF;
    return xrgb ? screen : nullptr;
}

bool SdlRenderer::lendTexels(Handle& h) {
    // Copied unblended into a target of their own and read back: SDL's own copy of the
    // picture, with no file decoded again.
    h.texelsUsed = true;
    if (!h.texels.empty()) return true;
    if (h.texelsRefused || h.w > kMostSoftPictureSide || h.h > kMostSoftPictureSide) return false;
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, h.w, h.h);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(h.tex, &blend);
    SDL_SetTextureBlendMode(h.tex, SDL_BLENDMODE_NONE);
    h.texels.resize(static_cast<size_t>(h.w) * h.h);
    const bool read = target && SDL_SetRenderTarget(renderer_, target) == 0 &&
                      SDL_RenderCopy(renderer_, h.tex, nullptr, nullptr) == 0 &&
                      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, h.texels.data(), h.w * 4) == 0;
    SDL_SetRenderTarget(renderer_, before);
    SDL_SetTextureBlendMode(h.tex, blend);
    if (target) SDL_DestroyTexture(target);
    if (!read) {
        WB_LOGW("render", "cannot read a %dx%d picture back for drawing it turned: %s", h.w, h.h, SDL_GetError());
        std::vector<uint32_t>().swap(h.texels);
        h.texelsRefused = true;  // SDL draws it, as before
        return false;
    }
    h.texelsLent = true;
    return true;
}

SDL_Surface* SdlRenderer::readPixels() {
    flush();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, outW_, outH_, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        WB_LOGE("render", "no memory for a %dx%d frame: %s", outW_, outH_, SDL_GetError());
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, s->pixels, s->pitch) != 0) {
        WB_LOGE("render", "cannot read the frame: %s", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    // What the screen shows is opaque, whatever alpha the target keeps.
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) row[x * 4 + 3] = 255;
    }
    return s;
}

void SdlRenderer::drawNow(Director& d) {
    RenderBackend* before = d.renderBackend();
    d.setRenderBackend(this);
    d.drawScene();
    d.setRenderBackend(before);
}

}  // namespace engine
