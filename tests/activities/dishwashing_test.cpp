// Dish washing, played by node names: eight plates through pick, soap, scrub, rinse, dry
// and rack; the panel whose capture button leads to the snapshot; and what would break
// first (the scrub and drying counts, a release mid-scrub, plates out of turn, the hidden
// photo button, a failed last photo).
#include <gtest/gtest.h>

#include "Extras.h"
#include "engine/audio.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GamePlaySceneSnapShot.h"
#include "LevelUp.h"
#include "activities/GamePlaySceneDishWashing.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "glove.h"
#include "Extras.h"
#include "activity_rig.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;
using DishStep = GamePlaySceneDishWashing::Step;

namespace {

// Wraps the activity rig with sound off; the harness options pass through, so a test can choose
// for instance the folder photos are written to. The helpers cover one plate: toScrub stops with
// the sponge armed, washPlate goes on until the plate is racked. Plates must be washed in order
// from 0.
struct Kitchen : ActivityRig<GamePlaySceneDishWashing> {
    explicit Kitchen(HarnessOptions opts = {}) : ActivityRig({.harness = opts, .soundOn = false}) {}
    int opacity(const char* n) const { return h.find(n)->getOpacity(); }
    size_t count(const std::string& file) const { return h.events("effect", "file", file).size(); }
    // n touching moves with the tool already in the hand.
    void moves(const char* onto, int n) {
        // Taken once, so all moves stay around one fixed point; the swing of one unit in x makes
        // successive moves differ.
        const Vec2 c = h.pointOf(onto);
        for (int i = 0; i < n; ++i) {
            h.moveAt(c + Vec2(static_cast<float>(i % 2), 0));
            h.frames(1);
        }
    }
    void toScrub(int plate) {
        // Each plate has a pick step of its own, counted up from Pick: plate 3 waits for Pick + 3.
        // The steps after it are the same for every plate.
        ASSERT_TRUE(until(DishStep::Pick + plate)) << plate;
        ASSERT_TRUE(h.tap("dirtyPlate" + std::to_string(plate)));
        ASSERT_TRUE(until(DishStep::Soap, 1.2));
        ASSERT_TRUE(h.tap("soapBottle"));
        ASSERT_TRUE(until(DishStep::Scrub, 2.4));
    }
    // Returns right after the tap that racks the plate and does not wait for the next pick step,
    // so the caller can time what follows.
    void washPlate(int plate) {
        toScrub(plate);
        // A few moves more than the 251 a scrub takes, and below 240 for the 236 of a drying, so
        // that both end inside the rub.
        ASSERT_TRUE(h.rub("sponge", "soapBubble", 255));
        ASSERT_TRUE(until(DishStep::Rinse, 0.5));
        ASSERT_TRUE(h.tap("nullBtn"));
        ASSERT_TRUE(until(DishStep::Dry, 2.4));
        ASSERT_TRUE(h.rub("towel", "drop", 240));
        ASSERT_TRUE(until(DishStep::Place, 0.5));
        ASSERT_TRUE(h.tap("rect"));
    }
};

// Ends at the opening bracket, so the character right after it is the number of the line spoken.
const std::string kPlacing = "sounds/washing-dishes/speaking/while-placing (";

}  // namespace

TEST(DishWashing, EightPlatesThePanelThePhotoAndTheSnapshot) {
    Kitchen k;
    // The default is the opposite of what is expected, here and after the last plate, so a value
    // that was not stored fails the check.
    EXPECT_FALSE(k.h.store().getBool("GameCompleted", true));
    for (int n = 0; n < 8; ++n) k.washPlate(n);
    const double racked = k.h.now();
    // Goes frame by frame, for at most 180 frames, so the moment the panel appears is known to
    // within a frame.
    for (int i = 0; i < 6 * 30 && !k.game()->levelUpPanel(); ++i) k.h.frames(1);
    ASSERT_NE(k.game()->levelUpPanel(), nullptr);
    EXPECT_NEAR(k.h.now() - racked, 5.0, 0.05) << "1 s, 1 s, 3 s after the eighth plate";
    EXPECT_EQ(k.game()->levelUpPanel()->activityNumber(), 10);
    EXPECT_TRUE(k.h.store().getBool("GameCompleted", false));
    EXPECT_TRUE(k.h.saw("anim", "anim", "byeBye"));
    EXPECT_TRUE(k.h.saw("effect", "file", "sounds/when-finalized.mp3"));

    // One digit for each plate, in the order they were racked.
    std::vector<std::string> placing;
    for (auto& e : k.h.events("effect"))
        if (e.str("file").rfind(kPlacing, 0) == 0) placing.push_back(e.str("file").substr(kPlacing.size(), 1));
    EXPECT_EQ(placing, (std::vector<std::string>{"1", "2", "3", "3", "2", "1", "1", "1"}));
    EXPECT_EQ(k.count("sounds/washing-dishes/pick-things.mp3"), 8u);
    EXPECT_EQ(k.count("sounds/washing-dishes/soap-drops.mp3"), 8u);
    EXPECT_EQ(k.count("sounds/washing-dishes/water-tab.mp3"), 8u);
    // 251 touching moves a scrub: a sound at 30 … 240; 236 a drying: at 30 … 210.
    EXPECT_EQ(k.count("sounds/washing-dishes/sponge.mp3"), 8u * 8);
    EXPECT_EQ(k.count("sounds/washing-dishes/towel.mp3"), 8u * 7);
    // Two for each of the eight plates and one more: 17.
    EXPECT_EQ(k.count("sounds/completion.mp3"), 8u * 2 + 1);
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(k.h.find("cabinetPlate" + std::to_string(n))->isVisible()) << n;

    // The photo button was hidden all along; now the panel's capture button takes the photo.
    k.h.advance(1.5);
    ASSERT_TRUE(k.h.tap("capture"));
    ASSERT_EQ(k.h.events("capture").size(), 1u);
    EXPECT_TRUE(k.h.events("capture")[0].boolean("ok"));
    k.h.advance(0.6);
    ASSERT_EQ(k.h.sceneName(), "GamePlaySceneSnapShot");
    // The activity's layer is the scene's first child; the cast confirms its class before the
    // photo is asked for.
    auto* snap = dynamic_cast<GamePlaySceneSnapShot*>(k.h.scene()->getChildren().front());
    ASSERT_NE(snap, nullptr);
    EXPECT_NE(snap->photo(), nullptr);
    k.h.advance(3.1);
    ASSERT_TRUE(k.h.tap("home"));
    k.h.advance(0.6);
    EXPECT_EQ(k.h.sceneName(), "MainMenu");
    for (auto& e : k.h.events("log"))
        EXPECT_TRUE(e.str("level") != "warn" && e.str("level") != "error") << e.str("tag") << ": " << e.str("text");
}

// The sponge picked up three times in 0.8 s (let go, caught again on its way home): its
// line is said once, and no voice line ever sounds over another.
TEST(DishWashing, TheSpongePickedUpThreeTimesQuicklySaysItsLineOnce) {
    // The rule is global, so it is set before the kitchen is built and taken away only after the
    // inner block has destroyed it; later tests then run without it.
    Audio::setVoiceRule(&extras::isVoiceLine);
    {
        Kitchen k;
        k.toScrub(0);
        k.h.advance(4);  // the soap's lines have ended
        // Forgets what was played on the way here, so the counts below cover the three pick-ups
        // alone.
        k.h.clearTrace();
        const double from = k.h.now();
        for (int i = 0; i < 3; ++i) {
            // The sponge is looked up anew in each round, as it is still gliding home: 0.2 s is
            // less than the 0.5 s that takes.
            k.h.pressAt(k.h.pointOf("sponge"));
            k.h.frames(1);
            k.h.moveAt(k.h.pointOf("sponge") + Vec2(40, 40));
            k.h.frames(1);
            k.h.releaseAt(k.h.pointOf("sponge"));
            k.h.advance(0.2);
        }
        EXPECT_LT(k.h.now() - from, 0.8);
        // One line spoken and two repeats held back account for all three pick-ups.
        EXPECT_EQ(k.h.events("voice", "file", "sounds/washing-dishes/speaking/add-soap.mp3").size(), 1u);
        EXPECT_EQ(k.h.events("voice-again", "file", "sounds/washing-dishes/speaking/add-soap.mp3").size(), 2u);
        // Lets the line play on for a while, so that a voice cut off later would also be in the
        // trace.
        k.h.advance(3);
        EXPECT_TRUE(k.h.events("voice-cut").empty());
    }
    Audio::setVoiceRule(nullptr);
}

// Counts the moves one by one around each limit: reaching it leaves the step open, and the next
// touching move closes it. Between the two halves of the scrub the sponge is let go, to show that
// the progress belongs to the plate and not to one touch.
TEST(DishWashing, AScrubTakes250TouchingMovesAndADrying235) {
    Kitchen k;
    k.toScrub(0);
    ASSERT_EQ(k.opacity("soapBubble"), 0);
    k.h.pressAt(k.h.pointOf("sponge"));
    k.h.frames(1);
    EXPECT_TRUE(k.h.saw("effect", "file", "sounds/washing-dishes/speaking/add-soap.mp3"));
    for (int i = 0; i < 40; ++i) {  // beside the plate: nothing counts
        k.h.moveAt({300.0f + static_cast<float>(i), 400});
        k.h.frames(1);
    }
    EXPECT_EQ(k.game()->rubCount(), 0);
    // 89 moves hold two full thirties; the ninetieth completes the third.
    k.moves("soapBubble", 89);
    EXPECT_EQ(k.count("sounds/washing-dishes/sponge.mp3"), 2u);  // at 30 and 60
    k.moves("soapBubble", 1);
    EXPECT_EQ(k.count("sounds/washing-dishes/sponge.mp3"), 3u);  // and 90
    // Let go mid-scrub: home in 0.5 s, the foam kept, the count not restarted.
    k.h.releaseAt(k.h.pointOf("soapBubble"));
    // Just past the 0.5 s of the way home, so the sponge must be exactly at its resting place.
    k.h.advance(0.55);
    Node* sponge = k.h.find("sponge");
    EXPECT_NEAR(sponge->getPositionX(), 455.96, 0.01);
    EXPECT_NEAR(sponge->getPositionY(), 106.45, 0.01);
    EXPECT_EQ(k.opacity("soapBubble"), 90);
    EXPECT_EQ(k.game()->rubCount(), 90);
    k.h.pressAt(k.h.pointOf("sponge"));
    k.h.frames(1);
    // 90 kept from before and 160 now make 250.
    k.moves("soapBubble", 160);
    EXPECT_EQ(k.opacity("soapBubble"), 250);
    EXPECT_EQ(k.game()->step(), DishStep::Scrub) << "250 reached: the next touching move completes";
    k.moves("soapBubble", 1);
    EXPECT_NE(k.game()->step(), DishStep::Scrub);
    EXPECT_EQ(k.game()->rubCount(), 0);
    k.h.releaseAt({100, 100});
    ASSERT_TRUE(k.until(DishStep::Rinse, 0.5));
    ASSERT_TRUE(k.h.tap("nullBtn"));
    ASSERT_TRUE(k.until(DishStep::Dry, 2.4));
    // Drying runs the other way: the drops start fully opaque and fade by one a move, while the
    // foam started at 0 and grew.
    EXPECT_EQ(k.opacity("drop"), 255);
    EXPECT_EQ(k.opacity("soapBubble"), 0);
    k.h.pressAt(k.h.pointOf("towel"));
    k.h.frames(1);
    // While held, the towel is shown by a second node, towelW. The two swap visibility at the
    // pick-up and swap back once it is home again.
    EXPECT_TRUE(k.h.find("towelW")->isVisible());
    EXPECT_FALSE(k.h.find("towel")->isVisible());
    // 255 - 235 = 20, and the 236th move ends the step.
    k.moves("drop", 235);
    EXPECT_EQ(k.opacity("drop"), 20);
    EXPECT_EQ(k.game()->step(), DishStep::Dry);
    k.moves("drop", 1);
    EXPECT_NE(k.game()->step(), DishStep::Dry);
    k.h.releaseAt({100, 100});
    k.h.advance(0.55);
    EXPECT_FALSE(k.h.find("towelW")->isVisible());
    EXPECT_TRUE(k.h.find("towel")->isVisible());
}

TEST(DishWashing, PlatesOutOfTurnTheSoapEarlyAndPlateOnesPicture) {
    Kitchen k;
    k.washPlate(0);
    ASSERT_TRUE(k.until(DishStep::Pick + 1, 1.5));
    // The tap reaches the plate, but it is plate 1's turn, so the step must not move.
    ASSERT_TRUE(k.h.tap("dirtyPlate3"));
    EXPECT_EQ(k.game()->step(), DishStep::Pick + 1);
    ASSERT_TRUE(k.h.tap("dirtyPlate1"));
    // A plain wait and not until: the test needs this very moment, when the soap is already armed
    // and the plate has not yet arrived.
    k.h.advance(1.0);
    ASSERT_EQ(k.game()->step(), DishStep::Soap) << "the soap 1 s after the plate";
    ASSERT_TRUE(k.h.find("dirtyPlate1")->getNumberOfRunningActions() > 0) << "still on its way to the sink";
    ASSERT_TRUE(k.h.tap("soapBottle"));
    ASSERT_TRUE(k.until(DishStep::Scrub, 2.4));
    ASSERT_TRUE(k.h.rub("sponge", "soapBubble", 255));
    ASSERT_TRUE(k.until(DishStep::Rinse, 0.5));
    ASSERT_TRUE(k.h.tap("nullBtn"));
    k.h.advance(2.3);
    auto* clean = dynamic_cast<Sprite*>(k.h.find("cleanPlate"));
    ASSERT_NE(clean, nullptr);
    EXPECT_TRUE(clean->isVisible());
    // The picture must belong to the plate in hand, so plate 1 is used: plate 0 could not tell a
    // right choice from a picture left unchanged.
    EXPECT_EQ(clean->getFile(), "dishWashing/1 copy.png");
    EXPECT_FALSE(k.h.find("dirtyPlate1")->isVisible());
}

TEST(DishWashing, ThePhotoButtonIsInertWhileTheDishesAreWashed) {
    Kitchen k;
    ASSERT_TRUE(k.until(DishStep::Pick));
    k.h.tapAt(k.game()->photoButton()->getPosition());
    EXPECT_TRUE(k.h.events("capture").empty());
    EXPECT_EQ(k.game()->nextButton()->getScale(), 0);
    k.h.tapAt(k.game()->nextButton()->getPosition());
    // The same wait after which other tests find the new scene, so a button that did react would
    // have changed it by now.
    k.h.advance(0.6);
    EXPECT_EQ(k.h.sceneName(), "GamePlaySceneDishWashing");
}

TEST(DishWashing, AFailedLastPhotoGivesThePanelBackForASecondTry) {
    HarnessOptions opts;
    opts.dataDir = "/proc/self/no-such-folder";  // the photo cannot be written there
    Kitchen k(opts);
    for (int n = 0; n < 8; ++n) k.washPlate(n);
    // The panel comes 5 s after the last plate; the rest lets it settle before its button is
    // measured and tapped.
    k.h.advance(6.6);
    LevelUp* panel = k.game()->levelUpPanel();
    ASSERT_NE(panel, nullptr);
    Node* capture = k.h.find("capture");
    ASSERT_NE(capture, nullptr);
    // Remembered before the tap, because the panel is put away for the photo and must return to
    // exactly this place.
    const Vec2 home = capture->getPosition();
    ASSERT_TRUE(k.h.tap("capture"));
    ASSERT_EQ(k.h.events("capture").size(), 1u);
    EXPECT_FALSE(k.h.events("capture")[0].boolean("ok"));
    EXPECT_EQ(k.h.sceneName(), "GamePlaySceneDishWashing");
    EXPECT_TRUE(Animations::isSceneTouchEnable());
    EXPECT_TRUE(Animations::isShown(capture)) << "the panel and its capture button are back";
    EXPECT_EQ(capture->getPosition(), home);
    ASSERT_TRUE(k.h.tap("capture"));  // a second try
    // A second event shows that the returned button works and does not merely look restored.
    EXPECT_EQ(k.h.events("capture").size(), 2u);
    ASSERT_TRUE(k.h.tap("replay"));  // or play it again
    k.h.advance(0.6);
    // The activity is asked for again after the replay; panel and capture were taken from the run
    // before and are not used past this point.
    ASSERT_NE(k.game(), nullptr);
    EXPECT_FALSE(k.h.store().getBool("GameCompleted", true)) << "entering again stores it false";
}

// The glove must be seen whole, its finger tip on the thing it asks for, at every armed tap.
TEST(DishWashing, TheGlovesFingerTipIsOnEachTapTarget) {
    Kitchen k;
    const Node* hand = k.h.find("indication/hand");
    ASSERT_NE(hand, nullptr);
    // The glove must be visible in every one of the 30 frames. A failed ASSERT leaves only this
    // lambda, and the test goes on to its next target.
    auto check = [&](const char* target) {
        for (int i = 0; i < 30; ++i) {  // a whole tap of the hint, frame by frame
            k.h.frames(1);
            ASSERT_TRUE(hand->isVisible()) << target;
            glove::expectPointsAt(hand, k.h.find(target), 15, target);
        }
    };
    ASSERT_TRUE(k.until(DishStep::Pick + 0));
    check("dirtyPlate0");
    ASSERT_TRUE(k.h.tap("dirtyPlate0"));
    ASSERT_TRUE(k.until(DishStep::Soap, 1.2));
    ASSERT_TRUE(k.h.tap("soapBottle"));
    ASSERT_TRUE(k.until(DishStep::Scrub, 2.4));
    ASSERT_TRUE(k.h.rub("sponge", "soapBubble", 255));
    ASSERT_TRUE(k.until(DishStep::Rinse, 0.5));
    check("nullBtn");
    ASSERT_TRUE(k.h.tap("nullBtn"));
    ASSERT_TRUE(k.until(DishStep::Dry, 2.4));
    ASSERT_TRUE(k.h.rub("towel", "drop", 240));
    ASSERT_TRUE(k.until(DishStep::Place, 0.5));
    check("rect");
    ASSERT_TRUE(k.h.tap("rect"));
    // Plates 1 to 3 are washed only to reach the fourth's turn; the loop ends with plate 4 pointed
    // at but not washed.
    for (int n = 1; n < 5; ++n) {
        ASSERT_TRUE(k.until(DishStep::Pick + n)) << n;
        if (n == 4) check("dirtyPlate4");  // the lower half of the pile
        if (n < 4) k.washPlate(n);
    }
}

// Ours: the last reward panel says what its camera is for once its cheer is over; not
// when the photo is taken first, and not as the original.
TEST(DishWashing, TheLastPanelAsksForThePhotoAfterItsCheer) {
    const std::string ask = ActivityFrame::kTakePhotoVoice;
    struct Case {
        bool endings;
        double photoAt;  // seconds after the panel; < 0: none
        bool asked;
    };
    // With the endings on and no photo the line is spoken; a photo after 1.5 s keeps it silent,
    // and so do the endings switched off.
    for (const Case c : {Case{true, -1, true}, Case{true, 1.5, false}, Case{false, -1, false}}) {
        SCOPED_TRACE(std::to_string(c.endings) + " " + std::to_string(c.photoAt));
        // Turns the switch off again when the round ends, even if an ASSERT returns early. It is
        // declared before the kitchen, so the kitchen is built after the switch is set and
        // destroyed before it is reset.
        struct Endings {
            explicit Endings(bool on) { extras::setRoomEndings(on); }
            ~Endings() { extras::setRoomEndings(false); }
        } endings(c.endings);
        Kitchen k;
        for (int n = 0; n < 8; ++n) k.washPlate(n);
        for (int i = 0; i < 6 * 30 && !k.game()->levelUpPanel(); ++i) k.h.frames(1);
        ASSERT_NE(k.game()->levelUpPanel(), nullptr);
        const double panelAt = k.h.now();
        if (c.photoAt >= 0) {
            k.h.advance(c.photoAt);
            ASSERT_TRUE(k.h.tap("capture"));
        }
        // Every case is watched for about 3.5 s from the panel: 1.5 + 2 with a photo, and 3.5 + 0
        // without one, as the negative time counts as zero.
        k.h.advance(3.5 - std::max(0.0, c.photoAt));
        const auto said = k.h.events("effect", "file", ask);
        // Must be fatal, since said[0] is read below and would not exist in an empty list.
        ASSERT_EQ(said.size(), c.asked ? 1u : 0u);
        if (!c.asked) continue;
        EXPECT_NEAR(said[0].t - panelAt, ActivityFrame::kTakePhotoAfter, 0.05);
        // After the cheer has ended.
        const double cheer = k.h.firstTime("effect", "file", "sounds/congratulation.mp3");
        EXPECT_GT(said[0].t, cheer + 2.1);
    }
}
