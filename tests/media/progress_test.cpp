// Bar progress timers: which part of the sprite is drawn for a midpoint, change
// rate and percentage (positions and texture coordinates), and ProgressTo.
#include <gtest/gtest.h>

#include <string>

#include "../fixtures/media/media_support.h"
#include "engine/director.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Checks what a bar timer draws by reading the vertices it hands to a recording backend, not by
// looking at pixels. SetUp puts one timer, made from a cell of a generated sheet, on a running
// scene and then gives the director the recording backend. The tests set the bar's properties or
// run an action on it; those that check drawing step one frame and read the calls of that frame,
// so a change shows only after h.frames(1).
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The picture has to be on disk before Sprite::create asks for it by name.
        media_test::writePicture(media_test::generatedDir(h), "sheet.png", 200, 100);
        scene = Scene::create();
        // A cell of a sheet: pixels (100, 0) … (200, 50), so texture coordinates are
        // u 0.5 … 1, v 0 … 0.5 (v grows downwards in the picture).
        Sprite* s = Sprite::create("sheet.png", Rect(100, 0, 100, 50));
        ASSERT_NE(s, nullptr);
        bar = ProgressTimer::create(s);
        ASSERT_NE(bar, nullptr);
        // With the anchor at the corner, the position (10, 20) is the bar's bottom-left, which the
        // expected corners below are counted from.
        bar->setAnchorPoint({0, 0});
        bar->setPosition(10, 20);
        scene->addChild(bar);
        h.run(scene);
        h.director().setRenderBackend(&backend);
    }

    Harness h{media_test::options()};
    media_test::RecordingBackend backend;
    Scene* scene = nullptr;
    ProgressTimer* bar = nullptr;
};

TEST_F(ProgressTest, TheDrawnPartFollowsMidpointRateAndPercentage) {
    struct Case {
        const char* what;
        Vec2 midpoint, rate;
        float percent;
        Rect shown;  // fractions of the bar, origin bottom-left
    };
    // The rows fit one rule per axis: the shown length is 1 - rate + rate * percent / 100, and it
    // starts at midpoint * (1 - length). From the right at 25%: length 0.25, start 1 * 0.75 =
    // 0.75. With rate 0.5 at 0% the length is already 0.5, and an axis with rate 0 stays whole.
    const Case cases[] = {
        {"from the left, 25%", {0, 0.5f}, {1, 0}, 25, {0, 0, 0.25f, 1}},
        {"from the right, 25%", {1, 0.5f}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}},
        {"from the middle, 50%", {0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}},
        {"from the bottom, 40%", {0.5f, 0}, {0, 1}, 40, {0, 0, 1, 0.4f}},
        {"from the top, 40%", {0.5f, 1}, {0, 1}, 40, {0, 0.6f, 1, 0.4f}},
        {"both axes from a corner", {0, 0}, {1, 1}, 50, {0, 0, 0.5f, 0.5f}},
        {"half a rate starts half shown", {0, 0}, {0.5f, 0}, 0, {0, 0, 0.5f, 1}},
        {"full", {0, 0.5f}, {1, 0}, 100, {0, 0, 1, 1}},
        {"above 100 is 100", {0, 0.5f}, {1, 0}, 150, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        h.frames(1);
        ASSERT_EQ(backend.calls.size(), 1u);
        const auto& v = backend.calls[0].vertices;
        ASSERT_EQ(v.size(), 4u);
        // Corners bottom-left and top-right, in design points: the bar is 100 x 50 at (10, 20).
        const float x0 = 10 + 100 * c.shown.minX(), x1 = 10 + 100 * c.shown.maxX();
        // From the top at 40%, minY is 0.6 and maxY 1, so y runs from 50 to 70 and v from 0.2 at
        // the bottom to 0 at the top.
        const float y0 = 20 + 50 * c.shown.minY(), y1 = 20 + 50 * c.shown.maxY();
        EXPECT_NEAR(v[0].x, x0, 1e-3);
        EXPECT_NEAR(v[0].y, y0, 1e-3);
        EXPECT_NEAR(v[2].x, x1, 1e-3);
        EXPECT_NEAR(v[2].y, y1, 1e-3);
        // The texture is cut in step: u across the cell, v downwards from its top.
        EXPECT_NEAR(v[0].u, 0.5f + 0.5f * c.shown.minX(), 1e-4);
        EXPECT_NEAR(v[2].u, 0.5f + 0.5f * c.shown.maxX(), 1e-4);
        EXPECT_NEAR(v[0].v, 0.5f - 0.5f * c.shown.minY(), 1e-4);
        EXPECT_NEAR(v[2].v, 0.5f - 0.5f * c.shown.maxY(), 1e-4);
    }
}

TEST_F(ProgressTest, EmptyBarDrawsNothing) {
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    // Below zero is held at 0, and an empty bar gives no draw call at all, not a quad without
    // area.
    bar->setPercentage(-5);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    h.frames(1);
    EXPECT_TRUE(backend.calls.empty());
}

TEST_F(ProgressTest, ProgressToMovesThePercentage) {
    bar->setPercentage(20);
    bar->runAction(ProgressTo::create(1.0, 80));
    h.advance(0.5);
    EXPECT_NEAR(bar->getPercentage(), 50, 1e-3);
    h.advance(0.5);
    EXPECT_NEAR(bar->getPercentage(), 80, 1e-3);
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);

    bar->runAction(ProgressFromTo::create(1.0, 100, 0));
    // A third of the way is not yet reached: 100 - 0.3 * 100 = 70.
    h.frames(9);  // 0.3 s
    EXPECT_NEAR(bar->getPercentage(), 70, 1e-3);
}

TEST_F(ProgressTest, TakesTheSpritesSizeAndTint) {
    EXPECT_EQ(bar->getContentSize(), Size(100, 50));
    bar->getSprite()->setColor(Color3B(255, 0, 0));
    bar->setOpacity(128);
    bar->setPercentage(100);
    h.frames(1);
    ASSERT_EQ(backend.calls.size(), 1u);
    // The colour comes from the sprite inside and the alpha from the timer node; both meet in the
    // vertex.
    EXPECT_EQ(backend.calls[0].vertices[0].color, Color4B(255, 0, 0, 128));
    EXPECT_EQ(backend.calls[0].texture, bar->getSprite()->getTexture());
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

}  // namespace
