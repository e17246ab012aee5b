#include "engine/soft_triangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Beyond these SDL's own whole numbers (ints) would overflow, or nearly: such triangles are
// left to SDL. Twice a triangle's area in half pixels squared; half of a 960 x 640 screen
// is under 2^22.
constexpr int kMostTriangleArea = 1 << 26;
constexpr float kFarthestCorner = 4096;  // pixels either way

// SDL's software renderer works in half pixels: a corner's whole pixel times two, pixel
// centres at odd values.
struct HalfPoint {
    int x = 0, y = 0;
};

int edgeValue(HalfPoint a, HalfPoint b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

// SDL's top-left rule: whether an edge owns the pixels lying exactly on it.
bool ownsEdge(HalfPoint a, HalfPoint b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// The corners as SDL_RenderGeometry hands them to SDL's filler: whole pixels, whole texels.
void corners(const SoftPicture& pic, const SDL_Vertex* const v[3], HalfPoint d[3], HalfPoint s[3]) {
    for (int i = 0; i < 3; ++i) {
        d[i] = {static_cast<int>(v[i]->position.x) * 2, static_cast<int>(v[i]->position.y) * 2};
        s[i] = {static_cast<int>(v[i]->tex_coord.x * pic.w), static_cast<int>(v[i]->tex_coord.y * pic.h)};
    }
}

// A whole quotient n / area with its remainder (0 <= r < area), so that n growing by a
// constant steps it without dividing.
struct Quotient {
    int q = 0, r = 0;
};

Quotient quotientOf(int64_t n, int area) {
    int64_t q = n / area;
    if (q * area > n) --q;  // rounded down, as SDL's division of non-negative numbers
    return {static_cast<int>(q), static_cast<int>(n - q * area)};
}

// The same for the many quotients of a triangle, without a division: a guess by the
// reciprocal, put right.
Quotient quotientOf(int64_t n, int area, double reciprocal) {
    auto q = static_cast<int64_t>(static_cast<double>(n) * reciprocal);
    int64_t r = n - q * area;
    if (r < 0) --q, r += area;
    else if (r >= area) ++q, r -= area;
    return {static_cast<int>(q), static_cast<int>(r)};
}

void stepQuotient(Quotient& x, Quotient by, int area) {
    x.q += by.q;
    x.r += by.r;
    if (x.r >= area) x.r -= area, ++x.q;
}

unsigned by255(unsigned x) { return x / 255; }

// One pixel of SDL's blit: the texel modulated, its colours times its alpha, then blended.
uint32_t blendOne(uint32_t texel, uint32_t under, SDL_Color mod, bool additive) {
    unsigned a = by255((texel >> 24) * mod.a);
    unsigned rgb[3] = {by255((texel >> 16 & 255) * mod.r), by255((texel >> 8 & 255) * mod.g), by255((texel & 255) * mod.b)};
    uint32_t out = 0;
    for (int k = 0; k < 3; ++k) {
        const int shift = 16 - 8 * k;
        const unsigned d = under >> shift & 255, s = by255(rgb[k] * a);
        out |= (additive ? std::min(255u, s + d) : s + by255((255 - a) * d)) << shift;
    }
    return out;
}

// What a span of pixels needs: the texels' quotients at its first pixel and their steps.
struct Span {
    uint32_t* dst = nullptr;
    int n = 0;
    Quotient u, v;
};
struct Walk {
    const SoftPicture* pic = nullptr;
    int area = 0;
    Quotient du, dv;    // a pixel to the right
    Quotient du4, dv4;  // four
    SDL_Color mod{};
    bool additive = false;
};

void spanOneByOne(const Walk& w, Span s) {
    const uint32_t* texels = w.pic->argb;
    for (int i = 0; i < s.n; ++i) {
        s.dst[i] = blendOne(texels[s.v.q * w.pic->w + s.u.q], s.dst[i], w.mod, w.additive);
        stepQuotient(s.u, w.du, w.area);
        stepQuotient(s.v, w.dv, w.area);
    }
}

#if defined(__SSE2__)
// x / 255 for each 16-bit x (exact for all of them).
__m128i by255x8(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }

// blendOne for four pixels; each pixel's 16-bit lanes are B G R A.
__m128i blendFour(__m128i texels, __m128i under, __m128i mod, bool additive) {
    const __m128i zero = _mm_setzero_si128();
    __m128i pre[2];
    __m128i alpha[2];
    for (int half = 0; half < 2; ++half) {
        const __m128i t = half ? _mm_unpackhi_epi8(texels, zero) : _mm_unpacklo_epi8(texels, zero);
        const __m128i m = by255x8(_mm_mullo_epi16(t, mod));
        alpha[half] = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, 0xFF), 0xFF);
        pre[half] = by255x8(_mm_mullo_epi16(m, alpha[half]));  // the alpha lane is not used
    }
    const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
    if (additive) return _mm_and_si128(_mm_adds_epu8(_mm_packus_epi16(pre[0], pre[1]), under), colours);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i lo = _mm_add_epi16(pre[0], by255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(under, zero), _mm_sub_epi16(full, alpha[0]))));
    const __m128i hi = _mm_add_epi16(pre[1], by255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(under, zero), _mm_sub_epi16(full, alpha[1]))));
    return _mm_and_si128(_mm_packus_epi16(lo, hi), colours);
}

// Four pixels' quotients side by side, stepped four pixels at a time.
struct Lanes {
    __m128i q, r;
};

// The lanes of the pixels first, first + 1, first + 2, first + 3: offsets holds what one,
// two and three steps add (the first lane 0).
Lanes lanesFrom(Quotient first, const Lanes& offsets, __m128i area, __m128i areaLess1) {
    Lanes l{_mm_add_epi32(_mm_set1_epi32(first.q), offsets.q), _mm_add_epi32(_mm_set1_epi32(first.r), offsets.r)};
    const __m128i over = _mm_cmpgt_epi32(l.r, areaLess1);
    l.r = _mm_sub_epi32(l.r, _mm_and_si128(over, area));
    l.q = _mm_sub_epi32(l.q, over);  // over is -1 where it carried
    return l;
}

Lanes laneOffsets(Quotient step, int area) {
    alignas(16) int q[4], r[4];
    Quotient at;
    for (int k = 0; k < 4; ++k, stepQuotient(at, step, area)) q[k] = at.q, r[k] = at.r;
    return {_mm_load_si128(reinterpret_cast<const __m128i*>(q)), _mm_load_si128(reinterpret_cast<const __m128i*>(r))};
}

void stepLanes(Lanes& l, const Lanes& by, __m128i area, __m128i areaLess1) {
    l.q = _mm_add_epi32(l.q, by.q);
    l.r = _mm_add_epi32(l.r, by.r);
    const __m128i over = _mm_cmpgt_epi32(l.r, areaLess1);
    l.r = _mm_sub_epi32(l.r, _mm_and_si128(over, area));
    l.q = _mm_sub_epi32(l.q, over);
}

// What a walk over a triangle's spans keeps in registers.
struct VectorWalk {
    __m128i area, areaLess1, rowLength, mod;
    Lanes du4, dv4;          // four pixels to the right
    Lanes uOffsets, vOffsets;  // one, two, three pixels
};

VectorWalk vectorWalk(const Walk& w) {
    VectorWalk v;
    v.area = _mm_set1_epi32(w.area);
    v.areaLess1 = _mm_set1_epi32(w.area - 1);
    v.rowLength = _mm_set1_epi32(w.pic->w);
    const auto m = [](Uint8 c) { return static_cast<short>(c); };
    v.mod = _mm_set_epi16(m(w.mod.a), m(w.mod.r), m(w.mod.g), m(w.mod.b), m(w.mod.a), m(w.mod.r), m(w.mod.g), m(w.mod.b));
    v.du4 = {_mm_set1_epi32(w.du4.q), _mm_set1_epi32(w.du4.r)};
    v.dv4 = {_mm_set1_epi32(w.dv4.q), _mm_set1_epi32(w.dv4.r)};
    v.uOffsets = laneOffsets(w.du, w.area);
    v.vOffsets = laneOffsets(w.dv, w.area);
    return v;
}

void spanFourByFour(const Walk& w, const VectorWalk& vw, Span s) {
    Lanes u = lanesFrom(s.u, vw.uOffsets, vw.area, vw.areaLess1), v = lanesFrom(s.v, vw.vOffsets, vw.area, vw.areaLess1);
    const uint32_t* texels = w.pic->argb;
    alignas(16) int at[4];
    int i = 0;
    for (; i + 4 <= s.n; i += 4) {
        // Rows and a picture's width are below 2^15: one 16-bit product a lane.
        _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_add_epi32(_mm_madd_epi16(v.q, vw.rowLength), u.q));
        const __m128i t = _mm_set_epi32(static_cast<int>(texels[at[3]]), static_cast<int>(texels[at[2]]),
                                        static_cast<int>(texels[at[1]]), static_cast<int>(texels[at[0]]));
        auto* d = reinterpret_cast<__m128i*>(s.dst + i);
        _mm_storeu_si128(d, blendFour(t, _mm_loadu_si128(d), vw.mod, w.additive));
        stepLanes(u, vw.du4, vw.area, vw.areaLess1);
        stepLanes(v, vw.dv4, vw.area, vw.areaLess1);
    }
    const int left = s.n - i;
    if (left == 0) return;
    // The last one to three pixels: lanes beyond the span (beyond the triangle, where a
    // texel may lie outside the picture) take none, and only the span's pixels are touched.
    _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_add_epi32(_mm_madd_epi16(v.q, vw.rowLength), u.q));
    uint32_t* d = s.dst + i;
    const __m128i t = _mm_set_epi32(0, left > 2 ? static_cast<int>(texels[at[2]]) : 0,
                                    left > 1 ? static_cast<int>(texels[at[1]]) : 0, static_cast<int>(texels[at[0]]));
    const __m128i first = left > 1 ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)) : _mm_cvtsi32_si128(static_cast<int>(d[0]));
    const __m128i under = left > 2 ? _mm_unpacklo_epi64(first, _mm_cvtsi32_si128(static_cast<int>(d[2]))) : first;
    const __m128i out = blendFour(t, under, vw.mod, w.additive);
    if (left > 1) _mm_storel_epi64(reinterpret_cast<__m128i*>(d), out);
    else d[0] = static_cast<uint32_t>(_mm_cvtsi128_si32(out));
    if (left > 2) d[2] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(out, 8)));
}
#endif

// Narrows [lo, hi) to the x where k + x * step >= 0.
void narrowSpan(int k, int step, int& lo, int& hi) {
    if (step > 0) {
        if (k < 0) lo = std::max(lo, (-k + step - 1) / step);
    } else if (step < 0) {
        hi = k < 0 ? lo : std::min(hi, k / -step + 1);
    } else if (k < 0) {
        hi = lo;
    }
}

}  // namespace

bool softTriangleFits(int pictureW, int pictureH, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    if (pictureW <= 0 || pictureH <= 0 || pictureW > kMostSoftPictureSide || pictureH > kMostSoftPictureSide) return false;
    const auto same = [](SDL_Color x, SDL_Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; };
    if (!same(a.color, b.color) || !same(a.color, c.color)) return false;
    for (const SDL_Vertex* v : {&a, &b, &c}) {
        if (!(std::fabs(v->position.x) <= kFarthestCorner && std::fabs(v->position.y) <= kFarthestCorner)) return false;
        if (!(v->tex_coord.x >= 0 && v->tex_coord.x <= 1 && v->tex_coord.y >= 0 && v->tex_coord.y <= 1)) return false;
    }
    const SoftPicture size{nullptr, pictureW, pictureH};
    const SDL_Vertex* const v[3] = {&a, &b, &c};
    HalfPoint d[3], s[3];
    corners(size, v, d, s);
    // SDL multiplies a corner's texel by the area in an int.
    const int64_t area = std::abs(edgeValue(d[0], d[1], d[2].x, d[2].y));
    return area < kMostTriangleArea && area * std::max(pictureW, pictureH) <= INT32_MAX;
}

void drawSoftTriangle(const SoftPicture& pic, const SoftScreen& screen, const SDL_Vertex& a, const SDL_Vertex& b,
                      const SDL_Vertex& c, bool additive, bool vector) {
    if (!pic.argb || pic.w <= 0 || pic.h <= 0 || pic.w > kMostSoftPictureSide || pic.h > kMostSoftPictureSide) return;
    const SDL_Vertex* const v[3] = {&a, &b, &c};
    HalfPoint d[3], s[3];
    corners(pic, v, d, s);
    int area = edgeValue(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;

    // The bounds in whole pixels, the far row and column left out (their centres lie beyond).
    const int x0 = std::min({d[0].x, d[1].x, d[2].x}), x1 = std::max({d[0].x, d[1].x, d[2].x});
    const int y0 = std::min({d[0].y, d[1].y, d[2].y}), y1 = std::max({d[0].y, d[1].y, d[2].y});
    SDL_Rect r{x0 >> 1, y0 >> 1, (x1 - x0) >> 1, (y1 - y0) >> 1};
    if (!SDL_IntersectRect(&r, &screen.clip, &r)) return;

    // SDL steps texels up to the last one included: the picture's far edges take its last
    // row and column (and no corner may name a texel beyond the picture).
    const int su0 = std::min({s[0].x, s[1].x, s[2].x}), su1 = std::max({s[0].x, s[1].x, s[2].x});
    const int sv0 = std::min({s[0].y, s[1].y, s[2].y}), sv1 = std::max({s[0].y, s[1].y, s[2].y});
    for (HalfPoint& t : s) {
        if (su1 > su0 && t.x == su1) --t.x;
        if (sv1 > sv0 && t.y == sv1) --t.y;
        t.x = std::clamp(t.x, 0, pic.w - 1);
        t.y = std::clamp(t.y, 0, pic.h - 1);
    }

    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    // The edge functions (one per corner, 0 on the opposite edge) at the first pixel's
    // centre, and their steps a pixel right and a row down.
    const int px = r.x * 2 + 1, py = r.y * 2 + 1;
    int w[3] = {sign * edgeValue(d[1], d[2], px, py), sign * edgeValue(d[2], d[0], px, py), sign * edgeValue(d[0], d[1], px, py)};
    const int right[3] = {sign * (d[1].y - d[2].y) * 2, sign * (d[2].y - d[0].y) * 2, sign * (d[0].y - d[1].y) * 2};
    const int down[3] = {sign * (d[2].x - d[1].x) * 2, sign * (d[0].x - d[2].x) * 2, sign * (d[1].x - d[0].x) * 2};
    const int bias[3] = {ownsEdge(d[1], d[2], clockwise) ? 0 : -1, ownsEdge(d[2], d[0], clockwise) ? 0 : -1,
                         ownsEdge(d[0], d[1], clockwise) ? 0 : -1};

    // A texel coordinate at a pixel is (w0 * (t0 - t2) + w1 * (t1 - t2) + t2 * area) / area.
    const int64_t ua = s[0].x - s[2].x, ub = s[1].x - s[2].x, uc = static_cast<int64_t>(s[2].x) * area;
    const int64_t va = s[0].y - s[2].y, vb = s[1].y - s[2].y, vc = static_cast<int64_t>(s[2].y) * area;
    const int64_t dnu = right[0] * ua + right[1] * ub, dnv = right[0] * va + right[1] * vb;
    Walk walk;
    walk.pic = &pic;
    walk.area = area;
    walk.du = quotientOf(dnu, area), walk.dv = quotientOf(dnv, area);
    walk.du4 = quotientOf(4 * dnu, area), walk.dv4 = quotientOf(4 * dnv, area);
    walk.mod = a.color;
    walk.additive = additive;
    const double reciprocal = 1.0 / area;
#if defined(__SSE2__)
    const VectorWalk lanes = vectorWalk(walk);
#endif

    for (int y = 0; y < r.h; ++y) {
        int lo = 0, hi = r.w;
        for (int k = 0; k < 3; ++k) narrowSpan(w[k] + bias[k], right[k], lo, hi);
        if (lo < hi) {
            const int64_t w0 = w[0] + static_cast<int64_t>(lo) * right[0], w1 = w[1] + static_cast<int64_t>(lo) * right[1];
            Span span{screen.pixels + static_cast<ptrdiff_t>(r.y + y) * screen.pitch + r.x + lo, hi - lo,
                      quotientOf(w0 * ua + w1 * ub + uc, area, reciprocal), quotientOf(w0 * va + w1 * vb + vc, area, reciprocal)};
#if defined(__SSE2__)
            if (vector) spanFourByFour(walk, lanes, span);
            else spanOneByOne(walk, span);
#else
            (void)vector;
            spanOneByOne(walk, span);
#endif
        }
        for (int k = 0; k < 3; ++k) w[k] += down[k];
    }
}

}  // namespace engine
