// The photo's up filter, the fast way and the portable way (the only one an Android
// phone runs), against the plain definition: each byte less the one above it, the
// channels in PNG's order, nothing written past the row's spare bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "png_filter.h"

namespace {

using engine::FilterWay;
using engine::PixelLayout;

struct FilterCase {
    const char* name;
    // Byte offsets of the channels within a 4-byte pixel; -1 marks a missing alpha, so such a
    // layout may only go with keepAlpha false, or the loop below would index the byte before the
    // pixel.
    PixelLayout layout;
    bool keepAlpha;
};

TEST(PngFilter, BothWaysGiveEachByteLessTheOneAbove) {
    const FilterCase cases[] = {
        {"R G B in memory, opaque", {0, 1, 2, 3}, false},
        {"B G R in memory, opaque (a window's pixels)", {2, 1, 0, -1}, false},
        {"R G B A kept", {0, 1, 2, 3}, true},
        {"B G R A kept", {2, 1, 0, 3}, true},
    };
    // The fixed seed gives the same bytes on every run, so a failing case can be repeated.
    std::mt19937 rng(5);
    // Widths on either side of 4 and 8, and odd ones, leave leftover pixels to a loop that takes
    // several at once.
    for (const FilterCase& c : cases)
        for (int w : {1, 2, 3, 4, 5, 7, 8, 9, 16, 31, 333})
            for (bool firstRow : {true, false})
                for (FilterWay way : {FilterWay::Fastest, FilterWay::Portable}) {
                    SCOPED_TRACE(::testing::Message() << c.name << ", " << w << " pixels, "
                                                      << (firstRow ? "first row" : "a row below") << ", "
                                                      << (way == FilterWay::Fastest ? "fastest" : "portable"));
                    std::vector<Uint8> cur(static_cast<size_t>(w) * 4), above(cur.size());
                    for (auto& b : cur) b = static_cast<Uint8>(rng());
                    for (auto& b : above) b = static_cast<Uint8>(rng());
                    const int channels = c.keepAlpha ? 4 : 3;
                    // Output channel k comes from byte order[k]: with B G R in memory, the red of
                    // pixel 1 is byte 1 * 4 + 2 = 6.
                    const int order[4] = {c.layout.r, c.layout.g, c.layout.b, c.layout.a};
                    std::vector<Uint8> want(static_cast<size_t>(w) * channels);
                    // Differences wrap modulo 256: 3 below 5 gives 254. The first row has nothing
                    // above it, so its bytes stay as they are.
                    for (int x = 0; x < w; ++x)
                        for (int k = 0; k < channels; ++k)
                            want[static_cast<size_t>(x) * channels + k] = static_cast<Uint8>(
                                cur[x * 4 + order[k]] - (firstRow ? 0 : above[x * 4 + order[k]]));
                    const size_t spare = engine::kFilterSpareBytes;
                    // The row comes first, then the spare bytes, which may end up holding
                    // anything, then 8 guard bytes.
                    std::vector<Uint8> out(want.size() + spare + 8, 0xEE);  // 8 more that must stay
                    engine::filterRowUp(out.data(), cur.data(), firstRow ? nullptr : above.data(), w, c.layout,
                                        c.keepAlpha, way);
                    EXPECT_EQ(std::vector<Uint8>(out.begin(), out.begin() + want.size()), want);
                    EXPECT_EQ(std::vector<Uint8>(out.end() - 8, out.end()), std::vector<Uint8>(8, 0xEE))
                        << "written beyond the spare bytes";
                }
}

}  // namespace
