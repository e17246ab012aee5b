// Menus of picture items: which taps are heard (enabled, disabled, hidden, under
// a hidden node), the pressed picture while held, release inside and outside.
#include <gtest/gtest.h>

#include <string>

#include "../fixtures/media/media_support.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;
using engine::testing::Harness;
using media_test::logsWith;

namespace {

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string dir = media_test::generatedDir(h);
        media_test::writePicture(dir, "btn.png", 40, 20);
        media_test::writePicture(dir, "btnDown.png", 40, 20, {128, 128, 128, 255});
        scene = Scene::create();
        holder = Node::create();
        scene->addChild(holder);
        item = MenuItemImage::create("btn.png", "btnDown.png", [this](Ref* sender) {
            ++taps;
            lastSender = sender;
        });
        ASSERT_NE(item, nullptr);
        item->setPosition(100, 100);  // covers (80, 90) … (120, 110)
        menu = Menu::create(item);
        holder->addChild(menu);
        // What lies below the menu: hears the taps the menu lets through.
        below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](Touch*, Event*) {
            ++belowTouches;
            return false;
        };
        h.director().eventDispatcher().addEventListenerWithFixedPriority(below, 1);
        h.run(scene);
    }

    Harness h{media_test::options()};
    Scene* scene = nullptr;
    Node* holder = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* item = nullptr;
    std::shared_ptr<EventListenerTouchOneByOne> below;
    int taps = 0, belowTouches = 0;
    Ref* lastSender = nullptr;
};

TEST_F(MenuTest, WhichTapsAreHeard) {
    struct Case {
        const char* what;
        bool menuEnabled, menuVisible, holderVisible, itemEnabled, itemVisible;
        Vec2 at;
        int taps;
    };
    const Case cases[] = {
        {"on the item", true, true, true, true, true, {100, 100}, 1},
        {"on its edge", true, true, true, true, true, {120, 110}, 1},
        {"beside it", true, true, true, true, true, {125, 100}, 0},
        {"menu disabled", false, true, true, true, true, {100, 100}, 0},
        {"menu hidden", true, false, true, true, true, {100, 100}, 0},
        {"a hidden ancestor", true, true, false, true, true, {100, 100}, 0},
        {"item disabled", true, true, true, false, true, {100, 100}, 0},
        {"item hidden", true, true, true, true, false, {100, 100}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu->setEnabled(c.menuEnabled);
        menu->setVisible(c.menuVisible);
        holder->setVisible(c.holderVisible);
        item->setEnabled(c.itemEnabled);
        item->setVisible(c.itemVisible);
        taps = belowTouches = 0;
        h.tapAt(c.at);
        EXPECT_EQ(taps, c.taps);
        // A tap the menu takes goes no further; one it ignores reaches what lies below.
        EXPECT_EQ(belowTouches, 1 - c.taps);
    }
}

TEST_F(MenuTest, TheCallbackGetsTheItem) {
    h.tapAt(Vec2(100, 100));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(lastSender, item);
}

TEST_F(MenuTest, PressedPictureWhileHeldAndReleaseDecides) {
    EXPECT_EQ(item->currentImage(), item->getNormalImage());
    h.pressAt(Vec2(100, 100));
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->currentImage(), item->getSelectedImage());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_EQ(taps, 0);  // nothing yet: it acts on release

    h.moveAt(Vec2(200, 200));  // off the item: it lets go
    EXPECT_EQ(item->currentImage(), item->getNormalImage());
    h.moveAt(Vec2(105, 95));  // back on: pressed again
    EXPECT_EQ(item->currentImage(), item->getSelectedImage());
    h.releaseAt(Vec2(105, 95));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(item->currentImage(), item->getNormalImage());

    // Released outside: no tap.
    h.pressAt(Vec2(100, 100));
    h.moveAt(Vec2(300, 300));
    h.releaseAt(Vec2(300, 300));
    EXPECT_EQ(taps, 1);
    // Cancelled: no tap.
    h.pressAt(Vec2(100, 100));
    h.cancelAt(Vec2(100, 100));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, DisabledWhileHeldDoesNotFire) {
    h.pressAt(Vec2(100, 100));
    menu->setEnabled(false);
    h.releaseAt(Vec2(100, 100));
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, ChangingPicturesKeepsTheItemWorking) {
    // The sound button swaps both pictures on every toggle.
    ASSERT_TRUE(item->setNormalImage("btnDown.png"));
    ASSERT_TRUE(item->setSelectedImage("btn.png"));
    EXPECT_FALSE(item->setNormalImage("missing.png"));
    EXPECT_FALSE(logsWith({"missing.png"}).empty());
    EXPECT_EQ(static_cast<Sprite*>(item->getNormalImage())->getFile(), "btnDown.png");
    EXPECT_EQ(item->getChildrenCount(), 2u);
    h.tapAt(Vec2(100, 100));
    EXPECT_EQ(taps, 1);
}

TEST_F(MenuTest, ACallbackMayRemoveTheMenu) {
    item->setCallback([this](Ref*) {
        ++taps;
        menu->removeFromParent();
    });
    RefPtr<Menu> keep(menu);  // to look at it afterwards
    h.tapAt(Vec2(100, 100));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(menu->getParent(), nullptr);
    h.tapAt(Vec2(100, 100));
    EXPECT_EQ(taps, 1);
}

TEST_F(MenuTest, MissingNormalPictureGivesNoItem) {
    h.clearTrace();
    EXPECT_EQ(MenuItemImage::create("nope.png", "btnDown.png"), nullptr);
    EXPECT_FALSE(logsWith({"nope.png"}).empty());
    // A missing pressed picture: the normal one shows while held.
    MenuItemImage* half = MenuItemImage::create("btn.png", "gone.png");
    ASSERT_NE(half, nullptr);
    half->selected();
    EXPECT_EQ(half->currentImage(), half->getNormalImage());
    // A menu made with a missing item leaves it out.
    Menu* m = Menu::create({nullptr, half});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getChildrenCount(), 1u);
}

}  // namespace
