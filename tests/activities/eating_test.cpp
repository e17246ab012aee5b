// Eating, played by node names: nine dishes to the girl and the boy, the lunch box, the
// milk; and what would break first (dish order, dish 3's late hint, foods let go and caught
// again, the bottle's hint during the pour).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelUp.h"
#include "activities/GamePlaySceneEating.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/files.h"
#include "activity_rig.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
using EatingStep = GamePlaySceneEating::Step;

namespace {

// Plays the scene by node names. Call eatAll before packAll: it ends with food 0 armed, which is
// where packAll starts, and packAll ends with the milk armed. An ASSERT inside a helper leaves
// only that helper, so after a failure the calling test still runs its next lines.
struct Table : ActivityRig<GamePlaySceneEating> {
    // Sound is off, yet the tests count on effect events still reaching the trace.
    Table() : ActivityRig({.soundOn = false}) {}
    bool until(EatingStep s, int item = 0, double limit = 8) { return untilArmed(s, item, limit); }
    bool shown(const std::string& path) const { return Animations::isShown(h.find(path)); }
    // Counts trace events of one kind whose field equals the value, whichever node they came from;
    // where nodes share an animation name, the tests filter by node as well.
    size_t count(const std::string& ev, const char* field, const std::string& v) const {
        return h.events(ev, field, v).size();
    }
    // May also be called when dish 0 is already armed, as long as no dish has been tapped yet.
    // Each dish is awaited before its tap, because a tap on a dish not yet armed is ignored.
    void eatAll() {
        for (int n = 0; n < 9; ++n) {
            ASSERT_TRUE(until(EatingStep::Dishes, n)) << "dish " << n;
            ASSERT_TRUE(h.tap("item" + std::to_string(n)));
        }
        ASSERT_TRUE(until(EatingStep::Foods, 0));
    }
    void packAll() {
        for (int f = 0; f < 3; ++f) {
            ASSERT_TRUE(until(EatingStep::Foods, f)) << "food " << f;
            ASSERT_TRUE(h.drag("box/" + std::to_string(f), "box/box", 0.3));
        }
        ASSERT_TRUE(until(EatingStep::Milk));
    }
};

// Voice files are recognised by this prefix, which is then cut off to leave a short name to
// compare.
const std::string kSpeak = "sounds/eating-scene/speaking/";

}  // namespace

TEST(Eating, TheWholeBreakfastAndTheLunchBox) {
    Table t;
    t.eatAll();
    t.packAll();
    ASSERT_TRUE(t.h.tap("bottle/bottle"));
    // 4.9 s and then 0.2 s more bracket the 5 s mark: no panel at 4.9, a panel by 5.1.
    t.h.advance(4.9);
    EXPECT_EQ(t.game()->levelUpPanel(), nullptr);
    t.h.advance(0.2);
    ASSERT_NE(t.game()->levelUpPanel(), nullptr) << "the panel 5 s after the milk";
    EXPECT_EQ(t.game()->levelUpPanel()->activityNumber(), 9);

    std::vector<std::string> voices;
    for (auto& e : t.h.events("effect")) {
        const std::string f = e.str("file");
        // rfind with position 0 matches only at the start of the name, so other effects are
        // skipped.
        if (f.rfind(kSpeak, 0) != 0) continue;
        const std::string rest = f.substr(kSpeak.size());
        if (rest.find("while-eating") != std::string::npos) {
            // Keeps just the character after the bracket, so a while-eating name containing (2)
            // becomes "(2)" and cannot be mistaken for the plain line "2".
            voices.push_back("(" + rest.substr(rest.find('(') + 1, 1) + ")");
        } else {
            // Drops the four characters of the extension, so "start.mp3" becomes "start".
            voices.push_back(rest.substr(0, rest.size() - 4));
        }
    }
    // The plain lines run from 0 to 4 twice, and one while-eating line stands between each two
    // neighbours: nine in all, as many as there are dishes.
    EXPECT_EQ(voices, (std::vector<std::string>{"start", "0", "(1)", "1", "(1)", "2", "(2)", "3", "(2)", "4", "(1)",
                                                "0", "(1)", "1", "(2)", "2", "(1)", "3", "(0)", "4"}));
    EXPECT_EQ(t.count("effect", "file", "sounds/eating-scene/eat2.mp3"), 9u);
    // Each comparison adds 0 or 1. The two totals, 5 and 4, make up the nine dishes.
    size_t girl = 0, boy = 0;
    for (auto& e : t.h.events("anim", "anim", "eating")) {
        girl += e.str("node") == "girl2";
        boy += e.str("node") == "boy";
    }
    EXPECT_EQ(girl, 5u);
    EXPECT_EQ(boy, 4u);
    // The dishes play animations called working0 and so on too, so the name alone would not prove
    // that the box moved; the node has to be checked.
    for (const char* a : {"openBox", "working0", "working1", "working2"}) {
        bool onBox = false;
        for (auto& e : t.h.events("anim", "anim", a)) onBox |= e.str("node") == "box";
        EXPECT_TRUE(onBox) << a;
    }
    EXPECT_TRUE(t.h.saw("anim", "anim", "bottleW"));
    // A reward per dish (dish 3 twice: asked for in one instant, heard 0.15 s apart), per
    // food and for the milk.
    EXPECT_EQ(t.count("effect", "file", "sounds/completion.mp3"), 9u + 1 + 3 + 1);
    // The packed box shows what went in, and only that.
    for (const char* p : {"box/bread0", "box/egg1", "box/biscuit2"}) EXPECT_TRUE(t.h.find(p)->isVisible()) << p;
    for (auto& e : t.h.events("log"))
        EXPECT_TRUE(e.str("level") != "warn" && e.str("level") != "error") << e.str("tag") << ": " << e.str("text");
}

TEST(Eating, OnlyTheArmedDishAnswersAndOnlyOnce) {
    Table t;
    ASSERT_TRUE(t.until(EatingStep::Dishes, 0));
    // tap returns true even when the dish ignores it, so the refusal is read from the trace
    // instead.
    ASSERT_TRUE(t.h.tap("item5"));
    EXPECT_FALSE(t.h.saw("anim", "anim", "working5"));
    ASSERT_TRUE(t.h.tap("item0"));
    // The accepted tap disarms the step at once, which is why the two taps that follow do nothing.
    EXPECT_EQ(t.game()->step(), EatingStep::None);
    ASSERT_TRUE(t.h.tap("item0"));
    ASSERT_TRUE(t.h.tap("item5"));
    EXPECT_EQ(t.count("anim", "anim", "working0"), 1u);
    EXPECT_FALSE(t.h.saw("anim", "anim", "working5"));
    ASSERT_TRUE(t.until(EatingStep::Dishes, 1, 3.2));
}

TEST(Eating, DishThreesHintComesSixSecondsAfterDishTwoOnlyIfUntapped) {
    for (bool tapEarly : {false, true}) {
        Table t;
        for (int n = 0; n < 2; ++n) {
            ASSERT_TRUE(t.until(EatingStep::Dishes, n));
            ASSERT_TRUE(t.h.tap("item" + std::to_string(n)));
        }
        ASSERT_TRUE(t.until(EatingStep::Dishes, 2));
        ASSERT_TRUE(t.h.tap("item2"));
        const double tapped = t.h.now();
        ASSERT_TRUE(t.until(EatingStep::Dishes, 3, 3.2));
        // Dish 3 is armed 3 s after dish 2 is tapped, but its hint comes only at 6 s; the early
        // tap falls in between.
        EXPECT_NEAR(t.h.now() - tapped, 3.0, 0.05);
        EXPECT_FALSE(t.h.saw("anim", "anim", "ani3")) << "armed with the flag only";
        if (tapEarly) {
            ASSERT_TRUE(t.h.tap("item3"));
        }
        // Advances to 6.1 s after dish 2's tap, whatever time the early tap used up: with 3.0 s
        // gone, that is 3.1 s more.
        t.h.advance(6.1 - (t.h.now() - tapped));
        if (tapEarly) {
            EXPECT_FALSE(t.h.saw("anim", "anim", "ani3")) << "the hint would cut working3 short";
        } else {
            ASSERT_TRUE(t.h.saw("anim", "anim", "ani3"));
            EXPECT_NEAR(t.h.firstTime("anim", "anim", "ani3") - tapped, 6.0, 0.05);
        }
    }
}

TEST(Eating, FoodsGoInOrderLandDuringTheDragAndComeBackWhenLetGo) {
    Table t;
    t.eatAll();
    for (const char* p : {"box/bread0", "box/egg0", "box/biscuit0"}) EXPECT_FALSE(t.h.find(p)->isVisible()) << p;
    // The eggs are not asked for yet.
    ASSERT_TRUE(t.h.drag("box/1", "box/box", 0.3));
    // Counts on the box alone, because the dishes eaten earlier left events with the same
    // animation names.
    auto onBox = [&](const char* anim) {
        size_t n = 0;
        for (auto& e : t.h.events("anim", "anim", anim)) n += e.str("node") == "box";
        return n;
    };
    EXPECT_EQ(onBox("working1"), 0u);
    EXPECT_FALSE(t.h.find("box/egg0")->isVisible());
    // The bread let go beside the box: home in 0.5 s, its pictures hidden, hinted again.
    Node* bread = t.h.find("box/0");
    t.h.pressAt(t.h.pointOf("box/0"));
    t.h.frames(1);
    EXPECT_TRUE(t.h.find("box/bread1")->isVisible()) << "shown while held";
    t.h.moveAt({150, 150});
    t.h.frames(1);
    t.h.releaseAt({150, 150});
    t.h.frames(1);
    EXPECT_FALSE(t.h.find("box/bread1")->isVisible());
    // Taken after the release but before the glide ends, so the one extra hint below belongs to
    // the bread's arrival home.
    const size_t hints = onBox("ani0");
    t.h.advance(0.5);
    // The bread's home, in its parent's coordinates.
    EXPECT_NEAR(bread->getPositionX(), 297.9, 0.01);
    EXPECT_NEAR(bread->getPositionY(), 443.17, 0.01);
    EXPECT_EQ(onBox("ani0"), hints + 1);
    // Let go and caught again within the glide: it stays in the finger, no hint.
    t.h.pressAt(t.h.pointOf("box/0"));
    t.h.frames(1);
    t.h.moveAt({150, 150});
    t.h.frames(1);
    t.h.releaseAt({150, 150});
    // 0.2 s into the 0.5 s glide, so the bread is caught on its way home.
    t.h.advance(0.2);
    t.h.pressAt(t.h.pointOf("box/0"));
    t.h.frames(1);
    for (int i = 0; i < 15; ++i) {
        t.h.moveAt({150.0f, 200.0f + static_cast<float>(i)});
        t.h.frames(1);
        // The finger is converted to the parent's space, where the bread's position is kept. A
        // glide still running would pull the bread off the finger and fail this in some frame.
        ASSERT_LT(bread->getPosition().distance(bread->getParent()->convertToNodeSpace({150.0f, 200.0f + i})), 0.01f);
    }
    EXPECT_EQ(onBox("ani0"), hints + 1);
    // Onto the box: it lands while the finger is down; lifting it later changes nothing.
    t.h.moveAt(t.h.pointOf("box/box"));
    t.h.frames(1);
    EXPECT_EQ(onBox("working0"), 1u);
    EXPECT_FALSE(bread->isVisible());
    t.h.releaseAt({100, 100});
    t.h.advance(1.1);
    EXPECT_EQ(onBox("working0"), 1u);
    EXPECT_EQ(onBox("ani0"), hints + 1) << "no hint after the landing";
    EXPECT_TRUE(t.h.find("box/bread2")->isVisible());
    EXPECT_FALSE(t.h.find("box/biscuit0")->isVisible());
    EXPECT_EQ(t.game()->step(), EatingStep::Foods);
    // The landing moved the step on from the bread to the eggs.
    EXPECT_EQ(t.game()->item(), 1);
}

TEST(Eating, TouchesWakeTheBottlesHintButNotDuringThePour) {
    Table t;
    auto bottleHints = [&] {
        size_t n = 0;
        for (auto& e : t.h.events("anim", "anim", "bottleAni")) n += e.str("node") == "bottle";
        return n;
    };
    ASSERT_TRUE(t.until(EatingStep::Dishes, 0));
    t.h.tapAt({480, 560});  // the bottle is still below the screen
    EXPECT_EQ(bottleHints(), 1u);
    t.eatAll();
    t.packAll();
    ASSERT_TRUE(t.h.tap("bottle/bottle"));
    // Counted after the bottle is tapped, since earlier touches may have woken hints of their own;
    // only the two taps during the pour, at about 0.5 s and 1.5 s, can change it.
    const size_t before = bottleHints();
    t.h.advance(0.5);
    t.h.tapAt({480, 560});
    t.h.advance(1.0);
    t.h.tapAt({200, 500});
    EXPECT_EQ(bottleHints(), before) << "a tap cut the pour short";
    EXPECT_EQ(t.count("anim", "anim", "bottleW"), 1u);
}

TEST(Eating, ThePanelsNextStartsDishWashing) {
    Table t;
    t.eatAll();
    t.packAll();
    ASSERT_TRUE(t.h.tap("bottle/bottle"));
    // 5 s until the panel appears, and the remaining 1.6 s for its animation before next is
    // tapped.
    t.h.advance(6.6);  // the panel and its reward animation
    ASSERT_TRUE(t.h.tap("next_btn"));
    t.h.advance(0.6);
    EXPECT_EQ(t.h.sceneName(), "GamePlaySceneDishWashing");
}
