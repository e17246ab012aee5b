// The photo encoder's Huffman codes: within deflate's lengths, complete, the commoner
// symbols never longer, whatever the counts (a picture's streams are checked whole by
// the capture tests, through three readers).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "png_deflate.h"

namespace {

struct HuffmanCase {
    std::string name;
    std::vector<uint32_t> freq;
    int limit;
};
void PrintTo(const HuffmanCase& c, std::ostream* os) { *os << c.name; }

std::vector<uint32_t> fibonacci(int n) {  // the counts that make the deepest tree
    std::vector<uint32_t> f = {1, 1};
    while (static_cast<int>(f.size()) < n) f.push_back(f[f.size() - 1] + f[f.size() - 2]);
    return f;
}

std::vector<HuffmanCase> huffmanCases() {
    std::vector<HuffmanCase> cases = {
        {"nothing counted", std::vector<uint32_t>(30, 0), 15},
        {"one symbol", {0, 0, 0, 7, 0}, 15},
        {"one symbol, the first", {5, 0, 0}, 7},
        {"two symbols", {0, 9, 0, 1}, 15},
        {"Fibonacci counts, literal and length alphabet", fibonacci(30), 15},
        {"Fibonacci counts, code-length alphabet", fibonacci(19), 7},
        {"all 286 alike", std::vector<uint32_t>(286, 100), 15},
    };
    std::vector<uint32_t> huge = fibonacci(47);  // the last near 2^32, their sum beyond it
    huge.resize(286, 1);
    cases.push_back({"counts near 2^32, the rest once", huge, 15});
    return cases;
}

class HuffmanLengths : public ::testing::TestWithParam<HuffmanCase> {};

TEST_P(HuffmanLengths, FitTheLimitAreCompleteAndFollowTheCounts) {
    const HuffmanCase& c = GetParam();
    const int n = static_cast<int>(c.freq.size());
    std::vector<uint8_t> len(n, 99);
    engine::limitedHuffmanLengths(c.freq.data(), n, c.limit, len.data());
    uint64_t kraft = 0;  // the sum of 2^-length, in units of 2^-limit
    int coded = 0;
    for (int s = 0; s < n; ++s) {
        ASSERT_LE(len[s], c.limit) << "symbol " << s;
        if (c.freq[s]) EXPECT_GT(len[s], 0) << "a counted symbol without a code: " << s;
        if (len[s]) kraft += uint64_t{1} << (c.limit - len[s]), ++coded;
        for (int t = 0; t < n; ++t)
            if (c.freq[s] > c.freq[t] && c.freq[t]) EXPECT_LE(len[s], len[t]) << s << " is commoner than " << t;
    }
    EXPECT_GE(coded, 2);
    EXPECT_EQ(kraft, uint64_t{1} << c.limit) << "the code is not complete";
}

INSTANTIATE_TEST_SUITE_P(Counts, HuffmanLengths, ::testing::ValuesIn(huffmanCases()),
                         [](const auto& info) {
                             std::string s;
                             for (char ch : info.param.name) s += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return s;
                         });

}  // namespace
