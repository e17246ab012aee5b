// Wake-up, played by node names: the whole morning in the bedroom, and the parts
// that would break first (rubbing counts, letting go, wrong markers, order).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Extras.h"
#include "LevelUp.h"
#include "activities/GamePlaySceneAwake.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "assets/screens/awake.h"
#include "assets/shared.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/particles.h"
#include "engine/store.h"
#include "activity_rig.h"
#include "extras_scope.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
using Step = GamePlaySceneAwake::Step;

namespace {

// Drives the bedroom scene for the tests below. The to...() helpers use ASSERT, which on failure
// leaves only the helper itself: the calling test runs on and fails at its own next check.
struct Bedroom : ActivityRig<GamePlaySceneAwake> {
    Node* node(const std::string& path) const { return h.find(path); }
    // A missing node gives -1, which no real opacity equals, so a renamed node fails the
    // comparison instead of crashing the test.
    int opacity(const std::string& path) const { return node(path) ? node(path)->getOpacity() : -1; }
    size_t count(const std::string& file) const { return h.events("effect", "file", file).size(); }
    // Picks the tool up and moves it onto "rect", then n more moves round its centre.
    void rubMoves(const std::string& tool, int n, bool release = true) {
        h.pressAt(h.pointOf(tool));
        h.frames(1);
        const Vec2 c = h.pointOf("rect");
        for (int i = 0; i < n; ++i) {
            // The x offset switches between 0 and 1, so each move really changes the position
            // while staying at the middle of the target. One frame per move keeps the count exact.
            h.moveAt(c + Vec2(static_cast<float>(i % 2), 0));
            h.frames(1);
        }
        // With release false the finger stays down, so a test can look at the state in the middle
        // of a rub. That test then has to let go itself.
        if (release) {
            h.releaseAt(c);
            h.frames(1);
        }
    }
    // Plays up to the moment the boy's brushing is asked for, with the brush not yet touched.
    void toBrushBoy() {
        ASSERT_TRUE(until(Step::Alarm));
        ASSERT_TRUE(h.tap("clock"));
        ASSERT_TRUE(until(Step::BathroomBtn));
        ASSERT_TRUE(h.tap("btn0"));
        ASSERT_TRUE(until(Step::Paste));
        ASSERT_TRUE(h.tap("tubePaste"));
        ASSERT_TRUE(until(Step::BrushBoy));
    }
    // Goes on from there through both brushings, the comb and the face shiner. Each rub is given
    // 240 moves, a little over the 226 that complete a step, so a few to spare do no harm.
    void toBoxButton() {
        toBrushBoy();
        ASSERT_TRUE(h.rub("brushW", "rect", 240));
        ASSERT_TRUE(until(Step::PasteAgain));
        ASSERT_TRUE(h.tap("tubePaste"));
        ASSERT_TRUE(until(Step::BrushGirl));
        ASSERT_TRUE(h.rub("brushW", "rect", 240));
        ASSERT_TRUE(until(Step::Comb));
        ASSERT_TRUE(h.rub("combW", "rect", 240));
        ASSERT_TRUE(until(Step::Shine));
        ASSERT_TRUE(h.rub("faceShinerW", "rect", 240));
        ASSERT_TRUE(until(Step::BoxBtn));
    }
};

const char* kBrush = "sounds/awake-up-scene/teeth-brush.mp3";

}  // namespace

// Plays the scene from the alarm to the level-up panel, then reads the recorded trace to check the
// order of animations and voices, the sound counts and that nothing was logged as a warning or
// error.
TEST(Awake, TheWholeMorningInTheBedroom) {
    Bedroom b;
    ASSERT_TRUE(b.until(Step::Alarm));
    EXPECT_TRUE(b.h.saw("effect", "file", "sounds/awake-up-scene/clock-tick.mp3"));
    b.toBoxButton();
    ASSERT_TRUE(b.h.tap("btn3"));
    ASSERT_TRUE(b.until(Step::BoxItems));
    for (int i = 0; i < 5; ++i) {
        const char* items[] = {"sharpner", "scale", "pencil", "rubber", "instrument"};
        // The game asks for the things in a fixed order, and thing i belongs on marker i. Checking
        // the index before each drag shows that the previous one was accepted.
        ASSERT_EQ(b.game()->item(), i);
        ASSERT_TRUE(b.h.drag(std::string("geometry/") + items[i], "geometry/" + std::to_string(i), 0.3));
        b.h.advance(0.3);
    }
    ASSERT_TRUE(b.until(Step::BagBtn, 4));
    ASSERT_TRUE(b.h.tap("btn4"));
    ASSERT_TRUE(b.until(Step::BagItems));
    // The bag works as the box does, with four things and markers of its own under bagW.
    for (int i = 0; i < 4; ++i) {
        const char* items[] = {"book", "geometry", "pencil", "instrument"};
        ASSERT_TRUE(b.h.drag(std::string("bagW/") + items[i], "bagW/" + std::to_string(i), 0.3));
        b.h.advance(0.3);
    }
    // The panel does not come up at once after the last thing is in, so the test waits before
    // looking for it.
    b.h.advance(3.5);
    ASSERT_NE(b.game()->levelUpPanel(), nullptr);
    EXPECT_EQ(b.game()->levelUpPanel()->activityNumber(), 1);
    EXPECT_EQ(b.game()->step(), Step::Done);

    // The prompts and voices came in the order of the morning.
    const std::vector<std::string> expected = {
        "alarmAni", "kidsAwake", "btn0Ani", "brushPasteCome", "tubeAni", "tubeW", "brushBoyAni", "girlCome",
        "tubeAni2", "tubeW2", "brushGirlAni", "girl2Come", "combAni", "faceShinerAni", "girl2Back", "geometeryAni",
        "bagAni", "ToyRewardGiven"};
    // Keeps the first appearance of each expected animation and skips the rest, so looping hints
    // and unlisted animations do not matter, only the order in which the listed ones first came.
    std::vector<std::string> seen;
    for (auto& e : b.h.events("anim"))
        if (std::find(expected.begin(), expected.end(), e.str("anim")) != expected.end() &&
            std::find(seen.begin(), seen.end(), e.str("anim")) == seen.end())
            seen.push_back(e.str("anim"));
    EXPECT_EQ(seen, expected);
    // Voice lines are kept with their repeats, unlike the animations above: 0.mp3 is expected
    // twice in a row, and a line said once too often fails the test.
    std::vector<std::string> voices;
    for (auto& e : b.h.events("effect"))
        if (e.str("file").find("/speaking/") != std::string::npos) voices.push_back(e.str("file"));
    const std::string s = "sounds/awake-up-scene/speaking/";
    EXPECT_EQ(voices, (std::vector<std::string>{s + "start.mp3", s + "0.mp3", s + "0.mp3", s + "1.mp3", s + "2.mp3",
                                                s + "3.mp3"}));
    // A completion for each rubbing, two for the box (asked for in one instant, the second
    // 0.15 s after the first), one for the bag.
    EXPECT_EQ(b.count("sounds/completion.mp3"), 4u + 2 + 1);
    // One for each thing put away: five in the box and four in the bag.
    EXPECT_EQ(b.count("sounds/awake-up-scene/items-dragged.mp3"), 9u);
    EXPECT_TRUE(b.h.saw("effect", "file", "sounds/star-particles-2.mp3"));
    // Every node, picture, sound and particle file the morning asked for was there.
    for (auto& e : b.h.events("log"))
        EXPECT_TRUE(e.str("level") != "warn" && e.str("level") != "error") << e.str("tag") << ": " << e.str("text");
}

// Rubs beside the target first and on it afterwards, so the second half also shows that the stray
// moves left nothing behind in the count.
TEST(Awake, RubbingCountsOnlyInsideTheTargetAndSoundsEveryThirtieth) {
    Bedroom b;
    b.toBrushBoy();
    // Outside "rect": nothing changes.
    b.h.pressAt(b.h.pointOf("brushW"));
    b.h.frames(1);
    for (int i = 0; i < 40; ++i) {
        // Forty moves along the top edge, x from 20 to 59. That is more than thirty, so if they
        // counted, the brush sound would have played.
        b.h.moveAt({20.f + i, 620});
        b.h.frames(1);
    }
    b.h.releaseAt({60, 620});
    // Gives the brush time to get back to its shelf before it is picked up again.
    b.h.advance(0.7);
    EXPECT_EQ(b.opacity("boy/dirt0"), 255);
    EXPECT_EQ(b.game()->rubCount(), 0);
    EXPECT_EQ(b.count(kBrush), 0u);
    // Inside: a sound on the 30th and 60th qualifying move, the dirt fading one step a move.
    b.rubMoves("brushW", 59, false);
    // Only the 30th move has sounded so far; the 60th is made by hand below, to catch the sound on
    // that very move.
    EXPECT_EQ(b.count(kBrush), 1u);
    EXPECT_EQ(b.game()->rubCount(), 59);
    b.h.moveAt(b.h.pointOf("rect"));
    b.h.frames(1);
    EXPECT_EQ(b.count(kBrush), 2u);
    // Each counted move takes one step off the opacity, so sixty moves leave 195, on the first
    // patch and on the third alike.
    EXPECT_EQ(b.opacity("boy/dirt0"), 255 - 60);
    EXPECT_EQ(b.opacity("boy/dirt2"), 255 - 60);
    b.h.releaseAt(b.h.pointOf("rect"));
}

// The progress lies in the dirt's opacity and the rub count, and both outlive a release. The first
// 100 moves leave 255 - 100 = 155 and 125 more leave 30, with the step still open; one more move
// ends it.
TEST(Awake, LettingGoKeepsTheProgressAndTheStepCompletesOnThe226thMove) {
    Bedroom b;
    b.toBrushBoy();
    b.rubMoves("brushW", 100);
    EXPECT_EQ(b.game()->step(), Step::BrushBoy);
    EXPECT_FALSE(b.game()->isHeld());
    EXPECT_EQ(b.opacity("boy/dirt0"), 155);
    b.h.advance(0.7);  // the brush has glided home and its hint loops again
    b.rubMoves("brushW", 125, false);
    EXPECT_EQ(b.game()->step(), Step::BrushBoy);
    EXPECT_EQ(b.opacity("boy/dirt0"), 30);
    b.h.moveAt(b.h.pointOf("rect"));  // the 226th
    b.h.frames(1);
    EXPECT_NE(b.game()->step(), Step::BrushBoy);
    // The last move would only bring the dirt to 29. The step's end clears what is left at once
    // and sets the count back to 0 for the next rubbing.
    EXPECT_EQ(b.opacity("boy/dirt0"), 0);
    EXPECT_EQ(b.game()->rubCount(), 0);
    EXPECT_TRUE(b.h.saw("effect", "file", "sounds/completion.mp3"));
    b.h.releaseAt(b.h.pointOf("rect"));
}

// Drops the sharpener on the next thing's marker: the game must go on asking for item 0, keep the
// piece visible and send it back to where it lay.
TEST(Awake, EachItemChecksOnlyItsOwnMarkerAndFliesBack) {
    Bedroom b;
    b.toBoxButton();
    ASSERT_TRUE(b.h.tap("btn3"));
    ASSERT_TRUE(b.until(Step::BoxItems));
    ASSERT_TRUE(b.h.drag("geometry/sharpner", "geometry/1", 0.3));  // the scale's marker
    EXPECT_EQ(b.game()->item(), 0);
    EXPECT_TRUE(b.node("geometry/sharpner")->isVisible());
    // Where its flight back ends (the hint takes over right after).
    Node* sharpner = b.node("geometry/sharpner");
    // Waits for the flight to end, for at most 30 frames, and stops at the first frame without a
    // running action. Waiting longer would let the hint move the piece and spoil the position read
    // next.
    for (int i = 0; i < 30 && sharpner->getNumberOfRunningActions() > 0; ++i) b.h.frames(1);
    const Vec2 home = sharpner->getPosition();
    EXPECT_NEAR(home.x, 296.06, 1e-2);
    EXPECT_NEAR(home.y, 500.29, 1e-2);
    EXPECT_FALSE(b.node("geometry/0")->isVisible());
}

// In the geometry box and the school bag, the pencil tapped while another thing is asked
// for: the pencil wiggles and the try is a wrong one, on the pencil (not on the boy under
// the box).
TEST(Awake, InTheBoxAndTheBagTheThingNotAskedForIsAWrongTry) {
    // Declared before the Bedroom, so both extras are on while the scene is built and the scene is
    // gone before this object is destroyed.
    struct Guided : ExtrasScope {
        Guided() {
            extras::setReactions(true);
            extras::setGuidedTries(true);
        }
    } on;
    Bedroom b;
    b.toBoxButton();
    ASSERT_TRUE(b.h.tap("btn3"));
    ASSERT_TRUE(b.until(Step::BoxItems));
    ASSERT_EQ(b.game()->item(), 0);  // the sharpener
    // The check below expects exactly one event of each kind, so what was recorded on the way here
    // has to go first.
    b.h.clearTrace();
    ASSERT_TRUE(b.h.tap("geometry/pencil"));
    b.h.advance(0.3);
    // Serves the box and the bag alike, since the pencil's node has the same name in both. An
    // ASSERT failing in here leaves only the lambda, and the test goes on.
    auto wrongTryOnThePencil = [&b] {
        const auto tries = b.h.events("wrong-try");
        ASSERT_EQ(tries.size(), 1u);
        EXPECT_EQ(tries[0].str("node"), "pencil");
        ASSERT_EQ(b.h.events("react").size(), 1u);
        EXPECT_EQ(b.h.events("react")[0].str("node"), "pencil");
    };
    wrongTryOnThePencil();
    // The wrong try costs nothing: the same step and the same thing are still asked for.
    EXPECT_EQ(b.game()->step(), Step::BoxItems);
    EXPECT_EQ(b.game()->item(), 0);
    // The box's things still go in, then the bag's first is asked for.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(b.h.drag(std::string("geometry/") + assets::awake::kGeometryItems[i], "geometry/" + std::to_string(i), 0.3));
        b.h.advance(0.3);
    }
    ASSERT_TRUE(b.until(Step::BagBtn, 4));
    ASSERT_TRUE(b.h.tap("btn4"));
    ASSERT_TRUE(b.until(Step::BagItems));
    ASSERT_EQ(b.game()->item(), 0);  // the book
    b.h.advance(1.0);  // past the pencil's cool-down
    b.h.clearTrace();
    ASSERT_TRUE(b.h.tap("bagW/pencil"));
    b.h.advance(0.3);
    wrongTryOnThePencil();
    EXPECT_EQ(b.game()->step(), Step::BagItems);
    EXPECT_EQ(b.game()->item(), 0);
}

// The taps themselves succeed, as the nodes are there, but the game must ignore them while it
// waits for the clock.
TEST(Awake, TargetsOutOfTurnDoNothing) {
    Bedroom b;
    ASSERT_TRUE(b.until(Step::Alarm));
    ASSERT_TRUE(b.h.tap("btn3"));  // the face is not shone yet
    ASSERT_TRUE(b.h.tap("btn0"));
    EXPECT_EQ(b.game()->step(), Step::Alarm);
    EXPECT_FALSE(b.h.saw("anim", "anim", "brushPasteCome"));
    // The clock stops ticking when tapped: every effect is stopped.
    ASSERT_TRUE(b.h.tap("clock"));
    EXPECT_FALSE(b.h.events("effects-stop").empty());
    // Effects may have been stopped earlier too, so the last stop is the one compared: it has to
    // come after the ticking began.
    EXPECT_GT(b.h.events("effects-stop").back().t, b.h.firstTime("effect", "file", "sounds/awake-up-scene/clock-tick.mp3"));
}

TEST(Awake, ATapOnTheVisiblePartOfTheCameraTakesAPhoto) {
    Bedroom b;
    ASSERT_TRUE(b.until(Step::Alarm));
    const Rect photo = b.game()->photoButton()->getBoundingBox();
    const Rect home = b.game()->homeButton()->getBoundingBox();
    // Where the camera lies over home (drawn on top of it), else the camera's edge nearest home.
    const float x = std::max(photo.minX(), std::min(home.maxX(), photo.maxX())) - 2;
    // If the camera spans 80 to 160 and home ends at 100, x is 98, a point on both. If home ends
    // at 60, x comes out as 78, left of the camera, and is raised to 82, just inside its edge.
    const Vec2 p(std::max(x, photo.minX() + 2), photo.midY());
    b.h.tapAt(p);
    ASSERT_EQ(b.h.events("capture").size(), 1u);
    b.h.advance(0.6);
    // A tap that fell through to the home button would have left for the map by now.
    EXPECT_EQ(b.h.sceneName(), "GamePlaySceneAwake");
    EXPECT_FALSE(b.h.store().has("HandPointerPosition"));
}

// Catches the brush while it is still gliding home. From then on it must follow the finger alone,
// and the earlier progress must carry on.
TEST(Awake, ABrushCaughtRightAfterALetGoFollowsTheFingerAndRubsOn) {
    Bedroom b;
    b.toBrushBoy();
    b.rubMoves("brushW", 100);  // let go at 155
    ASSERT_EQ(b.opacity("boy/dirt0"), 155);
    // Less than the 0.7 s the other tests allow for the way home, so the brush is still in flight
    // when it is pressed.
    b.h.advance(0.2);
    Node* brush = b.node("brushW");
    ASSERT_TRUE(brush->isVisible());
    b.h.pressAt(b.h.pointOf("brushW"));
    b.h.frames(1);
    EXPECT_FALSE(b.node("hintHand")->isVisible()) << "the glove stops tapping the empty shelf";
    for (int i = 0; i < 15; ++i) {  // the next 0.5 s
        const Vec2 finger{300.0f + static_cast<float>(4 * i), 400};
        // The finger moves 4 units a frame. A glide still running would pull the brush off it, and
        // the distance check in each frame would show that.
        b.h.moveAt(finger);
        b.h.frames(1);
        ASSERT_LT(brush->getPosition().distance(brush->getParent()->convertToNodeSpace(finger)), 0.01f) << i;
        ASSERT_TRUE(brush->isVisible()) << i;
        // The brush on the shelf stays hidden while the loose one is held, or two brushes would be
        // seen.
        ASSERT_FALSE(b.node("brushShelf")->isVisible()) << i;
    }
    const Vec2 c = b.h.pointOf("rect");
    for (int i = 0; i < 10; ++i) {
        b.h.moveAt(c + Vec2(static_cast<float>(i % 2), 0));
        b.h.frames(1);
    }
    EXPECT_EQ(b.opacity("boy/dirt0"), 145) << "rubbing goes on from the reached opacity";
    // 100 moves before the release and 10 after it. The fifteen on the way to the target added
    // nothing.
    EXPECT_EQ(b.game()->rubCount(), 110);
    b.h.releaseAt(c);
}

// Checks twice that used buttons and the hint glove are out of sight: when the box opens and again
// once the level-up panel is up.
TEST(Awake, NoButtonOrGloveStandsUnderThePanel) {
    Bedroom b;
    b.toBoxButton();
    ASSERT_TRUE(b.h.tap("btn3"));
    ASSERT_TRUE(b.until(Step::BoxItems));
    EXPECT_FALSE(Animations::isShown(b.node("btn3")));
    EXPECT_FALSE(Animations::isShown(b.node("hintHand")));
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(b.h.drag(std::string("geometry/") + assets::awake::kGeometryItems[i], "geometry/" + std::to_string(i), 0.3));
        b.h.advance(0.3);
    }
    ASSERT_TRUE(b.until(Step::BagBtn, 4));
    ASSERT_TRUE(b.h.tap("btn4"));
    ASSERT_TRUE(b.until(Step::BagItems));
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(b.h.drag(std::string("bagW/") + assets::awake::kBagItems[i], "bagW/" + std::to_string(i), 0.3));
        b.h.advance(0.3);
    }
    b.h.advance(3.5);
    ASSERT_NE(b.game()->levelUpPanel(), nullptr);
    // Looked up by name after the whole morning, so a hint that started again late would be caught
    // too.
    for (const char* n : {"btn3", "btn4", "hintHand", "handP0", "handP1"})
        EXPECT_FALSE(Animations::isShown(b.node(n))) << n;
}

// Leaves for the map before touching the clock and comes back, to show that a second visit starts
// at the alarm and answers taps.
TEST(Awake, HomeThenTheMapsFirstRoomPlaysTheMorningAgain) {
    Bedroom b;
    ASSERT_TRUE(b.until(Step::Alarm));
    ASSERT_TRUE(b.h.tap("homeBtn"));
    b.h.advance(0.6);
    ASSERT_EQ(b.h.sceneName(), "GamePlaySceneSelection");
    // The overlay swallows touches while it is up, so a tap on the room made earlier would be
    // lost.
    b.h.advance(3.3);  // the map's loading overlay
    ASSERT_TRUE(b.h.tap("rect0"));
    b.h.advance(0.6);
    ASSERT_EQ(b.h.sceneName(), "GamePlaySceneAwake");
    b.h.advance(3.3);
    ASSERT_TRUE(b.until(Step::Alarm));
    ASSERT_TRUE(b.h.tap("clock"));
    // Between two things asked for, the step is None, so this shows that the clock took the tap
    // and the game moved on from Alarm.
    EXPECT_EQ(b.game()->step(), Step::None) << "the clock did not answer";
    // The clock was not tapped on the first visit, so this animation can only come from the
    // second.
    EXPECT_TRUE(b.h.saw("anim", "anim", "kidsAwake"));
}

TEST(Awake, TheFoamStartsAfreshOnEachChildsFace) {
    Bedroom b;
    b.toBrushBoy();
    // Each child has a foam of their own, so the boy's can be checked as stopped while the girl's
    // is running.
    auto* boyFoam = dynamic_cast<ParticleSystem*>(b.node("boy/teethParticle"));
    auto* girlFoam = dynamic_cast<ParticleSystem*>(b.node("girl2/teethParticle"));
    ASSERT_TRUE(boyFoam && girlFoam);
    ASSERT_TRUE(b.h.rub("brushW", "rect", 240));
    EXPECT_FALSE(boyFoam->isVisible());
    // Being hidden is not enough: a system that is still active could go on making particles
    // unseen.
    EXPECT_FALSE(boyFoam->isActive()) << "the boy's foam stops with his brushing";
    ASSERT_TRUE(b.until(Step::PasteAgain));
    ASSERT_TRUE(b.h.tap("tubePaste"));
    ASSERT_TRUE(b.until(Step::BrushGirl));
    EXPECT_FALSE(girlFoam->isVisible());
    // The press and three moves take four frames in all, too short for a full foam to build up. A
    // higher particle count would mean that it had been running before.
    b.rubMoves("brushW", 3, false);
    EXPECT_TRUE(girlFoam->isVisible());
    EXPECT_TRUE(girlFoam->isActive());
    EXPECT_LE(girlFoam->getParticleCount(), 4u) << "her foam starts from nothing, not from what waited hidden";
    EXPECT_FALSE(boyFoam->isVisible());
    b.h.releaseAt(b.h.pointOf("rect"));
}

// The tap that rings the alarm off stops the ticking with every other effect, in the
// same frame as its own sound: that sound is still heard, the ticking is not.
TEST(Awake, TheAlarmsOwnTapIsHeardAsTheTickingStops) {
    Bedroom b;
    ASSERT_TRUE(b.until(Step::Alarm));
    // The id of the latest play of a file, or 0 if it has not been played. The ids let the test
    // ask about one particular play of a sound.
    const auto lastId = [&](const char* file) {
        const auto e = b.h.events("effect", "file", file);
        return e.empty() ? 0u : static_cast<unsigned>(e.back().num("id"));
    };
    const unsigned ticking = lastId(assets::awake::kClockTick);
    ASSERT_NE(ticking, 0u);
    // Counted before the tap, so that the selection sound looked up below is surely this tap's own
    // and not an earlier one.
    const size_t taps = b.count(assets::shared::kSelection);
    ASSERT_TRUE(b.h.tap("clock"));
    ASSERT_EQ(b.count(assets::shared::kSelection), taps + 1);
    EXPECT_TRUE(Audio::get().isEffectPlaying(lastId(assets::shared::kSelection)));
    // The stop has to reach what was already playing and spare the sound started in the same
    // frame, so both are asked about by id.
    EXPECT_FALSE(Audio::get().isEffectPlaying(ticking));
}
