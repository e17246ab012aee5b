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
        static const ActivityDef d{
            .number = 4,
            .className = "TrayRoom",
            .sceneFile = "kitFixture.csb",
            .particles = {{0, "particles/moveParticle.plist", 6}, {1, "particles/endScene.plist", 6}},
        };
        return d;
    }
    static Scene* createScene() { return createSceneWith<TrayRoom>(); }

    using ActivityFrame::tray;
    using ActivityFrame::trayTouch;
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

struct TrayRig {
    Harness h;
    TrayRig() {
        Files::get().addSearchPath(engine::testing::sourceDir() + "/assets/misc");
        Files::get().addSearchPath(engine::testing::sourceDir() + "/assets/sounds");
        Files::get().addSearchPath(engine::testing::sourceDir() + "/tests/fixtures/kit");
        Promotion::resetForTests();
        h.store().setInt("useCase", 3);
        h.run(TrayRoom::createScene());
        h.advance(3.2);
    }
    ~TrayRig() { Promotion::resetForTests(); }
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
    TrayRig r;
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

// Two groups of two pages of one item (the kit room's item and place nodes), the button
// and the hidden hint hand as the two category buttons, the tool's rest and the spot as
// the page arrows.
static ItemTray& trayOfFixture(TrayRig& r) {
    std::vector<Node*> items(111, nullptr);
    items[0] = r.h.find("item0");
    items[10] = r.h.find("item1");
    items[100] = r.h.find("place0");
    items[110] = r.h.find("place1");
    ItemTray& tray = r.room().tray();
    tray.setItems(items, 2, 2, 1);
    tray.setControls({r.h.find("button"), r.h.find("hintHand")}, r.h.find("toolRest"), r.h.find("spot"));
    return tray;
}

static Vec2 centreOf(TrayRig& r, const char* node) {
    return r.room().convertToNodeSpace(r.h.find(node)->convertToWorldSpaceAR(Vec2()));
}

TEST(KitTray, ATouchAnswersWhatItHit) {
    TrayRig r;
    ItemTray& tray = trayOfFixture(r);
    using W = TrayTouch::What;
    const struct {
        const char* where;
        int group, page;
        bool categoriesOpen;
        W what;
        int category, itemPage, item;
    } cases[] = {
        {"button", 0, 0, true, W::Category, 0, -1, -1},
        {"button", 0, 0, false, W::Nothing, -1, -1, -1},      // categories closed: the button is passed over
        {"hintHand", 0, 0, true, W::Nothing, -1, -1, -1},     // a hidden category button is never hit
        {"toolRest", 0, 0, true, W::PageUp, -1, -1, -1},
        {"spot", 0, 0, true, W::PageDown, -1, -1, -1},
        {"item0", 0, 0, true, W::Item, 0, 0, 0},
        {"item1", 0, 0, true, W::Nothing, -1, -1, -1},        // on the page not shown
        {"item1", 0, 1, true, W::Item, 0, 1, 1},
        {"place1", 1, 1, false, W::Item, 1, 1, 1},            // items answer with the categories closed
        {"place0", 0, 0, true, W::Nothing, -1, -1, -1},       // another group's item, hidden
    };
    for (const auto& c : cases) {
        tray.group = c.group;
        tray.page = c.page;
        tray.show();
        const TrayTouch t = r.room().trayTouch(centreOf(r, c.where), c.categoriesOpen);
        const std::string what = std::string(c.where) + " on group " + std::to_string(c.group) + " page " +
                                 std::to_string(c.page);
        EXPECT_EQ(t.what, c.what) << what;
        EXPECT_EQ(t.category, c.category) << what;
        EXPECT_EQ(t.page, c.itemPage) << what;
        EXPECT_EQ(t.item, c.item) << what;
        if (c.what != W::Nothing) EXPECT_EQ(t.node, r.h.find(c.where)) << what;
        else EXPECT_EQ(t.node, nullptr) << what;
    }
    // A hidden arrow is never hit.
    r.h.find("toolRest")->setVisible(false);
    EXPECT_EQ(r.room().trayTouch(centreOf(r, "toolRest")).what, W::Nothing);
}

TEST(KitTray, PagesTurnRoundTheEndsAndACategoryOpensOnThePageLastShown) {
    TrayRig r;
    ItemTray& tray = trayOfFixture(r);
    tray.show();
    tray.turnPage(-1);  // back from the first page: the last
    EXPECT_EQ(tray.page, 1);
    EXPECT_TRUE(r.h.find("item1")->isVisible());
    EXPECT_FALSE(r.h.find("item0")->isVisible());
    tray.turnPage(+1);  // on from the last: the first
    EXPECT_EQ(tray.page, 0);
    tray.turnPage(+1);
    tray.open(1);
    EXPECT_EQ(tray.group, 1);
    EXPECT_EQ(tray.page, 1);
    for (const char* n : {"item0", "item1", "place0"}) EXPECT_FALSE(r.h.find(n)->isVisible()) << n;
    EXPECT_TRUE(r.h.find("place1")->isVisible());
}

TEST(KitTray, TheTrailLeadsThePictureInAndTheBurstGoesOffWhereItLands) {
    TrayRig r;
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
