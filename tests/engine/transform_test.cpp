// Transforms, point conversion and bounding boxes under moved, scaled and rotated
// parents: the game's hit tests are built on these.
#include <gtest/gtest.h>

#include "engine/event.h"
#include "engine/node.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

constexpr float kTol = 1e-3f;

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, kTol);
    EXPECT_NEAR(a.y, b.y, kTol);
}

Node* box(float w, float h, Vec2 anchor = {0, 0}) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    n->setAnchorPoint(anchor);
    return n;
}

}  // namespace

TEST(Transform, WorldAndBackUnderNestedTransforms) {
    Harness h;
    Node* root = box(960, 640);
    Node* parent = box(100, 50, {0.5f, 0.5f});
    parent->setPosition(300, 200);
    parent->setRotation(90);  // clockwise
    parent->setScale(2, 0.5f);
    Node* child = box(10, 10, {0.5f, 0.5f});
    child->setPosition(60, 25);  // 10 right of the parent's centre
    root->addChild(parent);
    parent->addChild(child);

    // Parent centre (50,25) sits at (300,200); +x of the parent, scaled by 2, points
    // down the screen after a quarter turn clockwise.
    expectNear(parent->convertToWorldSpace({50, 25}), {300, 200});
    expectNear(parent->convertToWorldSpace({60, 25}), {300, 180});
    expectNear(child->convertToWorldSpace({5, 5}), {300, 180});
    // +y of the parent, scaled by 0.5, points right.
    expectNear(parent->convertToWorldSpace({50, 35}), {305, 200});

    // Round trips in both directions.
    for (Vec2 p : {Vec2(0, 0), Vec2(123.5f, -40), Vec2(960, 640)}) {
        expectNear(child->convertToWorldSpace(child->convertToNodeSpace(p)), p);
        expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
    }
    // The AR form measures from the anchor.
    expectNear(child->convertToNodeSpaceAR({300, 180}), {0, 0});
    expectNear(child->convertToWorldSpaceAR({0, 0}), {300, 180});
}

TEST(Transform, BoundingBoxInParentSpaceIgnoresVisibility) {
    Harness h;
    struct Case {
        float rotation, sx, sy;
        Vec2 anchor;
        Rect expected;
    };
    // A 40x20 node at (100, 100).
    const Case cases[] = {
        {0, 1, 1, {0, 0}, Rect(100, 100, 40, 20)},
        {0, 1, 1, {0.5f, 0.5f}, Rect(80, 90, 40, 20)},
        {0, 2, 3, {0.5f, 0.5f}, Rect(60, 70, 80, 60)},
        {90, 1, 1, {0.5f, 0.5f}, Rect(90, 80, 20, 40)},
        {0, -1, 1, {0, 0}, Rect(60, 100, 40, 20)},  // flipped by scale
    };
    for (const Case& c : cases) {
        Node* n = box(40, 20, c.anchor);
        n->setPosition(100, 100);
        n->setRotation(c.rotation);
        n->setScale(c.sx, c.sy);
        n->setVisible(false);
        const Rect b = n->getBoundingBox();
        EXPECT_NEAR(b.minX(), c.expected.minX(), kTol) << c.rotation << " " << c.sx;
        EXPECT_NEAR(b.minY(), c.expected.minY(), kTol);
        EXPECT_NEAR(b.size.width, c.expected.size.width, kTol);
        EXPECT_NEAR(b.size.height, c.expected.size.height, kTol);
    }
}

TEST(Transform, TouchHitsTheRightNodeAfterParentsMove) {
    Harness h;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Node* map = box(400, 300);
    map->setPosition(100, 50);
    layer->addChild(map);
    Node* area = box(50, 50);
    area->setPosition(200, 100);
    map->addChild(area);
    h.run(scene);

    // A hit test as the game writes it: the touch in the map's space against the
    // area's box in the map's space.
    auto hits = [&](Vec2 p) {
        Touch t{0, p, p, p};
        return area->getBoundingBox().containsPoint(map->convertTouchToNodeSpace(&t));
    };
    EXPECT_TRUE(hits({325, 175}));
    EXPECT_FALSE(hits({225, 125}));
    map->setPosition(-100, 0);
    map->setScale(2);
    // The area now spans x 300..400, y 200..300 in the world.
    EXPECT_FALSE(hits({325, 175}));
    EXPECT_TRUE(hits({350, 250}));
    map->setRotation(180);
    // Turned half round about the map's origin (anchor 0,0 at (-100, 0)).
    EXPECT_TRUE(hits({-550, -250}));
    EXPECT_FALSE(hits({350, 250}));
}

TEST(Transform, OpacityAndColourCascade) {
    Harness h;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    a->setOpacity(128);
    b->setOpacity(128);
    c->setOpacity(255);
    a->setColor(Color3B(255, 0, 128));
    c->setColor(Color3B(128, 255, 255));
    EXPECT_EQ(c->getDisplayedOpacity(), 255 * 128 / 255 * 128 / 255);
    EXPECT_EQ(c->getDisplayedColor(), Color3B(128, 0, 128));
    b->setCascadeOpacityEnabled(false);
    EXPECT_EQ(c->getDisplayedOpacity(), 255);  // b does not pass its own or a's opacity on
}
