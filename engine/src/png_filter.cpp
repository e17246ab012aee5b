#include "png_filter.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Each byte of a less the byte of b in the same place, eight at a time, no carry
// crossing from one byte into the next.
uint64_t subtractBytes(uint64_t a, uint64_t b) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    return ((a | kHigh) - (b & ~kHigh)) ^ ((a ^ ~b) & kHigh);
}

#if defined(__x86_64__) || defined(__i386__)
// Step 1 for opaque rows (R is 0 for R G B in memory, 2 for B G R). Writes 16 bytes for
// 12. Returns the pixels done.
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

// An opaque row: step 1 where it may, then step 2 (writes 8 bytes for 6), then step 3.
template <int R>
void upRgb(unsigned char* d, const Uint8* cur, const Uint8* above, int w, FilterWay way) {
    static_assert(R == 0 || R == 2);
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (way == FilterWay::Fastest && hasSsse3()) x = upRgbSsse3<R>(d, cur, above, w);
#else
    (void)way;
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

// Step 3 for a row that keeps its alpha.
void upRgba(unsigned char* d, const Uint8* cur, const Uint8* above, int w, const PixelLayout& l) {
    for (int x = 0; x < w; ++x, d += 4, cur += 4, above += above ? 4 : 0) {
        d[0] = cur[l.r] - (above ? above[l.r] : 0);
        d[1] = cur[l.g] - (above ? above[l.g] : 0);
        d[2] = cur[l.b] - (above ? above[l.b] : 0);
        d[3] = cur[l.a] - (above ? above[l.a] : 0);
    }
}

}  // namespace

// Read as they are: the 32-bit formats whose red, green and blue bytes come in memory as
// R G B or B G R (a window's own pixels are the latter), with alpha or an unused byte.
bool pixelLayoutOf(const SDL_PixelFormat* f, PixelLayout& out) {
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

void filterRowUp(unsigned char* out, const Uint8* cur, const Uint8* above, int w, const PixelLayout& l, bool keepAlpha,
                 FilterWay way) {
    if (keepAlpha) upRgba(out, cur, above, w, l);
    else if (l.r == 0) upRgb<0>(out, cur, above, w, way);
    else upRgb<2>(out, cur, above, w, way);
}

}  // namespace engine
