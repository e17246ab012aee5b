#include "png_deflate.h"

#include <libdeflate.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace engine {

namespace {

constexpr int kLitLenSymbols = 286, kDistSymbols = 30, kCodeLenSymbols = 19;
constexpr int kEndOfBlock = 256;
constexpr size_t kMinMatch = 3, kMaxMatch = 258, kWindow = 32768;
// Tokens a block holds: big enough that its tables cost little, small enough that a
// block's codes follow the picture from top to bottom.
constexpr size_t kBlockTokens = 1 << 15;

// A token is a literal byte (below 256) or a match: kMatch | length-3 | (distance-1) << 8.
constexpr uint32_t kMatch = 0x80000000u;

// Length and distance codes of the deflate format, with their extra bits.
struct Code {
    uint16_t symbol;
    uint8_t extraBits;
    uint16_t extra;
};

constexpr std::array<Code, 256> makeLengthCodes() {
    constexpr uint16_t base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr uint8_t bits[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::array<Code, 256> t{};
    for (int c = 0; c < 29; ++c)
        for (int len = base[c]; len < base[c] + (1 << bits[c]) && len <= 258; ++len)
            t[len - 3] = {static_cast<uint16_t>(257 + c), bits[c], static_cast<uint16_t>(len - base[c])};
    return t;  // 258 is symbol 285 (the last loop), not 284 with all extra bits set
}
constexpr std::array<Code, 256> kLengthCodes = makeLengthCodes();

// Distance d (1..32768): symbols 0-3 are 1-4, then two symbols for each power of two.
inline __attribute__((always_inline)) Code distanceCode(uint32_t d) {
    const uint32_t v = d - 1;
    if (v < 4) return {static_cast<uint16_t>(v), 0, 0};
    const int top = 31 - __builtin_clz(v);
    const int extraBits = top - 1;
    return {static_cast<uint16_t>(2 * top + ((v >> extraBits) & 1)), static_cast<uint8_t>(extraBits),
            static_cast<uint16_t>(v & ((1u << extraBits) - 1))};
}

// How many bytes at p equal those at p - distance, up to most: 16 at a time where SSE2
// is there (every x86-64), else 8.
inline __attribute__((always_inline)) size_t matchLength(const unsigned char* p, size_t distance, size_t most) {
    const unsigned char* q = p - distance;
    size_t n = 0;
#if defined(__SSE2__)
    for (; n + 16 <= most; n += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + n));
        if (const unsigned differ = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))) & 0xFFFF)
            return n + static_cast<size_t>(__builtin_ctz(differ));
    }
#endif
    for (; n + 8 <= most; n += 8) {
        uint64_t a, b;
        std::memcpy(&a, p + n, 8);
        std::memcpy(&b, q + n, 8);
        if (const uint64_t x = a ^ b) {
            if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) return n + (__builtin_ctzll(x) >> 3);
            else return n + (__builtin_clzll(x) >> 3);
        }
    }
    while (n < most && p[n] == q[n]) ++n;
    return n;
}

uint32_t load32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
// The first three bytes of a load32, for the quick test that a match is long enough.
constexpr uint32_t kFirstThree = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 0x00FFFFFFu : 0xFFFFFF00u;

struct Frequencies {
    uint32_t litLen[kLitLenSymbols] = {};
    uint32_t dist[kDistSymbols] = {};
};

// Step 1: where the rows repeat. The near places (the byte before, the pixel before, the
// row above) are tried first, being cheap to code; then the last place the same four
// bytes were seen (a table by their hash), for patterns repeated further away.
class MatchFinder {
public:
    MatchFinder(const unsigned char* rows, size_t size, size_t rowBytes, size_t pixelBytes)
        : rows_(rows), size_(size), step_(std::max<size_t>(1, pixelBytes)), recent_(new uint32_t[kRecentSize]()) {
        for (size_t d : {size_t{1}, pixelBytes, rowBytes})  // shortest first
            if (d <= kWindow && d > (nNear_ ? near_[nNear_ - 1] : 0)) near_[nNear_++] = d;
    }

    // Tokens from at until the block is full or the rows end; returns where it ends.
    size_t block(size_t at, uint32_t* tokens, size_t& nTokens, Frequencies& f) {
        nTokens = 0;
        // The near places, in registers; past the farthest of them none needs a check
        // that it lies inside the rows.
        const size_t d0 = near_[0], d1 = near_[1], d2 = nNear_ > 2 ? near_[2] : 0;
        const size_t farthest = std::max(d1, d2);
        while (at + 4 <= size_ && nTokens < kBlockTokens) {
            const unsigned char* p = rows_ + at;
            const uint32_t here = load32(p);
            const size_t most = std::min(kMaxMatch, size_ - at);
            size_t best = 0, bestDistance = 0;
            auto tryAt = [&](size_t d) {
                if ((load32(p - d) ^ here) & kFirstThree) return;
                const size_t len = matchLength(p, d, most);
                if (len > best) best = len, bestDistance = d;
            };
            if (at >= farthest) {
                tryAt(d0);
                if (best < most && d1) tryAt(d1);
                if (best < most && d2) tryAt(d2);
            } else {
                for (size_t d : {d0, d1, d2})
                    if (d && d <= at && best < most) tryAt(d);
            }
            if (best < kLongEnough) {  // a long near match is kept without looking further
                uint32_t& seen = recent_[(here * 2654435761u) >> (32 - kRecentBits)];
                const size_t seenAt = seen;  // position + 1; 0: none yet
                seen = static_cast<uint32_t>(at + 1);
                if (seenAt && at + 1 - seenAt <= kWindow) tryAt(at + 1 - seenAt);
            }
            if (best >= kMinMatch) {
                tokens[nTokens++] = kMatch | static_cast<uint32_t>(best - kMinMatch) |
                                    static_cast<uint32_t>(bestDistance - 1) << 8;
                ++f.litLen[kLengthCodes[best - kMinMatch].symbol];
                ++f.dist[distanceCode(static_cast<uint32_t>(bestDistance)).symbol];
                at += best;
            } else {
                // No repeat starts here: a pixel's worth of bytes go as literals, the ones
                // after the first not looked at (a repeat seldom starts inside a pixel, and
                // looking there took a quarter of the time for 2 % of the size).
                const size_t n = std::min({step_, size_ - at, kBlockTokens - nTokens});
                for (size_t i = 0; i < n; ++i) ++f.litLen[tokens[nTokens++] = p[i]];
                at += n;
            }
        }
        if (at + 4 > size_)  // the last few bytes as they are
            for (; at < size_ && nTokens < kBlockTokens; ++at) ++f.litLen[tokens[nTokens++] = rows_[at]];
        return at;
    }

private:
    static constexpr int kRecentBits = 14;
    static constexpr size_t kLongEnough = 16;
    static constexpr size_t kRecentSize = size_t{1} << kRecentBits;
    const unsigned char* rows_;
    size_t size_;
    size_t step_;  // bytes taken as literals where no repeat starts
    size_t near_[3] = {};
    int nNear_ = 0;
    std::unique_ptr<uint32_t[]> recent_;
};

// Canonical codes for the lengths, bit-reversed: deflate sends a code's first bit first.
void buildCodes(const uint8_t* lengths, int n, uint16_t* codes) {
    int count[16] = {};
    for (int s = 0; s < n; ++s) ++count[lengths[s]];
    count[0] = 0;
    uint16_t next[16] = {};
    for (int len = 1, code = 0; len < 16; ++len) next[len] = static_cast<uint16_t>(code = (code + count[len - 1]) << 1);
    for (int s = 0; s < n; ++s) {
        const int len = lengths[s];
        if (!len) continue;
        uint32_t c = next[len]++, r = 0;
        for (int b = 0; b < len; ++b, c >>= 1) r = (r << 1) | (c & 1);
        codes[s] = static_cast<uint16_t>(r);
    }
}

// Writes bits first-bit-first into a buffer known to be large enough, with 8 bytes to
// spare: each put stores the whole 64-bit buffer and keeps only the bits of its last,
// unfinished byte, so no put waits on a branch.
class BitWriter {
public:
    explicit BitWriter(unsigned char* out) : out_(out) {}
    void put(uint64_t value, int count) {  // count <= 56
        bits_ |= value << count_;
        count_ += count;
        if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) std::memcpy(out_, &bits_, 8);
        else
            for (int i = 0; i < 8; ++i) out_[i] = static_cast<unsigned char>(bits_ >> (8 * i));
        out_ += count_ >> 3;
        bits_ >>= count_ & ~7;
        count_ &= 7;
    }
    void toByte() {  // pads with zeros to the next whole byte
        if (count_ > 0) *out_++ = static_cast<unsigned char>(bits_);
        bits_ = 0;
        count_ = 0;
    }
    void bytes(const unsigned char* p, size_t n) {  // after toByte()
        std::memcpy(out_, p, n);
        out_ += n;
    }
    unsigned char* end() const { return out_; }

private:
    unsigned char* out_;
    uint64_t bits_ = 0;
    int count_ = 0;  // bits waiting in bits_, fewer than 8 between puts
};

// Step 2 and 3's tables for one block: the two codes, and the code-length table that
// describes them, run-length coded with symbols 16 (repeat the last), 17 and 18 (zeros).
struct BlockCodes {
    uint8_t litLenLength[kLitLenSymbols], distLength[kDistSymbols];
    uint16_t litLenCode[kLitLenSymbols], distCode[kDistSymbols];
    int nLitLen = 257, nDist = 1, nCodeLen = 4;
    uint8_t clLength[kCodeLenSymbols];
    uint16_t clCode[kCodeLenSymbols];
    struct Run {
        uint8_t symbol, extra;
    };
    Run runs[kLitLenSymbols + kDistSymbols];
    int nRuns = 0;
};

constexpr uint8_t kCodeLenOrder[kCodeLenSymbols] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
constexpr uint8_t kCodeLenExtraBits[kCodeLenSymbols] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};

void runLengthCode(const uint8_t* lens, int n, BlockCodes& c, uint32_t* freq) {
    for (int i = 0; i < n;) {
        const uint8_t len = lens[i];
        int run = 1;
        while (i + run < n && lens[i + run] == len) ++run;
        i += run;
        if (len == 0) {
            for (; run >= 11; run -= std::min(run, 138)) c.runs[c.nRuns++] = {18, static_cast<uint8_t>(std::min(run, 138) - 11)};
            if (run >= 3) c.runs[c.nRuns++] = {17, static_cast<uint8_t>(run - 3)}, run = 0;
        } else {
            c.runs[c.nRuns++] = {len, 0}, --run;
            for (; run >= 3; run -= std::min(run, 6)) c.runs[c.nRuns++] = {16, static_cast<uint8_t>(std::min(run, 6) - 3)};
        }
        for (; run > 0; --run) c.runs[c.nRuns++] = {len, 0};
    }
    for (int r = 0; r < c.nRuns; ++r) ++freq[c.runs[r].symbol];
}

// Builds the block's codes and returns its size in bits as a dynamic block.
uint64_t planBlock(Frequencies& f, BlockCodes& c) {
    f.litLen[kEndOfBlock] = 1;
    limitedHuffmanLengths(f.litLen, kLitLenSymbols, 15, c.litLenLength);
    limitedHuffmanLengths(f.dist, kDistSymbols, 15, c.distLength);
    buildCodes(c.litLenLength, kLitLenSymbols, c.litLenCode);
    buildCodes(c.distLength, kDistSymbols, c.distCode);
    c.nLitLen = kLitLenSymbols;
    while (c.nLitLen > 257 && !c.litLenLength[c.nLitLen - 1]) --c.nLitLen;
    c.nDist = kDistSymbols;
    while (c.nDist > 1 && !c.distLength[c.nDist - 1]) --c.nDist;

    // One sequence: the length table runs on into the distance table.
    uint8_t all[kLitLenSymbols + kDistSymbols];
    std::copy_n(c.litLenLength, c.nLitLen, all);
    std::copy_n(c.distLength, c.nDist, all + c.nLitLen);
    uint32_t clFreq[kCodeLenSymbols] = {};
    runLengthCode(all, c.nLitLen + c.nDist, c, clFreq);
    limitedHuffmanLengths(clFreq, kCodeLenSymbols, 7, c.clLength);
    buildCodes(c.clLength, kCodeLenSymbols, c.clCode);
    c.nCodeLen = kCodeLenSymbols;
    while (c.nCodeLen > 4 && !c.clLength[kCodeLenOrder[c.nCodeLen - 1]]) --c.nCodeLen;

    uint64_t bits = 3 + 5 + 5 + 4 + 3 * static_cast<uint64_t>(c.nCodeLen);
    for (int s = 0; s < kCodeLenSymbols; ++s) bits += static_cast<uint64_t>(clFreq[s]) * (c.clLength[s] + kCodeLenExtraBits[s]);
    for (int s = 0; s < kLitLenSymbols; ++s) {
        const int extra = s > 264 && s < 285 ? (s - 261) / 4 : 0;
        bits += static_cast<uint64_t>(f.litLen[s]) * (c.litLenLength[s] + extra);
    }
    for (int s = 0; s < kDistSymbols; ++s) bits += static_cast<uint64_t>(f.dist[s]) * (c.distLength[s] + (s < 4 ? 0 : s / 2 - 1));
    return bits;
}

void writeDynamicBlock(BitWriter& w, const BlockCodes& c, const uint32_t* tokens, size_t nTokens, bool last) {
    w.put(last ? 1 : 0, 1);
    w.put(2, 2);
    w.put(static_cast<uint32_t>(c.nLitLen - 257), 5);
    w.put(static_cast<uint32_t>(c.nDist - 1), 5);
    w.put(static_cast<uint32_t>(c.nCodeLen - 4), 4);
    for (int i = 0; i < c.nCodeLen; ++i) w.put(c.clLength[kCodeLenOrder[i]], 3);
    for (int r = 0; r < c.nRuns; ++r) {
        const auto run = c.runs[r];
        w.put(c.clCode[run.symbol], c.clLength[run.symbol]);
        if (kCodeLenExtraBits[run.symbol]) w.put(run.extra, kCodeLenExtraBits[run.symbol]);
    }
    for (size_t i = 0; i < nTokens; ++i) {
        const uint32_t t = tokens[i];
        if (!(t & kMatch)) {
            w.put(c.litLenCode[t], c.litLenLength[t]);
            continue;
        }
        // The length's code and extra bits, then the distance's: at most 48 bits, one put.
        const Code len = kLengthCodes[t & 0xFF];
        const Code dist = distanceCode(((t >> 8) & 0x7FFF) + 1);
        const int lenBits = c.litLenLength[len.symbol] + len.extraBits;
        const uint64_t lenPart = c.litLenCode[len.symbol] | static_cast<uint64_t>(len.extra) << c.litLenLength[len.symbol];
        const uint64_t distPart = c.distCode[dist.symbol] | static_cast<uint64_t>(dist.extra) << c.distLength[dist.symbol];
        w.put(lenPart | distPart << lenBits, lenBits + c.distLength[dist.symbol] + dist.extraBits);
    }
    w.put(c.litLenCode[kEndOfBlock], c.litLenLength[kEndOfBlock]);
}

// Stored blocks hold at most 65535 bytes each.
void writeStored(BitWriter& w, const unsigned char* p, size_t n, bool last) {
    do {
        const size_t part = std::min<size_t>(n, 65535);
        n -= part;
        w.put(last && n == 0 ? 1 : 0, 3);  // BTYPE 00
        w.toByte();
        const unsigned char head[4] = {static_cast<unsigned char>(part), static_cast<unsigned char>(part >> 8),
                                       static_cast<unsigned char>(~part), static_cast<unsigned char>(~part >> 8)};
        w.bytes(head, 4);
        w.bytes(p, part);
        p += part;
    } while (n > 0);
}

uint64_t storedBits(size_t n) { return (n + 5 * (n / 65535 + 1)) * 8 + 7; }

}  // namespace

// Step 2, for each code of a block.
void limitedHuffmanLengths(const uint32_t* freq, int n, int limit, uint8_t* lengths) {
    std::fill(lengths, lengths + n, 0);
    int used[kLitLenSymbols], m = 0;
    for (int s = 0; s < n; ++s)
        if (freq[s]) used[m++] = s;
    for (int s = 0; m < 2; ++s)
        if (!freq[s] && (m == 0 || used[0] != s)) used[m++] = s;
    std::stable_sort(used, used + m, [&](int a, int b) { return freq[a] < freq[b]; });

    // Huffman's tree from two queues: the leaves in order, and the joined nodes, which
    // come out in order of weight too.
    uint64_t weight[2 * kLitLenSymbols];
    int parent[2 * kLitLenSymbols];
    for (int i = 0; i < m; ++i) weight[i] = freq[used[i]];
    int leaf = 0, joined = m, next = m;
    auto lightest = [&]() { return (leaf < m && (joined >= next || weight[leaf] <= weight[joined])) ? leaf++ : joined++; };
    while (next < 2 * m - 1) {
        const int a = lightest(), b = lightest();
        weight[next] = weight[a] + weight[b];
        parent[a] = parent[b] = next++;
    }
    int depth[2 * kLitLenSymbols];
    depth[2 * m - 2] = 0;
    for (int i = 2 * m - 3; i >= 0; --i) depth[i] = depth[parent[i]] + 1;

    // Too deep leaves brought up to the limit, then the sum of 2^-length brought back to
    // exactly one: each round takes a leaf off the deepest level and splits the deepest
    // leaf above it in two.
    int count[32] = {};
    for (int i = 0; i < m; ++i) ++count[std::min(depth[i], limit)];
    uint64_t kraft = 0;
    for (int len = 1; len <= limit; ++len) kraft += static_cast<uint64_t>(count[len]) << (limit - len);
    while (kraft > (1ull << limit)) {
        --count[limit];
        for (int len = limit - 1; len > 0; --len)
            if (count[len]) {
                --count[len];
                count[len + 1] += 2;
                break;
            }
        --kraft;
    }
    // The rarest symbols (first in used) take the longest codes.
    int i = 0;
    for (int len = limit; len > 0; --len)
        for (int k = 0; k < count[len]; ++k) lengths[used[i++]] = static_cast<uint8_t>(len);
}

size_t deflateFilteredRows(const unsigned char* rows, size_t size, size_t rowBytes, size_t pixelBytes,
                           std::vector<unsigned char>& out) {
    // Every block no larger than stored, so this bounds the stream (with the bit writer's
    // 8 bytes to spare).
    const size_t capacity = 2 + size + 5 * (size / 65535 + 2 + 2 * (size / kBlockTokens + 1)) + 16 + 4 + 8;
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[capacity]);
    buffer[0] = 0x78, buffer[1] = 0x01;  // deflate, 32 KB window, "fastest"
    BitWriter w(buffer.get() + 2);

    std::unique_ptr<uint32_t[]> tokens(new uint32_t[kBlockTokens]);
    auto codes = std::make_unique<BlockCodes>();
    MatchFinder matches(rows, size, rowBytes, pixelBytes);
    size_t at = 0;
    do {
        Frequencies f;
        size_t nTokens = 0;
        const size_t end = matches.block(at, tokens.get(), nTokens, f);
        const bool last = end == size;
        *codes = BlockCodes{};
        if (planBlock(f, *codes) < storedBits(end - at)) writeDynamicBlock(w, *codes, tokens.get(), nTokens, last);
        else writeStored(w, rows + at, end - at, last);
        at = end;
    } while (at < size);
    w.toByte();
    unsigned char* tail = w.end();
    const uint32_t adler = libdeflate_adler32(1, rows, size);
    for (int i = 0; i < 4; ++i) *tail++ = static_cast<unsigned char>(adler >> (24 - 8 * i));
    const size_t length = static_cast<size_t>(tail - buffer.get());
    out.insert(out.end(), buffer.get(), tail);
    return length;
}

}  // namespace engine
