// Frame animations from numbered pictures: order, per-frame delay, repeat count,
// missing frames and the picture left at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../fixtures/media/media_support.h"
#include "engine/director.h"
#include "engine/frame_animation.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;
using engine::testing::Harness;
using media_test::logsWith;

namespace {

// Gives each test a running scene with a sprite that has no picture yet, and pictures whose widths
// identify them. Tests step the game frame by frame and read the shown width instead of comparing
// pixels.
class FrameAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string dir = media_test::generatedDir(h);
        // Frame i is (i + 1) pixels wide, so the width tells which frame shows.
        for (int i = 0; i < 4; ++i) media_test::writePicture(dir, "anim/window" + std::to_string(i) + ".png", i + 1, 2);
        // The gap series follows the same width rule, but numbers 1 and 3 are left out on purpose
        // for the missing-frame test.
        media_test::writePicture(dir, "anim/gap0.png", 1, 1);
        media_test::writePicture(dir, "anim/gap2.png", 3, 1);
        scene = Scene::create();
        sprite = Sprite::createEmpty(Size(5, 5));
        scene->addChild(sprite);
        h.run(scene);
    }
    // 0 stands for no picture at all, which cannot be mistaken for a frame because the narrowest
    // one is 1 pixel wide.
    int shownWidth() const { return sprite->getTexture() ? sprite->getTexture()->width() : 0; }
    // Width shown after each game frame (30 a second).
    std::vector<int> widthsOver(int frames) {
        std::vector<int> w;
        for (int i = 0; i < frames; ++i) {
            // The width is read after the frame has run, so the first entry already includes one
            // step of the animation; the starting picture has to be checked separately.
            h.frames(1);
            w.push_back(shownWidth());
        }
        return w;
    }

    Harness h{media_test::options()};
    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(FrameAnimationTest, OrderDelayAndRepeats) {
    // With two game frees each, picture 0 shows at the start and after frame 1, picture 1 after
    // frames 2 and 3, and so on. The extra entries at the end show that the last picture stays
    // once the animation is over.
    struct Case {
        const char* what;
        bool reverse;
        double delay;
        unsigned times;
        int shownAtStart;
        std::vector<int> widths;  // after each of the next game frames
    };
    const double oneFrame = Harness::kFrame, twoFrames = 2 * Harness::kFrame;
    const Case cases[] = {
        {"ascending, a frame each", false, oneFrame, 1, 1, {2, 3, 4, 4, 4}},
        {"descending", true, oneFrame, 1, 4, {3, 2, 1, 1, 1}},
        {"two game frames each", false, twoFrames, 1, 1, {1, 2, 2, 3, 3, 4, 4, 4}},
        {"twice", false, oneFrame, 2, 1, {2, 3, 4, 1, 2, 3, 4, 4, 4}},
        {"never", false, oneFrame, 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sprite is shared by the cases, so the old action and picture are removed. Without
        // that, the "never" case would find the previous case's last picture instead of a width of
        // 0.
        sprite->stopAllActions();
        sprite->setTexture(static_cast<Texture*>(nullptr));
        auto anim = FrameAnimation::create("anim/window", 4, c.delay, c.times, c.reverse);
        EXPECT_EQ(anim->frameCount(), 4u);
        EXPECT_NEAR(anim->duration(), 4 * c.delay * c.times, 1e-9);
        // The action is moved into the sprite, so its count and duration have to be read before
        // this line. The first picture must appear at once, before a game frame has passed.
        sprite->runAction(std::move(anim));
        EXPECT_EQ(shownWidth(), c.shownAtStart);
        EXPECT_EQ(widthsOver(static_cast<int>(c.widths.size())), c.widths);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(FrameAnimationTest, MinusOneTimesIsAlmostForever) {
    auto anim = FrameAnimation::create("anim/window", 4, 0.1, static_cast<unsigned>(-1));
    EXPECT_EQ(anim->times(), 4294967295u);
    // 0.4 seconds a pass gives about 1.7 billion seconds, hence the coarse tolerance of 1. The
    // count has to be multiplied as a floating-point number to reach this.
    EXPECT_NEAR(anim->duration(), 4 * 0.1 * 4294967295.0, 1);
    sprite->runAction(std::move(anim));
    h.advance(60);  // 150 passes
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    // 60 s is 600 frames of 0.1 s: a whole number of passes, so frame 0 shows.
    EXPECT_EQ(shownWidth(), 1);
}

TEST_F(FrameAnimationTest, MissingFramesAreLoggedAndLeftOut) {
    // gap1 and gap3 do not exist.
    auto anim = FrameAnimation::create("anim/gap", 4, Harness::kFrame, 1);
    EXPECT_EQ(anim->frameCount(), 2u);
    EXPECT_EQ(logsWith({"anim/gap1.png", "skipped"}).size(), 1u);
    EXPECT_EQ(logsWith({"anim/gap3.png", "skipped"}).size(), 1u);
    sprite->runAction(std::move(anim));
    EXPECT_EQ(shownWidth(), 1);
    // A missing picture takes up no time: picture 2, 3 pixels wide, follows picture 0 after a
    // single frame delay and then stays.
    EXPECT_EQ(widthsOver(3), (std::vector<int>{3, 3, 3}));

    // Clears the earlier log lines, so the next check sees just what the second animation reports.
    h.clearTrace();
    auto none = FrameAnimation::create("anim/nothing", 3, 0.1, 1);
    EXPECT_EQ(none->frameCount(), 0u);
    EXPECT_FALSE(logsWith({"anim/nothing", "no frame"}).empty());
    sprite->runAction(std::move(none));
    h.frames(2);
    EXPECT_EQ(shownWidth(), 3);  // nothing to show: the sprite keeps its picture
}

TEST_F(FrameAnimationTest, OnANodeThatIsNoSpriteItLogs) {
    Node* plain = Node::create();
    scene->addChild(plain, 0, "plainNode");
    h.clearTrace();
    // Creating the animation is fine; it is running it on a plain node that must log. The frames
    // stepped afterwards check that the game carries on with it.
    plain->runAction(FrameAnimation::create("anim/window", 4, 0.1, 1));
    EXPECT_FALSE(logsWith({"plainNode", "not a sprite"}).empty());
    h.frames(5);
}

TEST_F(FrameAnimationTest, NamesFollowThePattern) {
    // Numbering starts at 0, and the reverse flag turns the order of the list around without
    // changing the names.
    EXPECT_EQ(frameAnimationFiles("a/b", 3, false), (std::vector<std::string>{"a/b0.png", "a/b1.png", "a/b2.png"}));
    EXPECT_EQ(frameAnimationFiles("x", 2, true), (std::vector<std::string>{"x1.png", "x0.png"}));
}

TEST_F(FrameAnimationTest, WorksInsideASequence) {
    bool done = false;
    sprite->runAction(Sequence::create(FrameAnimation::create("anim/window", 4, Harness::kFrame, 1),
                                       CallFunc::create([&] { done = true; })));
    // After three frames the last picture is already showing, but its own delay has not run out,
    // so the sequence may not move on. The fourth frame ends the animation and must run the
    // callback within that same frame.
    h.frames(3);
    EXPECT_FALSE(done);
    h.frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(shownWidth(), 4);
}

}  // namespace
