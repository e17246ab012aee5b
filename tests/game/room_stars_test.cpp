// The map's gold stars for the rooms finished once, on the game's own map: what the
// store says is what the map shows, a stored value that is not a list of activities
// gives what it can, and with the stars off nothing is kept or shown.
#include <gtest/gtest.h>

#include <set>

#include "ActivityScenes.h"
#include "Animations.h"
#include "Extras.h"
#include "GamePlaySceneSelection.h"
#include "RoomStars.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/files.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

struct StarsOn {
    explicit StarsOn(bool on) { extras::setRoomStars(on); }
    ~StarsOn() { extras::setRoomStars(false); }
};

struct Map {
    Harness h;
    Map() {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Promotion::resetForTests();
    }
    ~Map() { Promotion::resetForTests(); }
    GamePlaySceneSelection* show() {
        h.run(GamePlaySceneSelection::createScene());
        return dynamic_cast<GamePlaySceneSelection*>(h.scene()->getChildren().front());
    }
    std::set<int> starred() const {
        std::set<int> out;
        for (int n = 1; n <= activityCount(); ++n)
            if (h.find("doneStar" + std::to_string(n))) out.insert(n);
        return out;
    }
};

}  // namespace

TEST(RoomStars, TheMapStarsTheRoomsTheStoreNames) {
    struct Case {
        std::string stored;
        std::set<int> stars;
        bool complains;  // a log line names what was left out
    };
    const int last = lastActivity();
    const std::string pastTheLast = std::to_string(last + 1);
    const Case cases[] = {
        {"", {}, false},
        {"1,2", {1, 2}, false},
        {std::to_string(last) + ",2,2", {2, last}, false},
        {"x,3," + pastTheLast + ",-1,,4.5,4294967298", {3}, true},  // the last is 2 cut to 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StarsOn on(true);
        Map m;
        if (!c.stored.empty()) m.h.store().setString(roomStars::kKey, c.stored);
        GamePlaySceneSelection* map = m.show();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(m.starred(), c.stars);
        for (int n : c.stars) {
            // On its own room, in sight, and the room still starts its activity.
            Node* star = m.h.find("doneStar" + std::to_string(n));
            EXPECT_TRUE(Animations::isShown(star));
            const Rect room = map->area(n - 1)->getBoundingBox();
            EXPECT_TRUE(room.containsPoint(star->getPosition())) << n;
        }
        bool logged = false;
        for (auto& e : m.h.events("log")) logged |= e.str("text").find("is not an activity") != std::string::npos;
        EXPECT_EQ(logged, c.complains);
    }
}

TEST(RoomStars, AFinishedActivityIsKeptOnceAndOnlyWhenOn) {
    {
        StarsOn on(true);
        Map m;
        for (int n : {2, 1, 2, 0, lastActivity() + 1}) roomStars::markFinished(n);
        EXPECT_EQ(m.h.store().getString(roomStars::kKey), "1,2");
        EXPECT_EQ(roomStars::finished(), (std::set<int>{1, 2}));
        // Kept on disk: a store opened afresh has it, and so has the map.
        Store::shutdown();
        EXPECT_EQ(Store::get().getString(roomStars::kKey), "1,2");
        m.show();
        EXPECT_EQ(m.starred(), (std::set<int>{1, 2}));
    }
    {
        StarsOn off(false);
        Map m;
        roomStars::markFinished(3);
        EXPECT_FALSE(m.h.store().has(roomStars::kKey));
        m.h.store().setString(roomStars::kKey, "1,2");
        m.show();
        EXPECT_TRUE(m.starred().empty());
        EXPECT_TRUE(m.h.events("log", "text", "stars on the rooms of activities 1,2").empty());
    }
}
