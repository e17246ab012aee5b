// The game's random numbers: a seeded run must replay the very values the standard
// distributions give, since particles and choices follow from them.
#include <gtest/gtest.h>

#include <random>

#include "engine/random.h"

using engine::Random;

TEST(Random, UnitGivesTheStandardDistributionsValues) {
    for (uint64_t seed : {0ull, 1ull, 7ull, 123456789ull, ~0ull}) {
        SCOPED_TRACE(seed);
        Random::get().seed(seed);
        std::mt19937_64 reference(seed);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        int differing = 0;
        for (int i = 0; i < 200000; ++i) {
            const double want = unit(reference), got = Random::get().unit();
            if (got != want) ++differing;
            ASSERT_GE(got, 0.0);
            ASSERT_LT(got, 1.0);
        }
        EXPECT_EQ(differing, 0);
        // Integer choices go on from the same place in the sequence.
        EXPECT_EQ(Random::get().range(1, 1000), std::uniform_int_distribution<int>(1, 1000)(reference));
    }
}
