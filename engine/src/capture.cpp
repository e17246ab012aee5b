#include "engine/capture.h"

#include <SDL.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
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
    put32(crc, static_cast<uint32_t>(crc32(0, &out[at + 4], n + 4)));
    out.insert(out.end(), crc, crc + 4);
}

// Rows go to zlib a few at a time, each filtered "up" (every byte less the one above
// it): cartoon frames repeat row over row, so most of a filtered row is zeros.
constexpr int kRowsAtOnce = 16;

}  // namespace

// Photos are taken while the child waits: the fastest zlib level over the "up" filter
// costs a few percent of size and saves most of the time. An opaque frame is written
// without its alpha channel. The PNG is written here rather than by libpng, whose row
// transforms took as long as the compression itself.
bool encodePng(SDL_Surface* surface, std::vector<unsigned char>& out) {
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_ABGR8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) {
        WB_LOGE("capture", "cannot convert the picture: %s", SDL_GetError());
        return false;
    }
    const int w = rgba->w, h = rgba->h;
    auto rowAt = [&](int y) {
        return static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    };
    bool opaque = true;
    for (int y = 0; y < h && opaque; ++y) {
        const Uint8* row = rowAt(y);
        for (int x = 0; x < w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    const int channels = opaque ? 3 : 4;
    const size_t rowBytes = 1 + static_cast<size_t>(w) * channels;

    z_stream z{};
    if (w <= 0 || h <= 0 || deflateInit(&z, 1) != Z_OK) {
        WB_LOGE("capture", "PNG encoder: no picture, or no memory for the compressor");
        if (rgba != surface) SDL_FreeSurface(rgba);
        return false;
    }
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

    // The compressed rows go straight into out, behind the IDAT chunk's length and type.
    const size_t idat = out.size();
    const uLong bound = deflateBound(&z, static_cast<uLong>(rowBytes * h));
    out.resize(idat + 8 + bound);
    z.next_out = &out[idat + 8];
    z.avail_out = static_cast<uInt>(bound);
    std::vector<unsigned char> rows(rowBytes * kRowsAtOnce);
    int status = Z_OK;
    for (int y0 = 0; y0 < h && status == Z_OK; y0 += kRowsAtOnce) {
        const int n = std::min(kRowsAtOnce, h - y0);
        for (int i = 0; i < n; ++i) {
            const int y = y0 + i;
            const Uint8* cur = rowAt(y);
            const Uint8* above = y > 0 ? rowAt(y - 1) : nullptr;
            unsigned char* d = &rows[static_cast<size_t>(i) * rowBytes];
            *d++ = 2;  // up; the first row's "above" is zeros
            if (channels == 3) {
                if (above)
                    for (int x = 0; x < w; ++x, d += 3, cur += 4, above += 4)
                        d[0] = cur[0] - above[0], d[1] = cur[1] - above[1], d[2] = cur[2] - above[2];
                else
                    for (int x = 0; x < w; ++x, d += 3, cur += 4) d[0] = cur[0], d[1] = cur[1], d[2] = cur[2];
            } else {
                for (int x = 0; x < w * 4; ++x) d[x] = cur[x] - (above ? above[x] : 0);
            }
        }
        z.next_in = rows.data();
        z.avail_in = static_cast<uInt>(rowBytes * n);
        status = deflate(&z, y0 + n >= h ? Z_FINISH : Z_NO_FLUSH);
    }
    const size_t packed = z.total_out;
    deflateEnd(&z);
    if (rgba != surface) SDL_FreeSurface(rgba);
    if (status != Z_STREAM_END) {
        WB_LOGE("capture", "PNG encoder: the compressor stopped (%d)", status);
        out.resize(start);
        return false;
    }
    out.resize(idat + 8 + packed);
    put32(&out[idat], static_cast<uint32_t>(packed));
    std::copy_n("IDAT", 4, out.begin() + static_cast<ptrdiff_t>(idat) + 4);
    unsigned char crc[4];
    put32(crc, static_cast<uint32_t>(crc32(0, &out[idat + 4], static_cast<uInt>(packed + 4))));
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
