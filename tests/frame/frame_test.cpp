// The activity frame end to end, on a small fixture activity with two tasks: tap
// the star, then drag the ball into the basket.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ActivityScenes.h"
#include "GamePlaySceneSelection.h"
#include "GamePlaySceneSnapShot.h"
#include "LevelUp.h"
#include "activities/ActivityFrame.h"
#include "activities/kit/Steps.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

// A whole activity on the kit in a few lines: its definition (another activity's,
// on the fixture room) and two rows: tap the star, then drag the ball into the basket.
ActivityDef fixtureDef(int number) {
    // The registered definition is copied first, so the number, the next activity and the corner
    // button places stay those of the real activity; only the room, characters, particles and
    // start voice are swapped for fixture ones. That is why one fixture can stand in for activity
    // 4 and still lead on to 5.
    ActivityDef d = activityDef(number);
    d.sceneFile = "frameFixture.csb";
    d.characters = {{"kid", "frameFixture.csb", "idle"}};
    d.particles = {{.file = "particles/tinyExp.plist", .z = 6, .followsFinger = true}};
    d.startVoice = "sounds/selection.mp3";
    return d;
}

// An activity with two steps run by a StepRunner over a fixed table. The opening arms Star, a tap
// on the star hands over to Ball, and the dropped ball ends the activity, which brings up the
// reward panel.
class FixtureActivity : public ActivityFrame {
public:
    enum Step { None = kNoStep, Star, Ball };
    // The frame base is built before steps_, so the runner gets a reference to an object whose
    // base already exists. The rows are static and outlast every activity that uses them.
    explicit FixtureActivity(int number = 3) : ActivityFrame(fixtureDef(number)), steps_(*this, rows()) {}
    // Construction is in two phases: init() does the work that can fail. On success the layer is
    // autoreleased and the scene takes it as its first child, where Play::activity() looks for it;
    // on failure it is released and the scene comes back without it.
    static Scene* createScene(int number) {
        Scene* s = Scene::create();
        auto* layer = new FixtureActivity(number);
        if (layer->init()) {
            layer->autorelease();
            s->addChild(layer);
        } else {
            layer->release();
        }
        return s;
    }

    // True from the end of the opening until the star is tapped, so tests use it both to see that
    // the opening is through and that a tap was taken.
    bool starArmed() const { return steps_.armed() == Star; }

    // The table is built once, on first use, and shared by all instances. The Ball row keeps the
    // address of the drag list, so that list is static too and is declared before the table.
    static const std::vector<StepRow<FixtureActivity>>& rows() {
        static const std::vector<DragDef> ball = [] {
            DragDef d;
            d.moves = {{"ball", {520, 140}}};
            d.marker = "basket";
            d.grab = {30, 30};
            return std::vector<DragDef>{d};
        }();
        static const std::vector<StepRow<FixtureActivity>> r = {
            {.id = Star, .hand = "handStar", .tap = "star", .doneSound = "sounds/completion.mp3", .nextAt = 0.5f},
            {.id = Ball, .drags = &ball, .doneSound = "sounds/completion.mp3",
             .then = {{1, [](FixtureActivity& a) { a.endActivity(); }}}, .next = kNoStep},
        };
        return r;
    }

protected:
    // Disarming here keeps a step from staying open when the frame resets its tasks; only the
    // opening sequence arms Star.
    void resetTasks() override { steps_.disarm(); }
    void startOpeningHands() override { shakeNode(sceneChild("handStar"), 7, 0, 0.25f); }
    // The times count from the moment the loading overlay is gone, not from the scene's start.
    // With an overlay of 0.4 s, btnCome plays at about 1.4 s and the star is armed at about 2.4 s.
    void runOpeningSequence() override {
        after(1, [this] { play("btnCome"); });
        after(2, [this] {
            playEffect("sounds/popup-come.mp3");
            steps_.arm(Star);
        });
    }

private:
    StepRunner<FixtureActivity> steps_;
};

// The stage for most tests here: a harness running the fixture in place of the activity with the
// given number. The order in the constructor matters: search paths, factories and stored settings
// must stand before the scene is created and run, since the scene loads its files and picks its
// overlay from them.
struct Play {
    Harness h;
    explicit Play(int number = 3, HarnessOptions opts = {}) : h(opts) {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Files::get().addSearchPath(engine::testing::sourceDir() + "/tests/fixtures/frame");
        Promotion::resetForTests();
        // Every number gets the fixture, not just the one under test, so that next, replay and the
        // map's rooms also lead to a FixtureActivity that activity() can recognise.
        for (int n = 1; n <= activityCount(); ++n)
            setActivitySceneFactory(n, [n] { return FixtureActivity::createScene(n); });
        h.store().setBool("soundState", true);
        h.store().setInt("useCase", 3);  // a short overlay keeps the tests quick
        h.run(FixtureActivity::createScene(number));
    }
    // Factories and promotion state are global and would leak into the next test, so both are
    // cleared here. The body runs before the member h is destroyed.
    ~Play() {
        for (int n = 1; n <= activityCount(); ++n) setActivitySceneFactory(n, nullptr);
        Promotion::resetForTests();
    }
    // Gives null when the running scene's first child is something else, such as the map or the
    // menu. Tests therefore check it after a scene change before they use it.
    FixtureActivity* activity() const { return dynamic_cast<FixtureActivity*>(h.scene()->getChildren().front()); }
    // Through the opening, the overlay and the exit panel's quiet time.
    void open() { h.advance(3.2); }
    // Needs the star armed, so call open() first. The waits just clear the table's times: 0.6 s
    // for the 0.5 s step change, 1.1 s for the 1 s before endActivity(). A failed ASSERT leaves
    // only this helper; the calling test goes on.
    void playThrough() {
        ASSERT_TRUE(h.tap("star"));
        h.advance(0.6);
        ASSERT_TRUE(h.drag("ball", "basket", 0.3));
        h.advance(1.1);
    }
    // The time of the first matching trace event. Later repeats do not change it, which suits the
    // opening's timings.
    double t(const char* ev, const char* field, const std::string& v) const { return h.firstTime(ev, field, v); }
};

// The frame's small moments on the fixture room: one named particle system (id 1) and
// an unnamed one, the kid as the one character.
class MomentsRoom : public ActivityFrame {
public:
    // The using lines below make the frame's helpers callable from a test, so each can be tried
    // alone, without steps or an opening.
    MomentsRoom() : ActivityFrame(def()) {}
    static const ActivityDef& def() {
        static const ActivityDef d{
            .number = 3,
            .className = "MomentsRoom",
            .sceneFile = "frameFixture.csb",
            .characters = {{"kid", "frameFixture.csb", ""}},
            .particles = {{1, "particles/tinyExp.plist", 6}, {.file = "particles/tinyExp.plist"}},
        };
        return d;
    }
    using ActivityFrame::burst;
    using ActivityFrame::celebrate;
    using ActivityFrame::playOn;
    using ActivityFrame::rewind;
    using ActivityFrame::show;
    using ActivityFrame::stopParticles;
};

}  // namespace

TEST(Frame, TheSmallMomentsActOnWhatIsThereAndPassOverWhatIsNot) {
    Harness h;
    for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
    Files::get().addSearchPath(engine::testing::sourceDir() + "/tests/fixtures/frame");
    Promotion::resetForTests();
    h.run(createSceneWith<MomentsRoom>());
    auto* room = dynamic_cast<MomentsRoom*>(h.scene()->getChildren().front());
    ASSERT_NE(room, nullptr);
    h.advance(0.5);
    // Drops what start-up wrote, so the counts below cover only the calls made here.
    h.clearTrace();

    room->show("star", false);
    EXPECT_FALSE(h.find("star")->isVisible());
    room->show("star", true);
    EXPECT_TRUE(h.find("star")->isVisible());
    room->show("noSuchNode", true);  // logged once, nothing else
    room->show("noSuchNode", false);
    size_t missing = 0;
    // Only lines naming this node are counted, each adding 1, so an unrelated log line cannot
    // upset the result.
    for (auto& e : h.events("log")) missing += e.str("text").find("noSuchNode") != std::string::npos;
    EXPECT_EQ(missing, 1u);

    Timeline* kid = room->characterTimeline("kid");
    ASSERT_NE(kid, nullptr);
    room->playOn("kid", "idle", true);
    EXPECT_TRUE(kid->isPlaying());
    room->playOn("kid", nullptr);  // a null animation pauses
    EXPECT_FALSE(kid->isPlaying());
    room->rewind("kid");
    EXPECT_FALSE(kid->isPlaying());
    // There is nothing to compare for these names: the calls pass by returning without harm when
    // no character is found.
    for (const char* who : {"nobody", ""}) {
        room->playOn(who, "idle", true);
        room->rewind(who);
    }
    // The cast picks the overload that takes a Timeline; a bare nullptr would not say which one is
    // meant.
    MomentsRoom::playOn(static_cast<Timeline*>(nullptr), "idle", true);

    // Found by id: the unnamed system is never found, an id the definition does not name
    // finds nothing; a step well done sounds before its burst.
    EXPECT_NE(room->particle(1), nullptr);
    EXPECT_EQ(room->particle(kUnnamedParticle), nullptr);
    EXPECT_EQ(room->particle(2), nullptr);
    h.clearTrace();
    // Of the three ids only 1 belongs to a findable system, so this burst leaves one reset in the
    // trace. The stop below likewise leaves one line for its two ids.
    room->burst({1, 2, kUnnamedParticle});
    room->stopParticles({2, 1});
    room->celebrate(1);
    std::vector<std::string> seen;
    // Only particle and effect events are kept, in trace order, so the comparison checks the
    // sequence as well as the counts.
    for (const TraceEvent& e : h.trace())
        if (e.ev == "particle" || e.ev == "effect") seen.push_back(e.ev + " " + (e.ev == "particle" ? e.str("op") : e.str("file")));
    const std::vector<std::string> expected = {"particle reset", "particle stop", "effect sounds/completion.mp3",
                                               "particle reset"};
    EXPECT_EQ(seen, expected);
    Promotion::resetForTests();
}

// The registry's order is the morning's: each definition carries its own number, every
// next button leads to the one after, and only the last has none.
TEST(Registry, TheActivitiesFollowOneAnotherToTheLast) {
    ASSERT_GE(activityCount(), 2);
    for (int n = 1; n <= activityCount(); ++n) {
        SCOPED_TRACE(activityClassName(n));
        EXPECT_TRUE(isActivity(n));
        EXPECT_EQ(activityDef(n).number, n);
        EXPECT_EQ(isLastActivity(n), n == lastActivity());
        // Zero stands for no next activity, and isActivity(0) is false below, so it can't be taken
        // for a real number.
        EXPECT_EQ(activityDef(n).nextActivity, isLastActivity(n) ? 0 : n + 1);
    }
    EXPECT_EQ(lastActivity(), activityCount());
    // The values just outside the range 1 to activityCount(), plus a negative one. Each lookup has
    // to answer with false, null or an empty name instead of reading past the registry.
    for (int n : {0, -1, activityCount() + 1}) {
        EXPECT_FALSE(isActivity(n)) << n;
        EXPECT_FALSE(isLastActivity(n)) << n;
        EXPECT_EQ(activityScene(n), nullptr) << n;
        EXPECT_STREQ(activityClassName(n), "") << n;
    }
}

TEST(Frame, OnlyTheLastActivityShowsNoNextButton) {
    // The first, the last but one and the last: the button has to be there right up to the end and
    // vanish only on the final activity. Each round builds a fresh Play and tears it down.
    for (int n : {1, lastActivity() - 1, lastActivity()}) {
        Play p(n);
        p.open();
        EXPECT_EQ(Animations::isShown(p.h.find("nextBtn")), !isLastActivity(n)) << "activity " << n;
    }
}

TEST(Frame, OpeningSequence) {
    Play p;
    // The activity's number is stored as soon as it runs, before the overlay has gone.
    EXPECT_EQ(p.h.store().getInt("indi", -1), 3);
    EXPECT_TRUE(p.h.saw("anim", "anim", "idle"));  // the character's starting loop
    // The opening waits for the loading overlay (0.4 s in use case 3): nothing is said
    // under it, and its steps are timed from its end.
    EXPECT_FALSE(p.h.saw("effect", "file", "sounds/selection.mp3"));
    p.h.advance(0.5);
    ASSERT_FALSE(p.activity()->isOverlayShown());
    const auto held = p.h.events("voices-held");
    // One event when the overlay starts holding voices back and one when it lets them go. The
    // second marks the zero point for every time measured below.
    ASSERT_EQ(held.size(), 2u);
    EXPECT_TRUE(held[0].boolean("on"));
    EXPECT_FALSE(held[1].boolean("on"));
    const double start = held[1].t;
    EXPECT_NEAR(start, 0.4, 0.05);
    EXPECT_NEAR(p.t("effect", "file", "sounds/selection.mp3") - start, 0, 0.05);  // the start voice
    // Together with the 0.5 s above this reaches 2.6 s, past the last opening step at about 2.4 s.
    p.h.advance(2.1);
    EXPECT_NEAR(p.t("anim", "anim", "btnCome") - start, 1.0, 0.05);
    EXPECT_NEAR(p.t("effect", "file", "sounds/popup-come.mp3") - start, 2.0, 0.05);
    EXPECT_TRUE(p.activity()->starArmed());
    EXPECT_TRUE(p.h.find("handStar")->isVisible());
    // Corner buttons and the sound button where the slot table puts them.
    EXPECT_EQ(p.activity()->homeButton()->getPosition(), activityDef(3).home);
    EXPECT_EQ(p.activity()->photoButton()->getFile(), "camera.png");
}

TEST(Frame, HomeStoresThePointerAndShowsTheMapWithTheHighlight) {
    struct Case {
        int number, pointer, highlight;
    };
    // The stored pointer and the lit part of the map are separate values: activity 1 stores 2 but
    // lights part 1, and activity 5 stores 0 but lights part 4.
    for (Case c : {Case{1, 2, 1}, Case{2, 2, 2}, Case{5, 0, 4}}) {
        Play p(c.number);
        p.open();
        ASSERT_TRUE(p.h.tap("homeBtn"));
        p.h.advance(0.6);
        EXPECT_EQ(p.h.sceneName(), "GamePlaySceneSelection");
        // The default of -1 tells a missing entry from a stored 0, which is the right answer for
        // activity 5.
        EXPECT_EQ(p.h.store().getInt("HandPointerPosition", -1), c.pointer) << c.number;
        Node* part = p.h.find("IndiPart" + std::to_string(c.highlight));
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(part->isVisible()) << c.number;
    }
}

TEST(Frame, NextStartsTheFollowingActivity) {
    Play p(4);
    p.open();
    ASSERT_TRUE(p.h.tap("nextBtn"));
    p.h.advance(0.6);
    ASSERT_NE(p.activity(), nullptr);
    EXPECT_EQ(p.activity()->def().number, 5);
    // Going on by the next button leaves the map's pointer unwritten; in the test above, home
    // writes it.
    EXPECT_FALSE(p.h.store().has("HandPointerPosition"));
}

TEST(Frame, APhotoTakenTwiceReplacesTheFileAndFliesAwayEachTime) {
    Play p;
    p.open();
    const std::string photo = p.h.dataDir() + "/" + ActivityFrame::kPhotoFile;
    for (int shot = 1; shot <= 2; ++shot) {
        ASSERT_TRUE(p.h.tap("photoBtn"));
        auto captures = p.h.events("capture");
        // The capture is already in the trace when tap() returns, so no time needs to pass. The
        // count grows by one per shot while the path stays the same.
        ASSERT_EQ(captures.size(), static_cast<size_t>(shot));
        EXPECT_TRUE(captures.back().boolean("ok"));
        EXPECT_EQ(captures.back().str("path"), photo);
        EXPECT_TRUE(std::filesystem::exists(photo));
        // Touches and buttons must be back straight after the capture, not only once the photo has
        // flown off; otherwise the second shot could not be tapped.
        EXPECT_TRUE(Animations::isSceneTouchEnable());
        EXPECT_TRUE(p.activity()->homeButton()->isVisible());
        p.h.advance(2.3);  // 1 s, the 1 s flight, 0.2 s, then it sinks behind the scene
    }
    int thumbs = 0;
    // Both thumbnails stay children of the activity after their flight, parked below the design
    // area, so two shots leave two nodes although there is one file.
    for (Node* n : p.activity()->getChildren())
        if (n->getName() == "photoThumb") {
            ++thumbs;
            EXPECT_NEAR(n->getPositionY(), -130, 1e-3);  // dropped out at the bottom
            EXPECT_EQ(n->getLocalZOrder(), 0);
        }
    EXPECT_EQ(thumbs, 2);
    EXPECT_EQ(p.h.events("effect", "file", "sounds/camera.mp3").size(), 2u);
}

TEST(Frame, AFailedCaptureLeavesTheGateOpenAndTheButtonsShown) {
    HarnessOptions opts;
    opts.dataDir = "/proc/self/no-such-folder";  // nothing can be written there
    Play p(3, opts);
    p.open();
    ASSERT_TRUE(p.h.tap("photoBtn"));
    auto captures = p.h.events("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_FALSE(captures[0].boolean("ok"));
    // The failure path has to undo the same things as the successful one, or the child would be
    // left with a screen that takes no touch.
    EXPECT_TRUE(Animations::isSceneTouchEnable());
    EXPECT_TRUE(p.activity()->homeButton()->isVisible());
    EXPECT_TRUE(p.activity()->photoButton()->isVisible());
    for (Node* n : p.activity()->getChildren()) EXPECT_NE(n->getName(), "photoThumb");
}

TEST(Frame, TheEndShowsThePanelAndItsButtonsWork) {
    Play p;
    p.open();
    p.playThrough();
    ASSERT_NE(p.activity()->levelUpPanel(), nullptr);
    EXPECT_TRUE(p.h.saw("effect", "file", "sounds/star-particles-2.mp3"));
    EXPECT_TRUE(p.h.saw("anim", "anim", "ToyRewardGiven"));
    EXPECT_EQ(p.activity()->homeButton()->getScale(), 0);
    LevelUp* panel = p.activity()->levelUpPanel();
    EXPECT_FALSE(panel->isReady());
    // During the reward animation a tap reaches only the activity underneath.
    const size_t selections = p.h.events("effect", "file", "sounds/selection.mp3").size();
    // tap() reports true even though the panel ignores it, so the unchanged count of selection
    // sounds is the real proof.
    ASSERT_TRUE(p.h.tap("replay"));
    EXPECT_EQ(p.h.events("effect", "file", "sounds/selection.mp3").size(), selections);
    p.h.advance(1.5);
    EXPECT_TRUE(panel->isReady());
    EXPECT_TRUE(p.h.saw("anim", "anim", "TextAni"));
    // A tap beside every button: the selection sound, nothing else.
    p.h.tapAt({60, 600});
    EXPECT_EQ(p.h.events("effect", "file", "sounds/selection.mp3").size(), selections + 1);
    EXPECT_FALSE(p.h.director().isInTransition());
    // Replay: the same activity from its beginning.
    ASSERT_TRUE(p.h.tap("replay"));
    p.h.advance(0.6);
    ASSERT_NE(p.activity(), nullptr);
    EXPECT_EQ(p.activity()->def().number, 3);
    // Only 0.6 s have passed, well short of the opening's end, so an unarmed star and a missing
    // panel show a fresh activity and not the finished one.
    EXPECT_FALSE(p.activity()->starArmed());
    EXPECT_EQ(p.activity()->levelUpPanel(), nullptr);
}

TEST(Frame, PanelNextAndHomeRestartTheMusic) {
    const int last = lastActivity();
    {
        // The last but one, so that the panel has a next button and the target is the last
        // activity. Each Play has its own block, so the first is torn down before the second sets
        // its factories.
        Play p(last - 1);
        p.open();
        p.playThrough();
        p.h.advance(1.5);
        const size_t starts = p.h.events("music").size();
        ASSERT_TRUE(p.h.tap("next_btn"));
        // Checked before any time is advanced: the music restarts with the tap, not with the
        // arrival of the next scene.
        EXPECT_EQ(p.h.events("music").size(), starts + 1);
        EXPECT_FALSE(p.h.events("music-stop").empty());
        p.h.advance(0.6);
        EXPECT_EQ(p.activity()->def().number, last);
    }
    {
        Play p(last);
        p.open();
        p.playThrough();
        p.h.advance(1.5);
        const size_t starts = p.h.events("music").size();
        ASSERT_TRUE(p.h.tap("home"));
        EXPECT_EQ(p.h.store().getInt("HandPointerPosition", -1), last);
        EXPECT_EQ(p.h.events("music").size(), starts + 1);
        p.h.advance(0.6);
        EXPECT_EQ(p.h.sceneName(), "GamePlaySceneSelection");
    }
}

TEST(Snapshot, PhotoStretchedPerAxisAndItsTwoButtons) {
    HarnessOptions opts;
    // A screen far wider than the design area, so the two axes need different scales: 960 / 1200 =
    // 0.8 across and 640 / 400 = 1.6 up. A single scale would fail one of the box checks below.
    opts.width = 1200;
    opts.height = 400;
    Play p(lastActivity(), opts);
    p.open();
    ASSERT_TRUE(p.h.tap("photoBtn"));  // writes a 1200 x 400 photo
    p.h.director().replaceScene(GamePlaySceneSnapShot::createScene());
    // The change of scene takes effect in the frames that follow, so the children are read only
    // after them.
    p.h.frames(2);
    auto* snap = dynamic_cast<GamePlaySceneSnapShot*>(p.h.scene()->getChildren().front());
    ASSERT_NE(snap, nullptr);
    ASSERT_NE(snap->photo(), nullptr);
    EXPECT_EQ(snap->photo()->getContentSize(), Size(1200, 400));
    const Rect box = snap->photo()->getBoundingBox();
    EXPECT_NEAR(box.size.width, 960, 1e-3);  // fills the design area exactly
    EXPECT_NEAR(box.size.height, 640, 1e-3);
    p.h.advance(3.1);
    ASSERT_TRUE(p.h.tap("replay"));
    p.h.advance(0.6);
    // Play's factories still stand, so replay builds a fixture activity and the cast in activity()
    // succeeds.
    ASSERT_NE(p.activity(), nullptr);
    EXPECT_EQ(p.activity()->def().number, 10);
}

TEST(Snapshot, HomeGoesToTheMenuAndAMissingPhotoShowsNone) {
    Play p(10);
    p.h.director().replaceScene(GamePlaySceneSnapShot::createScene());  // no photo was ever taken
    p.h.frames(2);
    auto* snap = dynamic_cast<GamePlaySceneSnapShot*>(p.h.scene()->getChildren().front());
    ASSERT_NE(snap, nullptr);
    EXPECT_EQ(snap->photo(), nullptr);
    p.h.advance(3.1);
    ASSERT_TRUE(p.h.tap("home"));
    p.h.advance(0.6);
    EXPECT_EQ(p.h.sceneName(), "MainMenu");
}

// Every way out of an activity leads to a screen that answers a tap, not only to its name.
TEST(Frame, TheScreenAfterHomeOrNextAnswersATap) {
    {
        Play p(5);
        p.open();
        ASSERT_TRUE(p.h.tap("homeBtn"));
        p.h.advance(0.6);
        ASSERT_EQ(p.h.sceneName(), "GamePlaySceneSelection");
        p.open();  // the map's loading overlay
        // The map's node rect2 opens activity 3, as checked below.
        ASSERT_TRUE(p.h.tap("rect2"));  // a room of the map
        p.h.advance(0.6);
        ASSERT_NE(p.activity(), nullptr) << "the map did not answer";
        EXPECT_EQ(p.activity()->def().number, 3);
        p.open();
        EXPECT_TRUE(p.activity()->starArmed());
        ASSERT_TRUE(p.h.tap("star"));
        // The tap disarms Star at once, while Ball is armed only 0.5 s later, so no waiting is
        // needed to see that the tap was taken.
        EXPECT_FALSE(p.activity()->starArmed()) << "the activity after the map did not answer";
    }
    {
        Play p(4);
        p.open();
        ASSERT_TRUE(p.h.tap("nextBtn"));
        p.h.advance(0.6);
        ASSERT_NE(p.activity(), nullptr);
        p.open();
        ASSERT_TRUE(p.activity()->starArmed());
        ASSERT_TRUE(p.h.tap("star"));
        EXPECT_FALSE(p.activity()->starArmed()) << "the next activity did not answer";
    }
}

TEST(Frame, AButtonScaledToNothingTakesNoTap) {
    Play p;
    p.open();
    p.playThrough();  // the panel scales the corner buttons to 0
    ASSERT_EQ(p.activity()->homeButton()->getScale(), 0);
    // Tapping by position aims at the spot where the button still sits, though nothing of it is
    // drawn.
    p.h.tapAt(p.activity()->homeButton()->getPosition());
    // Long enough for a change of scene to finish, so a tap wrongly taken would show up as a null
    // activity().
    p.h.advance(0.6);
    EXPECT_NE(p.activity(), nullptr) << "home still left the activity";
    EXPECT_FALSE(p.h.store().has("HandPointerPosition"));
}
