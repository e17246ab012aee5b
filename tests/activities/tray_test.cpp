// The kit's item tray on the kit's small room: which items a group and page show, and
// the flight of a picture from a tray button to its spot, with the trail that leads it
// and the burst where it lands.
#include <gtest/gtest.h>

#include <vector>

#include "activities/ActivityFrame.h"
#include "ads/Promotion.h"
#include "engine/files.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

class TrayRoom : public ActivityFrame {
public:
    TrayRoom() : ActivityFrame(def()) {}
    static const ActivityDef& def() {
        static const ActivityDef d = [] {
            ActivityDef a = defaultActivityDef();
            a.number = 4;
            a.className = "TrayRoom";
            a.sceneFile = "kitFixture.csb";
            a.particles = {{"particles/moveParticle.plist", 6}, {"particles/endScene.plist", 6}};
            return a;
        }();
        return d;
    }
    static Scene* createScene() { return createSceneWith<TrayRoom>(); }
    bool init() override { return ActivityFrame::init(); }

    using ActivityFrame::tray;
    using ActivityFrame::updateTexture;
    std::vector<Sprite*> arrived;
    std::vector<int> arrivedTags;

protected:
    void applyItem(int, const std::string&, Sprite* flying, Node*, int tag) override {
        arrived.push_back(flying);
        arrivedTags.push_back(tag);
    }
    TrayFlight trayFlight() const override {
        TrayFlight f;
        f.sound = "applyItem.mp3";
        f.itemScale = 0.4f;
        f.moveEmitter = particle(0);
        f.targetEmitter = particle(1);
        return f;
    }
};

struct Room {
    Harness h;
    Room() {
        Files::get().addSearchPath(engine::testing::sourceDir() + "/assets/misc");
        Files::get().addSearchPath(engine::testing::sourceDir() + "/assets/sounds");
        Files::get().addSearchPath(engine::testing::sourceDir() + "/tests/fixtures/kit");
        Promotion::resetForTests();
        h.store().setInt("useCase", 3);
        h.run(TrayRoom::createScene());
        h.advance(3.2);
    }
    ~Room() { Promotion::resetForTests(); }
    TrayRoom& room() const { return *dynamic_cast<TrayRoom*>(h.scene()->getChildren().front()); }
    // The particle file's operations in the trace from `since` on.
    std::vector<std::pair<double, std::string>> ops(const char* file, double since) const {
        std::vector<std::pair<double, std::string>> v;
        for (auto& e : h.events("particle", "file", file))  // the trace keeps milliseconds
            if (e.t > since - 0.01) v.push_back({e.t - since, e.str("op")});
        return v;
    }
};

}  // namespace

TEST(KitTray, ShowsOnlyTheCurrentGroupAndPage) {
    Room r;
    // Two groups of two pages of one item: the kit room's four nodes.
    std::vector<Node*> items(111, nullptr);
    const char* names[] = {"item0", "item1", "place0", "place1"};
    const int at[] = {0, 10, 100, 110};
    for (int i = 0; i < 4; ++i) items[static_cast<size_t>(at[i])] = r.h.find(names[i]);
    ItemTray& tray = r.room().tray();
    tray.setItems(items, 2, 2, 1);
    // group, page, the one node shown
    const struct {
        int group, page;
        const char* shown;
    } cases[] = {{0, 0, "item0"}, {0, 1, "item1"}, {1, 0, "place0"}, {1, 1, "place1"}};
    for (auto c : cases) {
        tray.group = c.group;
        tray.page = c.page;
        tray.show();
        for (const char* n : names) EXPECT_EQ(r.h.find(n)->isVisible(), std::string(n) == c.shown) << c.shown << n;
    }
    tray.hideAll();
    for (const char* n : names) EXPECT_FALSE(r.h.find(n)->isVisible()) << n;
    EXPECT_EQ(tray.at(0, 10, 0), nullptr);  // past the ten pages a group holds
}

TEST(KitTray, TheTrailLeadsThePictureInAndTheBurstGoesOffWhereItLands) {
    Room r;
    Node* from = r.h.find("item0");
    Node* to = r.h.find("button");
    const double start = r.h.now();
    r.room().updateTexture(2, "home.png", from, to, 7);
    EXPECT_FALSE(Animations::isSceneTouchEnable());
    EXPECT_TRUE(r.h.saw("effect", "file", "applyItem.mp3"));
    r.h.advance(2);
    ASSERT_EQ(r.room().arrived.size(), 1u);
    EXPECT_EQ(r.room().arrivedTags.front(), 7);
    Sprite* flying = r.room().arrived.front();
    EXPECT_FLOAT_EQ(flying->getScaleX(), 0.4f);
    const Vec2 spot = r.room().convertToNodeSpace(to->convertToWorldSpaceAR(Vec2()));
    EXPECT_NEAR(flying->getPositionX(), spot.x, 0.5);
    EXPECT_NEAR(flying->getPositionY(), spot.y, 0.5);
    // The trail starts at the button and stops on arrival, when the burst starts; the
    // burst is stopped a second later.
    const auto trail = r.ops("particles/moveParticle.plist", start);
    const auto burst = r.ops("particles/endScene.plist", start);
    ASSERT_EQ(trail.size(), 2u);
    EXPECT_EQ(trail[0].second, "reset");
    EXPECT_NEAR(trail[0].first, 0, 0.01);
    EXPECT_EQ(trail[1].second, "stop");
    EXPECT_NEAR(trail[1].first, 0.7, 0.05);
    ASSERT_EQ(burst.size(), 2u);
    EXPECT_EQ(burst[0].second, "reset");
    EXPECT_NEAR(burst[0].first, 0.7, 0.05);
    EXPECT_EQ(burst[1].second, "stop");
    EXPECT_NEAR(burst[1].first, 1.7, 0.05);
    EXPECT_NEAR(r.room().particle(1)->getPositionX(), spot.x, 0.5);
}
