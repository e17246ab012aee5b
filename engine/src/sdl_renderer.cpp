#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/capture.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sdl_backend.h"
#include "engine/texture.h"

namespace engine {

// The renderer's object beside a Texture. It knows its renderer so that a texture
// freed after the renderer (a node outliving the window) does not touch SDL.
namespace {
constexpr int kBlock = 8;
constexpr long kBlockedPictureArea = 256 * 256;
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
};

namespace {
// What a picture's pixels allow: one colour all over, opaque all over, and for large
// pictures which 8x8 blocks show anything at all. The scan stops early when there is
// nothing more to learn, which for most small pictures (transparent corners, then
// anything) is soon.
void analyse(SDL_Surface* s, bool* solid, SDL_Color* pixel, bool* opaque, std::vector<bool>* shown, int* blocksWide) {
    *solid = *opaque = false;
    if (!s || s->format->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0 || SDL_MUSTLOCK(s)) return;
    const Uint32 amask = s->format->Amask, first = *static_cast<const Uint32*>(s->pixels);
    const bool blocks = amask && static_cast<long>(s->w) * s->h >= kBlockedPictureArea;
    const int bw = (s->w + kBlock - 1) / kBlock;
    if (blocks) shown->assign(static_cast<size_t>(bw) * ((s->h + kBlock - 1) / kBlock), false);
    bool same = true, full = true;
    for (int y = 0; y < s->h && (same || full || blocks); ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            same = same && row[x] == first;
            full = full && (row[x] & amask) == amask;
            if (blocks && (row[x] & amask)) (*shown)[static_cast<size_t>(y / kBlock) * bw + x / kBlock] = true;
        }
    }
    *solid = same;
    *opaque = full;
    if (same) SDL_GetRGBA(first, s->format, &pixel->r, &pixel->g, &pixel->b, &pixel->a);
    if (!blocks || full) shown->clear();
    *blocksWide = bw;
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

SdlRenderer::~SdlRenderer() {
    // Textures live on in the cache and in nodes; give their handles back while the
    // SDL renderer can still free them.
    auto all = std::move(handles_);
    handles_.clear();
    for (auto& [h, tex] : all) {
        h->owner = nullptr;
        if (h->tex) SDL_DestroyTexture(h->tex);
        h->tex = nullptr;
        tex->setBackendHandle(nullptr, nullptr);  // frees h through its own function
    }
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
    const Size design = Director::getInstance()->getWinSize();
    const float dw = design.width > 0 ? design.width : 960, dh = design.height > 0 ? design.height : 640;
    // Exact fit: each axis stretched on its own, no borders.
    sx_ = static_cast<float>(outW_) / dw;
    sy_ = static_cast<float>(outH_) / dh;
    designH_ = dh;
}

void SdlRenderer::beginFrame() {
    updateOutputSize();
    drawCalls_ = 0;
    verts_.clear();
    indices_.clear();
    batchTex_ = nullptr;
    batchHandle_ = nullptr;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
}

// A phone's banner is the host's own view, never in the game's capture: photos are
// read before the host's stand-in is drawn.
void SdlRenderer::gameFrameDrawn() {
    flush();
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

SDL_Texture* SdlRenderer::textureFor(Texture* t) {
    Handle* h = handleFor(t);
    return h ? h->tex : nullptr;
}

SdlRenderer::Handle* SdlRenderer::handleFor(Texture* t) {
    auto* h = static_cast<Handle*>(t->backendHandle());
    if (h && handles_.count(h)) return h;
    SDL_Surface* pixels = t->surface();
    if (!pixels) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, pixels);
    if (!tex) {
        WB_LOGW("render", "cannot upload picture %s: %s", t->path().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    auto* nh = new Handle{tex, this, pixels->w, pixels->h};
    analyse(pixels, &nh->solid, &nh->pixel, &nh->opaque, &nh->shown, &nh->blocksWide);
    // Replaces (and frees) a handle some other renderer left on the texture.
    t->setBackendHandle(nh, [](void* p) {
        auto* hh = static_cast<Handle*>(p);
        if (hh->owner) {
            hh->owner->forget(hh);
            if (hh->tex) SDL_DestroyTexture(hh->tex);
        }
        delete hh;
    });
    handles_[nh] = t;
    t->dropPixels();  // SDL keeps its own copy; a picture from a file can decode again
    return nh;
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
        handle = handleFor(texture);
        if (!handle) return;  // logged by the upload; nothing sensible to draw
        tex = handle->tex;
    }
    if (tex != batchTex_ || blend != batchBlend_) {
        flush();
        batchTex_ = tex;
        batchHandle_ = handle;
        batchBlend_ = blend;
    }
    const int base = static_cast<int>(verts_.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        out.position.x = v.x * sx_;
        out.position.y = (designH_ - v.y) * sy_;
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
        indices_.push_back(base + k);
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
    flush();
    const SDL_Color c = v[0].color;
    if (batchHandle_->solid && fillAsRect(dst, c)) return true;
    SDL_SetTextureColorMod(batchTex_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(batchTex_, c.a);
    // An opaque picture drawn opaque covers what is under it whatever the blend: SDL's
    // blend copies such pixels as they are, and the plain copy is cheaper.
    const bool cover = batchHandle_->opaque && batchBlend_ == BlendMode::Normal && c.a == 255;
    SDL_SetTextureBlendMode(batchTex_, cover ? SDL_BLENDMODE_NONE : sdlBlend(batchBlend_));
    // The plain copy clips to the output before it scales; the "Ex" one scales the whole
    // picture into a scratch surface first, so it is kept for mirrored pictures.
    const int rc = flip == SDL_FLIP_NONE
                       ? SDL_RenderCopyF(renderer_, batchTex_, &src, &dst)
                       : SDL_RenderCopyExF(renderer_, batchTex_, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    if (rc != 0) WB_LOGW("render", "SDL_RenderCopy failed: %s", SDL_GetError());
    // Geometry takes its colour from the vertices only.
    SDL_SetTextureColorMod(batchTex_, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTex_, 255);
    ++drawCalls_;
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
    SDL_SetRenderDrawBlendMode(renderer_, mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, times(p.r, mod.r), times(p.g, mod.g), times(p.b, mod.b), mod.a);
    if (SDL_RenderFillRectF(renderer_, &dst) != 0) WB_LOGW("render", "SDL_RenderFillRect failed: %s", SDL_GetError());
    ++drawCalls_;
    return true;
}

bool SdlRenderer::drawShownParts() {
    // SDL's software triangles work through every pixel of a turned picture, see-through
    // or not. Where a large one shows nothing (between the rays of a burst, its empty
    // corners) the blend leaves the screen as it is, so those parts are left out: the
    // picture is drawn once per row of screen tiles that may show something, clipped to
    // them. Each pixel inside is worked out exactly as without the clip.
    if (!software_ || !batchHandle_ || batchHandle_->shown.empty() || verts_.size() != 4 || indices_.size() != 6)
        return false;
    const SDL_Vertex* v = verts_.data();
    // Sprites come as bottom-left, bottom-right, top-right, top-left; upright ones are
    // copies by now (SDL would turn clipped ones into scaled copies, not the same pixels).
    if (v[0].position.x == v[1].position.x || v[0].position.y == v[1].position.y) return false;
    const Handle& h = *batchHandle_;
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
    constexpr int kTile = 16;
    if (X1 - X0 < 8 * kTile || Y1 - Y0 < 8 * kTile) return false;  // not worth the calls
    // SDL snaps corners to whole pixels and texels: a margin of a few texels covers it.
    const float margin = 3 + 2 * std::max(std::hypot(f1.x, f1.y) / len1, std::hypot(f2.x, f2.y) / len2);
    const int bw = h.blocksWide, bh = static_cast<int>(h.shown.size()) / bw;
    auto mayShow = [&](int tx0, int ty0, int tx1, int ty1) {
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
    for (int ty = Y0; ty < Y1; ty += kTile) {
        const int ty1 = std::min(Y1, ty + kTile);
        for (int tx = X0; tx < X1;) {
            if (!mayShow(tx, ty, std::min(X1, tx + kTile), ty1)) {
                tx += kTile;
                continue;
            }
            int end = tx + kTile;
            while (end < X1 && mayShow(end, ty, std::min(X1, end + kTile), ty1)) end += kTile;
            const SDL_Rect clip{tx, ty, std::min(X1, end) - tx, ty1 - ty};
            SDL_RenderSetClipRect(renderer_, &clip);
            if (SDL_RenderGeometry(renderer_, batchTex_, v, 4, indices_.data(), 6) != 0)
                WB_LOGW("render", "SDL_RenderGeometry failed: %s", SDL_GetError());
            ++drawCalls_;
            tx = end;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

void SdlRenderer::flush() {
    if (indices_.empty()) {
        verts_.clear();
        return;
    }
    if (batchTex_) SDL_SetTextureBlendMode(batchTex_, sdlBlend(batchBlend_));
    else SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batchBlend_));
    if (!drawShownParts()) {
        if (SDL_RenderGeometry(renderer_, batchTex_, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                               static_cast<int>(indices_.size())) != 0) {
            WB_LOGW("render", "SDL_RenderGeometry failed: %s", SDL_GetError());
        }
        ++drawCalls_;
    }
    verts_.clear();
    indices_.clear();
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
