// What a child sees of the round buttons: each one wholly on the screen and none lying over
// another, at the positions the screens give them and with the real pictures, on the main
// menu, the map and every activity that is built (squeezed for a banner, as on a phone);
// the waiting quit panel out of sight; the reward card's buttons clear of its words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActivityScenes.h"
#include "GamePlaySceneSelection.h"
#include "LevelUp.h"
#include "MainMenu.h"
#include "activities/ActivityFrame.h"
#include "ads/Promotion.h"
#include "box_overlap.h"
#include "assets/manifest.h"
#include "engine/director.h"
#include "engine/files.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

struct Placed {
    std::string name;
    Rect box;  // in screen points
};

bool shown(Node* n) {
    for (Node* p = n; p; p = p->getParent())
        if (!p->isVisible() || p->getScaleX() == 0 || p->getScaleY() == 0) return false;
    return true;
}

std::vector<Placed> buttons(const Harness& h, std::initializer_list<const char*> names) {
    std::vector<Placed> found;
    for (const char* name : names)
        if (Node* n = h.find(name); n && shown(n)) found.push_back({name, screenBox(n)});
    return found;
}


void expectWhollyOnScreenAndApart(const std::string& screen, const std::vector<Placed>& placed) {
    const float e = 0.25f;
    for (size_t i = 0; i < placed.size(); ++i) {
        const Rect& r = placed[i].box;
        EXPECT_TRUE(r.minX() >= -e && r.minY() >= -e && r.maxX() <= 960 + e && r.maxY() <= 640 + e)
            << screen << ": " << placed[i].name << " reaches past the screen's edge: (" << r.minX() << ", "
            << r.minY() << ") .. (" << r.maxX() << ", " << r.maxY() << ")";
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(overlap(r, placed[j].box)) << screen << ": " << placed[i].name << " lies over "
                                                    << placed[j].name;
    }
}

struct Screens {
    Harness h;
    Screens() {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Promotion::resetForTests();
        h.store().setBool("soundState", true);
        h.store().setString("rulesMetaResponce", "NULL");
        h.store().setString("rulesExitMetaResponce", "NULL");
        // A phone's 50-point banner is known: activities squeeze themselves under it.
        h.store().setBool("scaleY", true);
        h.store().setInt("adData", 50);
    }
    ~Screens() { Promotion::resetForTests(); }
};

}  // namespace

TEST(Layout, TheMenuAndTheMapShowTheirButtonsWhole) {
    {
        Screens s;
        s.h.run(MainMenu::createScene());
        s.h.advance(1);
        const auto placed = buttons(s.h, {"soundBtn"});
        ASSERT_EQ(placed.size(), 1u);
        expectWhollyOnScreenAndApart("MainMenu", placed);
    }
    {
        Screens s;
        s.h.run(GamePlaySceneSelection::createScene());
        s.h.advance(1);
        const auto placed = buttons(s.h, {"home", "soundBtn"});
        ASSERT_EQ(placed.size(), 2u);
        expectWhollyOnScreenAndApart("GamePlaySceneSelection", placed);
    }
}

TEST(Layout, EveryActivityShowsItsCornerButtonsWholeAndApart) {
    for (int n = 1; n <= activityCount(); ++n) {
        Screens s;
        s.h.run(activityScene(n));
        ASSERT_NE(dynamic_cast<ActivityFrame*>(s.h.scene()->getChildren().front()), nullptr) << "activity " << n;
        s.h.advance(1);
        const auto placed = buttons(s.h, {"homeBtn", "nextBtn", "photoBtn", "soundBtn"});
        // The last activity hides its photo button and has no next one until its panel.
        EXPECT_GE(placed.size(), isLastActivity(n) ? 2u : 3u) << activityClassName(n);
        expectWhollyOnScreenAndApart(activityClassName(n), placed);
    }
}

TEST(Layout, TheWaitingQuitPanelIsWhollyAboveTheScreen) {
    struct Case {
        const char* screen;
        Scene* (*make)();
    };
    const Case cases[] = {{"MainMenu", &MainMenu::createScene},
                          {"GamePlaySceneSelection", &GamePlaySceneSelection::createScene},
                          {"GamePlaySceneAwake", [] { return activityScene(1); }}};
    for (const Case& c : cases) {
        Screens s;
        s.h.run(c.make());
        s.h.advance(4);  // everything that comes in at the start has come
        Node* panel = s.h.find("exitMenu/text");
        ASSERT_NE(panel, nullptr) << c.screen;
        const Rect r = screenBox(panel);
        EXPECT_GE(r.minY(), 640) << c.screen << ": the quit panel shows down to " << r.minY();
        // and it still comes down when asked
        s.h.key(KeyCode::Back);
        s.h.advance(1.5);
        EXPECT_LT(screenBox(panel).maxY(), 640) << c.screen << ": the quit panel never came down";
    }
}

TEST(Layout, TheRewardCardsButtonsLeaveItsWordsClear) {
    for (bool last : {false, true}) {
        SCOPED_TRACE(last ? "the last activity's card" : "a card with next");
        Screens s;
        Scene* scene = Scene::create();
        Layer* room = Layer::create();
        scene->addChild(room);
        s.h.run(scene);
        LevelUp* panel = LevelUp::createLevelUp(nullptr, room, last ? lastActivity() : 1);
        ASSERT_NE(panel, nullptr);
        room->addChild(panel, 20);
        panel->showLevel();
        if (last) panel->returncapture();
        Node* words = s.h.find("popup/Text");
        ASSERT_NE(words, nullptr);
        // Through the pop-up and a whole loop of the words breathing, every 0.1 s.
        Rect biggest = screenBox(words);
        for (int i = 0; i < 30; ++i) {
            s.h.advance(0.1);
            const Rect w = screenBox(words);
            for (const char* name : {"home", "replay", "next_btn", "capture"}) {
                Node* b = s.h.find(name);
                if (!b || !shown(b)) continue;
                EXPECT_FALSE(overlap(screenBox(b), w)) << name << " covers the words at " << 0.1 * (i + 1) << " s";
            }
            if (w.size.height > biggest.size.height) biggest = w;
        }
        EXPECT_GT(biggest.size.height, 100) << "the words never showed";
        EXPECT_GE(buttons(s.h, {"home", "replay", "next_btn", "capture"}).size(), 3u);
    }
}
