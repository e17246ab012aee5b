#pragma once
// Pictures. A texture from a PNG file knows its size from the file's header and
// decodes its pixels when they are first needed (most pictures of a headless run
// are never drawn); a renderer uploads them when it first draws the texture, keeps
// its own handle beside them and lets the texture give its copy back (SDL's software
// renderer has them decoded straight into its own texture, with no copy between).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

struct SDL_Surface;

namespace engine {

class PngRows;

class Texture : public Ref {
public:
    // Takes over the surface.
    Texture(SDL_Surface* surface, std::string path);
    // A picture of the given size, decoded from path when its pixels are first asked for.
    Texture(std::string path, int width, int height);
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
    static FileStamp stampOf(const std::string& fullPath);  // the file as it is now
    void setFileStamp(const FileStamp& s) { stamp_ = s; }
    // The pixels (ABGR8888), decoded now if they are not yet; null (and one log line)
    // when the file cannot be decoded.
    SDL_Surface* surface() const;
    bool hasPixels() const { return surface_ != nullptr; }
    // Whether the file has not been decoded yet (nor failed to be).
    bool waitingForPixels() const { return fromFile_ && !decodedOnce_ && !broken_; }
    // Frees the pixels when the file can give them again (a renderer holds its own copy).
    void dropPixels();
    // When the file can give them again: lets the pixels and a renderer's upload go, and
    // the texture waits for its pixels as if never decoded (a scene's fade decodes it
    // again a few rows at a time). False, and nothing let go, for pictures made of pixels.
    bool forgetDecoded();
    // Whether the file can be decoded a few rows at a time (most of the game's pictures).
    bool decodesInSteps();
    // Goes on decoding such a picture until the performance counter passes `until`;
    // true once its pixels are in (or it failed, logged).
    bool decodeSome(unsigned long long until);
    // Whether such a picture, none of it decoded yet, can be decoded whole into memory
    // of someone else's (a software renderer's texture) instead of a surface of its own.
    bool decodesInto();
    // Decodes it so: ABGR8888, width() x height(), `pitch` bytes a row. True once the
    // pixels are there (the texture itself keeps none: surface() decodes the file
    // again); false when the file turned out damaged (logged, as surface() would).
    bool decodeInto(void* pixels, int pitch);

    // Whether its file says no pixel can be see-through (RGB without a transparent
    // colour), so a renderer need not look; known once our decoder has decoded it.
    bool opaqueByKind() const { return opaqueByKind_; }
    // The bytes this texture holds now: its pixels and a renderer's upload of them.
    size_t bytesHeld() const;
    // Pictures decoded from files so far, in this process (each decoding counts once).
    static unsigned long long filesDecoded();

    // A renderer's own object for this texture, freed with the texture.
    void* backendHandle() const { return handle_; }
    void setBackendHandle(void* h, std::function<void(void*)> free);

protected:
    ~Texture() override;

private:
    SDL_Surface* turnedDown() const;  // one log line; not tried again
    mutable SDL_Surface* surface_ = nullptr;
    mutable std::unique_ptr<PngRows> steps_;  // a decoding under way
    bool stepsTried_ = false;
    mutable bool broken_ = false;  // the file did not decode: not tried again
    mutable bool decodedOnce_ = false;
    mutable bool opaqueByKind_ = false;
    bool fromFile_ = false;        // the pixels can be decoded again from path_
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
    // over, but headless for the last asked for of them within a few megabytes, kept for
    // the next scene, so the reward panel and the family are not decoded again in it);
    // a file rewritten since it was decoded is decoded again.
    Texture* addImage(const std::string& nameOrPath);
    // Registers a texture made elsewhere (tests, generated pictures) under a key.
    void addTexture(const std::string& key, Texture* tex);
    Texture* find(const std::string& fullPath) const;
    void removeAllTextures();
    void removeUnusedTextures() { removeUnusedTextures(0); }  // those no node holds any more
    // The same, but of those that hold pixels (or their upload) the last asked for stay
    // while together they hold at most `keepBytes`; the others go, longest unasked first.
    void removeUnusedTextures(size_t keepBytes);
    // How many bytes the pictures no node holds keep now.
    size_t unusedBytes() const;
    void removeTextureForKey(const std::string& fullPath);
    // Decodes pictures whose pixels no one has asked for yet, until about `seconds` of
    // work is done. Returns how many are still waiting.
    size_t decodeWaiting(double seconds);
    // The same for the given pictures only (those a scene is about to draw).
    size_t decodeWaiting(const std::vector<Texture*>& pictures, double seconds);
    size_t count() const { return textures_.size(); }

private:
    template <class Each>
    size_t decodeFor(double seconds, Each each);

    struct Entry {
        Texture* tex;
        unsigned long long askedAt;  // asks_ when addImage last gave it out (or it was added)
    };
    std::map<std::string, Entry> textures_;
    unsigned long long asks_ = 0;
    double secondsPerPixel_ = 8e-9;  // decoding speed seen so far, PNG to pixels
};

}  // namespace engine
