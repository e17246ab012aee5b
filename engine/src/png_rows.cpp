#include "png_rows.h"

#include <libdeflate.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/files.h"

namespace engine {

namespace {
uint32_t be32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// A chunk's CRC over its type and data, as the file gives it.
bool crcHolds(const unsigned char* type, uint32_t len) {
    // The type and data lie side by side, so one pass of len + 4 bytes covers both. The caller
    // must have checked that the chunk fits in the file.
    const uLong c = crc32(0, type, len + 4);
    return c == be32(type + 4 + len);
}

unsigned char paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<unsigned char>(a);
    return static_cast<unsigned char>(pb <= pc ? b : c);
}

#if defined(__SSE2__)
// The filters that take the pixel to the left, for three or four bytes a pixel: a pixel
// at a time (each waits for the one to its left) with its channels side by side in
// 16-bit lanes. A three-byte pixel is read as four bytes where the row goes on past it
// (the fourth lane is never written back): put together from three single bytes, the
// read waited on the bytes just stored and took half of a picture's decoding time.
template <size_t kBpp>
struct PixelLanes {
    static __m128i load(const unsigned char* p, bool fourReadable) {
        uint32_t v = 0;
        if (kBpp == 4 || fourReadable)
            std::memcpy(&v, p, 4);
        else
            std::memcpy(&v, p, kBpp);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), _mm_setzero_si128());
    }
    static void store(unsigned char* p, __m128i x) {
        const uint32_t out = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(x, _mm_setzero_si128())));
        if (kBpp == 4) {
            std::memcpy(p, &out, 4);
        } else {
            const uint16_t firstTwo = static_cast<uint16_t>(out);
            std::memcpy(p, &firstTwo, 2);
            p[2] = static_cast<unsigned char>(out >> 16);
        }
    }
};

// Runs `pred(left, up, upLeft)` across a row: each pixel is its filtered bytes plus the
// prediction, modulo 256. The pixels before the first are zeros.
template <size_t kBpp, class Predict>
void unfilterPixels(unsigned char* c, const unsigned char* u, size_t n, Predict pred) {
    using L = PixelLanes<kBpp>;
    const __m128i low = _mm_set1_epi16(0xff);
    __m128i a = _mm_setzero_si128(), cc = a;  // left and up-left
    for (size_t i = 0; i + kBpp <= n; i += kBpp) {
        const bool four = i + 4 <= n;
        const __m128i b = L::load(u + i, four);
        const __m128i x = _mm_and_si128(_mm_add_epi16(L::load(c + i, four), pred(a, b, cc)), low);
        L::store(c + i, x);
        a = x;
        cc = b;
    }
}

// Paeth without a branch. What does not depend on the pixel to the left (the row
// above's differences) is worked out beside the chain from one pixel to the next, which
// is kept short.
inline __m128i paethOf(__m128i a, __m128i b, __m128i cc) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i e = _mm_sub_epi16(b, cc);                       // b - c
    const __m128i pa = _mm_max_epi16(e, _mm_sub_epi16(zero, e));  // |p - a| = |b - c|
    const __m128i f = _mm_sub_epi16(e, cc);                       // b - 2c
    const __m128i nf = _mm_sub_epi16(zero, f);
    // From here on the left pixel counts: |p - b| = |a - c|, |p - c| = |a + b - 2c|.
    const __m128i pb = _mm_max_epi16(_mm_sub_epi16(a, cc), _mm_sub_epi16(cc, a));
    const __m128i pc = _mm_max_epi16(_mm_add_epi16(a, f), _mm_sub_epi16(nf, a));
    // a where pa <= pb and pa <= pc; else b where pb <= pc; else c.
    const __m128i notA = _mm_cmpgt_epi16(pa, _mm_min_epi16(pb, pc));
    const __m128i useC = _mm_cmpgt_epi16(pb, pc);
    const __m128i bOrC = _mm_or_si128(_mm_and_si128(useC, cc), _mm_andnot_si128(useC, b));
    return _mm_or_si128(_mm_and_si128(notA, bOrC), _mm_andnot_si128(notA, a));
}

// Two Paeth rows at once, one pixel behind the other: the top row's pixel s in the low
// lanes beside the bottom row's pixel s - 1 in the high ones, which needs the top row
// only up to pixel s - 1. One chain from step to step does two pixels, where a row
// alone waits on every pixel.
template <size_t kBpp>
void paethTwoRows(unsigned char* top, unsigned char* bottom, const unsigned char* u, size_t n) {
    using L = PixelLanes<kBpp>;
    const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi16(0xff);
    const size_t pixels = n / kBpp;
    auto at = [&](const unsigned char* row, size_t pixel) { return L::load(row + pixel * kBpp, pixel * kBpp + 4 <= n); };
    __m128i x = zero;      // the last results: top s - 1 | bottom s - 2 (both the next ones' left)
    __m128i above = zero;  // the last step's ups: u s - 1 | top s - 2 (this step's up-lefts)
    for (size_t s = 0; s <= pixels; ++s) {
        const bool topPixel = s < pixels, bottomPixel = s > 0;
        const __m128i b = _mm_unpacklo_epi64(topPixel ? at(u, s) : zero, x);
        const __m128i filtered = _mm_unpacklo_epi64(topPixel ? at(top, s) : zero, bottomPixel ? at(bottom, s - 1) : zero);
        // Before the bottom row's first pixel its lanes are all zeros, so they come out zeros.
        const __m128i next = _mm_and_si128(_mm_add_epi16(filtered, paethOf(x, b, above)), low);
        if (topPixel) L::store(top + s * kBpp, next);
        if (bottomPixel) L::store(bottom + (s - 1) * kBpp, _mm_srli_si128(next, 8));
        above = b;
        x = next;
    }
}

template <size_t kBpp>
bool unfilterLeftward(int type, unsigned char* c, const unsigned char* u, size_t n) {
    switch (type) {
        case 1: unfilterPixels<kBpp>(c, u, n, [](__m128i a, __m128i, __m128i) { return a; }); return true;
        case 3:
            unfilterPixels<kBpp>(c, u, n, [](__m128i a, __m128i b, __m128i) { return _mm_srli_epi16(_mm_add_epi16(a, b), 1); });
            return true;
        case 4: unfilterPixels<kBpp>(c, u, n, paethOf); return true;
        default: return false;
    }
}
#endif

// Undoes one row's filter in place: c the row's n bytes, u the row above (zeros for
// the first), bpp bytes a pixel. The first pixel has nothing to its left, so it is done
// on its own and the loops that follow need no test.
bool unfilter(int type, unsigned char* c, const unsigned char* u, size_t n, size_t bpp) {
    auto b = [](int v) { return static_cast<unsigned char>(v); };
#if defined(__SSE2__)
    if ((type == 1 || type == 3 || type == 4) && (bpp == 3 || bpp == 4))
        return bpp == 4 ? unfilterLeftward<4>(type, c, u, n) : unfilterLeftward<3>(type, c, u, n);
#endif
    switch (type) {
        case 0: return true;
        case 1:
            for (size_t i = bpp; i < n; ++i) c[i] = b(c[i] + c[i - bpp]);
            return true;
        case 2:
            for (size_t i = 0; i < n; ++i) c[i] = b(c[i] + u[i]);
            return true;
        case 3:
            for (size_t i = 0; i < bpp && i < n; ++i) c[i] = b(c[i] + (u[i] >> 1));
            for (size_t i = bpp; i < n; ++i) c[i] = b(c[i] + ((c[i - bpp] + u[i]) >> 1));
            return true;
        case 4:
            for (size_t i = 0; i < bpp && i < n; ++i) c[i] = b(c[i] + u[i]);  // paeth(0, up, 0) is up
            for (size_t i = bpp; i < n; ++i) c[i] = b(c[i] + paeth(c[i - bpp], u[i], u[i - bpp]));
            return true;
        default: return false;
    }
}

// One decompressor a thread, kept: making one costs more than a small picture's data.
libdeflate_decompressor* decompressor() {
    struct Owner {
        libdeflate_decompressor* d = libdeflate_alloc_decompressor();
        ~Owner() { libdeflate_free_decompressor(d); }
    };
    static thread_local Owner owner;
    return owner.d;
}
}  // namespace

std::unique_ptr<PngRows> PngRows::open(const std::string& fullPath) {
    std::unique_ptr<PngRows> p(new PngRows());
    if (!Files::readBytes(fullPath, p->file_)) return nullptr;
    const auto& f = p->file_;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (f.size() < 8 + 25 || std::memcmp(f.data(), sig, 8) != 0) return nullptr;
    // Every chunk before the first IDAT: IHDR first, and nothing that changes colours.
    size_t at = 8;
    bool header = false;
    while (at + 12 <= f.size()) {
        const uint32_t len = be32(&f[at]);
        if (len > f.size() - at - 12) return nullptr;
        const unsigned char* type = &f[at + 4];
        if (!crcHolds(type, len)) return nullptr;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (header || len != 13) return nullptr;
            const unsigned char* d = type + 4;
            const uint32_t w = be32(d), h = be32(d + 4);
            const int depth = d[8], colour = d[9], compression = d[10], filter = d[11], interlace = d[12];
            if (w == 0 || h == 0 || w > 16384 || h > 16384 ||
                static_cast<unsigned long long>(w) * h > kMostPicturePixels)
                return nullptr;
            if (depth != 8 || (colour != 2 && colour != 3 && colour != 6) || compression != 0 || filter != 0 ||
                interlace != 0)
                return nullptr;
            p->w_ = static_cast<int>(w);
            p->h_ = static_cast<int>(h);
            p->channels_ = colour == 6 ? 4 : colour == 2 ? 3 : 1;
            for (int i = 0; i < 256; ++i) p->palette_[i * 4 + 3] = 255;
            header = true;
        } else if (!header) {
            return nullptr;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            break;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            // For RGB a palette only suggests colours: read for indexed pictures only.
            if (p->paletteSize_ != 0 || p->keyed_ || len == 0 || len % 3 != 0 || len > 256 * 3) return nullptr;
            p->paletteSize_ = static_cast<int>(len / 3);
            for (uint32_t i = 0; i < len / 3; ++i) std::memcpy(&p->palette_[i * 4], type + 4 + i * 3, 3);
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            const unsigned char* d = type + 4;
            if (p->channels_ == 1 && p->paletteSize_ > 0 && len >= 1 && len <= static_cast<uint32_t>(p->paletteSize_)) {
                for (uint32_t i = 0; i < len; ++i) p->palette_[i * 4 + 3] = d[i];
            } else if (p->channels_ == 3 && len == 6 && !p->keyed_) {
                p->keyed_ = true;
                // Samples are 16 bits; an 8-bit picture's colour is their low byte, as libpng takes it.
                for (int i = 0; i < 3; ++i) p->key_[i] = d[i * 2 + 1];
            } else {
                return nullptr;  // out of place, of the wrong size, or with an alpha channel
            }
        }
        at += 12 + len;
    }
    if (!header || at + 12 > f.size() || (p->channels_ == 1 && p->paletteSize_ == 0)) return nullptr;
    p->at_ = p->firstData_ = at;
    p->stride_ = static_cast<size_t>(p->w_) * static_cast<size_t>(p->channels_);
    p->prev_.assign(p->stride_ + 1, 0);
    p->cur_.assign(p->stride_ + 1, 0);
    if (inflateInit(&p->z_) != Z_OK) return nullptr;
    p->zOpen_ = true;
    if (!p->nextData()) return nullptr;
    return p;
}

bool PngRows::havePixels() {
    if (pixels_) return true;
    out_ = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!out_) return false;
    pixels_ = static_cast<unsigned char*>(out_->pixels);
    pitch_ = static_cast<size_t>(out_->pitch);
    return true;
}

PngRows::Step PngRows::runInto(void* pixels, int pitch) {
    if (pixels_ || row_ != 0 || filled_ != 0 || !pixels || pitch < w_ * 4) return Step::Failed;
    pixels_ = static_cast<unsigned char*>(pixels);
    pitch_ = static_cast<size_t>(pitch);
    return run(~0ULL);
}

PngRows::~PngRows() {
    if (zOpen_) inflateEnd(&z_);
    if (out_) SDL_FreeSurface(out_);
}

bool PngRows::nextData() {
    while (at_ + 12 <= file_.size()) {
        const uint32_t len = be32(&file_[at_]);
        if (len > file_.size() - at_ - 12) return false;
        unsigned char* type = &file_[at_ + 4];
        const size_t start = at_ + 8;
        at_ += 12 + len;
        if (std::memcmp(type, "IDAT", 4) != 0) return false;  // the data ended
        if (!crcHolds(type, len)) return false;
        if (len == 0) continue;
        // zlib reads directly from file_, which must not be resized or changed while decoding goes
        // on.
        z_.next_in = &file_[start];
        z_.avail_in = len;
        return true;
    }
    return false;
}

void PngRows::storeRow(const unsigned char* c) {
    unsigned char* dst = pixels_ + static_cast<size_t>(row_) * pitch_;
    if (channels_ == 4) {
        std::memcpy(dst, c, stride_);  // ABGR8888 is R, G, B, A in memory, as the file
    } else if (channels_ == 1) {
        for (int x = 0; x < w_; ++x) std::memcpy(dst + x * 4, &palette_[c[x] * 4], 4);
    } else if (!keyed_) {
        // Four bytes read at a time where the row goes on past them, the fourth made opaque.
        int x = 0;
        for (; x + 1 < w_; ++x) {
            uint32_t v;
            std::memcpy(&v, c + x * 3, 4);
            v = SDL_SwapLE32(SDL_SwapLE32(v) | 0xff000000u);
            std::memcpy(dst + x * 4, &v, 4);
        }
        dst[x * 4] = c[x * 3];
        dst[x * 4 + 1] = c[x * 3 + 1];
        dst[x * 4 + 2] = c[x * 3 + 2];
        dst[x * 4 + 3] = 255;
    } else {
        for (int x = 0; x < w_; ++x) {
            dst[x * 4] = c[x * 3];
            dst[x * 4 + 1] = c[x * 3 + 1];
            dst[x * 4 + 2] = c[x * 3 + 2];
            dst[x * 4 + 3] = 255;
            if (keyed_ && c[x * 3] == key_[0] && c[x * 3 + 1] == key_[1] && c[x * 3 + 2] == key_[2]) dst[x * 4 + 3] = 0;
        }
    }
    ++row_;
}

bool PngRows::finishRow() {
    if (!unfilter(cur_[0], cur_.data() + 1, prev_.data() + 1, stride_, static_cast<size_t>(channels_)))
        return false;
    storeRow(cur_.data() + 1);
    prev_.swap(cur_);
    filled_ = 0;
    return true;
}

PngRows::Step PngRows::decodeAtOnce() {
    // The IDAT chunks' bytes, in order: the one chunk itself where there is one (most
    // pictures), else copied together.
    std::vector<unsigned char> packed;
    std::vector<size_t> chunkEnds;  // where each chunk's bytes end in the data
    const unsigned char* data = nullptr;
    for (size_t at = firstData_; at + 12 <= file_.size();) {
        const uint32_t len = be32(&file_[at]);
        const unsigned char* type = &file_[at + 4];
        // The data ends at the first other chunk; one cut short or with a wrong check
        // ends it as well: the stream must have ended before it. So a chunk after the
        // data is never judged (as when decoded in steps, and as libpng).
        if (std::memcmp(type, "IDAT", 4) != 0 || len > file_.size() - at - 12 || !crcHolds(type, len)) break;
        if (chunkEnds.empty()) {
            data = type + 4;
        } else {
            if (chunkEnds.size() == 1) packed.assign(data, data + chunkEnds[0]);  // a second chunk: join them
            packed.insert(packed.end(), type + 4, type + 4 + len);
            data = packed.data();
        }
        chunkEnds.push_back((chunkEnds.empty() ? 0 : chunkEnds.back()) + len);
        at += 12 + len;
    }
    const size_t size = chunkEnds.empty() ? 0 : chunkEnds.back();
    const size_t rowBytes = stride_ + 1;
    // Not zeroed first: the decompressor must write every byte (below) or the picture fails.
    std::unique_ptr<unsigned char[]> rows(new unsigned char[rowBytes * static_cast<size_t>(h_)]);
    // Exactly the rows the header promises, the stream's checksum right, and the stream
    // ending where a chunk ends (more compressed bytes in its last chunk are a fault).
    size_t used = 0;
    if (libdeflate_zlib_decompress_ex(decompressor(), data, size, rows.get(), rowBytes * static_cast<size_t>(h_),
                                      &used, nullptr) != LIBDEFLATE_SUCCESS ||
        std::find(chunkEnds.begin(), chunkEnds.end(), used) == chunkEnds.end())
        return Step::Failed;
    const unsigned char* above = prev_.data() + 1;  // zeros
    for (int y = 0; y < h_; ++y) {
        unsigned char* r = &rows[static_cast<size_t>(y) * rowBytes];
#if defined(__SSE2__)
        if (y + 1 < h_ && r[0] == 4 && r[rowBytes] == 4 && (channels_ == 3 || channels_ == 4)) {
            unsigned char* next = r + rowBytes;
            if (channels_ == 4)
                paethTwoRows<4>(r + 1, next + 1, above, stride_);
            else
                paethTwoRows<3>(r + 1, next + 1, above, stride_);
            storeRow(r + 1);
            storeRow(next + 1);
            above = next + 1;
            ++y;
            continue;
        }
#endif
        if (!unfilter(r[0], r + 1, above, stride_, static_cast<size_t>(channels_))) return Step::Failed;
        storeRow(r + 1);
        above = r + 1;
    }
    return Step::Done;
}

PngRows::Step PngRows::run(Uint64 until) {
    if (!havePixels()) return Step::Failed;
    if (row_ >= h_) return Step::Done;
    // At once, the filtered rows are held beside the pixels: only for pictures of a few
    // screens' size, so the largest allowed picture does not cost its size twice.
    constexpr size_t kAtOnceAtMost = 4u << 20;  // pixels
    const bool small = static_cast<size_t>(w_) * static_cast<size_t>(h_) <= kAtOnceAtMost;
    if (until == ~0ULL && row_ == 0 && filled_ == 0 && small) return decodeAtOnce();
    constexpr int kRowsBetweenLooks = 8;
    for (int rows = 0;;) {
        z_.next_out = cur_.data() + filled_;
        z_.avail_out = static_cast<uInt>(cur_.size() - filled_);
        const int rc = inflate(&z_, Z_NO_FLUSH);
        filled_ = cur_.size() - z_.avail_out;
        if (filled_ == cur_.size()) {
            if (!finishRow()) return Step::Failed;
            if (row_ >= h_) return streamEnds() ? Step::Done : Step::Failed;
            if (++rows % kRowsBetweenLooks == 0 && SDL_GetPerformanceCounter() >= until) return Step::More;
            continue;
        }
        if (rc == Z_STREAM_END) return Step::Failed;  // fewer rows than the header says
        if (rc != Z_OK && rc != Z_BUF_ERROR) return Step::Failed;
        if (z_.avail_in == 0) {
            if (!nextData()) return Step::Failed;
        } else if (rc == Z_BUF_ERROR) {
            return Step::Failed;  // no way forward
        }
    }
}

// zlib checks the checksum only when it reads the stream's end: the last row may come
// out before it, and a file with a wrong checksum (or none) would pass. More data than
// the rows need is a fault as well.
bool PngRows::streamEnds() {
    unsigned char spare[16];
    for (;;) {
        z_.next_out = spare;
        z_.avail_out = sizeof spare;
        const int rc = inflate(&z_, Z_NO_FLUSH);
        // Nothing more out, and no compressed bytes left in the chunk it ended in.
        if (rc == Z_STREAM_END) return z_.avail_out == sizeof spare && z_.avail_in == 0;
        if (z_.avail_out != sizeof spare) return false;  // rows the header does not have
        if (rc != Z_OK && rc != Z_BUF_ERROR) return false;
        if (z_.avail_in != 0) {
            if (rc == Z_BUF_ERROR) return false;  // no way forward
        } else if (!nextData()) {
            return false;  // the data ends before its checksum
        }
    }
}

bool PngRows::isItsKind(const std::vector<unsigned char>& f) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (f.size() < 33 || std::memcmp(f.data(), sig, 8) != 0 || std::memcmp(&f[12], "IHDR", 4) != 0) return false;
    // The kinds open() reads; a transparency chunk with an alpha channel is not one.
    const int colour = f[25];
    if (f[24] != 8 || (colour != 2 && colour != 3 && colour != 6) || f[28] != 0) return false;
    for (size_t at = 8; at + 12 <= f.size();) {
        const uint32_t len = be32(&f[at]);
        const unsigned char* type = &f[at + 4];
        if (std::memcmp(type, "IDAT", 4) == 0) return true;
        if (colour == 6 && std::memcmp(type, "tRNS", 4) == 0) return false;
        if (len > f.size() - at - 12) break;  // cut short
        at += 12 + len;
    }
    return true;
}

bool PngRows::isItsKind(const std::string& fullPath) {
    std::vector<unsigned char> f;
    return Files::readBytes(fullPath, f) && isItsKind(f);
}

// The caller owns the returned surface. Clearing out_ keeps the destructor from freeing it and
// makes a second call return null.
SDL_Surface* PngRows::take() {
    if (row_ < h_) return nullptr;
    SDL_Surface* s = out_;
    out_ = nullptr;
    return s;
}

}  // namespace engine
