#include "engine/capture.h"

#include <SDL.h>
#include <libdeflate.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

// Where each channel's byte sits in a pixel. Read as they are: the 32-bit formats
// whose red, green and blue bytes come in memory as R G B or B G R (a window's own
// pixels are the latter), with alpha or an unused byte; others are converted first.
struct Layout {
    int r, g, b, a;  // a < 0: no alpha
};

bool layoutOf(const SDL_PixelFormat* f, Layout& out) {
    if (f->BytesPerPixel != 4) return false;
    auto at = [](Uint32 mask) {
        int shift = 0;
        while (shift < 32 && !((mask >> shift) & 1)) ++shift;
        if (shift % 8 != 0 || (mask >> shift) != 0xFF) return -1;
        return SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8;
    };
    out = {at(f->Rmask), at(f->Gmask), at(f->Bmask), f->Amask ? at(f->Amask) : -1};
    const bool rgb = out.r == 0 && out.g == 1 && out.b == 2, bgr = out.r == 2 && out.g == 1 && out.b == 0;
    return (rgb || bgr) && (out.a == 3 || f->Amask == 0);
}

// Each byte of a less the byte of b in the same place, eight at a time, no carry
// crossing from one byte into the next.
uint64_t subtractBytes(uint64_t a, uint64_t b) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    return ((a | kHigh) - (b & ~kHigh)) ^ ((a ^ ~b) & kHigh);
}

#if defined(__x86_64__) || defined(__i386__)
// Four pixels a step: one subtraction of 16 bytes, and one shuffle that drops the
// fourth byte of each pixel and puts its colours in PNG's order. SSSE3 is not in every
// x86-64, so the caller asks the processor first. Writes 16 bytes for 12. Returns the
// pixels done.
template <int R>
__attribute__((target("ssse3"))) int upRgbSsse3(unsigned char* d, const Uint8* cur, const Uint8* above, int w) {
    const __m128i order = R == 0 ? _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1)
                                 : _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    for (; x + 4 <= w; x += 4, d += 12) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cur + 4 * x));
        if (above) v = _mm_sub_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + 4 * x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_shuffle_epi8(v, order));
    }
    return x;
}

bool hasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

// One row filtered "up" into d, three bytes a pixel in PNG's order (R G B in memory when
// R is 0, else B G R). Four pixels a step where the processor has SSSE3, else two as
// one 64-bit word packed to six bytes; either writes past the row, so d needs four
// bytes to spare after it.
template <int R>
void upRgb(unsigned char* d, const Uint8* cur, const Uint8* above, int w) {
    static_assert(R == 0 || R == 2);
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (hasSsse3()) x = upRgbSsse3<R>(d, cur, above, w);
#endif
    d += 3 * x;
    if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
        for (; x + 2 <= w; x += 2, d += 6) {
            uint64_t a, b = 0;
            std::memcpy(&a, cur + 4 * x, 8);
            if (above) std::memcpy(&b, above + 4 * x, 8);
            const uint64_t v = subtractBytes(a, b);
            uint64_t packed;
            if constexpr (R == 0) packed = (v & 0xFFFFFFull) | ((v >> 8) & 0xFFFFFF000000ull);
            else
                packed = (__builtin_bswap32(static_cast<uint32_t>(v)) >> 8) |
                         static_cast<uint64_t>(__builtin_bswap32(static_cast<uint32_t>(v >> 32)) >> 8) << 24;
            std::memcpy(d, &packed, 8);
        }
    }
    constexpr int B = 2 - R;
    for (; x < w; ++x, d += 3) {
        const Uint8* px = cur + 4 * x;
        const Uint8* up = above ? above + 4 * x : nullptr;
        d[0] = px[R] - (up ? up[R] : 0), d[1] = px[1] - (up ? up[1] : 0), d[2] = px[B] - (up ? up[B] : 0);
    }
}

void upRgba(unsigned char* d, const Uint8* cur, const Uint8* above, int w, const Layout& l) {
    for (int x = 0; x < w; ++x, d += 4, cur += 4, above += above ? 4 : 0) {
        d[0] = cur[l.r] - (above ? above[l.r] : 0);
        d[1] = cur[l.g] - (above ? above[l.g] : 0);
        d[2] = cur[l.b] - (above ? above[l.b] : 0);
        d[3] = cur[l.a] - (above ? above[l.a] : 0);
    }
}

}  // namespace

// Photos are taken while the child waits: every row filtered "up" (every byte less the
// one above it: cartoon frames repeat row over row, so most of a filtered row is zeros),
// then compressed by our own deflate coder, which looks for repeats first where such rows
// have them (png_deflate.h): faster than libdeflate's fastest levels, a few per cent
// larger. Choosing "sub" for the rows where it does better made the morning's shots 4 %
// smaller but compressed no faster, on top of a pass to choose. An opaque frame is
// written without its alpha channel. The PNG is written here rather than by libpng,
// whose row transforms took as long as the compression.
bool encodePng(SDL_Surface* surface, std::vector<unsigned char>& out) {
    Layout layout{};
    SDL_Surface* src = surface;
    if (!layoutOf(surface->format, layout)) {
        src = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
        if (!src || !layoutOf(src->format, layout)) {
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
    // Every byte is written by the filter, so the rows are not cleared first; the filter
    // writes up to four bytes past a row.
    std::unique_ptr<unsigned char[]> rows(new unsigned char[size + 4]);
    for (int y = 0; y < h; ++y) {
        unsigned char* d = &rows[static_cast<size_t>(y) * rowBytes];
        *d++ = 2;  // up; the first row's "above" is zeros
        const Uint8* cur = rowAt(y);
        const Uint8* above = y > 0 ? rowAt(y - 1) : nullptr;
        if (channels == 4) upRgba(d, cur, above, w, layout);
        else if (layout.r == 0) upRgb<0>(d, cur, above, w);
        else upRgb<2>(d, cur, above, w);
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
