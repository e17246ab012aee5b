#include "engine/capture.h"

#include <SDL.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "png_deflate.h"
#include "png_filter.h"

namespace engine {

namespace {

struct Request {
    std::string path;
    CaptureCallback done;
    bool durable;
};

std::vector<Request>& pending() {
    static std::vector<Request> list;
    return list;
}

void put32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// Appends a chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, uint32_t n) {
    const size_t at = out.size();
    out.resize(at + 8);
    put32(&out[at], n);
    std::copy(type, type + 4, out.begin() + static_cast<ptrdiff_t>(at) + 4);
    if (n) out.insert(out.end(), data, data + n);
    unsigned char crc[4];
    put32(crc, libdeflate_crc32(0, &out[at + 4], n + 4));
    out.insert(out.end(), crc, crc + 4);
}

}  // namespace

// Photos are taken while the child waits: every row filtered "up" (png_filter.h: every
// byte less the one above it; cartoon frames repeat row over row), then compressed by
// our own deflate coder, which looks for repeats first where such rows have them
// (png_deflate.h): faster than libdeflate's fastest levels, a few per cent larger.
// Choosing "sub" for the rows where it does better made the morning's shots 4 % smaller
// but compressed no faster, on top of a pass to choose. An opaque frame is written
// without its alpha channel. The PNG is written here rather than by libpng, whose row
// transforms took as long as the compression.
bool encodePng(SDL_Surface* surface, std::vector<unsigned char>& out) {
    PixelLayout layout{};
    SDL_Surface* src = surface;
    if (!pixelLayoutOf(surface->format, layout)) {
        src = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
        if (!src || !pixelLayoutOf(src->format, layout)) {
            WB_LOGE("capture", "cannot convert the picture: %s", SDL_GetError());
            SDL_FreeSurface(src);
            return false;
        }
    }
    const int w = src->w, h = src->h;
    auto rowAt = [&](int y) {
        return static_cast<const Uint8*>(src->pixels) + static_cast<ptrdiff_t>(y) * src->pitch;
    };
    bool opaque = true;
    if (layout.a >= 0) {
        // A row is opaque when the alpha bytes of all its pixels, and-ed together, are 255.
        unsigned char alphaByte[4] = {};
        alphaByte[layout.a] = 0xFF;
        Uint32 alpha;
        std::memcpy(&alpha, alphaByte, 4);
        for (int y = 0; y < h && opaque; ++y) {
            const Uint8* row = rowAt(y);
            Uint32 all = ~0u;
            for (int x = 0; x < w; ++x) {
                Uint32 px;
                std::memcpy(&px, row + 4 * x, 4);
                all &= px;
            }
            opaque = (all & alpha) == alpha;
        }
    }
    const int channels = opaque ? 3 : 4;
    const size_t rowBytes = 1 + static_cast<size_t>(w) * channels;
    const size_t size = w > 0 && h > 0 ? rowBytes * static_cast<size_t>(h) : 0;
    if (size == 0) {
        WB_LOGE("capture", "PNG encoder: a picture of %d x %d has no pixels", w, h);
        if (src != surface) SDL_FreeSurface(src);
        return false;
    }
    // Every byte is written by the filter, so the rows are not cleared first.
    std::unique_ptr<unsigned char[]> rows(new unsigned char[size + kFilterSpareBytes]);
    for (int y = 0; y < h; ++y) {
        unsigned char* d = &rows[static_cast<size_t>(y) * rowBytes];
        *d = 2;  // up; the first row's "above" is zeros
        filterRowUp(d + 1, rowAt(y), y > 0 ? rowAt(y - 1) : nullptr, w, layout, channels == 4);
    }
    if (src != surface) SDL_FreeSurface(src);

    const size_t start = out.size();
    static const unsigned char kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    out.insert(out.end(), kSignature, kSignature + 8);
    unsigned char ihdr[13];
    put32(ihdr, static_cast<uint32_t>(w));
    put32(ihdr + 4, static_cast<uint32_t>(h));
    ihdr[8] = 8;                         // bits a channel
    ihdr[9] = opaque ? 2 : 6;            // RGB or RGBA
    ihdr[10] = ihdr[11] = ihdr[12] = 0;  // deflate, adaptive filters, no interlace
    putChunk(out, "IHDR", ihdr, 13);

    // One IDAT chunk: its length and type, the stream after them, then the CRC of both.
    const size_t idat = out.size();
    out.resize(idat + 8);
    std::copy_n("IDAT", 4, &out[idat + 4]);
    const size_t length = deflateFilteredRows(rows.get(), size, rowBytes, static_cast<size_t>(channels), out);
    if (length > 0x7fffffffu) {  // more than a PNG chunk may hold
        WB_LOGE("capture", "PNG encoder: a picture of %d x %d is too large", w, h);
        out.resize(start);
        return false;
    }
    put32(&out[idat], static_cast<uint32_t>(length));
    unsigned char crc[4];
    put32(crc, libdeflate_crc32(0, &out[idat + 4], length + 4));
    out.insert(out.end(), crc, crc + 4);
    putChunk(out, "IEND", nullptr, 0);
    return true;
}

std::string captureTargetPath(const std::string& file) {
    if (file.find('/') == std::string::npos) return Files::get().writablePath() + file;
    return file;
}

bool savePngAtomically(SDL_Surface* surface, const std::string& path, bool durable) {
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
    if (!Files::writeFileAtomic(path, png.data(), png.size(), durable)) {
        WB_LOGE("capture", "cannot write %s; the previous photo is kept", path.c_str());
        return false;
    }
    return true;
}

void captureScreen(const std::string& file, CaptureCallback done, bool durable) {
    pending().push_back({captureTargetPath(file), std::move(done), durable});
}

bool hasPendingCaptures() { return !pending().empty(); }

void completePendingCaptures(SDL_Surface* frame) {
    // Callbacks may ask for new captures; those belong to a later frame.
    std::vector<Request> now = std::move(pending());
    pending().clear();
    for (auto& r : now) {
        bool ok = false;
        if (!frame) WB_LOGE("capture", "the frame could not be read; %s not taken", r.path.c_str());
        else ok = savePngAtomically(frame, r.path, r.durable);
        Json f = Json::object();
        f.set("ok", ok);
        f.set("path", r.path);
        Trace::get().emit("capture", f);
        if (r.done) r.done(ok, r.path);
    }
}

void dropPendingCaptures() { pending().clear(); }

}  // namespace engine
