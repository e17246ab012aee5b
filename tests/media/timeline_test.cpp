// Timelines run on the trees of their scene files: property values at chosen
// frames (start, middle, end, after a loop), once and looping, going to frames,
// pausing, end callbacks, the trace, and stopping with the node.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "../fixtures/media/media_support.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/scene_file.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/timeline.h"

using namespace engine;
using engine::testing::Harness;
using media_test::logsWith;

namespace {

// The game steps at 30 frames a second; room.csb's timeline runs at 60.
constexpr int kTimelineFramesPerStep = 2;

// Loads the node tree and the timeline of room.csb, binds one to the other and puts the tree on a
// running scene, so a test starts with nothing playing. A test then plays an animation, steps the
// game with h.frames, and reads properties back from nodes found by path. Each step moves this
// timeline two frames, and the expected numbers below follow from that. Every test gets its own
// fixture, so no position, callback or changed node carries over.
class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string dir = media_test::generatedDir(h);
        media_test::writePicture(dir, "lamp.png", 8, 6);
        // The two eye pictures differ in width, 4 against 6, so that pictureWidth can tell from
        // the texture which one is showing.
        media_test::writePicture(dir, "eye.png", 4, 4);
        media_test::writePicture(dir, "eyeShut.png", 6, 2);
        media_test::writePicture(dir, "brim.png", 10, 3);
        scene = Scene::create();
        room = SceneFile::createNode("room.csb");
        // A fatal failure here leaves SetUp at once, and the test framework then skips the test
        // body, so no test runs with a null room.
        ASSERT_NE(room, nullptr);
        scene->addChild(room);
        timeline = SceneFile::createTimeline("room.csb");
        ASSERT_TRUE(timeline);
        // Bound before the scene runs: posing the nodes and finding those the tracks name need the
        // tree, not a stage.
        timeline->runOn(room);
        h.run(scene);
    }
    // The path starts below room, and a slash steps into a child, also into the tree of an
    // embedded file such as "kid/mainBone".
    Node* at(const char* path) const { return room->findByPath(path); }
    // Plays and steps the game so that the timeline stands at `frame` frames after the start.
    void playTo(const char* anim, bool loop, int frameAfterStart) {
        // Playing again puts the timeline back at the animation's first frame, so the count that
        // follows is measured from there whatever ran before.
        timeline->play(anim, loop);
        // No game step lands on an odd frame. A failure here leaves just this helper, not the test
        // that called it.
        ASSERT_EQ(frameAfterStart % kTimelineFramesPerStep, 0);
        // For example, 46 frames after the start are 23 game steps.
        h.frames(frameAfterStart / kTimelineFramesPerStep);
    }

    // Declared first and therefore destroyed last: the timeline's reference is dropped while the
    // harness still exists.
    Harness h{media_test::options()};
    Scene* scene = nullptr;
    // A plain pointer that keeps nothing alive; tests that take room off the scene hold a RefPtr
    // to it meanwhile.
    Node* room = nullptr;
    RefPtr<Timeline> timeline;
};

// One row: play anim, step framesAfterStart frames, find node, and compare what read returns with
// want. The text in what just labels a failure.
struct Expect {
    const char* anim;
    bool loop;
    // Counted from the animation's own first frame, not from frame 0 of the timeline: 14 in
    // "blink", which starts at 61, is timeline frame 75.
    int framesAfterStart;  // timeline frames stepped after play
    const char* node;
    const char* what;
    // Returns double so that angles, flags, colour parts and picture sizes fit one table.
    std::function<double(Node*)> read;
    double want;
};

double rotation(Node* n) { return n->getRotation(); }
double posX(Node* n) { return n->getPositionX(); }
double posY(Node* n) { return n->getPositionY(); }
double opacity(Node* n) { return n->getOpacity(); }
double visible(Node* n) { return n->isVisible() ? 1 : 0; }
double red(Node* n) { return n->getColor().r; }
double blue(Node* n) { return n->getColor().b; }
double scaleX(Node* n) { return n->getScaleX(); }
double scaleY(Node* n) { return n->getScaleY(); }
double zOrder(Node* n) { return n->getLocalZOrder(); }
// The cast is unchecked, so a row may use this reader just for a node that is a Sprite with a
// texture.
double pictureWidth(Node* n) { return static_cast<Sprite*>(n)->getTexture()->width(); }
// Takes the curve from the engine's own easeValue, so a row checks that the timeline applies it
// over 60 frames, not the shape of the curve. Rounded because opacity is compared as a whole
// number.
double sineOpacity(double frame) { return std::lround(255 * (1 - easeValue(Ease::SineInOut, frame / 60))); }

// The rows share one timeline and one tree, so each also checks that play replaces the pose the
// row before it left behind.
TEST_F(TimelineTest, PropertiesAtChosenFrames) {
    // Looping rows wrap: 80 in "wave" is 80 - 60 = 20 frames into the second pass, so 20 degrees,
    // and 150 is 30 into the third. In "blink", 10 is timeline frame 71, one frame past the key at
    // 70, so y is 70 - 0.5 = 69.5. A step key changes on its own frame, not before: "z" is still 3
    // at 12 and 9 at 14.
    const Expect cases[] = {
        // "wave" 0..60: rotation 0 -> 30 (frame 30) -> 0 (frame 60), linear.
        {"wave", false, 0, "kid/mainBone", "start", rotation, 0},
        {"wave", false, 14, "kid/mainBone", "rising", rotation, 14},
        {"wave", false, 30, "kid/mainBone", "middle key", rotation, 30},
        {"wave", false, 46, "kid/mainBone", "falling", rotation, 14},
        {"wave", false, 60, "kid/mainBone", "end", rotation, 0},
        {"wave", false, 90, "kid/mainBone", "held at the end", rotation, 0},
        {"wave", true, 80, "kid/mainBone", "after a loop", rotation, 20},
        {"wave", true, 150, "kid/mainBone", "after two loops", rotation, 30},
        // A ref node moves as a whole: (100, 50) -> (160, 80).
        {"wave", false, 30, "kid", "ref x", posX, 130},
        {"wave", false, 30, "kid", "ref y", posY, 65},
        // Eased opacity 255 -> 0 with sineInOut.
        {"wave", false, 0, "lamp", "eased start", opacity, 255},
        {"wave", false, 20, "lamp", "eased", opacity, sineOpacity(20)},
        {"wave", false, 50, "lamp", "eased late", opacity, sineOpacity(50)},
        // A bool track steps: shown until frame 40.
        {"wave", false, 38, "lamp", "shown", visible, 1},
        {"wave", false, 40, "lamp", "hidden", visible, 0},
        // "blink" 61..90: the picture steps eye -> eyeShut (75) -> eye (90).
        {"blink", false, 0, "kid/eye", "open", pictureWidth, 4},
        {"blink", false, 12, "kid/eye", "still open", pictureWidth, 4},
        {"blink", false, 14, "kid/eye", "shut at its key", pictureWidth, 6},
        {"blink", false, 28, "kid/eye", "still shut", pictureWidth, 6},
        {"blink", false, 30, "kid/eye", "open again at the end", pictureWidth, 4},
        // A step key holds (0, 60) until frame 70, then a linear run from (0, 70) to (0, 60) at 90.
        {"blink", false, 6, "kid/faceBone", "held by step", posY, 60},
        {"blink", false, 10, "kid/faceBone", "jumped, then 1 of 20 frames", posY, 70 - 10 * (1 / 20.0)},
        {"blink", false, 20, "kid/faceBone", "11 of 20 frames", posY, 70 - 10 * (11 / 20.0)},
        // "lampOnly" 91..120.
        {"lampOnly", false, 20, "lamp", "colour r", red, double(std::lround(255 * (1 - 20 / 30.0)))},
        {"lampOnly", false, 20, "lamp", "colour b", blue, 255},
        {"lampOnly", false, 10, "lamp", "quadIn sx", scaleX, 1 + 1 * 0.25},
        {"lampOnly", false, 10, "lamp", "quadIn sy", scaleY, 1 + 2 * 0.25},
        {"lampOnly", false, 20, "lamp", "after the last key", scaleY, 3},
        {"lampOnly", false, 12, "lamp", "z before its key", zOrder, 3},
        {"lampOnly", false, 14, "lamp", "z at its key", zOrder, 9},
    };
    for (const Expect& c : cases) {
        // The rows share the same check lines, so this label is what tells them apart in a
        // failure.
        SCOPED_TRACE(std::string(c.anim) + (c.loop ? " looping, " : " once, ") + c.what + " at +" +
                     std::to_string(c.framesAfterStart));
        Node* n = at(c.node);
        ASSERT_NE(n, nullptr);
        playTo(c.anim, c.loop, c.framesAfterStart);
        // A mismatch does not end the loop; the remaining rows still run. The tolerance absorbs
        // float rounding.
        EXPECT_NEAR(c.read(n), c.want, 1e-3);
    }
}

TEST_F(TimelineTest, TheNodeTheTimelineRunsOnCanHaveATrack) {
    // Frame 111 is 20 of the 30 frames between the keys, so 15 * 20 / 30 = 10 degrees.
    playTo("lampOnly", false, 20);  // rotation 0 at 91 -> 15 at 121
    EXPECT_NEAR(room->getRotation(), 10, 1e-3);
}

TEST_F(TimelineTest, TracksOutsideThePlayingRangeLeaveTheirNodesAlone) {
    // The lamp's opacity is keyed only within "wave"; game code may change it while "blink" plays.
    Node* lamp = at("lamp");
    // These values differ from what the lamp's tracks set at their keys, so a track that wrote to
    // it would show.
    lamp->setOpacity(17);
    lamp->setColor(Color3B(1, 2, 3));
    lamp->setScale(4);
    timeline->play("blink", true);
    // 40 frames are more than one pass of 61..90, so the jump back to the start must leave the
    // lamp alone as well.
    h.frames(20);
    EXPECT_EQ(lamp->getOpacity(), 17);
    EXPECT_EQ(lamp->getColor(), Color3B(1, 2, 3));
    EXPECT_FLOAT_EQ(lamp->getScaleX(), 4);
    // Tweened values are set every frame, held ones once: the code may move a node
    // that stands after its last key frame.
    timeline->play("wave", true);
    h.frames(21);  // frame 42: the lamp's "visible" key at 40 is passed; it is hidden ...
    EXPECT_FALSE(lamp->isVisible());
    lamp->setVisible(true);
    // Frame 46, still short of the wrap at 60, where a new pass would begin.
    h.frames(2);  // ... until the code shows it
    EXPECT_TRUE(lamp->isVisible());
}

TEST_F(TimelineTest, OnceStopsAtTheEndAndLoopingGoesOn) {
    int ends = 0;
    timeline->setAnimationEndCallback("wave", [&] { ++ends; });
    timeline->play("wave", false);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentAnimationName(), "wave");
    // 58 frames, one step short of the end.
    h.frames(29);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 58);
    EXPECT_EQ(ends, 0);
    // This single step reaches frame 60, stops the timeline and calls back; the 30 steps after it
    // must not call again.
    h.frames(1);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_EQ(ends, 1);
    h.frames(30);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);

    // The callback stays registered and still counts into this variable, so it starts again from
    // zero.
    ends = 0;
    timeline->play("wave", true);
    // 95 steps are 190 frames: three passes of 60, with one call at the end of each, and 10 frames
    // into the fourth.
    h.frames(30 * 3 + 5);  // three whole passes and a bit
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
}

TEST_F(TimelineTest, EndCallbackMayPlayTheNextAnimation) {
    timeline->setAnimationEndCallback("wave", [&] { timeline->play("blink", true); });
    timeline->play("wave", false);
    // The step that reaches frame 60 calls back, and the callback starts "blink" inside that step.
    // The timeline must stand at 61 afterwards: finishing "wave" may not overwrite the new
    // animation or move it on.
    h.frames(30);
    EXPECT_EQ(timeline->getCurrentAnimationName(), "blink");
    EXPECT_EQ(timeline->getCurrentFrame(), 61);
    h.frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 71);
    // Removing the callback: no more calls.
    int calls = 0;
    timeline->setAnimationEndCallback("blink", [&] { ++calls; });
    timeline->setAnimationEndCallback("blink", nullptr);
    // 80 frames from frame 71 pass the end of "blink" more than once, so a callback still
    // registered would be counted.
    h.frames(40);
    EXPECT_EQ(calls, 0);
}

TEST_F(TimelineTest, EveryPlayIsTraced) {
    h.clearTrace();
    timeline->play("wave", true);
    timeline->play("blink", false);
    // No frame was stepped, so the events come from play itself, in call order.
    const auto anims = h.events("anim");
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_EQ(anims[0].str("node"), "room");
    EXPECT_EQ(anims[0].str("anim"), "wave");
    EXPECT_TRUE(anims[0].boolean("loop"));
    EXPECT_EQ(anims[1].str("anim"), "blink");
    EXPECT_FALSE(anims[1].data.boolean("loop", true));
}

TEST_F(TimelineTest, UnknownAnimationLogsAndChangesNothing) {
    playTo("wave", true, 20);
    Node* bone = at("kid/mainBone");
    const float before = bone->getRotation();
    h.clearTrace();
    timeline->play("dance", false);
    // A refused play leaves no event, so the trace names just animations that started.
    EXPECT_TRUE(h.events("anim").empty());
    EXPECT_EQ(logsWith({"room.csb", "dance"}).size(), 1u);
    timeline->play("dance", true);
    EXPECT_EQ(logsWith({"room.csb", "dance"}).size(), 1u) << "logged once";
    EXPECT_EQ(timeline->getCurrentAnimationName(), "wave");
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_FLOAT_EQ(bone->getRotation(), before);
    // Five steps from frame 20 give 30, so the failed calls neither paused nor restarted "wave".
    h.frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);  // "wave" went on
}

TEST_F(TimelineTest, GoToAFramePauseAndResume) {
    // The pose is applied within the call: the rotation is read below before any step.
    timeline->gotoFrameAndPause(15);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_FLOAT_EQ(at("kid/mainBone")->getRotation(), 15);
    h.frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);

    timeline->gotoFrameAndPlay(100, false);  // the whole timeline, from frame 100 on
    h.frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 110);
    EXPECT_TRUE(timeline->isPlaying());
    // Another 20 frames would reach 130, but the timeline stops at its last frame, 120.
    h.frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 120);
    EXPECT_FALSE(timeline->isPlaying());

    playTo("wave", false, 10);
    timeline->pause();
    EXPECT_FALSE(timeline->isPlaying());
    h.frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_FLOAT_EQ(at("kid/mainBone")->getRotation(), 10);
    timeline->resume();
    // Goes on from frame 10 rather than from the start: 10 + 5 * 2 = 20.
    h.frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 20);
    EXPECT_FLOAT_EQ(at("kid/mainBone")->getRotation(), 20);
}

TEST_F(TimelineTest, StopsWithItsNode) {
    int ends = 0;
    timeline->setAnimationEndCallback("wave", [&] { ++ends; });
    playTo("wave", false, 10);
    // Without this reference the removal could free room, which is still read below.
    RefPtr<Node> keep(room);
    room->removeFromParent();  // with cleanup: its actions stop
    EXPECT_FALSE(timeline->isPlaying());
    h.frames(40);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_EQ(ends, 0);
    EXPECT_FLOAT_EQ(at("kid/mainBone")->getRotation(), 10);

    // The node gone for good: the timeline is still a safe object and never calls back.
    keep.reset();
    h.frames(1);
    EXPECT_EQ(timeline->getNode(), nullptr);
    // With no node to run on, play starts nothing: the 80 frames stepped next are longer than
    // "wave", yet the end callback stays silent.
    timeline->play("wave", false);
    h.frames(40);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, PausedWhileItsNodeIsOffStage) {
    RefPtr<Node> keep(room);
    // Unlike the removal in StopsWithItsNode, this one keeps the node's actions, so the timeline
    // waits at frame 0 and moves on once room is back on the scene.
    room->removeFromParent(false);  // no cleanup: the node keeps its actions
    timeline->play("wave", false);
    h.frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    scene->addChild(room);
    h.frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 20);
}

TEST_F(TimelineTest, PlayAfterStopAllActionsRunsAgainOnTheSameNode) {
    playTo("wave", true, 10);
    room->stopAllActions();
    // Stays valid after the reset below just because the node holds its own reference, even with
    // its actions stopped.
    Timeline* raw = timeline.get();
    timeline.reset();  // only the node keeps it now
    h.frames(3);
    EXPECT_FALSE(raw->isPlaying());
    raw->play("wave", false);
    h.frames(5);
    EXPECT_TRUE(raw->isPlaying());
    EXPECT_EQ(raw->getCurrentFrame(), 10);
    EXPECT_EQ(raw->getNode(), room);
}

TEST_F(TimelineTest, TwoTimelinesOfOneFileRunSideBySide) {
    RefPtr<Timeline> second = SceneFile::createTimeline("room.csb");
    ASSERT_TRUE(second);
    second->runOn(room);
    timeline->play("wave", true);
    second->play("lampOnly", true);
    h.frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 20);
    // Each timeline keeps its own position: 91 + 20 = 111 here, while the other stands at 20.
    EXPECT_EQ(second->getCurrentFrame(), 111);
    EXPECT_FLOAT_EQ(at("kid/mainBone")->getRotation(), 20);
    EXPECT_FLOAT_EQ(at("lamp")->getScaleY(), 3);
}

TEST_F(TimelineTest, PlayBeforeRunningShowsOnceItRuns) {
    RefPtr<Node> other = SceneFile::createNode("room.csb");
    RefPtr<Timeline> late = SceneFile::createTimeline("room.csb");
    // There is no node to pose yet; the frame is remembered and shown by runOn, without a step and
    // without the tree being on a scene.
    late->gotoFrameAndPause(30);
    EXPECT_FLOAT_EQ(other->findByPath("kid/mainBone")->getRotation(), 0);
    late->runOn(other.get());
    EXPECT_FLOAT_EQ(other->findByPath("kid/mainBone")->getRotation(), 30);
}

TEST_F(TimelineTest, TrackOnAMissingNodeIsLoggedOnceAndSkipped) {
    // The line was logged during SetUp, before anything played.
    const auto lines = logsWith({"room.csb", "nobody", "rotation"});
    EXPECT_EQ(lines.size(), 1u);
    timeline->play("wave", false);
    // 62 frames take "wave" past its end, and the missing node must not be logged again on the
    // way.
    h.frames(31);
    EXPECT_EQ(logsWith({"room.csb", "nobody"}).size(), 1u);
}

TEST_F(TimelineTest, TimelineOfAReferencedFileRunsOnTheRefNode) {
    // kid.csb's own timeline ("nod" at 30 frames a second) on the embedded kid.
    RefPtr<Timeline> kid = SceneFile::createTimeline("kid.csb");
    ASSERT_TRUE(kid);
    kid->runOn(at("kid"));
    h.clearTrace();
    kid->play("nod", false);
    EXPECT_EQ(h.events("anim")[0].str("node"), "kid");
    // The step count is also the frame count here: kid.csb runs at its own 30 frames a second, not
    // at room.csb's 60.
    h.frames(5);
    EXPECT_FLOAT_EQ(at("kid/mainBone")->getRotation(), -5);
    // The other kid in the room is untouched, as the timeline moves just the tree it was given.
    EXPECT_FLOAT_EQ(at("kid2/mainBone")->getRotation(), 0);
}

}  // namespace
