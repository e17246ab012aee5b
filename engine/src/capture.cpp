#include "engine/capture.h"

#include <SDL.h>
#include <zlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The zlib stream's checksum of the filtered rows. zlib's own goes a byte at a time
// and took a tenth of a photo's time; with SSE2 sixteen bytes go at once.
uint32_t adler32Of(uint32_t adler, const unsigned char* p, size_t n) {
#if defined(__SSE2__)
    constexpr uint32_t kMod = 65521;
    uint32_t a = adler & 0xffff, b = adler >> 16;
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightsHi = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i weightsLo = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    while (n >= 16) {
        // Up to 64 KB between reductions: the sums stay well inside their lanes.
        const size_t chunks = std::min<size_t>(n / 16, 4096);
        __m128i sum = zero;       // the bytes, two 64-bit lanes
        __m128i before = zero;    // sum as it stood before each chunk, added up
        __m128i weighted = zero;  // each byte times its distance from the chunk's end
        for (size_t c = 0; c < chunks; ++c, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            before = _mm_add_epi64(before, sum);
            sum = _mm_add_epi64(sum, _mm_sad_epu8(v, zero));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), weightsHi));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), weightsLo));
        }
        alignas(16) uint64_t s[2], q[2];
        alignas(16) uint32_t w[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(s), sum);
        _mm_store_si128(reinterpret_cast<__m128i*>(q), before);
        _mm_store_si128(reinterpret_cast<__m128i*>(w), weighted);
        const uint64_t bytes = chunks * 16;
        const uint64_t b64 = b + bytes * a + 16 * (q[0] + q[1]) + w[0] + w[1] + w[2] + w[3];
        a = static_cast<uint32_t>((a + s[0] + s[1]) % kMod);
        b = static_cast<uint32_t>(b64 % kMod);
        n -= bytes;
    }
    for (; n > 0; --n, ++p) {
        a += *p;
        b += a;
    }
    return ((b % kMod) << 16) | (a % kMod);
#else
    return static_cast<uint32_t>(adler32(adler, p, static_cast<uInt>(n)));
#endif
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

// One row filtered "up" into d, three or four bytes a pixel in PNG's order.
template <int R, int G, int B>
void upRgb(unsigned char* d, const Uint8* cur, const Uint8* above, int w) {
    if (above)
        for (int x = 0; x < w; ++x, d += 3, cur += 4, above += 4)
            d[0] = cur[R] - above[R], d[1] = cur[G] - above[G], d[2] = cur[B] - above[B];
    else
        for (int x = 0; x < w; ++x, d += 3, cur += 4) d[0] = cur[R], d[1] = cur[G], d[2] = cur[B];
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

// Photos are taken while the child waits: the fastest zlib level over the "up" filter
// costs a few percent of size and saves most of the time. An opaque frame is written
// without its alpha channel. The PNG is written here rather than by libpng, whose row
// transforms took as long as the compression itself.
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
    for (int y = 0; y < h && opaque && layout.a >= 0; ++y) {
        const Uint8* a = rowAt(y) + layout.a;
        for (int x = 0; x < w && opaque; ++x) opaque = a[x * 4] == 255;
    }
    const int channels = opaque ? 3 : 4;
    const size_t rowBytes = 1 + static_cast<size_t>(w) * channels;

    // Raw deflate inside a zlib header and checksum of our own (see adler32Of).
    z_stream z{};
    if (w <= 0 || h <= 0 || deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        WB_LOGE("capture", "PNG encoder: no picture, or no memory for the compressor");
        if (src != surface) SDL_FreeSurface(src);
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

    // One IDAT chunk: its length is written once the rows are all compressed.
    const size_t idat = out.size();
    out.insert(out.end(), {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x78, 0x01});  // deflate, 32 KB window, fastest
    std::vector<unsigned char> rows(rowBytes * kRowsAtOnce);
    unsigned char packed[65536];
    int status = Z_OK;
    uint32_t checksum = 1;
    for (int y0 = 0; y0 < h && status == Z_OK; y0 += kRowsAtOnce) {
        const int n = std::min(kRowsAtOnce, h - y0);
        for (int i = 0; i < n; ++i) {
            const int y = y0 + i;
            unsigned char* d = &rows[static_cast<size_t>(i) * rowBytes];
            *d++ = 2;  // up; the first row's "above" is zeros
            const Uint8* cur = rowAt(y);
            const Uint8* above = y > 0 ? rowAt(y - 1) : nullptr;
            if (channels == 4) upRgba(d, cur, above, w, layout);
            else if (layout.r == 0) upRgb<0, 1, 2>(d, cur, above, w);
            else upRgb<2, 1, 0>(d, cur, above, w);
        }
        z.next_in = rows.data();
        z.avail_in = static_cast<uInt>(rowBytes * n);
        checksum = adler32Of(checksum, rows.data(), rowBytes * n);
        const int flush = y0 + n >= h ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = packed;
            z.avail_out = sizeof packed;
            status = deflate(&z, flush);
            out.insert(out.end(), packed, packed + (sizeof packed - z.avail_out));
            // Nothing more to give without more rows: not a fault.
            if (status == Z_BUF_ERROR && flush == Z_NO_FLUSH) status = Z_OK;
        } while (status == Z_OK && (flush == Z_FINISH || z.avail_in > 0 || z.avail_out == 0));
    }
    const size_t length = 2 + z.total_out + 4;
    deflateEnd(&z);
    if (src != surface) SDL_FreeSurface(src);
    if (status != Z_STREAM_END || length > 0x7fffffffu) {
        WB_LOGE("capture", "PNG encoder: the compressor stopped (%d)", status);
        out.resize(start);
        return false;
    }
    unsigned char sum[4];
    put32(sum, checksum);
    out.insert(out.end(), sum, sum + 4);
    put32(&out[idat], static_cast<uint32_t>(length));
    unsigned char crc[4];
    put32(crc, static_cast<uint32_t>(crc32(0, &out[idat + 4], static_cast<uInt>(length + 4))));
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
