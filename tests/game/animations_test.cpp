// The canned node animations and geometric helpers every screen shares.
#include <gtest/gtest.h>

#include <cmath>

#include "Animations.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {
// The harness is declared before the node because members are initialised in declaration order:
// the engine is up when Node::create() runs. The node hangs in a running scene, so its actions
// advance with each frame the harness plays.
struct Stage {
    Harness h;
    Node* node = Node::create();
    Stage() {
        Scene* s = Scene::create();
        s->addChild(node);
        h.run(s);
    }
};
}  // namespace

TEST(Animations, ShakeNodeReturnsToItsStartEveryPeriod) {
    struct Case {
        float dx, dy, t;
    };
    // With 30 frames a second, t = 0.25 gives a period of 15 frames, so the turning point falls
    // between two frames and only the return is checked. t = 0.2 gives 12 frames, and the far end
    // is checked at frame 6 as well.
    for (const Case& c : {Case{7, 0, 0.25f}, Case{0, 7, 0.25f}, Case{-5, 3, 0.2f}}) {
        Stage st;
        st.node->setPosition(312.5f, 101.25f);
        Animations::shakeNode(st.node, c.dx, c.dy, c.t);
        // One period is the way out and the way back, t seconds each. Rounding rather than
        // truncating keeps a product that lands just under a whole number from losing a frame.
        const int period = static_cast<int>(std::lround(2 * c.t * 30));
        const bool evenHalf = period % 2 == 0;
        // The tolerance stays the same over all 200 periods, so an error that adds up from one
        // shake to the next would show here even if a single period looks right.
        for (int i = 0; i < 200; ++i) {
            if (evenHalf) {  // the far end lands on a frame
                st.h.frames(period / 2);
                ASSERT_NEAR(st.node->getPositionX(), 312.5f + c.dx, 1e-3) << "half period " << i;
                ASSERT_NEAR(st.node->getPositionY(), 101.25f + c.dy, 1e-3);
            }
            st.h.frames(evenHalf ? period / 2 : period);
            ASSERT_NEAR(st.node->getPositionX(), 312.5f, 1e-3) << "period " << i;
            ASSERT_NEAR(st.node->getPositionY(), 101.25f, 1e-3);
        }
    }
}

TEST(Animations, ResetAndRemoveFromScreen) {
    Stage st;
    st.node->setScale(3);
    st.node->setColor(Color3B(10, 10, 10));
    // Started so that the reset has a running action to stop; without it the count of 0 below
    // would prove nothing.
    Animations::shakeNode(st.node, 7, 0, 0.25f);
    Animations::reSetNode(st.node);
    st.h.frames(1);
    EXPECT_EQ(st.node->getScale(), 1);
    EXPECT_EQ(st.node->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(st.node->getNumberOfRunningActions(), 0u);

    st.node->setPosition(100, 100);
    Animations::removeNodeFromScreen(st.node, 0.5f);
    // 15 frames (0.5 s) pass before the slide, then 6 frames (0.2 s) of it: 100 + 500 * 0.2 / 0.5
    // = 300.
    st.h.frames(15 + 6);
    EXPECT_NEAR(st.node->getPositionX(), 300, 1e-3);  // 0.2 s into the 0.5 s, 500-point slide
    // The slide has 0.3 s left, which is 9 frames; the tenth lets the step after it run, which
    // parks the node far off the screen at opacity 0.
    st.h.frames(10);
    EXPECT_EQ(st.node->getPosition(), Vec2(-1000, 960));
    EXPECT_EQ(st.node->getOpacity(), 0);
}

TEST(Animations, QuadrantsAroundAPoint) {
    struct Case {
        Vec2 origin, p;
        int q;
    };
    // Quadrants count anticlockwise from the upper right, and a point level with the origin on
    // either axis gives 0. The last case has a negative x yet lies in quadrant 1: the side is
    // judged from the origin, not from the sign of the coordinate.
    const Case cases[] = {
        {{0, 0}, {1, 1}, 1},     {{0, 0}, {-1, 1}, 2},   {{0, 0}, {-1, -1}, 3}, {{0, 0}, {1, -1}, 4},
        {{5, 5}, {5, 5}, 0},     {{5, 5}, {5, 9}, 0},    {{5, 5}, {9, 5}, 0},   {{480, 320}, {960, 0}, 4},
        {{-3, 2}, {-2.9f, 2.1f}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Animations::getQuardent(c.origin, c.p), c.q) << c.p.x << "," << c.p.y;
}

TEST(Animations, AngleRoundTheScreenCentre) {
    Harness h;  // window 960 x 640: centre (480, 320)
    // The angles are expected as the formula leaves them, not wrapped into 0 to 360: left and
    // above gives 540 - 135 = 405, right and below gives -135. Wrapping them would break these
    // cases.
    struct Case {
        Vec2 p;
        float angle;
    };
    // a = |atan(dy/dx)| in degrees + 90.
    const Case cases[] = {
        {{580, 420}, 45 + 90 + 180},  // right and above
        {{380, 420}, 540 - 135},      // left and above
        {{380, 220}, 135},            // left and below
        {{580, 220}, -135},           // right and below
        {{480 + 100 * std::sqrt(3.f), 420}, 30 + 90 + 180},
        {{480, 500}, 0},  // straight above: on an axis
        {{700, 320}, 0},
        {{480, 320}, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(Animations::getAngle(c.p), c.angle, 1e-3) << c.p.x << "," << c.p.y;
}

TEST(Animations, CollisionsAndChildRects) {
    Harness h;
    Node* a = Node::create();
    Node* b = Node::create();
    a->setContentSize(Size(50, 50));
    b->setContentSize(Size(50, 50));
    a->setPosition(0, 0);
    // Two boxes of 50 with corners 49 apart overlap by 1; at 51 apart, below, they miss by 1.
    b->setPosition(49, 49);
    EXPECT_TRUE(Animations::checkCollosion(a, b));
    b->setPosition(51, 0);
    EXPECT_FALSE(Animations::checkCollosion(a, b));

    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setPosition(5, 5);
    parent->addChild(child);
    const Rect r = Animations::getChildRect(parent, child);
    // Origin carried through the parent's transform, size as the child has it.
    EXPECT_EQ(r, Rect(110, 210, 10, 20));
}

TEST(Animations, OnlyANodeOnScreenIsHit) {
    Stage st;
    Node* child = Node::create();
    child->setContentSize({40, 40});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(100, 100);
    st.node->addChild(child);
    // Taken while both nodes are shown at full scale, so each case below tests the very point that
    // was hit before.
    const Vec2 centre = child->convertToWorldSpace({20, 20});
    EXPECT_TRUE(Animations::hitsWorld(child, centre));
    EXPECT_FALSE(Animations::hitsWorld(child, centre + Vec2(30, 0)));
    struct Case {
        const char* what;
        void (*hide)(Node* parent, Node* child);
    };
    const Case cases[] = {
        {"hidden", [](Node*, Node* c) { c->setVisible(false); }},
        {"scaled to nothing", [](Node*, Node* c) { c->setScale(0); }},
        {"flat in one axis", [](Node*, Node* c) { c->setScaleY(0); }},
        {"parent hidden", [](Node* p, Node*) { p->setVisible(false); }},
        {"parent scaled to nothing", [](Node* p, Node*) { p->setScale(0); }},
    };
    for (const Case& c : cases) {
        c.hide(st.node, child);
        EXPECT_FALSE(Animations::hitsWorld(child, centre)) << c.what;
        // Undoes whatever the case did, setScaleY included, as setScale sets both axes. The hit
        // that follows proves it, so a miss in the next case can only come from that case.
        child->setVisible(true);
        child->setScale(1);
        st.node->setVisible(true);
        st.node->setScale(1);
        EXPECT_TRUE(Animations::hitsWorld(child, centre)) << "restored after " << c.what;
    }
    EXPECT_FALSE(Animations::hitsWorld(nullptr, centre));
}

TEST(Animations, AfterRunsOnceAndStopsWithTheNodesActions) {
    Stage st;
    int ran = 0;
    Animations::after(st.node, 0.5f, [&] { ++ran; });
    st.h.advance(0.4);
    EXPECT_EQ(ran, 0);
    st.h.advance(0.2);
    EXPECT_EQ(ran, 1);
    st.h.advance(1);
    EXPECT_EQ(ran, 1);
    Animations::after(st.node, 0.5f, [&] { ++ran; }, 7);
    // Adds 10 instead of 1 so that the total tells which callback ran: 1 + 10 = 11, where the
    // tagged one would have made it 12.
    Animations::after(st.node, 0.5f, [&] { ran += 10; });
    st.node->stopActionByTag(7);
    st.h.advance(0.6);
    EXPECT_EQ(ran, 11);  // only the untagged one
    Animations::after(st.node, 0.5f, [&] { ++ran; });
    st.node->stopAllActions();
    st.h.advance(0.6);
    EXPECT_EQ(ran, 11);
}

TEST(Animations, BoxesMeetOnScreenWhateverTheirParents) {
    Stage st;
    Node* left = Node::create();
    Node* right = Node::create();
    right->setPosition(500, 0);  // a second group far to the right
    st.node->addChild(left);
    st.node->addChild(right);
    auto box = [](Node* parent, Vec2 at) {
        Node* n = Node::create();
        n->setContentSize({40, 40});
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(at);
        parent->addChild(n);
        return n;
    };
    // On screen a covers x 490 to 530, y 80 to 120, and b covers x 500 to 540, y 90 to 130.
    Node* a = box(left, {510, 100});
    Node* b = box(right, {20, 110});  // on screen at (520, 110): over a
    Node* c = box(right, {510, 100});  // the same numbers as a, but 500 further right
    EXPECT_TRUE(Animations::boxesMeet(a, b));
    EXPECT_FALSE(Animations::boxesMeet(a, c));
    EXPECT_TRUE(Animations::checkCollosion(a, c)) << "the old test compares numbers in two spaces";
    right->setScale(2);  // b now covers (500 + 40 +- 40, 220 +- 40) on screen
    // The boxes still share x 500 to 530, but b now starts at y 180 and a ends at 120.
    EXPECT_FALSE(Animations::boxesMeet(a, b));
    EXPECT_FALSE(Animations::boxesMeet(a, nullptr));
}

// Two characters of two pictures each, the second drawn over the first where they
// overlap, each with a small touch box of no picture: a tap on any picture picks its
// character, the top-most where they overlap; a box without a picture, a picture at
// opacity 0 and a hidden character are not drawn.
TEST(Animations, TheDrawingOnTopAtAPointIsTheOnePicked) {
    Stage st;
    Files::get().addSearchPath(engine::testing::sourceDir() + "/assets/misc");
    auto character = [&](const char* name, float x) {
        Node* c = Node::create();
        c->setName(name);
        c->setPosition(x, 100);
        for (float y : {0.f, 200.f}) {
            Sprite* part = Sprite::create("home.png");
            EXPECT_NE(part, nullptr);
            // A gtest ASSERT can't be used in a lambda that returns a value, so the failure is
            // recorded above and the missing sprite is never dereferenced.
            if (!part) return c;
            // The picture stretched over 120 x 200 from (0, y).
            part->setScale(120 / part->getContentSize().width, 200 / part->getContentSize().height);
            // With the anchor in the lower left corner, the position is that corner, and the
            // extents noted below follow by plain addition.
            part->setAnchorPoint({0, 0});
            part->setPosition(0, y);
            c->addChild(part);
        }
        Node* touchBox = Node::create();
        touchBox->setContentSize({40, 40});
        touchBox->setPosition(40, 80);
        c->addChild(touchBox);
        st.node->addChild(c);
        return c;
    };
    Node* back = character("back", 100);   // x 100 ... 220, y 100 ... 500
    Node* front = character("front", 180); // x 180 ... 300: over back from 180 to 220
    const std::vector<Node*> both = {back, front};
    struct Case {
        const char* what;
        Vec2 at;
        Node* picked;
    };
    const Case cases[] = {
        {"back's head, far from its touch box", {110, 450}, back},
        {"where they overlap", {200, 300}, front},
        {"front's feet", {290, 105}, front},
        {"beside both", {400, 300}, nullptr},
        {"above both", {150, 520}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(Animations::drawnOnTopAt(both, c.at), c.picked) << c.what;
    EXPECT_EQ(Animations::drawnOnTopAt({back}, {200, 300}), back) << "the other one is no candidate";
    // Index 1 is the picture from the second pass of the loop, at y 300 to 500 on screen; the
    // touch box was added after both. The point (200, 350) lies in it and in back's upper picture,
    // so the pick falls through to back.
    front->getChildren()[1]->setOpacity(0);  // front's upper picture
    EXPECT_EQ(Animations::drawnOnTopAt(both, {200, 350}), back);
    front->setVisible(false);
    // This point is in front's lower picture, whose opacity was left alone, so only hiding the
    // character can let back be picked.
    EXPECT_EQ(Animations::drawnOnTopAt(both, {200, 150}), back);
    EXPECT_EQ(Animations::drawnOnTopAt({}, {200, 150}), nullptr);
}
