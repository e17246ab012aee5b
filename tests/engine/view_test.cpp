// The view: how the design area meets screens of every shape, and the director's part
// (its trace line, the nodes pinned to the screen's corners).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/trace.h"
#include "engine/view.h"

using namespace engine;

TEST(View, KeepShapesHasOneScaleAndShowsTheWholeDesignAreaAtMost1440By720) {
    struct Case {
        float w, h, inset;
    };
    const Case cases[] = {{2400, 1080, 0}, {2340, 1080, 0}, {1920, 1080, 0}, {1280, 800, 0}, {2048, 1536, 0},
                          {960, 640, 0},   {3200, 1080, 0}, {2400, 1080, 84}, {2048, 1536, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " banner " + std::to_string(c.inset));
        const View v = computeView(ViewPolicy::KeepShapes, Size(c.w, c.h), Size(960, 640), c.inset);
        EXPECT_EQ(v.scaleX, v.scaleY);
        // the design area is whole below the banner, and touches two opposite edges
        const Rect px = v.visiblePixels();
        const Vec2 lo = v.toPixels({0, 640}), hi = v.toPixels({960, 0});
        EXPECT_GE(lo.x, -0.01f);
        EXPECT_GE(lo.y, c.inset - 0.01f);
        EXPECT_LE(hi.x, c.w + 0.01f);
        EXPECT_LE(hi.y, c.h + 0.01f);
        EXPECT_TRUE(std::fabs(hi.x - lo.x - c.w) < 0.5f || std::fabs(hi.y - lo.y - (c.h - c.inset)) < 0.5f);
        // what is seen: centred on the design area, at most 1440 x 720, inside the screen
        EXPECT_NEAR(v.visible.midX(), 480, 0.01f);
        EXPECT_NEAR(v.visible.midY(), 320, 0.01f);
        EXPECT_LE(v.visible.size.width, kMostVisibleWidth + 0.01f);
        EXPECT_LE(v.visible.size.height, kMostVisibleHeight + 0.01f);
        EXPECT_NEAR(v.visible.size.width, std::min(c.w / v.scaleX, kMostVisibleWidth), 0.01f);
        EXPECT_NEAR(v.visible.size.height, std::min((c.h - c.inset) / v.scaleY, kMostVisibleHeight), 0.01f);
        EXPECT_GE(px.minX(), -0.01f);
        EXPECT_GE(px.minY(), c.inset - 0.01f);
        // a touch maps back to the point drawn there
        for (Vec2 p : {Vec2(0, 0), Vec2(480, 320), Vec2(-100, 700), Vec2(1111, -20)}) {
            const Vec2 back = v.toDesign(v.toPixels(p));
            EXPECT_NEAR(back.x, p.x, 0.01f);
            EXPECT_NEAR(back.y, p.y, 0.01f);
        }
    }
}

TEST(View, ExactFitStretchesEachAxisAndPinsNothing) {
    const View v = computeView(ViewPolicy::ExactFit, Size(2400, 1080), Size(960, 640), 84);
    EXPECT_FLOAT_EQ(v.scaleX, 2.5f);
    EXPECT_FLOAT_EQ(v.scaleY, 1.6875f);
    EXPECT_EQ(v.visible, Rect(0, 0, 960, 640));
    EXPECT_EQ(v.toPixels({0, 640}), Vec2(0, 0));  // the banner is the game's to squeeze for
    EXPECT_EQ(v.pinned({911, 590}), Vec2(911, 590));
}

TEST(View, PinnedPointsKeepTheirDistanceToTheNearestCorner) {
    const View v = computeView(ViewPolicy::KeepShapes, Size(2400, 1080), Size(960, 640));
    const Rect vis = v.visible;
    struct Case {
        Vec2 laidOut, corner, designCorner;
    };
    const Case cases[] = {{{911, 590}, {vis.maxX(), vis.maxY()}, {960, 640}},
                          {{40, 35}, {vis.minX(), vis.minY()}, {0, 0}},
                          {{60, 580}, {vis.minX(), vis.maxY()}, {0, 640}},
                          {{900, 50}, {vis.maxX(), vis.minY()}, {960, 0}}};
    for (const Case& c : cases) {
        const Vec2 p = v.pinned(c.laidOut);
        EXPECT_NEAR(p.x - c.corner.x, c.laidOut.x - c.designCorner.x, 0.01f);
        EXPECT_NEAR(p.y - c.corner.y, c.laidOut.y - c.designCorner.y, 0.01f);
    }
}

TEST(View, TheDirectorTracesEachNewViewOnceAndMovesPinnedNodes) {
    Director::destroyInstance();
    Trace::get().setKeepInMemory(true);
    Trace::get().clear();
    Director* d = Director::getInstance();
    d->setFrameSize(960, 640);
    Node* button = Node::create();
    button->retain();
    d->pinToScreen(button, {911, 590});
    EXPECT_EQ(button->getPosition(), Vec2(911, 590));
    d->setViewPolicy(ViewPolicy::KeepShapes);
    d->setFrameSize(2400, 1080);
    d->setFrameSize(2400, 1080);  // no change, no line
    const auto lines = Trace::get().eventsOf("view");
    ASSERT_EQ(lines.size(), 3u);  // exact fit at 960 x 640, keep shapes there, then 2400 x 1080
    EXPECT_EQ(lines[1].data.str("policy"), "keep-shapes");
    EXPECT_NEAR(button->getPosition().x, d->getVisibleRect().maxX() - 49, 0.01f);
    EXPECT_NEAR(button->getPosition().y, 590, 0.01f);
    // the window turned narrower: the button follows
    d->setFrameSize(1920, 1080);
    EXPECT_EQ(Trace::get().eventsOf("view").size(), 4u);
    EXPECT_NEAR(button->getPosition().x, d->getVisibleRect().maxX() - 49, 0.01f);
    // a touch at the screen's top-right pixel is the visible area's corner
    const Vec2 corner = d->frameToDesign({1920, 0});
    EXPECT_NEAR(corner.x, d->getVisibleRect().maxX(), 0.01f);
    EXPECT_NEAR(corner.y, d->getVisibleRect().maxY(), 0.01f);
    button->release();
    Director::destroyInstance();
}
