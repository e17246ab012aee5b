// The quit panel as both of its owners show it (exitMenu on every screen after the
// main menu, mainAd on the menu): while it is up nothing behind it answers, and the
// back key opens it at once even while the exit rules are still on their way.
#include <gtest/gtest.h>

#include <chrono>

#include "../fixtures/ads/panel_rig.h"
#include "Animations.h"
#include "LevelUp.h"
#include "ads/ExitPanel.h"
#include "ads/exitMenu.h"
#include "ads/mainAd.h"
#include "engine/menu.h"

using namespace engine;
using panel_test::Rig;

namespace {

std::string exitRules() {
    return "<ids>com.q.zero,com.q.one,com.q.two,com.q.three</ids><img>http://127.0.0.1:1/exit.png</img>";
}

// The exit picture as Promotion leaves it; the panel's own rules request is the
// test's to answer.
void exitPictureStored(Rig& r) {
    Store& st = r.h.store();
    st.setBool("downloadExitImageComplete", true);
    st.setString("rulesExitMetaResponce", exitRules());
    st.setString("exitImagePath", r.picture("exitImage.png", 400, 400));
}

struct Owner {
    const char* name;
    std::function<Node*(Node*)> make;
    std::function<ExitPanel*(Node*)> quit;
};

const Owner kOwners[] = {
    {"exitMenu", [](Node* s) -> Node* { return exitMenu::createExitMenu(nullptr, s); },
     [](Node* p) { return static_cast<exitMenu*>(p)->quitPanel(); }},
    {"mainAd", [](Node* s) -> Node* { return mainAd::createmainAd(nullptr, s); },
     [](Node* p) { return static_cast<mainAd*>(p)->quitPanel(); }},
};

// The answers to the exit rules request, as the trace has them.
std::vector<TraceEvent> exitRulesAnswers(Rig& r) {
    std::vector<TraceEvent> out;
    for (auto& e : r.h.events("http"))
        if (e.str("url").find(Promotion::kExitRulesPath) != std::string::npos) out.push_back(e);
    return out;
}

}  // namespace

TEST(QuitPanel, WhileItIsOpenNothingBehindItAnswers) {
    // Opened during the screen's first seconds (the panel's busy time) and after.
    for (double openAt : {1.6, 4.5}) {
        for (const Owner& o : kOwners) {
            SCOPED_TRACE(std::string(o.name) + " opened at " + std::to_string(openAt));
            Rig r;
            r.h.store().setBool("soundState", true);
            Node* panel = r.stage(o.make);
            ASSERT_NE(panel, nullptr);
            // What an activity's end lays under the quit panel: the reward panel, ready,
            // and the sound button in its corner.
            LevelUp* reward = LevelUp::createLevelUp(nullptr, r.screen, 3);
            ASSERT_NE(reward, nullptr);
            r.screen->addChild(reward, 20);
            reward->showLevel();
            r.screen->addSoundButton(120, 35, r.screen);
            r.h.advance(openAt);
            ASSERT_TRUE(reward->isReady());

            r.h.key(KeyCode::Back);
            ASSERT_TRUE(o.quit(panel)->isOpen());
            r.h.advance(0.6);  // slid in
            r.h.clearTrace();
            const int touchesBefore = r.screen->touches;
            // The busy time runs out under the open panel: the screens must still
            // keep away (the menu asks "isAdShowing", the others the gate).
            r.h.advance(5);
            EXPECT_TRUE(!Animations::isSceneTouchEnable() || r.h.store().getBool("isAdShowing", false));
            for (const char* behind : {"home", "replay", "next_btn"}) {
                SCOPED_TRACE(behind);
                ASSERT_TRUE(r.h.tap(behind));
            }
            MenuItem* sound = r.screen->soundItem();
            ASSERT_NE(sound, nullptr);
            r.h.tapAt(sound->getParent()->convertToWorldSpace(sound->getPosition()));
            r.h.tapAt({100, 600});
            r.h.advance(1);
            EXPECT_EQ(r.screen->touches, touchesBefore);
            EXPECT_TRUE(r.h.events("scene").empty());
            EXPECT_FALSE(r.h.saw("effect", "file", "sounds/selection.mp3"));
            EXPECT_TRUE(r.h.store().getBool("soundState", false));
            EXPECT_EQ(r.h.store().getInt("HandPointerPosition", -1), -1);
            EXPECT_TRUE(o.quit(panel)->isOpen());

            // Closed with "no", the screen answers again.
            ASSERT_TRUE(r.h.tap("text/no"));
            EXPECT_FALSE(o.quit(panel)->isOpen());
            r.h.advance(0.6);
            EXPECT_TRUE(Animations::isSceneTouchEnable());
            r.h.tapAt({100, 600});
            EXPECT_EQ(r.screen->touches, touchesBefore + 1);
            ASSERT_TRUE(r.h.tap("replay"));
            EXPECT_TRUE(r.h.saw("effect", "file", "sounds/selection.mp3"));
        }
    }
}

TEST(QuitPanel, TheBackKeyOpensThePlainPanelAtOnceWhileTheRulesStall) {
    for (const Owner& o : kOwners) {
        SCOPED_TRACE(o.name);
        Rig r;
        exitPictureStored(r);
        r.server.hang(Promotion::kExitRulesPath);  // accepted, never answered
        Node* panel = r.stage(o.make);
        ASSERT_TRUE(r.settle([&] { return r.server.hits(Promotion::kExitRulesPath) >= 1; }));
        EXPECT_FALSE(o.quit(panel)->isLaidOut());

        const auto asked = std::chrono::steady_clock::now();
        r.h.key(KeyCode::Back);
        EXPECT_TRUE(o.quit(panel)->isOpen());
        EXPECT_TRUE(o.quit(panel)->isLaidOut());
        EXPECT_FALSE(o.quit(panel)->isRich());
        EXPECT_TRUE(r.h.saw("anim", "anim", "exitIn"));
        r.h.advance(mainAd::kBusyTime + 0.2);  // its buttons wait for the screen's quiet time
        ASSERT_TRUE(r.h.tap("text/no"));
        EXPECT_FALSE(o.quit(panel)->isOpen());

        if (std::string(o.name) != "exitMenu") continue;  // one request code for both: wait once
        // The stalled request gives up on its own time-out, well before the 30 s a
        // plain request would wait, and the plain panel stays. The bounds sit between
        // the two: a loaded machine may be seconds late, never 16 s.
        ASSERT_TRUE(engine::testing::framesUntil(r.h, [&] { return !exitRulesAnswers(r).empty(); }, 25));
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
        EXPECT_LT(waited, 20.0);
        EXPECT_EQ(exitRulesAnswers(r).front().num("status"), -1) << exitRulesAnswers(r).front().str("error");
        EXPECT_NE(exitRulesAnswers(r).front().str("error").find("timed out"), std::string::npos)
            << exitRulesAnswers(r).front().str("error");
        EXPECT_TRUE(o.quit(panel)->isLaidOut());
        EXPECT_FALSE(o.quit(panel)->isRich());
        r.h.key(KeyCode::Back);
        EXPECT_TRUE(o.quit(panel)->isOpen());
    }
}

TEST(QuitPanel, RulesThatComeLateBringTheRichPanelButNeverUnderTheFinger) {
    for (bool openWhenTheyCome : {false, true}) {
        SCOPED_TRACE(openWhenTheyCome ? "open when they come" : "closed when they come");
        Rig r;
        exitPictureStored(r);
        r.server.hold(Promotion::kExitRulesPath, exitRules(), 0);
        auto* panel = r.stage([](Node* s) { return exitMenu::createExitMenu(nullptr, s); });
        ExitPanel* quit = panel->quitPanel();
        ASSERT_TRUE(r.settle([&] { return r.server.hits(Promotion::kExitRulesPath) == 1; }));
        r.h.key(KeyCode::Back);  // the plain panel at once
        ASSERT_TRUE(quit->isOpen());
        r.h.advance(0.6);
        if (!openWhenTheyCome) r.h.key(KeyCode::Back);
        r.server.release(Promotion::kExitRulesPath);
        ASSERT_TRUE(r.settle([&] { return !quit->isWaitingForRules(); }));
        EXPECT_EQ(quit->isRich(), !openWhenTheyCome);
        EXPECT_EQ(quit->isOpen(), openWhenTheyCome);
        if (openWhenTheyCome) {
            // Still the plain panel the child sees; the rich one once it has gone.
            EXPECT_NE(r.h.find("text/no"), nullptr);
            r.h.key(KeyCode::Back);
            r.h.advance(ExitPanel::kOutTime / 2);
            EXPECT_FALSE(quit->isRich());
            r.h.advance(ExitPanel::kOutTime);
            EXPECT_TRUE(r.settle([&] { return quit->isRich(); }));  // its picture decoded off the frame
        }
        // Either way the next back key brings the rich panel, tiles and all.
        r.h.advance(3);
        r.h.key(KeyCode::Back);
        EXPECT_TRUE(quit->isOpen());
        EXPECT_NE(r.h.find("text/exitAd_0"), nullptr);
    }
}

// A finger down on the screen when the panel comes in (an item carried, a tool rubbing)
// is let go: the screen sees it cancelled and none of its later moves or its lift.
TEST(QuitPanel, ComingInLetsGoOfTheFingersUnderIt) {
    for (const Owner& o : kOwners) {
        SCOPED_TRACE(o.name);
        Rig r;
        Node* panel = r.stage(o.make);
        ASSERT_NE(panel, nullptr);
        std::vector<std::string> seen;
        auto l = EventListenerTouchOneByOne::create();
        auto note = [&seen](const char* what, Touch* t) { seen.push_back(std::to_string(t->id) + " " + what); };
        l->onTouchBegan = [note](Touch* t, Event*) { return note("began", t), true; };
        l->onTouchMoved = [note](Touch* t, Event*) { note("moved", t); };
        l->onTouchEnded = [note](Touch* t, Event*) { note("ended", t); };
        l->onTouchCancelled = [note](Touch* t, Event*) { note("cancelled", t); };
        r.h.director().eventDispatcher().addEventListenerWithSceneGraphPriority(l, r.screen);
        r.h.advance(4);  // past the busy time

        r.h.pressAt({300, 300}, 0);
        r.h.pressAt({700, 200}, 1);
        r.h.moveAt({320, 310}, 0);
        r.h.key(KeyCode::Back);
        ASSERT_TRUE(o.quit(panel)->isOpen());
        EXPECT_EQ(seen, (std::vector<std::string>{"0 began", "1 began", "0 moved", "0 cancelled", "1 cancelled"}));
        EXPECT_EQ(r.logCount("2 touch(es) under way let go"), 1);
        seen.clear();
        for (int id : {0, 1}) {
            r.h.moveAt({500, 500}, id);
            r.h.frames(1);
            r.h.releaseAt({500, 500}, id);
        }
        EXPECT_TRUE(seen.empty());

        // A panel opened with no finger down says nothing; closed, the screen has its touches again.
        ASSERT_TRUE(r.h.tap("text/no"));
        r.h.advance(0.6);
        r.h.key(KeyCode::Back);
        r.h.advance(0.6);
        EXPECT_EQ(r.logCount("under way let go"), 1);
        ASSERT_TRUE(r.h.tap("text/no"));
        r.h.advance(0.6);
        seen.clear();
        r.h.tapAt({300, 300});
        EXPECT_EQ(seen, (std::vector<std::string>{"0 began", "0 ended"}));
    }
}
