// Every committed seed and every input a fuzzer once found at fault, fed again to
// the path it was found on: each must come back, in bounded time, without a fault
// the sanitizer build would see.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "harness.h"
#include "targets.h"

namespace fs = std::filesystem;

TEST(Fuzz, EveryCommittedInputPlaysThroughInBoundedTime) {
    for (const fuzz::Entry& e : fuzz::entries()) {
        const fs::path dir = fs::path(WB_SOURCE_DIR) / "tests/fuzz/corpus" / e.name;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        int files = 0;
        for (const auto& f : fs::directory_iterator(dir)) {
            std::ifstream in(f.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), {});
            engine::testing::Harness h;  // a fresh engine each, as a new run of the game
            const auto start = std::chrono::steady_clock::now();
            e.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Far above any honest input's time; a freeze or a runaway loop is far beyond it.
            EXPECT_LT(secs, 20.0) << e.name << ": " << f.path().filename();
            ++files;
        }
        EXPECT_GT(files, 0) << e.name << " has no seeds";
    }
}
