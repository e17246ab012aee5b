// The activity map: which area starts which activity, the highlight, and the home button.
#include <gtest/gtest.h>

#include "ActivityScenes.h"
#include "GamePlaySceneSelection.h"
#include "activities/ActivityFrame.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/store.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {
// Puts the map on screen with a chosen "indi". Promotion's state is reset at both ends so that
// none of it passes from one test to the next.
struct MapScreen {
    Harness h;
    GamePlaySceneSelection* map = nullptr;
    explicit MapScreen(int indi = 0) {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Promotion::resetForTests();
        // Stored before the scene is made, so the map finds this value whenever it reads it.
        h.store().setInt("indi", indi);
        h.store().setBool("downloadExitImageComplete", false);
        Scene* s = GamePlaySceneSelection::createScene();
        map = dynamic_cast<GamePlaySceneSelection*>(s->getChildren().front());
        h.run(s);
        h.advance(3.1);  // the exit panel keeps the gate shut for 3 s
    }
    ~MapScreen() { Promotion::resetForTests(); }
    // The number of the activity now running, or 0.
    int runningActivity() const {
        // The cast gives null on a screen that is not an activity, such as the map itself, hence
        // the 0. The scene must have at least one child.
        auto* a = dynamic_cast<ActivityFrame*>(h.scene()->getChildren().front());
        return a ? a->def().number : 0;
    }
};
}  // namespace

TEST(Selection, EachAreaStartsItsActivity) {
    for (int i = 0; i < activityCount(); ++i) {
        // A fresh map for each area, because the tap leaves the old one.
        MapScreen m;
        ASSERT_TRUE(m.h.tap("rect" + std::to_string(i)));
        EXPECT_TRUE(m.h.director().isInTransition());
        m.h.advance(0.6);
        // Areas count from 0 and activities from 1: rect0 starts activity 1.
        EXPECT_EQ(m.runningActivity(), i + 1) << "rect" << i;
        EXPECT_EQ(m.h.events("effect", "file", "sounds/selection.mp3").size(), 1u);
    }
}

TEST(Selection, OverlappingAreasStartTheLowerNumber) {
    MapScreen m;
    Node* r7 = m.map->area(7);
    Node* r2 = m.map->area(2);
    ASSERT_TRUE(r7 && r2);
    r2->setPosition(r7->getPosition());  // area 2 now lies over area 7
    // The tap is aimed at area 7, but area 2 lies there too and the lower index wins: 2 + 1 is
    // activity 3, not 8.
    ASSERT_TRUE(m.h.tap("rect7"));
    m.h.advance(0.6);
    EXPECT_EQ(m.runningActivity(), 3);
}

TEST(Selection, ATapFollowsTheMapWhenItMoves) {
    MapScreen m;
    Node* mapNode = m.map->mapNode();
    ASSERT_NE(mapNode, nullptr);
    // Moved and shrunk together, so a hit test against the areas' first places would miss.
    mapNode->setPosition(mapNode->getPosition() + Vec2(-120, 40));
    mapNode->setScale(0.8f);
    ASSERT_TRUE(m.h.tap("rect4"));  // the script finds the area where it is now drawn
    m.h.advance(0.6);
    EXPECT_EQ(m.runningActivity(), 5);
}

TEST(Selection, HighlightFollowsIndi) {
    struct Case {
        int indi;
        int shown;  // -1: none
    };
    const int last = activityCount() - 1;  // the last room's index
    // Both ends of the range, then one past each kind of limit: an index with no room must light
    // nothing, and -1 equals no i.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{last, last}, Case{last + 1, -1}, Case{-3, -1}}) {
        MapScreen m(c.indi);
        for (int i = 0; i < activityCount(); ++i) {
            Node* part = m.h.find("IndiPart" + std::to_string(i));
            Node* hand = m.h.find("hand" + std::to_string(i));
            ASSERT_TRUE(part && hand) << i;
            EXPECT_EQ(part->isVisible(), i == c.shown) << "indi " << c.indi << " part " << i;
            EXPECT_EQ(hand->isVisible(), i == c.shown) << "indi " << c.indi << " hand " << i;
            // A hidden hand must not be left animating.
            EXPECT_EQ(hand->getNumberOfRunningActions() > 0, i == c.shown);
        }
    }
}

TEST(Selection, HomeLeadsToTheMenuAndASecondTapDoesNothing) {
    MapScreen m;
    // Taken while the map is still the running scene; after the tap on home it is being replaced.
    const Vec2 bedroom = m.h.pointOf("rect0");
    ASSERT_TRUE(m.h.tap("home"));
    m.h.tapAt(bedroom);  // during the fade: no listener is left
    m.h.advance(0.6);
    EXPECT_EQ(m.h.sceneName(), "MainMenu");
    // The fallback of -1 tells a missing key from the 0 that MapScreen stored.
    EXPECT_EQ(m.h.store().getInt("indi", -1), 0);
}
