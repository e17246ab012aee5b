#include "engine/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

Texture::Texture(SDL_Surface* surface, std::string path) : surface_(surface), path_(std::move(path)) {
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Texture::~Texture() {
    if (handle_ && freeHandle_) freeHandle_(handle_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::setBackendHandle(void* h, std::function<void(void*)> free) {
    if (handle_ && freeHandle_) freeHandle_(handle_);
    handle_ = h;
    freeHandle_ = std::move(free);
}

TextureCache::~TextureCache() { removeAllTextures(); }

Texture* TextureCache::addImage(const std::string& nameOrPath) {
    const std::string full = Files::get().fullPathFor(nameOrPath);
    if (full.empty()) {
        WB_LOGW("texture", "picture not found: %s", nameOrPath.c_str());
        return nullptr;
    }
    struct stat st{};
    Texture::FileStamp stamp;
    if (stat(full.c_str(), &st) == 0)
        stamp = {static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
                 static_cast<long long>(st.st_size), static_cast<unsigned long long>(st.st_ino)};
    if (Texture* t = find(full)) {
        if (t->fileStamp() == stamp) return t;
        removeTextureForKey(full);  // nodes showing the old picture keep it
    }
    SDL_Surface* loaded = IMG_Load(full.c_str());
    if (!loaded) {
        WB_LOGW("texture", "cannot decode picture %s: %s", full.c_str(), IMG_GetError());
        return nullptr;
    }
    // One pixel layout for every texture keeps drawing and capture simple.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        WB_LOGW("texture", "cannot convert picture %s: %s", full.c_str(), SDL_GetError());
        return nullptr;
    }
    auto* tex = new Texture(rgba, full);
    tex->setFileStamp(stamp);
    textures_[full] = tex;  // the cache keeps the first reference
    return tex;
}

void TextureCache::addTexture(const std::string& key, Texture* tex) {
    if (!tex) return;
    tex->retain();
    removeTextureForKey(key);
    textures_[key] = tex;
}

Texture* TextureCache::find(const std::string& fullPath) const {
    auto it = textures_.find(fullPath);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeAllTextures() {
    auto all = std::move(textures_);
    textures_.clear();
    for (auto& [k, t] : all) t->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& fullPath) {
    auto it = textures_.find(fullPath);
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

}  // namespace engine
