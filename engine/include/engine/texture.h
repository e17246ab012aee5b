#pragma once
// Pictures. A texture keeps its decoded pixels; a renderer uploads them when it
// first draws the texture and keeps its own handle beside them.
#include <functional>
#include <map>
#include <string>

#include "engine/math.h"
#include "engine/ref.h"

struct SDL_Surface;

namespace engine {

class Texture : public Ref {
public:
    // Takes over the surface.
    Texture(SDL_Surface* surface, std::string path);
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    const std::string& path() const { return path_; }
    // The file's identity when it was decoded (modification time, size, inode), so a
    // cache can tell a rewritten file (a new photo, a new download) from the one it holds.
    struct FileStamp {
        long long mtimeNs = 0, size = -1;
        unsigned long long inode = 0;
        bool operator==(const FileStamp&) const = default;
    };
    const FileStamp& fileStamp() const { return stamp_; }
    void setFileStamp(const FileStamp& s) { stamp_ = s; }
    SDL_Surface* surface() const { return surface_; }

    // A renderer's own object for this texture, freed with the texture.
    void* backendHandle() const { return handle_; }
    void setBackendHandle(void* h, std::function<void(void*)> free);

protected:
    ~Texture() override;

private:
    SDL_Surface* surface_ = nullptr;
    std::string path_;
    FileStamp stamp_;
    int width_ = 0, height_ = 0;
    void* handle_ = nullptr;
    std::function<void(void*)> freeHandle_;
};

class TextureCache {
public:
    ~TextureCache();
    // By asset name or full path; null (and a log line) when it cannot be loaded. Pictures
    // stay across scene changes (the director drops the unused ones once a change is
    // over); a file rewritten since it was decoded is decoded again.
    Texture* addImage(const std::string& nameOrPath);
    // Registers a texture made elsewhere (tests, generated pictures) under a key.
    void addTexture(const std::string& key, Texture* tex);
    Texture* find(const std::string& fullPath) const;
    void removeAllTextures();
    void removeUnusedTextures();  // those no node holds any more
    void removeTextureForKey(const std::string& fullPath);
    size_t count() const { return textures_.size(); }

private:
    std::map<std::string, Texture*> textures_;
};

}  // namespace engine
