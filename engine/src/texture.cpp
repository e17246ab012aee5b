#include "engine/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/files.h"
#include "engine/log.h"
#include "png_rows.h"

namespace engine {

Texture::Texture(SDL_Surface* surface, std::string path) : surface_(surface), path_(std::move(path)) {
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

namespace {

unsigned long long g_filesDecoded = 0;

// The picture at a full path as an ABGR8888 surface, or null and a log line. Our own
// decoder first: it reads the kinds the asset pipeline writes several times faster than
// SDL_image, to the same pixels; SDL_image takes anything else. What our decoder begins
// and turns down is damaged: SDL_image would take far longer over it in the frame, for a
// picture no better.
SDL_Surface* decodePicture(const std::string& full, bool* opaqueByKind = nullptr) {
    ++g_filesDecoded;
    if (auto rows = PngRows::open(full)) {
        if (opaqueByKind) *opaqueByKind = rows->opaque();
        if (rows->run(~0ULL) == PngRows::Step::Done) return rows->take();
        WB_LOGW("texture", "cannot decode picture %s: damaged (its data or a checksum is wrong)", full.c_str());
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(full.c_str());
    if (!loaded) {
        WB_LOGW("texture", "cannot decode picture %s: %s", full.c_str(), IMG_GetError());
        return nullptr;
    }
    // One pixel layout for every texture keeps drawing and capture simple (most of the
    // pictures come out of the decoder in it already).
    if (loaded->format->format == SDL_PIXELFORMAT_ABGR8888) return loaded;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) WB_LOGW("texture", "cannot convert picture %s: %s", full.c_str(), SDL_GetError());
    return rgba;
}

// A PNG's size from its header (signature, then IHDR first); false for anything else.
// `tooLarge` when the header claims more than the pixel budget (w and h say how much).
bool pngSize(const std::string& full, int& w, int& h, bool& tooLarge) {
    tooLarge = false;
    unsigned char b[24];
    FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) return false;
    const size_t got = std::fread(b, 1, sizeof b, f);
    std::fclose(f);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got != sizeof b || std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    auto be = [&](int at) {
        return (static_cast<uint32_t>(b[at]) << 24) | (static_cast<uint32_t>(b[at + 1]) << 16) |
               (static_cast<uint32_t>(b[at + 2]) << 8) | b[at + 3];
    };
    const uint32_t pw = be(16), ph = be(20);
    if (pw == 0 || ph == 0) return false;
    w = static_cast<int>(std::min<uint32_t>(pw, INT32_MAX));
    h = static_cast<int>(std::min<uint32_t>(ph, INT32_MAX));
    tooLarge = pw > 16384 || ph > 16384 || static_cast<unsigned long long>(pw) * ph > kMostPicturePixels;
    return !tooLarge;
}

}  // namespace

Texture::Texture(std::string path, int width, int height)
    : fromFile_(true), path_(std::move(path)), width_(width), height_(height) {}

SDL_Surface* Texture::surface() const {
    if (surface_ || broken_ || !fromFile_) return surface_;
    if (steps_) {  // begun during a fade: finished now
        const PngRows::Step st = steps_->run(~0ULL);
        SDL_Surface* done = st == PngRows::Step::Done ? steps_->take() : nullptr;
        opaqueByKind_ = steps_->opaque();
        steps_.reset();
        decodedOnce_ = true;
        if (done) {
            surface_ = done;
            return surface_;
        }
        // What our decoder turns down is damaged: another decoder would take far longer
        // over it in the frame, for a picture no better.
        return turnedDown();
    }
    surface_ = decodePicture(path_, &opaqueByKind_);
    broken_ = surface_ == nullptr;
    decodedOnce_ = true;
    if (surface_ && (surface_->w != width_ || surface_->h != height_))
        WB_LOGW("texture", "%s is %dx%d, its header said %dx%d", path_.c_str(), surface_->w, surface_->h, width_,
                height_);
    return surface_;
}

SDL_Surface* Texture::turnedDown() const {
    WB_LOGW("texture", "cannot decode picture %s: damaged (its data or a checksum is wrong)", path_.c_str());
    broken_ = true;
    return nullptr;
}

bool Texture::decodesInSteps() {
    if (!waitingForPixels()) return false;
    if (!stepsTried_) {
        stepsTried_ = true;
        steps_ = PngRows::open(path_);
        if (steps_ && (steps_->width() != width_ || steps_->height() != height_)) steps_.reset();
        if (steps_) ++g_filesDecoded;
    }
    return steps_ != nullptr;
}

bool Texture::decodeSome(unsigned long long until) {
    if (!waitingForPixels()) return true;
    if (!decodesInSteps()) return surface() != nullptr || broken_;
    const PngRows::Step st = steps_->run(until);
    if (st == PngRows::Step::More) return false;
    SDL_Surface* done = st == PngRows::Step::Done ? steps_->take() : nullptr;
    opaqueByKind_ = steps_->opaque();
    steps_.reset();
    if (!done) {
        decodedOnce_ = true;
        turnedDown();  // damaged on the way
        return true;
    }
    surface_ = done;
    decodedOnce_ = true;
    return true;
}

size_t Texture::bytesHeld() const {
    const size_t picture = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
    return (surface_ ? picture : 0) + (handle_ ? picture : 0);
}

unsigned long long Texture::filesDecoded() { return g_filesDecoded; }

bool Texture::decodesInto() { return decodesInSteps() && !steps_->begun(); }

bool Texture::decodeInto(void* pixels, int pitch) {
    if (!decodesInto()) return false;
    const PngRows::Step st = steps_->runInto(pixels, pitch);
    opaqueByKind_ = steps_->opaque();
    steps_.reset();
    decodedOnce_ = true;
    if (st == PngRows::Step::Done) return true;
    turnedDown();
    return false;
}

void Texture::dropPixels() {
    if (!fromFile_ || !surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

bool Texture::forgetDecoded() {
    if (!fromFile_ || broken_) return false;
    setBackendHandle(nullptr, nullptr);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    steps_.reset();
    stepsTried_ = false;
    decodedOnce_ = false;
    return true;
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

Texture::FileStamp Texture::stampOf(const std::string& fullPath) {
    struct stat st{};
    FileStamp stamp;
    if (stat(fullPath.c_str(), &st) == 0)
        stamp = {static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
                 static_cast<long long>(st.st_size), static_cast<unsigned long long>(st.st_ino)};
    return stamp;
}

TextureCache::~TextureCache() { removeAllTextures(); }

Texture* TextureCache::addImage(const std::string& nameOrPath) {
    const std::string full = Files::get().fullPathFor(nameOrPath);
    if (full.empty()) {
        WB_LOGW("texture", "picture not found: %s", nameOrPath.c_str());
        return nullptr;
    }
    const Texture::FileStamp stamp = Texture::stampOf(full);
    if (auto it = textures_.find(full); it != textures_.end()) {
        if (it->second.tex->fileStamp() == stamp) {
            it->second.askedAt = ++asks_;
            return it->second.tex;
        }
        removeTextureForKey(full);  // nodes showing the old picture keep it
    }
    Texture* tex = nullptr;
    int w = 0, h = 0;
    bool tooLarge = false;
    if (pngSize(full, w, h, tooLarge)) {
        tex = new Texture(full, w, h);
    } else if (tooLarge) {
        // Refused before a byte of it is allocated (a 74-byte file may claim a gigabyte).
        WB_LOGW("texture", "picture %s claims %dx%d pixels, more than a picture may have (%llu): not loaded",
                full.c_str(), w, h, kMostPicturePixels);
        return nullptr;
    } else {
        SDL_Surface* rgba = decodePicture(full);
        if (!rgba) return nullptr;
        tex = new Texture(rgba, full);
    }
    tex->setFileStamp(stamp);
    textures_[full] = {tex, ++asks_};  // the cache keeps the first reference
    return tex;
}

void TextureCache::addTexture(const std::string& key, Texture* tex) {
    if (!tex) return;
    tex->retain();
    removeTextureForKey(key);
    textures_[key] = {tex, ++asks_};
}

Texture* TextureCache::find(const std::string& fullPath) const {
    auto it = textures_.find(fullPath);
    return it == textures_.end() ? nullptr : it->second.tex;
}

void TextureCache::removeAllTextures() {
    auto all = std::move(textures_);
    textures_.clear();
    for (auto& [k, e] : all) e.tex->release();
}

// Unused pictures that hold nothing go at once (they cost nothing to make again but
// their header's read). Of the others, the last asked for are kept first: the pictures
// a scene asks for last (its reward panel) are the likeliest to come again.
void TextureCache::removeUnusedTextures(size_t keepBytes) {
    std::vector<std::map<std::string, Entry>::iterator> holding;
    for (auto it = textures_.begin(); it != textures_.end();) {
        Texture* t = it->second.tex;
        if (t->referenceCount() > 1) {
            ++it;
        } else if (t->bytesHeld() == 0 || t->bytesHeld() > keepBytes) {
            t->release();
            it = textures_.erase(it);
        } else {
            holding.push_back(it++);
        }
    }
    std::sort(holding.begin(), holding.end(), [](auto a, auto b) { return a->second.askedAt > b->second.askedAt; });
    size_t kept = 0;
    for (auto it : holding) {
        if (kept + it->second.tex->bytesHeld() <= keepBytes) {
            kept += it->second.tex->bytesHeld();
            continue;
        }
        it->second.tex->release();
        textures_.erase(it);
    }
}

size_t TextureCache::unusedBytes() const {
    size_t bytes = 0;
    for (const auto& [k, e] : textures_)
        if (e.tex->referenceCount() == 1) bytes += e.tex->bytesHeld();
    return bytes;
}

// Decodes the waiting ones among the pictures while the time allows. Most go a few rows
// at a time and simply stop when the time is up, to go on in the next call. Others are
// begun only when their expected decoding (size times the rate seen so far) still fits,
// except the first of a call, so a large one cannot run a frame far over.
template <class Each>
size_t TextureCache::decodeFor(double seconds, Each each) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    size_t waiting = 0;
    bool any = false;
    const Uint64 until = start + static_cast<Uint64>(seconds * freq);
    each([&](Texture* t) {
        if (!t->waitingForPixels()) return;
        const double pixels = static_cast<double>(t->width()) * t->height();
        const Uint64 before = SDL_GetPerformanceCounter();
        const double spent = static_cast<double>(before - start) / freq;
        if (spent >= seconds) {
            ++waiting;
            return;
        }
        if (t->decodesInSteps()) {
            any = true;
            if (!t->decodeSome(until)) ++waiting;
            return;
        }
        if (any && spent + pixels * secondsPerPixel_ > seconds) {
            ++waiting;
            return;
        }
        any = true;
        t->surface();
        const double took = static_cast<double>(SDL_GetPerformanceCounter() - before) / freq;
        if (pixels >= 4096) secondsPerPixel_ = 0.75 * secondsPerPixel_ + 0.25 * (took / pixels);
    });
    return waiting;
}

size_t TextureCache::decodeWaiting(double seconds) {
    return decodeFor(seconds, [&](auto&& f) {
        for (auto& [key, e] : textures_) f(e.tex);
    });
}

size_t TextureCache::decodeWaiting(const std::vector<Texture*>& pictures, double seconds) {
    return decodeFor(seconds, [&](auto&& f) {
        for (Texture* t : pictures)
            if (t) f(t);
    });
}

void TextureCache::removeTextureForKey(const std::string& fullPath) {
    auto it = textures_.find(fullPath);
    if (it == textures_.end()) return;
    it->second.tex->release();
    textures_.erase(it);
}

}  // namespace engine
