#include "engine/capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace engine {

namespace {

struct Request {
    std::string path;
    CaptureCallback done;
};

std::vector<Request>& pending() {
    static std::vector<Request> list;
    return list;
}

// An SDL stream that appends to a byte vector, so the PNG is encoded in memory and
// reaches the disk through one atomic write.
size_t SDLCALL sinkWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1);
    const auto* p = static_cast<const unsigned char*>(ptr);
    bytes->insert(bytes->end(), p, p + size * num);
    return num;
}
Sint64 SDLCALL sinkSize(SDL_RWops* ctx) {
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1)->size());
}
Sint64 SDLCALL sinkSeek(SDL_RWops* ctx, Sint64 offset, int whence) {
    // Only "where am I" is meaningful for an append-only sink.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return sinkSize(ctx);
    SDL_SetError("capture sink cannot seek");
    return -1;
}
size_t SDLCALL sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int SDLCALL sinkClose(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
}

bool encodePng(SDL_Surface* surface, std::vector<unsigned char>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = sinkSize;
    rw->seek = sinkSeek;
    rw->read = sinkRead;
    rw->write = sinkWrite;
    rw->close = sinkClose;
    rw->hidden.unknown.data1 = &out;
    return IMG_SavePNG_RW(surface, rw, 1) == 0 && !out.empty();
}

}  // namespace

std::string captureTargetPath(const std::string& file) {
    if (file.find('/') == std::string::npos) return Files::get().writablePath() + file;
    return file;
}

bool savePngAtomically(SDL_Surface* surface, const std::string& path) {
    if (!surface) {
        WB_LOGE("capture", "no picture to save as %s", path.c_str());
        return false;
    }
    if (path.empty() || path.back() == '/') {
        WB_LOGE("capture", "not a file name: \"%s\"", path.c_str());
        return false;
    }
    std::vector<unsigned char> png;
    png.reserve(static_cast<size_t>(surface->w) * surface->h);
    if (!encodePng(surface, png)) {
        WB_LOGE("capture", "cannot encode %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    if (!Files::writeFileAtomic(path, png.data(), png.size())) {
        WB_LOGE("capture", "cannot write %s; the previous photo is kept", path.c_str());
        return false;
    }
    return true;
}

void captureScreen(const std::string& file, CaptureCallback done) {
    pending().push_back({captureTargetPath(file), std::move(done)});
}

bool hasPendingCaptures() { return !pending().empty(); }

void completePendingCaptures(SDL_Surface* frame) {
    // Callbacks may ask for new captures; those belong to a later frame.
    std::vector<Request> now = std::move(pending());
    pending().clear();
    for (auto& r : now) {
        bool ok = false;
        if (!frame) WB_LOGE("capture", "the frame could not be read; %s not taken", r.path.c_str());
        else ok = savePngAtomically(frame, r.path);
        Json f = Json::object();
        f.set("ok", ok);
        f.set("path", r.path);
        Trace::get().emit("capture", f);
        if (r.done) r.done(ok, r.path);
    }
}

void dropPendingCaptures() { pending().clear(); }

}  // namespace engine
