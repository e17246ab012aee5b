// The fade between scenes: its 0.5 s, the order of the scenes' callbacks, input off
// meanwhile, two quick changes, the old scene freed, and the frame loop stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/node.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

std::vector<std::string>* g_log = nullptr;

// A layer that logs its lifecycle callbacks with the game time.
class LoggingLayer : public Layer {
public:
    static LoggingLayer* create(const std::string& name) {
        auto* l = makeNode<LoggingLayer>();
        l->setName(name);
        return l;
    }
    void onEnter() override {
        Layer::onEnter();
        note("entered");
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        note("finished");
    }
    void onExit() override {
        note("exiting");
        Layer::onExit();
    }
    ~LoggingLayer() override { note("freed"); }

private:
    void note(const char* what) {
        const long frame = std::lround(Director::getInstance()->totalTime() * 30);
        if (g_log) g_log->push_back(getName() + ":" + what + "@" + std::to_string(frame));
    }
};

Scene* sceneWith(const std::string& name) {
    Scene* s = Scene::create();
    s->addChild(LoggingLayer::create(name));
    return s;
}

}  // namespace

TEST(Fade, CallbacksAndTiming) {
    std::vector<std::string> log;
    g_log = &log;
    {
        Harness h;
        h.run(sceneWith("A"));  // frame 1
        h.frames(9);            // frame 10
        h.director().replaceSceneWithFade(sceneWith("B"), 0.5f);
        h.frames(1);  // frame 11: the fade starts, B enters
        EXPECT_TRUE(h.director().isInTransition());
        EXPECT_FALSE(h.director().eventDispatcher().isEnabled());
        h.frames(14);  // frame 25: not yet
        EXPECT_TRUE(h.director().isInTransition());
        h.frames(1);  // frame 26: 15 frames (0.5 s) after the fade began
        EXPECT_FALSE(h.director().isInTransition());
        EXPECT_TRUE(h.director().eventDispatcher().isEnabled());
        EXPECT_EQ(h.sceneName(), "LoggingLayer");
        h.frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"A:entered@1", "A:finished@1", "B:entered@11", "A:exiting@26",
                                                 "B:finished@26", "A:freed@26"}));
        // One "scene" line a screen, when it becomes the running one.
        auto scenes = h.events("scene");
        ASSERT_EQ(scenes.size(), 2u);
        EXPECT_NEAR(scenes[1].t, 26.0 / 30, 1e-3);
    }
    g_log = nullptr;
}

TEST(Fade, TwoQuickChangesEachGetTheirOwnFade) {
    std::vector<std::string> log;
    g_log = &log;
    {
        Harness h;
        h.run(sceneWith("A"));
        h.director().replaceSceneWithFade(sceneWith("B"), 0.5f);
        h.frames(5);
        h.director().replaceSceneWithFade(sceneWith("C"), 0.5f);  // during the first fade
        h.frames(1);
        // The first fade ended at once (B took over) and a whole new one began.
        EXPECT_TRUE(h.director().isInTransition());
        h.frames(14);
        EXPECT_TRUE(h.director().isInTransition());
        h.frames(1);
        EXPECT_FALSE(h.director().isInTransition());
        h.frames(1);
        const std::vector<std::string> expected = {
            "A:entered@1", "A:finished@1", "B:entered@2",  "A:exiting@6",   "B:finished@6", "A:freed@6",
            "C:entered@7", "B:exiting@22", "C:finished@22", "B:freed@22"};
        EXPECT_EQ(log, expected);
    }
    g_log = nullptr;
}

TEST(Fade, TouchesDuringTheFadeAreDropped) {
    Harness h;
    Scene* a = Scene::create();
    h.run(a);
    int began = 0;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) { return ++began, true; };
    h.director().eventDispatcher().addEventListenerWithSceneGraphPriority(l, a);
    h.tapAt({10, 10});
    EXPECT_EQ(began, 1);
    h.director().replaceSceneWithFade(Scene::create(), 0.5f);
    h.frames(1);
    h.tapAt({10, 10});
    EXPECT_EQ(began, 1);
}

TEST(Lifecycle, StoppedLoopResumesWhereItWas) {
    Harness h;
    Scene* s = Scene::create();
    Node* n = Node::create();
    s->addChild(n);
    h.run(s);
    n->runAction(MoveBy::create(1.0, Vec2(30, 0)));
    h.frames(10);
    const float before = n->getPositionX();
    h.director().stopAnimation();  // the app went to the background
    h.frames(100);
    EXPECT_EQ(n->getPositionX(), before);
    h.director().startAnimation();
    h.frames(20);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-4);
}

TEST(Lifecycle, ParentOwnsChildrenAndFreesThem) {
    Harness h;
    Scene* s = Scene::create();
    h.run(s);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    s->addChild(parent);
    WeakRef<Node> wp(parent), wc(child);
    h.frames(1);  // the autorelease pool has let go; the scene holds them
    EXPECT_TRUE(wp && wc);
    parent->removeFromParent();
    EXPECT_FALSE(wp);
    EXPECT_FALSE(wc);
    // An unattached node made with create() is gone at the end of the frame.
    WeakRef<Node> loose(Node::create());
    EXPECT_TRUE(loose);
    h.frames(1);
    EXPECT_FALSE(loose);
}

TEST(Lifecycle, SizesAndScaleFactors) {
    Harness h;
    Director& d = h.director();
    d.setFrameSize(1920, 1080);  // a 16:9 screen: stretched, not letter-boxed
    EXPECT_EQ(d.getVisibleSize(), Size(960, 640));
    EXPECT_EQ(d.getWinSize(), Size(960, 640));
    EXPECT_EQ(d.getWinSizeInPixels(), Size(960, 640));
    EXPECT_FLOAT_EQ(d.getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(d.getScaleY(), 1080.0f / 640);
    const Vec2 p = d.frameToDesign({1920, 0});  // top-right pixel
    EXPECT_FLOAT_EQ(p.x, 960);
    EXPECT_FLOAT_EQ(p.y, 640);
}
