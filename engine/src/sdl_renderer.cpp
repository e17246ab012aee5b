#include <algorithm>
#include <set>

#include "engine/capture.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sdl_backend.h"
#include "engine/texture.h"

namespace engine {

// The renderer's object beside a Texture. It knows its renderer so that a texture
// freed after the renderer (a node outliving the window) does not touch SDL.
struct SdlRenderer::Handle {
    SDL_Texture* tex = nullptr;
    SdlRenderer* owner = nullptr;
};

namespace {
SDL_BlendMode sdlBlend(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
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
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    flush();
    if (hasPendingCaptures()) {
        SDL_Surface* frame = readPixels();
        completePendingCaptures(frame);
        SDL_FreeSurface(frame);
    }
}

SDL_Texture* SdlRenderer::textureFor(Texture* t) {
    auto* h = static_cast<Handle*>(t->backendHandle());
    if (h && handles_.count(h)) return h->tex;
    if (!t->surface()) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, t->surface());
    if (!tex) {
        WB_LOGW("render", "cannot upload picture %s: %s", t->path().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    auto* nh = new Handle{tex, this};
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
    return tex;
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, BlendMode blend) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount <= 0) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = textureFor(texture);
        if (!tex) return;  // logged by the upload; nothing sensible to draw
    }
    if (tex != batchTex_ || blend != batchBlend_) {
        flush();
        batchTex_ = tex;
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

void SdlRenderer::flush() {
    if (indices_.empty()) {
        verts_.clear();
        return;
    }
    if (batchTex_) SDL_SetTextureBlendMode(batchTex_, sdlBlend(batchBlend_));
    else SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batchBlend_));
    if (SDL_RenderGeometry(renderer_, batchTex_, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0) {
        WB_LOGW("render", "SDL_RenderGeometry failed: %s", SDL_GetError());
    }
    ++drawCalls_;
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
