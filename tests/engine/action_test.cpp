// Action timing: steps land on the frame their time falls on, cycles do not drift,
// composition, eases at their end points, stopping, and nodes off the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// A running scene with one node on it.
struct Stage {
    Harness h;
    Node* node = nullptr;
    Stage() {
        Scene* s = Scene::create();
        node = Node::create();
        node->setName("n");
        s->addChild(node);
        h.run(s);
    }
    // Frame number (from the first step) at which fn ran, or -1.
    int frame() const { return static_cast<int>(std::lround(h.now() / Harness::kFrame)); }
};

}  // namespace

TEST(ActionTiming, SequenceStepsLandOnTheirFrames) {
    Stage st;
    std::vector<int> at;
    const int start = st.frame();
    st.node->runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create([&] { at.push_back(st.frame()); }),
                                        DelayTime::create(0.5), CallFunc::create([&] { at.push_back(st.frame()); }),
                                        CallFunc::create([&] { at.push_back(st.frame()); })));
    st.h.advance(3);
    // 1 s at 30 frames a second is 30 frames after the action was started.
    EXPECT_EQ(at, (std::vector<int>{start + 30, start + 45, start + 45}));
}

TEST(ActionTiming, ShakeReturnsExactlyToItsStartEveryPeriod) {
    Stage st;
    for (Vec2 start : {Vec2(100, 200), Vec2(123.4f, 56.7f)}) {
        st.node->stopAllActions();
        st.node->setPosition(start);
        st.node->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.25, Vec2(7, 0)), MoveBy::create(0.25, Vec2(-7, 0)))));
        for (int period = 1; period <= 400; ++period) {
            st.h.frames(15);  // 0.5 s
            ASSERT_NEAR(st.node->getPositionX(), start.x, 1e-3) << "period " << period;
            ASSERT_EQ(st.node->getPositionY(), start.y);
        }
        // Half-way through a period the node is at the far end.
        st.h.frames(7);
        EXPECT_NEAR(st.node->getPositionX(), start.x + 7 * (7.0 / 7.5), 1e-3);
        st.h.frames(8);
        EXPECT_NEAR(st.node->getPositionX(), start.x, 1e-3);
    }
    // Whole-number moves come back bit for bit.
    st.node->stopAllActions();
    st.node->setPosition(100, 200);
    st.node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.25, Vec2(7, 0)), MoveBy::create(0.25, Vec2(-7, 0)))));
    st.h.frames(15 * 1000);
    EXPECT_EQ(st.node->getPosition(), Vec2(100, 200));
}

TEST(ActionTiming, SpawnRepeatAndEaseCompose) {
    Stage st;
    Node* n = st.node;
    n->setPosition(0, 0);
    int calls = 0;
    n->runAction(Repeat::create(
        Sequence::create(Spawn::create(MoveBy::create(0.5, Vec2(10, 0)), ScaleTo::create(1.0, 2.0f)),
                         CallFunc::create([&] { ++calls; })),
        3));
    st.h.frames(15);  // the move is done, the scale half-way
    EXPECT_NEAR(n->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(n->getScale(), 1.5, 1e-4);
    EXPECT_EQ(calls, 0);
    st.h.frames(15);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(n->getScale(), 2, 1e-6);
    st.h.frames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // An eased move ends exactly on its target.
    n->runAction(ease(Ease::CubicInOut, MoveTo::create(1.0, Vec2(480, -130))));
    st.h.frames(15);
    EXPECT_NEAR(n->getPositionX(), 30 + (480 - 30) * 0.5, 1e-3);  // cubic in-out is 0.5 at its middle
    st.h.frames(15);
    EXPECT_EQ(n->getPosition(), Vec2(480, -130));
}

TEST(ActionTiming, RepeatCountIsUnsigned) {
    auto r = Repeat::create(DelayTime::create(0.1), static_cast<unsigned>(-1));
    EXPECT_EQ(r->times(), 4294967295u);
    EXPECT_NEAR(r->duration(), 0.1 * 4294967295.0, 1);
}

TEST(ActionTiming, PropertyActionsReachTheirValues) {
    Stage st;
    Node* n = st.node;
    n->setRotation(350);
    n->setOpacity(255);
    n->setColor(Color3B(255, 255, 255));
    n->runAction(RotateTo::create(0.5, 10));  // the short way: +20 degrees
    n->runAction(FadeTo::create(0.5, 0));
    n->runAction(TintTo::create(0.5, 10, 20, 30));
    n->runAction(Sequence::create(Hide::create(), DelayTime::create(0.2), Show::create()));
    st.h.frames(3);
    EXPECT_FALSE(n->isVisible());
    EXPECT_GT(n->getRotation(), 350);
    st.h.frames(12);
    EXPECT_TRUE(n->isVisible());
    EXPECT_NEAR(std::fmod(n->getRotation(), 360.f), 10, 1e-3);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));

    n->runAction(FadeIn::create(0.1));
    n->runAction(RotateBy::create(0.1, -90));
    n->runAction(ScaleBy::create(0.1, 3.0f, 0.5f));
    st.h.frames(3);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_NEAR(std::fmod(n->getRotation(), 360.f), 280, 1e-3);  // 370 - 90
    EXPECT_NEAR(n->getScaleX(), 3, 1e-5);
    EXPECT_NEAR(n->getScaleY(), 0.5, 1e-5);
}

TEST(ActionStopping, StopAllAndRemoveSelfAndGoneNodes) {
    Stage st;
    Node* n = st.node;
    int ran = 0;
    n->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([&] { ++ran; })));
    n->runAction(RepeatForever::create(MoveBy::create(0.1, Vec2(1, 0))));
    st.h.frames(5);
    n->stopAllActions();
    st.h.frames(30);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // A callback that stops its own node's actions mid-sequence: nothing after it runs.
    n->runAction(Sequence::create(CallFunc::create([&] { n->stopAllActions(); }), CallFunc::create([&] { ++ran; })));
    st.h.frames(2);
    EXPECT_EQ(ran, 0);

    // Remove-self frees the node; a callback on a node that is gone never runs.
    Node* child = Node::create();
    n->addChild(child);
    WeakRef<Node> weak(child);
    child->runAction(Sequence::create(DelayTime::create(0.1), RemoveSelf::create()));
    Node* other = Node::create();
    n->addChild(other);
    other->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++ran; })));
    st.h.frames(4);
    EXPECT_EQ(weak.get(), nullptr);
    other->removeFromParent();
    st.h.frames(40);
    EXPECT_EQ(ran, 0);
}

TEST(ActionStopping, ActionsOffTheStageDoNotAdvance) {
    Stage st;
    Node* loose = Node::create();
    loose->retain();
    loose->runAction(MoveBy::create(1.0, Vec2(30, 0)));
    st.h.frames(15);
    EXPECT_EQ(loose->getPositionX(), 0);  // never on the stage
    st.node->addChild(loose);
    st.h.frames(15);
    EXPECT_NEAR(loose->getPositionX(), 15, 1e-3);
    loose->removeFromParent(false);  // off the stage, actions kept
    st.h.frames(30);
    EXPECT_NEAR(loose->getPositionX(), 15, 1e-3);
    st.node->addChild(loose);  // back: resumes where it stopped
    st.h.frames(15);
    EXPECT_NEAR(loose->getPositionX(), 30, 1e-3);
    loose->release();
}

TEST(Eases, EndPointsAndShape) {
    const Ease all[] = {Ease::Linear,     Ease::In,        Ease::Out,        Ease::InOut,       Ease::SineIn,
                        Ease::SineOut,    Ease::SineInOut, Ease::QuadIn,     Ease::QuadOut,     Ease::QuadInOut,
                        Ease::CubicIn,    Ease::CubicOut,  Ease::CubicInOut, Ease::QuartIn,     Ease::QuartOut,
                        Ease::QuartInOut, Ease::ExpoIn,    Ease::ExpoOut,    Ease::ExpoInOut,   Ease::CircIn,
                        Ease::CircOut,    Ease::CircInOut, Ease::BackIn,     Ease::BackOut,     Ease::BackInOut,
                        Ease::BounceIn,   Ease::BounceOut, Ease::BounceInOut, Ease::ElasticIn,  Ease::ElasticOut,
                        Ease::ElasticInOut};
    for (Ease e : all) {
        EXPECT_NEAR(easeValue(e, 0), 0, 1e-9) << static_cast<int>(e);
        EXPECT_NEAR(easeValue(e, 1), 1, 1e-9) << static_cast<int>(e);
        // Near the ends the curves approach their end points continuously.
        EXPECT_NEAR(easeValue(e, 1e-7), 0, 2e-3) << static_cast<int>(e);
        EXPECT_NEAR(easeValue(e, 1 - 1e-7), 1, 2e-3) << static_cast<int>(e);
    }
    for (Ease e : {Ease::SineInOut, Ease::CubicInOut, Ease::ExpoInOut, Ease::BounceInOut, Ease::QuadInOut})
        EXPECT_NEAR(easeValue(e, 0.5), 0.5, 1e-9) << static_cast<int>(e);
    EXPECT_NEAR(easeValue(Ease::CubicIn, 0.5), 0.125, 1e-12);
    EXPECT_NEAR(easeValue(Ease::CubicOut, 0.5), 0.875, 1e-12);
    EXPECT_LT(easeValue(Ease::BackIn, 0.2), 0);  // back eases overshoot
    EXPECT_GT(easeValue(Ease::BackOut, 0.8), 1);
}
