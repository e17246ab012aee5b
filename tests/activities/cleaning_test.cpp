// Table cleaning, played by node names: five dirty things into the bin, the puddles, the
// cobwebs, the plate and the glass, a cloth or two and the tick; and what would break
// first (order, let-go and carry on, the stains' floor of 10, the tick's one panel).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelUp.h"
#include "activities/GamePlaySceneCleaning.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "glove.h"
#include "activity_rig.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
using CleaningStep = GamePlaySceneCleaning::Step;

namespace {

// Wraps the activity rig with sound off and adds helpers that play the room by node names. The
// helpers are meant to be called in step order from a freshly opened room: binAll leaves it
// waiting for the wiper, toTable for the tap on the table. An ASSERT in a helper returns from that
// helper alone, so the calling test runs on after it.
struct Room : ActivityRig<GamePlaySceneCleaning> {
    Room() : ActivityRig({.soundOn = false}) {}
    bool until(CleaningStep s, int item = 0, double limit = 8) { return untilArmed(s, item, limit); }
    int opacity(const std::string& n) const { return h.find(n)->getOpacity(); }
    size_t count(const std::string& ev, const char* field, const std::string& v) const {
        return h.events(ev, field, v).size();
    }
    // The finger swings between c and c + 1 in x, so that successive moves differ in position
    // while staying on the same spot. Each is followed by a frame, and with n = 1 it lands on c
    // itself.
    void moves(Vec2 c, int n) {
        for (int i = 0; i < n; ++i) {
            h.moveAt(c + Vec2(static_cast<float>(i % 2), 0));
            h.frames(1);
        }
    }
    // Waits for each item's own turn before dragging it, since a drag out of turn throws nothing.
    // After the fifth it waits until the wiper is armed.
    void binAll() {
        for (int n = 0; n < 5; ++n) {
            ASSERT_TRUE(until(CleaningStep::Dirt, n)) << n;
            ASSERT_TRUE(h.drag("dirt" + std::to_string(n), "dustBin", 0.2));
        }
        ASSERT_TRUE(until(CleaningStep::Wiper, 0, 1.5));
    }
    // Rubs both spots of the armed tool away, then moves off the last one.
    void rubAway(const char* rest, const char* first, const char* last) {
        h.pressAt(h.pointOf(rest));
        h.frames(1);
        // 245 is exactly enough: a stain loses one step of opacity a move, from 255 to its floor
        // of 10.
        moves(h.pointOf(first), 245);
        moves(h.pointOf(last), 245);
        // The task ends only when the tool leaves the last spot, so this single move completes it;
        // the release alone is not relied on.
        moves({400, 420}, 1);
        h.releaseAt({400, 420});
        h.frames(1);
    }
    // Plays everything before the cloth. It may also be called once the first item is armed, as
    // the first wait is then already met.
    void toTable() {
        binAll();
        rubAway("wiperBtn", "water1", "water0");
        ASSERT_TRUE(until(CleaningStep::Brush, 0, 1));
        rubAway("brushBtn", "spider0", "spider1");
        ASSERT_TRUE(until(CleaningStep::Plate, 0, 1));
        ASSERT_TRUE(h.drag("plateBtn", "rect", 0.2));
        ASSERT_TRUE(until(CleaningStep::Glass, 0, 1.5));
        ASSERT_TRUE(h.drag("glassBtn", "rect", 0.2));
        ASSERT_TRUE(until(CleaningStep::Table, 0, 1.5));
    }
};

}  // namespace

TEST(Cleaning, TheWholeTableFromMessToCloth) {
    Room r;
    r.toTable();
    ASSERT_TRUE(r.h.tap("tableBtn"));
    EXPECT_TRUE(r.game()->choosingCloth());
    r.h.advance(0.8);  // the tray comes in
    ASSERT_TRUE(r.h.tap("grid/2"));
    r.h.advance(0.6);
    auto* table = dynamic_cast<Sprite*>(r.h.find("bgTable"));
    ASSERT_NE(table, nullptr);
    // The picture follows the swatch's number: grid/2 gives 2.png.
    EXPECT_EQ(table->getFile(), "cleaning/2.png");
    EXPECT_FALSE(r.h.find("sheet2")->isVisible());
    ASSERT_TRUE(r.h.tap("tickbtn"));  // the tap itself takes two frames
    // The two waits straddle the one second: 0.85 s and the tap's two frames still fall short of
    // it, and a further 0.1 s goes past it.
    r.h.advance(0.85);
    EXPECT_EQ(r.game()->levelUpPanel(), nullptr);
    r.h.advance(0.1);
    ASSERT_NE(r.game()->levelUpPanel(), nullptr) << "the panel 1 s after the tick";
    EXPECT_EQ(r.game()->levelUpPanel()->activityNumber(), 8);

    // Only files whose path begins with this folder are kept, in the order they were played.
    // Comparing the whole list catches a line that is missing, doubled or out of place, which
    // counts would not.
    const std::string dir = "sounds/dining-table-cleaning/speaking/";
    std::vector<std::string> voices;
    for (auto& e : r.h.events("effect"))
        if (e.str("file").rfind(dir, 0) == 0) voices.push_back(e.str("file").substr(dir.size()));
    EXPECT_EQ(voices, (std::vector<std::string>{"start.mp3", "take-all-dirty-items.mp3", "0.mp3", "1.mp3", "2.mp3",
                                                "3.mp3", "0.mp3", "all-done.mp3", "all-done.mp3"}));
    EXPECT_EQ(r.count("anim", "anim", "putDirtInDustBin"), 5u);
    for (const char* a : {"dustBinBack", "plateW", "glassW"}) EXPECT_EQ(r.count("anim", "anim", a), 1u) << a;
    EXPECT_LT(r.h.firstTime("anim", "anim", "gridCome"), r.h.firstTime("anim", "anim", "gridBack"));
    for (auto& e : r.h.events("log"))
        EXPECT_TRUE(e.str("level") != "warn" && e.str("level") != "error") << e.str("tag") << ": " << e.str("text");
}

TEST(Cleaning, DirtGoesInOrderAndALetGoItemIsCarriedOnByTheNextDrag) {
    Room r;
    ASSERT_TRUE(r.until(CleaningStep::Dirt, 0));
    // It is dirt0's turn, so dragging dirt3 right onto the bin must throw nothing.
    ASSERT_TRUE(r.h.drag("dirt3", "dustBin", 0.2));
    EXPECT_EQ(r.count("anim", "anim", "putDirtInDustBin"), 0u);
    Node* peel = r.h.find("dirt0");
    r.h.pressAt(r.h.pointOf("dirt0"));
    r.h.frames(1);
    r.h.moveAt({400, 420});
    r.h.frames(1);
    r.h.releaseAt({400, 420});
    // Long enough for the dropped item to be back at its resting place, which the two coordinates
    // below give in its parent's space.
    r.h.advance(0.5);
    EXPECT_NEAR(peel->getPositionX(), 205.78, 0.01);
    EXPECT_NEAR(peel->getPositionY(), 248.73, 0.01);
    r.h.advance(0.3);  // shaking again: one shake, not two
    // A shake started on top of one still running would show here as two actions.
    EXPECT_EQ(peel->getNumberOfRunningActions(), 1u);
    // The next drag, begun anywhere, carries it to the finger and into the bin.
    r.h.pressAt({500, 400});
    r.h.frames(1);
    r.h.moveAt({520, 400});
    r.h.frames(1);
    // The finger is given in screen coordinates and the node's position in its parent's, so the
    // point is converted before the two are compared.
    EXPECT_LT(peel->getPosition().distance(peel->getParent()->convertToNodeSpace({520, 400})), 0.01f);
    // The finger is still down here: reaching the bin is enough to throw the item, without a
    // release.
    r.h.moveAt(r.h.pointOf("dustBin"));
    r.h.frames(1);
    EXPECT_EQ(r.count("anim", "anim", "putDirtInDustBin"), 1u) << "thrown the moment the boxes meet";
    EXPECT_FALSE(peel->isVisible());
    r.h.releaseAt({100, 100});
}

TEST(Cleaning, StainsStopAtTenAndTheWiperFinishesOnlyOffThePuddle) {
    Room r;
    r.binAll();
    r.h.pressAt(r.h.pointOf("wiperBtn"));
    r.h.frames(1);
    r.moves(r.h.pointOf("water1"), 241);
    EXPECT_LT(r.opacity("water1"), 15);
    // One step a move: 255 - 241 = 14.
    EXPECT_EQ(r.opacity("water1"), 14);
    // Ten more steps would lead to 4, but the stain stays at 10.
    r.moves(r.h.pointOf("water1"), 10);
    EXPECT_EQ(r.opacity("water1"), 10) << "never below 10";
    r.moves(r.h.pointOf("water0"), 245);
    EXPECT_EQ(r.opacity("water0"), 10);
    EXPECT_EQ(r.game()->step(), CleaningStep::Wiper) << "not done while the wiper is over water0";
    // One sound for every 30 touching moves: 496 / 30 gives 16 in whole numbers.
    EXPECT_EQ(r.count("effect", "file", "sounds/dining-table-cleaning/water-clean.mp3"), (241u + 10 + 245) / 30);
    // Both puddles are at their floor already, so leaving the last one is all that was missing;
    // the rub count is cleared with the step.
    r.moves({400, 420}, 1);
    EXPECT_NE(r.game()->step(), CleaningStep::Wiper);
    EXPECT_EQ(r.game()->rubCount(), 0);
    r.h.releaseAt({400, 420});
    ASSERT_TRUE(r.until(CleaningStep::Brush, 0, 1));
    // The cobwebs need both: one alone does not end the task.
    r.h.pressAt(r.h.pointOf("brushBtn"));
    r.h.frames(1);
    // Five moves more than the 245 a stain takes, so the first cobweb is surely finished before
    // the brush leaves it.
    r.moves(r.h.pointOf("spider0"), 250);
    r.moves({400, 420}, 2);
    EXPECT_EQ(r.game()->step(), CleaningStep::Brush);
    r.moves(r.h.pointOf("spider1"), 250);
    r.moves({400, 420}, 1);
    EXPECT_NE(r.game()->step(), CleaningStep::Brush);
    r.h.releaseAt({400, 420});
}

TEST(Cleaning, SwatchesOneAtATimeAndTheTickGivesOnePanelOnce) {
    Room r;
    ASSERT_TRUE(r.until(CleaningStep::Dirt, 0));
    r.h.tapAt(r.h.find("tickbtn")->convertToWorldSpaceAR({}));  // before the tray: nothing
    // Longer than the second between a tick and its panel, so a tick wrongly accepted would have
    // shown by now.
    r.h.advance(1.2);
    EXPECT_EQ(r.game()->levelUpPanel(), nullptr);
    r.toTable();
    ASSERT_TRUE(r.h.tap("tableBtn"));
    r.h.advance(0.8);
    // Counted beforehand, so that only what the swatches add is judged and not what earlier steps
    // may have played.
    const size_t before = r.count("effect", "file", "sounds/completion-2.mp3");
    ASSERT_TRUE(r.h.tap("grid/1"));
    ASSERT_TRUE(r.h.tap("grid/4"));  // within 0.5 s: ignored
    r.h.advance(0.6);
    EXPECT_EQ(r.count("effect", "file", "sounds/completion-2.mp3"), before + 1);
    EXPECT_EQ(dynamic_cast<Sprite*>(r.h.find("bgTable"))->getFile(), "cleaning/1.png");
    ASSERT_TRUE(r.h.tap("grid/5"));  // in flight when the tick comes
    ASSERT_TRUE(r.h.tap("tickbtn"));
    ASSERT_TRUE(r.h.tap("tickbtn"));
    // Covers both the second until the panel and the end of the cloth's flight, the moment at
    // which the swatches could be armed again.
    r.h.advance(1.1);
    ASSERT_NE(r.game()->levelUpPanel(), nullptr);
    EXPECT_FALSE(r.game()->choosingCloth()) << "the cloth in flight did not arm the swatches again";
    r.h.tapAt(r.h.find("tickbtn")->convertToWorldSpaceAR({}));
    r.h.advance(1.2);
    size_t panels = 0;
    // Each child that is a LevelUp adds one, so a second panel lying over the first would be
    // found.
    for (Node* n : r.game()->getChildren()) panels += dynamic_cast<LevelUp*>(n) != nullptr;
    EXPECT_EQ(panels, 1u);
    r.h.advance(1.5);
    ASSERT_TRUE(r.h.tap("next_btn"));
    r.h.advance(0.6);
    EXPECT_EQ(r.h.sceneName(), "GamePlaySceneEating");
}

TEST(Cleaning, OneSeedGivesTheSameClothVoices) {
    auto voices = [] {
        // Seeded before the room is built, so that both runs start from the same random state,
        // whatever the room draws while opening.
        Random::get().seed(42);
        Room r;
        r.toTable();
        // EXPECT and not ASSERT: the lambda returns a list, and a fatal assertion can only return
        // from a void function.
        EXPECT_TRUE(r.h.tap("tableBtn"));
        r.h.advance(0.8);
        std::vector<std::string> said;
        for (int k = 0; k < 6; ++k) {
            EXPECT_TRUE(r.h.tap("grid/" + std::to_string(k)));
            // Past the 0.5 s in which another swatch is ignored, so all six taps count.
            r.h.advance(0.6);
        }
        for (auto& e : r.h.events("effect"))
            if (e.str("file").find("dress-up/speaking/") != std::string::npos) said.push_back(e.str("file"));
        return said;
    };
    const auto a = voices(), b = voices();
    // Two empty lists would be equal as well, so the six lines are checked first.
    EXPECT_EQ(a.size(), 6u);
    EXPECT_EQ(a, b);
}

// The glove's finger tip on what the child is to take or rub, and the glove whole on the
// screen: on the first dirty thing as the room opens, over each thing in the hand, over
// the puddle with the wiper and at the cobweb with the brush.
TEST(Cleaning, TheGlovesFingerTipIsOnWhatItAsksFor) {
    Room r;
    const Node* hand = r.h.find("indi/handP");
    ASSERT_NE(hand, nullptr);
    // Follows the hint for 45 frames and judges the glove in those where it is visible, as it may
    // be hidden between its showings.
    auto check = [&](const char* target) {
        for (int i = 0; i < 45; ++i) {
            r.h.frames(1);
            if (!hand->isVisible()) continue;
            glove::expectPointsAt(hand, r.h.find(target), 15, target);
        }
    };
    ASSERT_TRUE(r.until(CleaningStep::Dirt, 0));
    check("dirt0");
    for (int n = 0; n < 5; ++n) {
        ASSERT_TRUE(r.until(CleaningStep::Dirt, n)) << n;
        const std::string dirt = "dirt" + std::to_string(n);
        r.h.pressAt(r.h.pointOf(dirt));  // held still where it lies
        check(dirt.c_str());
        r.h.releaseAt(r.h.pointOf(dirt));
        // Gives the released item time to return to its place before it is dragged from there.
        r.h.advance(0.8);
        ASSERT_TRUE(r.h.drag(dirt, "dustBin", 0.2));
    }
    ASSERT_TRUE(r.until(CleaningStep::Wiper, 0, 1.5));
    for (auto [tool, spot] : {std::pair{"wiperBtn", "water0"}, std::pair{"brushBtn", "spider0"}}) {
        r.h.pressAt(r.h.pointOf(tool));
        r.h.frames(1);
        r.h.moveAt(r.h.pointOf(tool) + Vec2(0, -150));  // in the hand, off every spot
        check(spot);
        r.h.releaseAt(r.h.pointOf(tool));
        r.h.advance(0.8);
        // Only the wiper's task has to be finished, to arm the brush for the second round. The
        // name is made a string because comparing the bare pointers would not compare the text.
        if (std::string(tool) == "wiperBtn") {
            r.rubAway("wiperBtn", "water1", "water0");
            ASSERT_TRUE(r.until(CleaningStep::Brush, 0, 1));
        }
    }
}
