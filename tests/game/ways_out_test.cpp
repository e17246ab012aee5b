// The shell's screens on the game's own scene files: every way out of one leads to
// a screen that answers a tap (not only to its name), and a button hidden or
// scaled to nothing never takes a tap, even at its very centre.
#include <gtest/gtest.h>

#include <functional>

#include "../fixtures/ads/panel_rig.h"
#include "ActivityScenes.h"
#include "GamePlaySceneSelection.h"
#include "GamePlaySceneSnapShot.h"
#include "LevelUp.h"
#include "MainMenu.h"
#include "stand_in_screen.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/director.h"
#include "engine/files.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// The activities are stand-ins whose home button leads to the map: the shell is
// what is under test, and the stand-in is a screen like any other.
struct Shell {
    Harness h;
    Shell() {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Promotion::resetForTests();
        for (int n = 1; n <= activityCount(); ++n)
            setActivitySceneFactory(n, [n] {
                return StandInScreen::createScene("activity", n, [] { return GamePlaySceneSelection::createScene(); });
            });
        h.store().setBool("downloadExitImageComplete", false);
        h.store().setBool("soundState", true);
    }
    ~Shell() {
        for (int n = 1; n <= activityCount(); ++n) setActivitySceneFactory(n, nullptr);
        Promotion::resetForTests();
    }
    // What the screen is: its class, and for a stand-in its activity number.
    std::string now() const {
        Node* layer = h.scene() && !h.scene()->getChildren().empty() ? h.scene()->getChildren().front() : nullptr;
        if (auto* p = dynamic_cast<StandInScreen*>(layer)) return "activity " + std::to_string(p->number());
        return h.sceneName();
    }
    // The reward panel of activity `number`, ready, over a plain screen.
    LevelUp* rewardPanel(int number) {
        Scene* s = Scene::create();
        auto* screen = createLayer<panel_test::HostScreen>();
        s->addChild(screen);
        LevelUp* panel = LevelUp::createLevelUp(nullptr, screen, number);
        screen->addChild(panel, 20);
        h.run(s);
        panel->showLevel();
        h.advance(1.5);
        return panel;
    }
    // The snapshot scene, over a photo taken of a plain screen.
    void snapshot() {
        h.run(Scene::create());
        ASSERT_TRUE(h.capture("GalleryImageName.png"));
        h.run(GamePlaySceneSnapShot::createScene());
    }
};

// Past every screen's quiet time (the exit panel's 3 s, the menu overlay's 4 s).
constexpr double kSettled = 4.2;

}  // namespace

TEST(WaysOut, EveryWayOutLeadsToAScreenThatAnswersATap) {
    struct Case {
        const char* what;
        std::function<void(Shell&)> start;
        const char* tap;         // the way out
        const char* arrives;     // the screen it leads to
        const char* answerTap;   // a tap the new screen must answer
        const char* answerLeads; // where that tap leads
    };
    auto menu = [](Shell& s) { s.h.run(MainMenu::createScene()); };
    auto map = [](Shell& s) { s.h.run(GamePlaySceneSelection::createScene()); };
    auto panel = [](Shell& s) { s.rewardPanel(3); };
    auto snap = [](Shell& s) { s.snapshot(); };
    const std::string lastOne = "activity " + std::to_string(lastActivity());  // the snapshot replays it
    const Case cases[] = {
        {"menu play", menu, "playBtn", "GamePlaySceneSelection", "rect4", "activity 5"},
        {"map home", map, "home", "MainMenu", "playBtn", "GamePlaySceneSelection"},
        {"map room", map, "rect1", "activity 2", "home", "GamePlaySceneSelection"},
        {"panel home", panel, "home", "GamePlaySceneSelection", "rect0", "activity 1"},
        {"panel replay", panel, "replay", "activity 3", "home", "GamePlaySceneSelection"},
        {"panel next", panel, "next_btn", "activity 4", "home", "GamePlaySceneSelection"},
        {"snapshot home", snap, "home", "MainMenu", "playBtn", "GamePlaySceneSelection"},
        {"snapshot replay", snap, "replay", lastOne.c_str(), "home", "GamePlaySceneSelection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shell s;
        c.start(s);
        s.h.advance(kSettled);
        ASSERT_TRUE(s.h.tap(c.tap));
        s.h.advance(1.6);  // the menu's play button waits 1 s, then the 0.5 s fade
        ASSERT_EQ(s.now(), c.arrives);
        s.h.advance(kSettled);
        ASSERT_TRUE(s.h.tap(c.answerTap));
        s.h.advance(1.6);
        EXPECT_EQ(s.now(), c.answerLeads) << "the screen after \"" << c.tap << "\" did not answer";
    }
}

TEST(WaysOut, AButtonHiddenOrScaledToNothingTakesNoTap) {
    struct Case {
        const char* what;
        std::function<void(Shell&)> start;
        const char* button;
    };
    auto menu = [](Shell& s) { s.h.run(MainMenu::createScene()); };
    auto map = [](Shell& s) { s.h.run(GamePlaySceneSelection::createScene()); };
    auto panel = [](Shell& s) { s.rewardPanel(3); };
    auto snap = [](Shell& s) { s.snapshot(); };
    const std::string lastOne = "activity " + std::to_string(lastActivity());  // the snapshot replays it
    const Case cases[] = {
        {"menu", menu, "playBtn"}, {"menu", menu, "moreGames"}, {"map", map, "home"},
        {"map", map, "rect0"},     {"panel", panel, "home"},   {"panel", panel, "replay"},
        {"panel", panel, "next_btn"}, {"snapshot", snap, "home"}, {"snapshot", snap, "replay"},
    };
    for (const Case& c : cases) {
        for (bool hidden : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + " " + c.button + (hidden ? " hidden" : " at scale 0"));
            Shell s;
            c.start(s);
            s.h.advance(kSettled);
            Node* button = s.h.find(c.button);
            ASSERT_NE(button, nullptr);
            const Vec2 centre = s.h.pointOf(c.button);
            button->stopAllActions();  // the snapshot's buttons pulse
            if (hidden)
                button->setVisible(false);
            else
                button->setScale(0);
            const std::string before = s.now();
            s.h.clearTrace();
            s.h.tapAt(centre);
            s.h.advance(1.6);
            EXPECT_EQ(s.now(), before);
            EXPECT_TRUE(s.h.events("url").empty());
            EXPECT_FALSE(s.h.director().isInTransition());
        }
    }
}
