// The activity kit on a small room of its own: a tool to rub over a stain, two items
// to drag onto their places, a button to tap. What breaks first: counts, thresholds,
// what is kept when let go, a pick-up during the glide home, the order of rows.
#include <gtest/gtest.h>

#include "activities/ActivityFrame.h"
#include "activities/kit/AssetNames.h"
#include "activities/kit/Steps.h"
#include "ads/Promotion.h"
#include "assets/check.h"
#include "engine/files.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

class KitRoom : public ActivityFrame {
public:
    enum Step { None = kNoStep, Rub, Items, Button, Waiting, Buttons, RubOn, ItemOn };
    KitRoom() : ActivityFrame(def()), steps_(*this, rows()) {}
    static const ActivityDef& def() {
        static const ActivityDef d{
            .number = 3,
            .className = "KitRoom",
            .sceneFile = "kitFixture.csb",
            .nextActivity = 4,
        };
        return d;
    }
    static const RubDef& rub() {
        static const RubDef r = [] {
            RubDef d;
            d.tool = "tool";
            d.toolAtRest = "toolRest";
            d.area = "spot";
            d.fades = {{"stain", -50, 0}, {"sparkle", 0, -1}};
            d.doneBelow = 100;
            d.soundEvery = 3;
            d.sound = "sounds/rub.mp3";
            d.sparkles = {"sparkle"};
            d.home = {100, 100};
            d.hintHand = "hintHand";
            d.guide = "guide";
            return d;
        }();
        return r;
    }
    // The same tool with no resting picture, carried on by any move once let go.
    static const RubDef& rubOn() {
        static const RubDef r = [] {
            RubDef d = rub();
            d.toolAtRest = "";
            d.resumesOnMove = true;
            return d;
        }();
        return r;
    }
    static const std::vector<DragDef>& itemOn() {
        static const std::vector<DragDef> d = [] {
            std::vector<DragDef> v(1);
            v[0].moves = {{"item0", {200, 500}}, {"item1", {260, 500}}};
            v[0].marker = "place1";
            v[0].resumesOnMove = true;
            return v;
        }();
        return d;
    }
    static const std::vector<DragDef>& items() {
        static const std::vector<DragDef> d = [] {
            std::vector<DragDef> v(2);
            v[0].moves = {{"item0", {200, 500}}};
            v[0].marker = "place0";
            v[0].showMarkerWhileHeld = true;
            v[1].moves = {{"item1", {260, 500}}};
            v[1].marker = "place1";
            return v;
        }();
        return d;
    }
    static const std::vector<StepRow<KitRoom>>& rows() {
        static const std::vector<StepRow<KitRoom>> r = {
            {.id = Rub, .hint = "toolHint", .rub = &rub(), .doneSound = "sounds/done.mp3", .nextAt = 1},
            {.id = Items, .onArm = [](KitRoom& k, int i) { k.armedItems.push_back(i); },
             .onHold = [](KitRoom& k, int) { ++k.holds; }, .onLetGo = [](KitRoom& k, int i) { k.letGo.push_back(i); },
             .drags = &items(), .itemNextAt = 0.25f,
             .onDone = [](KitRoom& k, int i) { k.landed.push_back(i); },
             .then = {{0.5f, [](KitRoom& k) { k.beats.push_back(0.5f); }}, {1.5f, [](KitRoom& k) {
                          k.beats.push_back(1.5f);
                      }}},
             .nextAt = 2},
            {.id = Button, .hand = "hand", .tap = "button", .tapSound = "sounds/tap.mp3", .doneAnim = "buttonDone",
             .nextAt = 0.5f, .next = Waiting},
            {.id = Waiting},
            {.id = Buttons, .taps = &buttons(), .itemNextAt = 0.5f, .onDone = [](KitRoom& k, int i) {
                 k.landed.push_back(10 + i);
             }, .next = kNoStep},
            {.id = RubOn, .hint = "toolHint", .onHold = [](KitRoom& k, int) { ++k.holds; }, .rub = &rubOn(),
             .next = kNoStep},
            {.id = ItemOn, .hint = "toolHint", .onArm = [](KitRoom& k, int i) { k.armedItems.push_back(i); },
             .onHold = [](KitRoom& k, int) { ++k.holds; }, .drags = &itemOn(),
             .onDone = [](KitRoom& k, int i) { k.landed.push_back(i); }, .next = kNoStep},
        };
        return r;
    }
    static const std::vector<const char*>& buttons() {
        static const std::vector<const char*> b = {"button", "item1"};
        return b;
    }
    static Scene* createScene() { return createSceneWith<KitRoom>(); }

    StepRunner<KitRoom>& steps() { return steps_; }
    std::vector<int> armedItems, landed, letGo;
    std::vector<float> beats;
    int holds = 0;

protected:

private:
    StepRunner<KitRoom> steps_;
};

struct KitRig {
    Harness h;
    KitRig() {
        Files::get().addSearchPath(engine::testing::sourceDir() + "/assets/misc");
        Files::get().addSearchPath(engine::testing::sourceDir() + "/assets/sounds");
        Files::get().addSearchPath(engine::testing::sourceDir() + "/tests/fixtures/kit");
        Promotion::resetForTests();
        h.store().setInt("useCase", 3);
        h.run(KitRoom::createScene());
        h.advance(3.2);  // the overlay and the exit panel's quiet time
    }
    ~KitRig() { Promotion::resetForTests(); }
    KitRoom& room() const { return *dynamic_cast<KitRoom*>(h.scene()->getChildren().front()); }
    Node* node(const char* n) const { return h.find(n); }
    int opacity(const char* n) const { return node(n)->getOpacity(); }
    size_t sounds(const char* f) const { return h.events("effect", "file", f).size(); }
    void pick(const char* what) {
        h.pressAt(h.pointOf(what));
        h.frames(1);
    }
    // n moves on the spot, alternating a point so each is a real move.
    void moves(int n, Vec2 at = {500, 300}) {
        for (int i = 0; i < n; ++i) {
            h.moveAt(at + Vec2(static_cast<float>(i % 2), 0));
            h.frames(1);
        }
    }
};

}  // namespace

TEST(KitRub, CountsMovesOnTheSpotStepsTheStainAndFinishesAtTheThreshold) {
    KitRig r;
    r.room().steps().arm(KitRoom::Rub);
    EXPECT_TRUE(r.node("hintHand")->isVisible());  // the hint plays
    r.pick("toolRest");
    EXPECT_TRUE(r.node("tool")->isVisible());
    EXPECT_FALSE(r.node("toolRest")->isVisible());
    EXPECT_FALSE(r.node("hintHand")->isVisible()) << "the hint stops once the tool is in the hand";
    EXPECT_TRUE(r.node("guide")->isVisible());
    r.moves(2, {300, 300});  // beside the spot: nothing counts
    EXPECT_EQ(r.room().steps().rub().count(), 0);
    EXPECT_EQ(r.opacity("stain"), 255);
    r.moves(1);
    EXPECT_FALSE(r.node("guide")->isVisible());
    EXPECT_TRUE(r.node("sparkle")->isVisible());
    EXPECT_EQ(r.opacity("stain"), 205);
    r.moves(2);  // 155, 105: still at or above 100
    EXPECT_EQ(r.opacity("stain"), 105);
    EXPECT_EQ(r.sounds("sounds/rub.mp3"), 1u);  // the third counted move
    r.moves(1);
    EXPECT_EQ(r.opacity("stain"), 55);
    EXPECT_EQ(r.room().steps().armed(), KitRoom::Rub);
    r.moves(1);  // below the threshold: this move finishes
    EXPECT_EQ(r.room().steps().armed(), kNoStep);
    EXPECT_EQ(r.opacity("stain"), 0);  // its final opacity
    EXPECT_EQ(r.sounds("sounds/done.mp3"), 1u);
    EXPECT_FALSE(r.node("sparkle")->isVisible());
    EXPECT_EQ(r.room().steps().rub().count(), 0);  // counted afresh next time
    r.moves(3);  // the finger goes on: nothing more happens
    EXPECT_EQ(r.sounds("sounds/done.mp3"), 1u);
    r.h.releaseAt({500, 300});
    r.h.advance(0.55);
    EXPECT_EQ(r.node("tool")->getPosition(), Vec2(100, 100));
    EXPECT_FALSE(r.node("tool")->isVisible());
    EXPECT_TRUE(r.node("toolRest")->isVisible());
    r.h.advance(0.5);
    EXPECT_EQ(r.room().steps().armed(), KitRoom::Items);  // 1 s after the completion
}

TEST(KitRub, LetGoKeepsTheProgressAndAPickUpDuringTheGlideStaysInTheFinger) {
    KitRig r;
    r.room().steps().arm(KitRoom::Rub);
    r.pick("toolRest");
    r.moves(2);
    EXPECT_EQ(r.opacity("stain"), 155);
    r.h.releaseAt({500, 300});
    r.h.advance(0.2);  // gliding home
    const Vec2 halfway = r.node("tool")->getPosition();
    EXPECT_NE(halfway, Vec2(500, 300));
    EXPECT_NE(halfway, Vec2(100, 100));
    r.h.pressAt(r.h.pointOf("tool"));  // caught on its way
    r.h.frames(1);
    const Vec2 finger{420, 380};
    for (int i = 0; i < 15; ++i) {  // the next 0.5 s
        r.h.moveAt(finger + Vec2(static_cast<float>(i), 0));
        r.h.frames(1);
        ASSERT_EQ(r.node("tool")->getPosition(), finger + Vec2(static_cast<float>(i), 0)) << "frame " << i;
        ASSERT_TRUE(r.node("tool")->isVisible()) << "the let-go's steps were cancelled";
        ASSERT_FALSE(r.node("toolRest")->isVisible());
    }
    EXPECT_FALSE(r.node("hintHand")->isVisible());
    r.moves(1);
    EXPECT_EQ(r.opacity("stain"), 105) << "rubbing goes on from where it was";
    // Let go for good: home, then the hint again.
    r.h.releaseAt({500, 300});
    r.h.advance(0.6);
    EXPECT_TRUE(r.node("toolRest")->isVisible());
    EXPECT_TRUE(r.node("hintHand")->isVisible());
    EXPECT_EQ(r.room().steps().armed(), KitRoom::Rub);
}

TEST(KitDrag, LandsDuringTheDragOnlyForTheArmedItemThenTheRowGoesOn) {
    KitRig r;
    KitRoom& k = r.room();
    k.steps().arm(KitRoom::Items);
    EXPECT_EQ(k.armedItems, std::vector<int>{0});
    r.pick("item1");  // not the armed one
    r.h.moveAt(r.h.pointOf("place1"));
    r.h.frames(1);
    r.h.releaseAt(r.h.pointOf("place1"));
    r.h.frames(1);
    EXPECT_TRUE(k.landed.empty());
    EXPECT_EQ(r.node("item1")->getPosition(), Vec2(260, 500));
    r.pick("item0");
    EXPECT_EQ(k.holds, 1);
    EXPECT_TRUE(r.node("place0")->isVisible());  // shown while held
    r.h.moveAt(r.h.pointOf("place0"));
    r.h.frames(1);
    EXPECT_EQ(k.landed, std::vector<int>{0}) << "lands while the finger is still down";
    r.h.moveAt({100, 600});  // the finger goes on: the item stays where it landed
    r.h.frames(1);
    EXPECT_EQ(r.node("item0")->getPosition(), r.h.pointOf("place0"));
    r.h.releaseAt({100, 600});
    r.h.advance(0.3);
    EXPECT_EQ(k.armedItems, (std::vector<int>{0, 1}));  // 0.25 s later, the next item
    ASSERT_TRUE(r.h.drag("item1", "place1", 0.2));
    EXPECT_EQ(k.landed, (std::vector<int>{0, 1}));
    r.h.advance(0.6);
    EXPECT_EQ(k.beats, std::vector<float>{0.5f});
    r.h.advance(1.0);
    EXPECT_EQ(k.beats, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(k.steps().armed(), kNoStep);  // nothing answers between the rows
    r.h.advance(0.5);
    EXPECT_EQ(k.steps().armed(), KitRoom::Button);  // 2 s after the last landing
}

TEST(KitDrag, LetGoGlidesHomeAndPromptsAgainUnlessPickedUpMeanwhile) {
    KitRig r;
    KitRoom& k = r.room();
    k.steps().arm(KitRoom::Items);
    r.pick("item0");
    r.h.moveAt({400, 300});
    r.h.frames(1);
    r.h.releaseAt({400, 300});
    r.h.frames(1);
    EXPECT_FALSE(r.node("place0")->isVisible());
    EXPECT_EQ(k.letGo, std::vector<int>{0});
    r.h.advance(0.55);
    EXPECT_EQ(r.node("item0")->getPosition(), Vec2(200, 500));
    EXPECT_EQ(k.armedItems, (std::vector<int>{0, 0})) << "prompted again once home";
    // Let go and caught again within the glide: no prompt, the item in the finger.
    r.pick("item0");
    r.h.moveAt({400, 300});
    r.h.frames(1);
    r.h.releaseAt({400, 300});
    r.h.advance(0.2);
    r.h.pressAt(r.h.pointOf("item0"));
    r.h.frames(1);
    for (int i = 0; i < 15; ++i) {
        r.h.moveAt({380.0f + static_cast<float>(i), 200});
        r.h.frames(1);
        ASSERT_EQ(r.node("item0")->getPosition(), Vec2(380.0f + static_cast<float>(i), 200)) << "frame " << i;
    }
    EXPECT_EQ(k.armedItems, (std::vector<int>{0, 0}));
    r.h.moveAt(r.h.pointOf("place0"));
    r.h.frames(1);
    EXPECT_EQ(k.landed, std::vector<int>{0});
}

TEST(KitFrame, ANewVoiceLineWaitsForTheOneStillSpeakingAndAnEffectForNothing) {
    KitRig r;
    KitRoom& k = r.room();
    const unsigned first = k.say("selection.mp3");
    ASSERT_NE(first, 0u);
    const unsigned effect = k.playEffect("completion.mp3");
    const unsigned second = k.say("camera.mp3");
    ASSERT_NE(effect, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_TRUE(Audio::get().isEffectPlaying(effect));
    EXPECT_FALSE(Audio::get().isEffectPlaying(second)) << "said over the first line";
    EXPECT_TRUE(r.h.events("effect-stop").empty());
    r.h.advance(3);
    const auto said = r.h.events("voice");
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].str("file"), "selection.mp3");
    EXPECT_EQ(said[1].str("file"), "camera.mp3");
    EXPECT_GT(said[0].num("secs"), 0.05);
    // It starts in the frame the first one ends: not before, and no later.
    EXPECT_GE(said[1].t + 1e-6, said[0].t + said[0].num("secs"));
    EXPECT_LT(said[1].t, said[0].t + said[0].num("secs") + 0.05);
    EXPECT_TRUE(r.h.events("voice-cut").empty());
}

TEST(KitSteps, ATapRowAnswersOnlyWhileArmedAndOnlyOnAShownTarget) {
    KitRig r;
    KitRoom& k = r.room();
    r.h.tapAt({480, 100});  // nothing armed
    EXPECT_EQ(r.sounds("sounds/tap.mp3"), 0u);
    k.steps().arm(KitRoom::Button);
    EXPECT_TRUE(r.node("hand")->isVisible());
    r.node("button")->setVisible(false);
    r.h.tapAt({480, 100});
    EXPECT_EQ(k.steps().armed(), KitRoom::Button) << "a hidden button is not hit";
    r.node("button")->setVisible(true);
    r.h.tapAt({600, 100});
    EXPECT_EQ(k.steps().armed(), KitRoom::Button);
    r.h.tapAt({480, 100});
    EXPECT_EQ(r.sounds("sounds/tap.mp3"), 1u);
    EXPECT_FALSE(r.node("hand")->isVisible());
    EXPECT_TRUE(r.h.saw("anim", "anim", "buttonDone"));
    EXPECT_EQ(k.steps().armed(), kNoStep);
    r.h.tapAt({480, 100});  // a second tap finds nothing armed
    EXPECT_EQ(r.sounds("sounds/tap.mp3"), 1u);
    r.h.advance(0.5);
    EXPECT_EQ(k.steps().armed(), KitRoom::Waiting);  // the row named by `next`
    k.steps().arm(12345);  // no such row: logged, nothing armed changes
    EXPECT_EQ(k.steps().armed(), KitRoom::Waiting);
}

TEST(KitAssets, ANameMisspeltInARowFailsTheCheckNamingIt) {
    Harness h;
    Files::get().addSearchPath(engine::testing::sourceDir() + "/assets/misc");
    Files::get().addSearchPath(engine::testing::sourceDir() + "/assets/sounds");
    Files::get().addSearchPath(engine::testing::sourceDir() + "/tests/fixtures/kit");
    assets::ScreenAssets good = kit::tableOf(KitRoom::def());
    kit::addSteps(good, KitRoom::rows());
    std::vector<std::string> names;
    for (auto& p : assets::checkScreen(good, Files::get())) names.push_back(p.name);
    // The fixture room has no sounds of its own: those are the only names missing.
    for (const std::string& n : names) EXPECT_EQ(n.rfind("sounds/", 0), 0u) << n;

    static const RubDef misspelt = [] {
        RubDef r = KitRoom::rub();
        r.fades = {{"stian", -50, 0}};
        return r;
    }();
    static const std::vector<StepRow<KitRoom>> rows = {{.id = 1, .hint = "toolHnt", .rub = &misspelt}};
    assets::ScreenAssets bad = kit::tableOf(KitRoom::def());
    kit::addSteps(bad, rows);
    std::string report;
    for (auto& p : assets::checkScreen(bad, Files::get())) report += p.describe() + "\n";
    EXPECT_NE(report.find("\"stian\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"toolHnt\""), std::string::npos) << report;
}

TEST(KitSteps, ARowOfTapsTakesEachItemOnItsOwnNodeInTurn) {
    KitRig r;
    KitRoom& k = r.room();
    k.steps().arm(KitRoom::Buttons);
    ASSERT_TRUE(r.h.tap("item1"));  // the second item's node, out of turn
    EXPECT_TRUE(k.landed.empty());
    ASSERT_TRUE(r.h.tap("button"));
    EXPECT_EQ(k.landed, std::vector<int>{10});
    ASSERT_TRUE(r.h.tap("item1"));  // not yet: the next item comes 0.5 s later
    EXPECT_EQ(k.landed, std::vector<int>{10});
    r.h.advance(0.5);
    ASSERT_TRUE(r.h.tap("button"));
    ASSERT_TRUE(r.h.tap("item1"));
    EXPECT_EQ(k.landed, (std::vector<int>{10, 11}));
    EXPECT_EQ(k.steps().armed(), kNoStep);
}

// Let go, a tool or a load may be carried on by the next move wherever it begins (the
// sponge, the fruits): the move stops the glide and the pending prompt as a pick-up does,
// pauses the hint, and the rubbing or the landing goes on. A tool with no resting picture
// rests at home, shown.
TEST(KitResume, AMoveAfterALetGoCarriesTheToolOrTheLoadOnFromWhereverItBegins) {
    KitRig r;
    KitRoom& k = r.room();
    r.node("toolRest")->setVisible(false);  // this room's tool rests as itself
    r.node("tool")->setVisible(true);
    k.steps().arm(KitRoom::RubOn);
    r.pick("tool");
    r.moves(2);
    EXPECT_EQ(r.opacity("stain"), 155);
    r.h.releaseAt({500, 300});
    r.h.advance(0.6);
    EXPECT_EQ(r.node("tool")->getPosition(), Vec2(100, 100));
    EXPECT_TRUE(r.node("tool")->isVisible()) << "no resting picture: the tool itself rests at home";
    EXPECT_TRUE(r.node("hintHand")->isVisible()) << "the hint again";
    EXPECT_EQ(k.holds, 1);
    r.h.pressAt({800, 600});  // far from the tool
    r.h.frames(1);
    EXPECT_EQ(r.sounds("sounds/selection.mp3"), 1u) << "a touch beside the tool picks nothing up";
    r.moves(1);
    EXPECT_EQ(k.holds, 2) << "the move carried it on";
    EXPECT_FALSE(r.node("hintHand")->isVisible());
    EXPECT_FALSE(r.node("guide")->isVisible()) << "no guide: it is not a fresh pick-up";
    EXPECT_EQ(r.opacity("stain"), 105) << "and it rubbed on from where it was";
    // Let go and carried on within the glide: it stays in the finger, no prompt follows.
    r.h.releaseAt({500, 300});
    r.h.advance(0.2);
    r.h.pressAt({800, 600});
    r.h.frames(1);
    for (int i = 0; i < 15; ++i) {
        r.h.moveAt({420.0f + static_cast<float>(i), 380});
        r.h.frames(1);
        ASSERT_EQ(r.node("tool")->getPosition(), Vec2(420.0f + static_cast<float>(i), 380)) << "frame " << i;
    }
    EXPECT_FALSE(r.node("hintHand")->isVisible());
    r.moves(2);  // 55, then below 100: done
    EXPECT_EQ(k.steps().armed(), kNoStep);
    r.h.releaseAt({500, 300});
    r.h.advance(0.6);
    EXPECT_EQ(k.holds, 3);

    // A load of two nodes: both follow the finger; the first is tested against the marker.
    k.steps().arm(KitRoom::ItemOn);
    r.pick("item0");
    r.h.moveAt({400, 300});
    r.h.frames(1);
    EXPECT_EQ(r.node("item1")->getPosition(), Vec2(400, 300));
    r.h.releaseAt({400, 300});
    r.h.advance(0.2);
    const size_t prompts = k.armedItems.size();
    r.h.pressAt({800, 600});
    r.h.frames(1);
    r.h.moveAt({450, 320});
    r.h.frames(1);
    EXPECT_EQ(r.node("item0")->getPosition(), Vec2(450, 320)) << "the glide stopped";
    EXPECT_EQ(r.node("item1")->getPosition(), Vec2(450, 320));
    r.h.moveAt(r.h.pointOf("place1"));
    r.h.frames(1);
    EXPECT_EQ(k.landed, std::vector<int>{0});
    r.h.releaseAt(r.h.pointOf("place1"));
    r.h.advance(1);
    EXPECT_EQ(k.armedItems.size(), prompts) << "no prompt after the landing";
}

// A palm put down beside the hand that carries: the finger that picked the tool or the
// item up owns it until it lifts. A second finger landing (on the spot or the marker
// itself), moving and lifting neither drops it, moves it, counts a rub nor lands it;
// the first finger then finishes the job. A second finger's tap on a corner button
// still works.
TEST(KitFingers, WhatTheFirstFingerHoldsStaysWithIt) {
    struct Case {
        const char* what;
        KitRoom::Step step;
        const char* grip;
        const char* held;
        const char* target;  // where the second finger lands and moves
    };
    const Case cases[] = {
        {"rub", KitRoom::Rub, "toolRest", "tool", "spot"},
        {"drag", KitRoom::Items, "item0", "item0", "place0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KitRig r;
        KitRoom& k = r.room();
        k.steps().arm(c.step);
        r.pick(c.grip);
        const Vec2 holdAt{300, 420};
        r.h.moveAt(holdAt);
        r.h.frames(1);
        ASSERT_TRUE(k.steps().isHeld());
        const Vec2 heldAt = r.node(c.held)->getPosition();
        const int stain = r.opacity("stain");

        const Vec2 palm = r.h.pointOf(c.target);
        r.h.pressAt(palm, 1);
        r.h.frames(1);
        for (int i = 0; i < 6; ++i) {
            r.h.moveAt(palm + Vec2(static_cast<float>(i % 2) * 4, 2), 1);
            r.h.frames(1);
        }
        r.h.releaseAt(palm, 1);
        r.h.advance(0.6);  // a glide home would be over
        EXPECT_TRUE(k.steps().isHeld());
        EXPECT_EQ(r.node(c.held)->getPosition(), heldAt);
        EXPECT_EQ(r.opacity("stain"), stain);
        EXPECT_EQ(k.steps().rub().count(), 0);
        EXPECT_TRUE(k.landed.empty());
        EXPECT_TRUE(k.letGo.empty());
        EXPECT_EQ(k.steps().armed(), c.step);

        // The photo button under a second finger: the photo is taken, the tool stays held.
        const Vec2 photo = r.h.pointOf("photoBtn");
        r.h.pressAt(photo, 2);
        r.h.frames(1);
        r.h.releaseAt(photo, 2);
        r.h.frames(2);
        EXPECT_EQ(r.h.events("capture").size(), 1u);
        EXPECT_TRUE(k.steps().isHeld());

        // The first finger carries it on and finishes: onto the marker, or rubbing the spot.
        if (c.step == KitRoom::Items) {
            r.h.moveAt(r.h.pointOf("place0"));
            r.h.frames(1);
            EXPECT_EQ(k.landed, std::vector<int>{0});
        } else {
            r.moves(5);
            EXPECT_EQ(r.opacity("stain"), 0) << "done: its final opacity";
            EXPECT_FALSE(k.steps().isHeld());
        }
        r.h.releaseAt({500, 300});
    }
}

// A let-go tool or item that any next move carries on: not the moves of a palm that was
// already resting when it was let go, but those of a finger that lands afterwards.
TEST(KitFingers, ALetGoThingIsCarriedOnOnlyByAFingerThatLandsAfterwards) {
    struct Case {
        const char* what;
        KitRoom::Step step;
        const char* grip;
        const char* held;
    };
    for (const Case& c : {Case{"tool", KitRoom::RubOn, "tool", "tool"}, Case{"item", KitRoom::ItemOn, "item0", "item0"}}) {
        SCOPED_TRACE(c.what);
        KitRig r;
        KitRoom& k = r.room();
        r.node("toolRest")->setVisible(false);  // this room's tool rests as itself
        r.node("tool")->setVisible(true);
        k.steps().arm(c.step);
        r.h.pressAt({850, 80}, 1);  // the palm
        r.pick(c.grip);
        r.h.moveAt({300, 420});
        r.h.frames(1);
        r.h.releaseAt({300, 420});
        r.h.advance(0.6);  // home again
        const Vec2 home = r.node(c.held)->getPosition();
        for (int i = 0; i < 5; ++i) {
            r.h.moveAt({850.0f + static_cast<float>(i), 80}, 1);
            r.h.frames(1);
        }
        EXPECT_EQ(r.node(c.held)->getPosition(), home) << "the palm took it";
        EXPECT_FALSE(k.steps().isHeld());
        EXPECT_EQ(k.holds, 1);
        // A finger that lands now carries it on, as one always has.
        r.h.pressAt({400, 200}, 2);
        r.h.frames(1);
        r.h.moveAt({410, 210}, 2);
        r.h.frames(1);
        EXPECT_TRUE(k.steps().isHeld());
        EXPECT_EQ(k.holds, 2);
        EXPECT_NE(r.node(c.held)->getPosition(), home);
        r.h.releaseAt({410, 210}, 2);
        r.h.releaseAt({850, 80}, 1);
    }
}

// The back key while a tool or an item is held: the quit panel comes in, the thing is
// let go and glides home, and nothing the finger does under the panel reaches the room
// (no rub counted, no landing); the room's own timers run on under it.
TEST(KitQuitPanel, ComingInLetsGoOfWhatIsHeldAndTheFingerReachesNothing) {
    struct Case {
        const char* what;
        KitRoom::Step step;
        const char* grip;
        const char* held;
        Vec2 home;
        const char* target;
    };
    const Case cases[] = {
        {"rub", KitRoom::Rub, "toolRest", "tool", {100, 100}, "spot"},
        {"drag", KitRoom::Items, "item0", "item0", {200, 500}, "place0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KitRig r;
        KitRoom& k = r.room();
        k.steps().arm(c.step);
        r.pick(c.grip);
        r.h.moveAt({300, 420});
        r.h.frames(1);
        ASSERT_TRUE(k.steps().isHeld());
        const int stain = r.opacity("stain");
        r.h.key(KeyCode::Back);
        EXPECT_FALSE(k.steps().isHeld()) << "let go as the panel comes in";
        for (int i = 0; i < 8; ++i) {  // the same finger goes on, onto the spot or the marker
            r.h.moveAt(r.h.pointOf(c.target) + Vec2(static_cast<float>(i % 2), 0));
            r.h.frames(1);
        }
        r.h.releaseAt(r.h.pointOf(c.target));
        r.h.pressAt(r.h.pointOf(c.grip), 1);  // and a new one under the panel
        r.h.frames(1);
        r.h.moveAt(r.h.pointOf(c.target), 1);
        r.h.frames(1);
        r.h.releaseAt(r.h.pointOf(c.target), 1);
        r.h.advance(0.6);
        EXPECT_EQ(r.node(c.held)->getPosition(), c.home) << "home again";
        EXPECT_EQ(r.opacity("stain"), stain);
        EXPECT_TRUE(k.landed.empty());
        EXPECT_FALSE(k.steps().isHeld());
        EXPECT_EQ(k.steps().armed(), c.step);
        if (c.step == KitRoom::Items) {
            EXPECT_EQ(k.letGo, std::vector<int>{0});
            EXPECT_EQ(k.armedItems, (std::vector<int>{0, 0})) << "prompted again once home, panel or not";
        }
    }
}
