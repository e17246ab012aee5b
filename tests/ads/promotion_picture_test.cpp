// Exit pictures from a server on 127.0.0.1 that are slow to come, far too large or
// damaged: the game's frames go on at their pace, memory stays small, and the plain
// panel shows until (unless) the picture is decoded off the frame.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "../fixtures/ads/panel_rig.h"
#include "ads/ExitPanel.h"
#include "ads/exitMenu.h"
#include "engine/director.h"
#include "engine/picture_decoder.h"
#include "heap_peak.h"

using namespace engine;
using panel_test::Rig;

namespace {

std::string fixtureBytes(const char* name) {
    std::ifstream in(engine::testing::sourceDir() + "/tests/fixtures/pictures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The processor time this thread has used: what a frame costs, however loaded the
// machine is (a frame's wall time on a busy machine is mostly other programs' turns).
double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Longest {
    double work = 0;  // this thread's processor time in one frame
    double wall = 0;  // one frame's wall time
};

// Frames until done() holds (or `seconds` of wall time pass), keeping the longest. As a
// headless run, a frame first waits (up to its length) while the worker has a picture;
// that wait is not the frame's: a window does not wait.
bool timedFramesUntil(Rig& r, const std::function<bool()>& done, double seconds, Longest& longest) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() > end) return false;
        PictureDecoder::waitWhileBusy(1.0 / 30);
        const auto t0 = Clock::now();
        const double w0 = threadSeconds();
        r.h.frames(1);
        longest.work = std::max(longest.work, threadSeconds() - w0);
        longest.wall = std::max(longest.wall, std::chrono::duration<double>(Clock::now() - t0).count());
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

}  // namespace

TEST(PromotionPicture, SlowHugeOrDamagedExitPicturesNeverHoldAFrame) {
    const struct {
        const char* what;
        const char* file;
        bool slow;        // the server sends a little, then waits a second and a half
        const char* why;  // nullptr: the rich panel comes
    } cases[] = {
        {"slow to come", "transparent-colour-400x400.png", true, nullptr},
        {"74 bytes claiming 16384 x 16384", "claims-16384x16384.png", false, "claims 16384x16384"},
        {"914 bytes with a transparent colour", "transparent-colour-12000x12000.png", false, "claims 12000x12000"},
        {"a wrong zlib checksum", "wrong-zlib-checksum.png", false, "damaged"},
        {"16 bits a sample", "sixteen-bits.png", false, "not a kind of picture the game decodes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        r.server.serve(Promotion::kExitRulesPath, "<ids>com.a.one,com.b.two,com.c.three,com.d.four</ids><img>" +
                                                      r.server.url("/pics/exit.png") + "</img>");
        const std::string bytes = fixtureBytes(c.file);
        ASSERT_FALSE(bytes.empty());
        if (c.slow)
            r.server.hold("/pics/exit.png", bytes, 100);
        else
            r.server.serve("/pics/exit.png", bytes, 200, "image/png");
        HeapPeak heap;
        Longest longest;

        // The first screen asks for the rules and downloads the picture.
        exitMenu* first = r.stage([](Node* s) { return exitMenu::createExitMenu(nullptr, s); });
        ASSERT_TRUE(first->quitPanel()->isLaidOut());
        if (c.slow) {
            ASSERT_TRUE(timedFramesUntil(r, [&] { return r.server.waitHeld("/pics/exit.png", 0); }, 10, longest));
            timedFramesUntil(r, [] { return false; }, 1.5, longest);
            r.server.release("/pics/exit.png");
        }
        ASSERT_TRUE(timedFramesUntil(
            r, [&] { return r.h.store().getBool("downloadExitImageComplete", false); }, 10, longest));

        // The next screen lays its panel out: plain at once, rich once the picture is in.
        exitMenu* next = r.stage([](Node* s) { return exitMenu::createExitMenu(nullptr, s); });
        ExitPanel* panel = next->quitPanel();
        ASSERT_TRUE(timedFramesUntil(r, [&] { return panel->isLaidOut(); }, 10, longest));  // the rules came
        const double before = r.h.director().totalTime();
        if (r.h.events("picture").empty()) EXPECT_FALSE(panel->isRich()) << "plain until the picture is decoded";
        ASSERT_TRUE(timedFramesUntil(r, [&] { return !r.h.events("picture").empty(); }, 10, longest));
        r.h.frames(1);
        // Frames give the worker up to a frame's time each, as a headless run does; on a
        // loaded machine it gets fewer turns, so the bound is loose (a decode that never
        // finishes fails above, at the time limit).
        EXPECT_LT(r.h.director().totalTime() - before, 2.0) << "game time from the rules: decoded within frames";

        const auto picture = r.h.events("picture");
        ASSERT_EQ(picture.size(), 1u);
        EXPECT_EQ(picture[0].boolean("ok"), c.why == nullptr);
        EXPECT_EQ(panel->isRich(), c.why == nullptr);
        if (c.why) {
            EXPECT_NE(picture[0].str("why").find(c.why), std::string::npos) << picture[0].str("why");
            EXPECT_GE(r.logCount("dropped"), 1);
            // As a failed download: no screen tries the picture again.
            EXPECT_FALSE(r.h.store().getBool("downloadExitImageComplete", true));
            EXPECT_EQ(r.h.store().getString("rulesExitMetaResponce"), "NULL");
        }
        // The back key opens whichever panel is laid out, its buttons there.
        r.h.advance(exitMenu::kBusyTime + 0.2);
        r.h.key(KeyCode::Back);
        EXPECT_TRUE(next->isOpen());
        EXPECT_NE(r.h.find("text/no"), nullptr);
        EXPECT_EQ(r.h.find("text/exitAd_0") != nullptr, c.why == nullptr);

        // Loose bounds a loaded machine keeps: the faults were a 15 s frame and a gigabyte.
        EXPECT_LT(longest.work, 0.25) << "the most processor time one frame took, in seconds";
        // The server holds the slow picture 1.5 s: a frame that waited for it would pass this.
        EXPECT_LT(longest.wall, 1.0) << "the longest frame, in seconds of wall time";
        EXPECT_LT(heap.peakBytes(), 100ll << 20) << "bytes at the most (exact: " << HeapPeak::exact() << ")";
        RecordProperty(std::string("longest_frame_ms_") + c.file, static_cast<int>(longest.work * 1000));
    }
}
