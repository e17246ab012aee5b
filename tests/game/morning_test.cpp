// The whole morning's order: each room of the map starts its own activity, each reward
// panel's next starts the one after, and the last panel has none.
#include <gtest/gtest.h>

#include <string>

#include "ActivityScenes.h"
#include "GamePlaySceneSelection.h"
#include "LevelUp.h"
#include "activities/ActivityFrame.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/files.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {
// Made anew for each n, with the promotion state reset before and after, so one activity's run
// does not leave it to the next.
struct Morning {
    Harness h;
    Morning() {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Promotion::resetForTests();
        h.store().setInt("useCase", 3);
    }
    ~Morning() { Promotion::resetForTests(); }
    // Null when the scene's first child is not an ActivityFrame; the scene must have at least one
    // child, as front() needs one.
    const ActivityFrame* activity() const { return dynamic_cast<ActivityFrame*>(h.scene()->getChildren().front()); }
};
}  // namespace

TEST(Morning, EachRoomOfTheMapStartsItsOwnActivity) {
    for (int n = 1; n <= activityCount(); ++n) {
        Morning m;
        m.h.run(GamePlaySceneSelection::createScene());
        m.h.advance(3.5);
        // Rooms count from 0 and activities from 1: rect0 opens activity 1, rect6 activity 7.
        ASSERT_TRUE(m.h.tap("rect" + std::to_string(n - 1)));
        m.h.advance(0.6);
        EXPECT_EQ(m.h.sceneName(), activityClassName(n)) << "rect" << n - 1;
        ASSERT_NE(m.activity(), nullptr) << activityClassName(n);
        EXPECT_EQ(m.activity()->def().number, n);
        EXPECT_STREQ(m.activity()->def().className, activityClassName(n));
    }
}

TEST(Morning, EachPanelsNextStartsTheFollowingActivityAndTheLastHasNone) {
    for (int n = 1; n <= activityCount(); ++n) {
        Morning m;
        Scene* s = Scene::create();
        Layer* room = Layer::create();
        s->addChild(room);
        m.h.run(s);
        // The panel stands on a bare scene with no activity played, so n alone tells it what
        // follows.
        LevelUp* panel = LevelUp::createLevelUp(nullptr, room, n);
        ASSERT_NE(panel, nullptr);
        room->addChild(panel, 20);
        panel->showLevel();
        if (isLastActivity(n)) panel->returncapture();  // the last activity's own panel
        m.h.advance(1.6);
        // Checked before the tap: the last panel is expected to do nothing, which an unready panel
        // could also do.
        ASSERT_TRUE(panel->isReady());
        m.h.tap("next_btn");
        m.h.advance(0.6);
        if (!isLastActivity(n)) {
            EXPECT_EQ(m.h.sceneName(), activityClassName(n + 1)) << "panel " << n;
        } else {
            // Both checks are needed, since the old scene could still be the current one while a
            // transition runs.
            EXPECT_FALSE(m.h.director().isInTransition());
            EXPECT_EQ(m.h.scene(), s) << "the last panel's next went somewhere";
        }
    }
}
