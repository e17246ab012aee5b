// The splash: its settings reset, its timing, and the hand-over to the main menu
// whatever the network does.
#include <gtest/gtest.h>

#include "Policy.h"
#include "Splash.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/store.h"
#include "harness.h"
#include "http_server.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HttpServer;

namespace {
// Fills the store with values from a supposed earlier run, so a test can tell that the splash
// itself reset them. With no argument the server base is empty, which is the offline case.
struct SplashRig {
    Harness h;
    explicit SplashRig(const std::string& server = "") {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Promotion::resetForTests();
        // Set after the reset, so that it lands on the instance the splash will pick up.
        Promotion::instance()->setServerBase(server);
        h.store().setString("rulesMetaResponce", "left over");
        h.store().setBool("downloadExitImageComplete", true);
        // Drops the events of the rig's own set-up, so the counts and first times below belong to
        // the run.
        h.clearTrace();
    }
    ~SplashRig() { Promotion::resetForTests(); }
    // Counts log entries whose whole text matches; a longer line containing the text does not
    // count.
    int logCount(const std::string& text) const {
        int n = 0;
        for (auto& e : h.events("log"))
            if (e.str("text") == text) ++n;
        return n;
    }
};
}  // namespace

TEST(Splash, ResetsThePromotionKeysAndHandsOverAfterAboutSixSeconds) {
    SplashRig r;
    r.h.run(Splash::createScene());
    const double start = r.h.now();
    Store& st = r.h.store();
    for (const char* k : {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath", "adImagePath", "newImagePath"})
        EXPECT_EQ(st.getString(k), "NULL") << k;
    // The default is true, so a key that was never written fails here as well.
    EXPECT_FALSE(st.getBool("downloadExitImageComplete", true));
    EXPECT_FALSE(st.getBool("downloadAdImageComplete", true));
    EXPECT_FALSE(st.getBool("downloadThumbImageComplete", true));

    // The logo animation at once, the jingle a second later.
    EXPECT_TRUE(r.h.saw("anim", "anim", "timeLineSN"));
    r.h.advance(1.1);
    const double jingle = r.h.firstTime("effect", "file", "allPubSounds/mellowick-studio.mp3");
    EXPECT_NEAR(jingle - start, 1.0, 0.05);

    // Touches do nothing.
    r.h.tapAt({480, 320});
    // With the 1.1 s above this makes 6.6 s, just past the 6.5 s at which the menu is due.
    r.h.advance(5.5);
    // Exactly once: the tap neither skipped the wait nor caused a second hand-over.
    EXPECT_EQ(r.logCount("load next scene crash"), 1);
    const double menu = r.h.firstTime("scene", "layer", "MainMenu");
    EXPECT_NEAR(menu - start, 6.5, 0.1);  // 5 s, 1 s, and the 0.5 s fade
    // Offline, the promotion keys stay as the splash left them.
    EXPECT_EQ(st.getString("rulesMetaResponce"), "NULL");
    EXPECT_EQ(st.getString("rulesExitMetaResponce"), "NULL");
}

TEST(Splash, ServerAnswersOrHangsTheMenuComesOnTime) {
    HttpServer server;
    // One request hangs while the other is answered, so a single run covers both.
    server.hang(Promotion::kStartRulesPath);  // never answers
    server.serve(Promotion::kExitRulesPath, "<ids>a.b,c.d,e.f,g.h</ids><img>" + server.url("/x.png") + "</img>");
    // Four bytes of a PNG signature and 64 of filler: the completion flag awaited below is set
    // without a whole image.
    server.serve("/x.png", std::string("\x89PNG", 4) + std::string(64, 'x'), 200, "image/png");
    SplashRig r(server.base());
    r.h.run(Splash::createScene());
    const double start = r.h.now();
    // The rig stored true and the splash reset it to false on entry, so a true seen here comes
    // from this run's download.
    ASSERT_TRUE(engine::testing::framesUntil(r.h, [&] { return r.h.store().getBool("downloadExitImageComplete", false); }));
    while (r.h.now() - start < 7) r.h.frames(1);
    EXPECT_NEAR(r.h.firstTime("scene", "layer", "MainMenu") - start, 6.5, 0.1);
    // The hanging request was cancelled with the client; its answer never came.
    auto hung = r.h.events("http", "url", server.url(Promotion::kStartRulesPath));
    ASSERT_EQ(hung.size(), 1u);
    EXPECT_EQ(hung[0].str("error"), "cancelled");
    // Cancelled when the first 5 s are over, 1.5 s before the menu appears.
    EXPECT_NEAR(hung[0].t - start, 5.0, 0.05);
    EXPECT_EQ(r.h.store().getString("rulesMetaResponce"), "NULL");
}

TEST(Splash, AnExistingPromotionIsReused) {
    HttpServer server;
    SplashRig r(server.base());
    Promotion* before = Promotion::instance();
    r.h.run(Splash::createScene());
    EXPECT_EQ(Promotion::instance(), before);
    // The hit on the rig's server shows that the reused instance kept its server base and did the
    // asking.
    ASSERT_TRUE(engine::testing::framesUntil(r.h, [&] { return server.hits(Promotion::kStartRulesPath) == 1; }));
}

TEST(Splash, FollowsTheStartUpScreen) {
    SplashRig r;
    r.h.run(Policy::createScene());
    // The start-up screen waits 0.4 s and fades for 0.5 s, so the splash is in place after 0.9 s.
    r.h.advance(1.2);
    EXPECT_EQ(r.h.sceneName(), "Splash");
}
