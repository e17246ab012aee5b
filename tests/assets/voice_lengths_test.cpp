// Voice lines that a later "stop all effects" may cut must end before it: the banana's
// "when-wash-done" can meet the rinse's stop 2.5 s after it starts, "place-on-back" the
// first cut's 3.8 s after. The voices are constant-bit-rate MP3 (64 kbit/s, from
// tools/voices/make_voices.py), so a file's size gives its length.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/screens/wash_cut.h"

namespace {
double seconds(const char* sound) {
    const auto path = std::filesystem::path(WB_SOURCE_DIR) / "assets" / sound;
    return static_cast<double>(std::filesystem::file_size(path)) * 8 / 64000;
}
}  // namespace

TEST(VoiceLengths, LinesEndBeforeTheStopThatWouldCutThem) {
    const struct {
        const char* file;
        double before;
    } lines[] = {{assets::wash_cut::kWashDoneVoice, 2.5}, {assets::wash_cut::kInBasketVoice, 3.8}};
    for (const auto& l : lines) {
        const double s = seconds(l.file);
        EXPECT_GT(s, 0.5) << l.file;
        EXPECT_LT(s, l.before) << l.file;
    }
}
