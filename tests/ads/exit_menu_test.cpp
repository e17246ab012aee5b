// The exit panel of every screen after the main menu, built from the game's own
// scene files, with the rules and the exit picture from a server on 127.0.0.1.
#include <gtest/gtest.h>

#include "../fixtures/ads/panel_rig.h"
#include "Animations.h"
#include "ads/ExitPanel.h"
#include "ads/exitMenu.h"
#include "engine/director.h"
#include "engine/http.h"
#include "engine/sprite.h"

using namespace engine;
using panel_test::Rig;

namespace {

const char* const kIds[4] = {"com.maker.zero", "com.maker.one", "com.maker.two", "com.maker.three"};

std::string exitRules() {
    return std::string("<ids>") + kIds[0] + "," + kIds[1] + "," + kIds[2] + "," + kIds[3] +
           "</ids><img>http://127.0.0.1:1/exit.png</img>";
}

std::string storePage(const std::string& id) { return "market://details?id=" + id; }

// A screen whose banner is up and known: 64 of 640 pixels, so the screen is squeezed
// to 0.9 of its height.
void bannerKnown(Rig& r) {
    r.h.store().setBool("scaleY", true);
    r.h.store().setInt("adData", 64);
}

// The exit rules and the 400 x 400 exit picture as Promotion leaves them.
void richReady(Rig& r) {
    Store& st = r.h.store();
    st.setBool("downloadExitImageComplete", true);
    st.setString("rulesExitMetaResponce", exitRules());
    st.setString("exitImagePath", r.picture("exitImage.png", 400, 400));
    r.server.serve(Promotion::kExitRulesPath, exitRules());
}

exitMenu* stagePanel(Rig& r) {
    return r.stage([](Node* screen) { return exitMenu::createExitMenu(nullptr, screen); });
}

}  // namespace

TEST(ExitPanel, BackKeysOpenAndCloseItAndLeaveTheBannerAndTheSqueeze) {
    Rig r;
    bannerKnown(r);
    exitMenu* panel = stagePanel(r);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->quitPanel()->isLaidOut());
    EXPECT_FALSE(panel->quitPanel()->isRich());
    EXPECT_NEAR(r.screen->getScaleY(), 0.9f, 1e-4);
    EXPECT_EQ(r.sent.back(), "showAd");

    // The plain layout is up at once; the screen's touch gate stays closed for 3 s.
    EXPECT_FALSE(panel->isBusy());
    r.h.advance(2.9);
    EXPECT_FALSE(Animations::isSceneTouchEnable());
    r.h.advance(0.2);
    EXPECT_TRUE(Animations::isSceneTouchEnable());

    // Every back key the device may send, one pair each.
    for (KeyCode key : {KeyCode::Back, KeyCode::Escape, KeyCode::Backspace}) {
        SCOPED_TRACE(static_cast<int>(key));
        r.sent.clear();
        r.h.clearTrace();
        r.h.key(key);
        EXPECT_TRUE(panel->isOpen());
        EXPECT_EQ(r.sent, std::vector<std::string>{"hideAd"});
        EXPECT_FLOAT_EQ(r.screen->getScaleY(), 1.0f);
        EXPECT_FALSE(Animations::isSceneTouchEnable());
        EXPECT_TRUE(r.h.saw("anim", "anim", "exitIn"));
        r.h.advance(0.6);
        EXPECT_NEAR(r.h.pointOf("text").y, 320, 1);  // in the middle of the screen

        r.h.key(key);
        EXPECT_FALSE(panel->isOpen());
        EXPECT_EQ(r.sent, (std::vector<std::string>{"hideAd", "showAd", "showAd"}));
        EXPECT_NEAR(r.screen->getScaleY(), 0.9f, 1e-4);
        EXPECT_TRUE(r.h.saw("anim", "anim", "exitOut"));
        EXPECT_FALSE(Animations::isSceneTouchEnable());
        r.h.advance(0.6);
        EXPECT_TRUE(Animations::isSceneTouchEnable());
        EXPECT_GT(r.h.pointOf("text").y, 640);  // gone above the screen
    }
    // Other keys do nothing.
    r.h.key(KeyCode::Enter);
    EXPECT_FALSE(panel->isOpen());
}

TEST(ExitPanel, AClosedPanelTakesNoTouchAndAnOpenOneTakesThemAll) {
    Rig r;
    exitMenu* panel = stagePanel(r);
    r.h.advance(3.1);
    // Closed: a tap where "no" will be is the screen's alone.
    r.h.tapAt({480 + 110, 320 - 80});
    EXPECT_EQ(r.screen->touches, 1);
    EXPECT_FALSE(panel->isOpen());

    r.h.key(KeyCode::Back);
    r.h.advance(0.6);
    ASSERT_TRUE(panel->isOpen());
    ASSERT_TRUE(r.h.tap("text/no"));
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(r.screen->touches, 1);  // the open panel took it
    EXPECT_TRUE(r.urls().empty());
}

TEST(ExitPanel, PlainLayoutWheneverTheRichOneCannotBeMade) {
    struct Case {
        const char* what;
        bool hasPicture;     // "downloadExitImageComplete"
        int rulesStatus;     // the server's answer to the panel's own request
        bool picturePathSet; // "exitImagePath" names a real file
    };
    const Case cases[] = {
        {"no exit picture", false, 200, true},
        {"rules request fails", true, 404, true},
        {"picture path NULL", true, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        richReady(r);
        r.h.store().setBool("downloadExitImageComplete", c.hasPicture);
        if (!c.picturePathSet) r.h.store().setString("exitImagePath", "NULL");
        r.server.serve(Promotion::kExitRulesPath, exitRules(), c.rulesStatus);
        exitMenu* panel = stagePanel(r);
        ASSERT_TRUE(r.settle([&] { return panel->quitPanel()->isLaidOut(); }));
        EXPECT_FALSE(panel->quitPanel()->isRich());
        ASSERT_NE(r.h.find("text/yes"), nullptr);
        ASSERT_NE(r.h.find("text/no"), nullptr);
        EXPECT_EQ(r.h.find("text/rateus"), nullptr);
        EXPECT_EQ(r.h.find("text/exitAd_0"), nullptr);
        // The question is raised by 80 points in the plain layout (190 in the file).
        Node* question = r.h.find("text/Sprite_1");
        ASSERT_NE(question, nullptr);
        EXPECT_FLOAT_EQ(question->getPositionY(), 270);
    }
}

TEST(ExitPanel, TilesShowTheDrawnRowAndOpenTheirApps) {
    struct Case {
        int r;
        const char* tile;
        const char* id;
    };
    const Case cases[] = {
        {0, "text/exitAd_0", kIds[0]},
        {0, "text/exitAd_1", kIds[1]},
        {1, "text/exitAd_0", kIds[2]},
        {1, "text/exitAd_1", kIds[3]},
        {1, "text/rateus", ExitPanel::kOwnPackage},
    };
    Rig r;
    richReady(r);
    exitMenu* panel = stagePanel(r);
    ASSERT_TRUE(r.settle([&] { return panel->quitPanel()->isLaidOut(); }));
    ASSERT_TRUE(panel->quitPanel()->isRich());
    EXPECT_FALSE(panel->isBusy());  // the rich layout ends the busy time
    EXPECT_EQ(panel->quitPanel()->exitIds(), (std::array<std::string, 4>{kIds[0], kIds[1], kIds[2], kIds[3]}));
    r.h.advance(3.1);

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + " r=" + std::to_string(c.r));
        panel_test::seedForDraw(c.r);
        r.h.clearTrace();
        r.h.key(KeyCode::Back);
        ASSERT_TRUE(panel->isOpen());
        EXPECT_EQ(panel->quitPanel()->tileChoice(), c.r);
        auto* t0 = r.h.find<Sprite>("text/exitAd_0");
        auto* t1 = r.h.find<Sprite>("text/exitAd_1");
        ASSERT_TRUE(t0 && t1);
        EXPECT_EQ(t0->getTextureRect(), Rect(0, 200.f * c.r, 200, 200));
        EXPECT_EQ(t1->getTextureRect(), Rect(200, 200.f * c.r, 200, 200));
        r.h.advance(0.6);
        ASSERT_TRUE(r.h.tap(c.tile));
        EXPECT_FALSE(panel->isOpen());
        EXPECT_EQ(r.urls(), std::vector<std::string>{storePage(c.id)});
        r.h.advance(0.6);
    }
}

TEST(ExitPanel, BlankIdsFromTheRulesOpenNothing) {
    Rig r;
    richReady(r);
    // Ids that are not store package names come out of the rules blank.
    r.h.store().setString("rulesExitMetaResponce",
                          "<ids>com.ok.zero,javascript:x,has space,1bad</ids><img>http://127.0.0.1:1/e.png</img>");
    exitMenu* panel = stagePanel(r);
    ASSERT_TRUE(r.settle([&] { return panel->quitPanel()->isLaidOut(); }));
    ASSERT_TRUE(panel->quitPanel()->isRich());
    EXPECT_EQ(panel->quitPanel()->exitIds(), (std::array<std::string, 4>{"com.ok.zero", "", "", ""}));
    r.h.advance(3.1);
    panel_test::seedForDraw(1);
    r.h.key(KeyCode::Back);
    r.h.advance(0.6);
    ASSERT_TRUE(r.h.tap("text/exitAd_1"));
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(r.urls().empty());
    EXPECT_EQ(r.logCount("no store id"), 1);
}

TEST(ExitPanel, YesEndsTheProgramWithZeroAndTheStoreIsOnDisk) {
    Rig r;
    exitMenu* panel = stagePanel(r);
    r.h.advance(3.1);
    r.h.store().setInt("indi", 7);
    r.h.key(KeyCode::Back);
    r.h.advance(0.6);
    ASSERT_TRUE(r.h.tap("text/yes"));
    EXPECT_TRUE(r.h.director().hasEnded());
    EXPECT_EQ(r.h.director().exitCode(), 0);
    auto exits = r.h.events("exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].num("code"), 0);
    // A further back key does not bring the panel back out while quitting.
    r.h.key(KeyCode::Back);
    EXPECT_TRUE(panel->isOpen());
    // What was stored is read back from the file by a fresh store.
    Store::shutdown();
    EXPECT_EQ(Store::get().getInt("indi", 0), 7);
}

TEST(ExitPanel, ARulesAnswerAfterThePanelIsGoneIsDropped) {
    // Kept alive off the stage (the screen was replaced), or freed without ever
    // being shown: either way the held answer must change nothing.
    for (bool keepAlive : {true, false}) {
        SCOPED_TRACE(keepAlive ? "off the stage" : "freed");
        Rig r;
        richReady(r);
        r.server.hold(Promotion::kExitRulesPath, exitRules(), 0);
        RefPtr<exitMenu> kept;
        if (keepAlive) {
            kept = stagePanel(r);
            ASSERT_TRUE(kept);
            EXPECT_TRUE(kept->isBusy());  // until the answer lays it out
            ASSERT_TRUE(r.settle([&] { return r.server.hits(Promotion::kExitRulesPath) == 1; }));
            r.h.run(Scene::create());  // the next screen takes over
            EXPECT_FALSE(kept->quitPanel()->isWaitingForRules());
        } else {
            r.h.run(Scene::create());
            exitMenu::createExitMenu(nullptr, nullptr);  // never added: freed at the end of the frame
            ASSERT_TRUE(r.settle([&] { return r.server.hits(Promotion::kExitRulesPath) == 1; }));
            r.h.frames(2);
        }
        r.h.clearTrace();
        r.server.release(Promotion::kExitRulesPath);
        engine::testing::framesFor(r.h, 0.3);
        if (kept) {
            EXPECT_FALSE(kept->quitPanel()->isLaidOut());
        }
        EXPECT_TRUE(r.h.events("anim").empty());
        EXPECT_EQ(r.logCount("exit picture"), 0);
    }
}
