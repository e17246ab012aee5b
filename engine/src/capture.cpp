





















#include "engine/capture.h"

#include <SDL.h>
#include <png.h>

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

void pngWrite(png_structp png, png_bytep data, png_size_t len) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + len);
}
void pngFlush(png_structp) {}
void pngError(png_structp png, png_const_charp msg) {
    WB_LOGE("capture", "PNG encoder: %s", msg);
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp msg) { WB_LOGW("capture", "PNG encoder: %s", msg); }

// libpng reports errors by longjmp, so nothing here owns anything.
bool writePng(png_structp png, png_infop info, int w, int h, int channels, png_bytep* rows,
              std::vector<unsigned char>& out) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    if (channels == 3) png_set_filler(png, 0, PNG_FILLER_AFTER);  // the rows keep their alpha byte
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return !out.empty();
}

}  // namespace

// Photos are taken while the child waits: the fastest zlib level and the "up" filter
// (cartoon frames repeat row over row) cost a few percent of size and save most of
// the time. An opaque frame is written without its alpha channel.
bool encodePng(SDL_Surface* surface, std::vector<unsigned char>& out) {
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_ABGR8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) {
        WB_LOGE("capture", "cannot convert the picture: %s", SDL_GetError());
        return false;
    }
    const int w = rgba->w, h = rgba->h;
    bool opaque = true;
    for (int y = 0; y < h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    const int channels = opaque ? 3 : 4;
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        rows[static_cast<size_t>(y)] = static_cast<Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = png && info && writePng(png, info, w, h, channels, rows.data(), out);
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (rgba != surface) SDL_FreeSurface(rgba);
    return ok;
}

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
        WB_LOGE("capture", "cannot encode %s", path.c_str());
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
