// Voice lines that a later "stop all effects" may cut must end before it. The wash and
// cut's: the banana's "when-wash-done" can meet the rinse's stop 2.5 s after it starts,
// "place-on-back" the first cut's 3.8 s after. The voices are constant-bit-rate MP3
// (64 kbit/s, from tools/voices/make_voices.py), so a file's size gives its length; the
// juice's prompts are measured by their MP3 frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/screens/wash_cut.h"
#include "assets/shared.h"
#include "harness.h"

namespace {
double seconds(const char* sound) {
    const auto path = std::filesystem::path(WB_SOURCE_DIR) / "assets" / sound;
    return static_cast<double>(std::filesystem::file_size(path)) * 8 / 64000;
}

// Seconds of MPEG audio (layer III) in the file: the frames counted header by header.
// -1 when the file is missing or holds no frame.
double mp3Seconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const int kbps1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kbps2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int rates1[3] = {44100, 48000, 32000};
    size_t i = 0;
    if (b.size() > 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
        i = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
    double total = 0;
    int frames = 0;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xff || (b[i + 1] & 0xe0) != 0xe0 || ((b[i + 1] >> 1) & 3) != 1) break;  // not layer III
        const int version = (b[i + 1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        const int rateIndex = (b[i + 2] >> 2) & 3;
        const int bitrate = (version == 3 ? kbps1 : kbps2)[b[i + 2] >> 4] * 1000;
        if (rateIndex == 3 || bitrate == 0 || version == 1) break;
        const int rate = rates1[rateIndex] / (version == 3 ? 1 : version == 2 ? 2 : 4);
        const int samples = version == 3 ? 1152 : 576;
        const size_t length = static_cast<size_t>(samples / 8 * bitrate / rate + ((b[i + 2] >> 1) & 1));
        total += static_cast<double>(samples) / rate;
        ++frames;
        i += length;
    }
    return frames ? total : -1;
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

TEST(VoiceLengths, PromptsEndBeforeTheStopThatFollowsThem) {
    struct Case {
        const char* file;
        double under;  // the earliest stop of all sounds after the line begins
    };
    const std::string s = "/assets/sounds/juice-making-scene/speaking/";
    const Case cases[] = {
        {"start.mp3", 5.0},          // the knife armed at 2 s, its cut stops all sounds 3 s later
        {"add-milk.mp3", 2.0},       // the milk armed with it; its follow-up stops all 2 s on
        {"2-spoon-suger.mp3", 2.0},  // the same for the sugar
    };
    for (const Case& c : cases) {
        const double t = mp3Seconds(engine::testing::sourceDir() + s + c.file);
        EXPECT_GT(t, 0.3) << c.file;
        EXPECT_LT(t, c.under) << c.file;
    }
}

// The background music loops all morning: a piece shorter than a minute is heard over and
// over within one activity (the 16 s loop it replaced came round about 55 times).
TEST(MusicLength, TheLoopedMusicPlaysAMinuteBeforeItRepeats) {
    const double s = mp3Seconds(std::string(WB_SOURCE_DIR) + "/assets/" + assets::shared::kMusic);
    EXPECT_GE(s, 60.0);
    EXPECT_LT(s, 120.0);  // a loop, not a whole album: it stays small in the package
}
