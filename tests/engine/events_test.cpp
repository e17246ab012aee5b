// Drawing order and touch order: local z with stable insertion, global z across the
// tree, swallowing, claims, fixed priorities, and listeners of nodes off the stage.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/node.h"
#include "engine/render.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Makes a node that the tests recognise by name in a drawing order or a touch log. Callers that
// pass a z here give addChild the same one.
Node* named(const std::string& name, int z = 0) {
    Node* n = Node::create();
    n->setName(name);
    n->setLocalZOrder(z);
    n->setContentSize(Size(960, 640));
    return n;
}

// Turns a drawing order into names that can be compared with an expected list. Nodes without a
// name are skipped, so unnamed scenes or helpers would not show up.
std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (Node* n : nodes)
        if (!n->getName().empty()) out.push_back(n->getName());
    return out;
}

// Records the colour of every quad drawn, to read the drawing order.
struct RecordingBackend : RenderBackend {
    std::vector<int> reds;
    // Red serves as the layer's identity: each test layer gets its own small red value. Just the
    // first vertex is read, so one call gives one entry, however many triangles it carries.
    void drawTriangles(Texture*, const Vertex* v, int, const int*, int, BlendMode) override { reds.push_back(v[0].color.r); }
};

}  // namespace

TEST(DrawOrder, LocalZThenInsertionThenGlobalZ) {
    Harness h;
    // This tree is never put in a scene or retained. The autorelease pool keeps it alive, so no
    // frame may run before the last check.
    Node* root = named("root");
    Node* a = named("a", 1);
    Node* b = named("b", -1);
    Node* c = named("c", 1);  // same z as a, added later: drawn after a
    Node* d = named("d", 0);
    root->addChild(a, 1);
    root->addChild(b, -1);
    root->addChild(c, 1);
    root->addChild(d, 0);
    Node* a1 = named("a1");
    a->addChild(a1);
    // A negative local z puts b before its own parent; root comes next, then the children from 0
    // upwards. a1 directly follows its parent a, ahead of a's sibling c.
    EXPECT_EQ(names(drawOrder(root, true)), (std::vector<std::string>{"b", "root", "d", "a", "a1", "c"}));

    // A global z lifts a node (and only it) above the whole tree.
    a1->setGlobalZOrder(5);
    b->setGlobalZOrder(1);
    // Nodes with global z 0 keep their tree order: root, d, a, c. Then come b with 1 and a1 with
    // 5, so a1 no longer follows a, and b's local z of -1 has no say.
    EXPECT_EQ(names(drawOrder(root, true)), (std::vector<std::string>{"root", "d", "a", "c", "b", "a1"}));

    // Changing a local z re-sorts; equal z keeps the order of insertion.
    a->setLocalZOrder(-5);
    // With -5, a moves ahead of root, but its child a1 stays last because global z 5 still
    // outranks the tree.
    EXPECT_EQ(names(drawOrder(root, true)), (std::vector<std::string>{"a", "root", "d", "c", "b", "a1"}));

    // Hidden subtrees are not drawn but keep their place for touches.
    a->setVisible(false);
    // The second argument tells whether hidden nodes are included. With false, a1 disappears along
    // with a, although it is itself visible and has a global z of its own.
    EXPECT_EQ(names(drawOrder(root, false)), (std::vector<std::string>{"root", "d", "c", "b"}));
    EXPECT_EQ(names(drawOrder(root, true)).size(), 6u);
}

TEST(DrawOrder, RendererFollowsGlobalZ) {
    Harness h;
    RecordingBackend rec;
    // The backend has to be in place before the scene runs, because the check below reads what was
    // drawn during that call.
    h.director().setRenderBackend(&rec);
    Scene* s = Scene::create();
    auto* low = LayerColor::create(Color4B(1, 0, 0, 255), 10, 10);
    auto* high = LayerColor::create(Color4B(2, 0, 0, 255), 10, 10);
    auto* mid = LayerColor::create(Color4B(3, 0, 0, 255), 10, 10);
    s->addChild(low, 10);
    s->addChild(high, 0);
    high->setGlobalZOrder(2);
    s->addChild(mid, 5);
    auto* hidden = LayerColor::create(Color4B(4, 0, 0, 255), 10, 10);
    hidden->setVisible(false);
    s->addChild(hidden);
    h.run(s);
    // mid (3) and low (1) share global z 0 and are sorted by local z, 5 before 10. high (2) has
    // the lowest local z but comes last through its global z. The exact list also shows that just
    // one pass was drawn; another frame would append to it.
    EXPECT_EQ(rec.reds, (std::vector<int>{3, 1, 2}));
    // rec is declared after h and so destroyed first. Without this reset the director would still
    // point at it while the harness shuts down.
    h.director().setRenderBackend(nullptr);
}

namespace {
// A scene whose listeners log who was asked.
struct TouchRig {
    std::vector<std::string> log;
    // Registers a listener on n that logs each callback under the node's name. The name is copied,
    // so logging does not depend on the node, but the callbacks hold this: the rig must stay where
    // it is for as long as events can reach them.
    std::shared_ptr<EventListenerTouchOneByOne> listen(Node* n, bool claim, bool swallow) {
        auto l = EventListenerTouchOneByOne::create();
        const std::string who = n->getName();
        l->onTouchBegan = [this, who, claim](Touch*, Event*) {
            // Logged before the answer is given, so a listener that refuses the touch still shows
            // that it was asked.
            log.push_back(who + ":began");
            return claim;
        };
        l->onTouchMoved = [this, who](Touch*, Event*) { log.push_back(who + ":moved"); };
        l->onTouchEnded = [this, who](Touch*, Event*) { log.push_back(who + ":ended"); };
        l->onTouchCancelled = [this, who](Touch*, Event*) { log.push_back(who + ":cancelled"); };
        l->setSwallowTouches(swallow);
        Director::getInstance()->eventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
        return l;
    }
};
}  // namespace

TEST(TouchOrder, TopMostFirstAndSwallowing) {
    struct Case {
        const char* what;
        bool topClaims, topSwallows;
        std::vector<std::string> expected;
    };
    // A listener gets moved and ended only if it claimed the touch at began. In the last row top
    // refuses, so its swallow flag has no effect and bottom receives the rest. In the middle row
    // both claim, and each event goes to top before bottom.
    const Case cases[] = {
        {"claim and swallow stops lower listeners",
         true, true, {"top:began", "top:moved", "top:ended"}},
        {"claim without swallowing lets lower listeners claim too",
         true, false, {"top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended", "bottom:ended"}},
        {"no claim: the next listener gets the touch, swallowing or not",
         false, true, {"top:began", "bottom:began", "bottom:moved", "bottom:ended"}},
    };
    for (const Case& c : cases) {
        Harness h;
        TouchRig rig;
        Scene* s = Scene::create();
        Node* bottom = named("bottom", 0);
        Node* top = named("top", 1);
        s->addChild(top, 1);
        s->addChild(bottom, 0);
        h.run(s);
        // bottom is added to the scene last but registered first. Neither order matches the
        // expected result by accident: top can come first only through its z.
        rig.listen(bottom, true, true);
        rig.listen(top, c.topClaims, c.topSwallows);
        h.pressAt({10, 10});
        h.moveAt({20, 20});
        h.releaseAt({20, 20});
        EXPECT_EQ(rig.log, c.expected) << c.what;
    }
}

TEST(TouchOrder, GlobalZDecidesAcrossTheTree) {
    Harness h;
    TouchRig rig;
    Scene* s = Scene::create();
    Node* front = named("front", 10);
    Node* deep = named("deep");
    Node* back = named("back", -10);
    s->addChild(front, 10);
    s->addChild(back, -10);
    back->addChild(deep);
    h.run(s);
    // All three refuse the touch, so nobody stops it and a single tap writes down the complete
    // order.
    rig.listen(front, false, false);
    rig.listen(deep, false, false);
    rig.listen(back, false, false);
    h.tapAt({5, 5});
    // Touches go through the drawing order backwards. That order is back, deep, front, since a
    // child with z 0 is drawn after its parent; so deep is asked before back.
    EXPECT_EQ(rig.log, (std::vector<std::string>{"front:began", "deep:began", "back:began"}));

    rig.log.clear();
    deep->setGlobalZOrder(1);  // lifted above everything, though its parent is at the back
    h.tapAt({5, 5});
    EXPECT_EQ(rig.log, (std::vector<std::string>{"deep:began", "front:began", "back:began"}));
}

// The order is worked out again only when the tree has changed; every kind of change
// between two taps must show in who is asked first.
TEST(TouchOrder, FollowsTheTreeFromOneTapToTheNext) {
    struct Case {
        const char* what;
        std::function<void(Scene*, Node* a, Node* b, TouchRig&)> change;
        std::vector<std::string> after;
    };
    // Each row starts with b (z 1) above a (z 0), makes one change and lists who is asked at the
    // next tap. The row without a change checks that an order kept from the first tap still holds.
    const std::vector<Case> cases = {
        {"the lower node's local z raised", [](Scene*, Node* a, Node*, TouchRig&) { a->setLocalZOrder(5); },
         {"a:began", "b:began"}},
        {"a new node added on top", [](Scene* s, Node*, Node*, TouchRig& rig) {
             Node* c = named("c");
             s->addChild(c, 9);
             // The listener is added between the taps too, so both the new node and its
             // registration must be picked up.
             rig.listen(c, false, false);
         },
         {"c:began", "b:began", "a:began"}},
        {"the top node taken away", [](Scene*, Node*, Node* b, TouchRig&) { b->removeFromParent(); }, {"a:began"}},
        {"the lower node moved under the top one", [](Scene*, Node* a, Node* b, TouchRig&) {
             // Removal drops the scene's hold on a, which would free the node and its listener.
             // The extra reference carries it over until b owns it. As a child of b it is then
             // drawn after b, and so asked first.
             a->retain();
             a->removeFromParent();
             b->addChild(a);
             a->release();
         },
         {"a:began", "b:began"}},
        {"nothing changed", [](Scene*, Node*, Node*, TouchRig&) {}, {"b:began", "a:began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        TouchRig rig;
        Scene* s = Scene::create();
        Node* a = named("a", 0);
        Node* b = named("b", 1);
        s->addChild(a, 0);
        s->addChild(b, 1);
        h.run(s);
        rig.listen(a, false, false);
        rig.listen(b, false, false);
        h.tapAt({5, 5});
        // This tap also makes the dispatcher work out an order before the change, so a stale one
        // would show up in the second tap.
        EXPECT_EQ(rig.log, (std::vector<std::string>{"b:began", "a:began"}));
        rig.log.clear();
        c.change(s, a, b, rig);
        h.tapAt({5, 5});
        EXPECT_EQ(rig.log, c.after);
    }
}

// A scene put in place of another hears the next tap, the old one nothing.
TEST(TouchOrder, NewSceneTakesOverAtOnce) {
    Harness h;
    TouchRig rig;
    Scene* first = Scene::create();
    Node* old = named("old");
    first->addChild(old);
    h.run(first);
    rig.listen(old, false, false);
    h.tapAt({5, 5});
    Scene* second = Scene::create();
    Node* fresh = named("fresh");
    second->addChild(fresh);
    // Registered while second is not yet running. The listener needs no further call once the
    // scene takes the stage.
    rig.listen(fresh, false, false);
    h.run(second);
    h.tapAt({5, 5});
    EXPECT_EQ(rig.log, (std::vector<std::string>{"old:began", "fresh:began"}));
}

TEST(TouchOrder, FixedPrioritiesAndNodesOffStage) {
    Harness h;
    TouchRig rig;
    Scene* s = Scene::create();
    Node* onStage = named("stage");
    s->addChild(onStage);
    h.run(s);
    Node* offStage = named("off");
    offStage->retain();  // alive all along, just never on the stage
    // Retained so that the removal further down leaves the node alive; its silence then comes from
    // being off the stage, not from being freed.
    onStage->retain();
    rig.listen(onStage, false, false);
    // It would claim and swallow, so if it were asked, the log would gain an entry and listeners
    // after it would miss the tap.
    rig.listen(offStage, true, true);  // never on the stage: never asked
    auto make = [&](const std::string& who, int prio) {
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&rig, who](Touch*, Event*) {
            rig.log.push_back(who);
            return false;
        };
        h.director().eventDispatcher().addEventListenerWithFixedPriority(l, prio);
        return l;
    };
    // Registered in the reverse of the expected order, so the result must come from the
    // priorities.
    auto late = make("fixed+1", 1);
    auto early = make("fixed-1", -1);
    auto earliest = make("fixed-5", -5);
    h.tapAt({1, 1});
    // Fixed priorities run from low to high, with the scene's listeners in the middle: -5 and -1
    // come before them, 1 after.
    EXPECT_EQ(rig.log, (std::vector<std::string>{"fixed-5", "fixed-1", "stage:began", "fixed+1"}));

    // A node taken off the stage stops hearing; "remove every listener" silences all.
    rig.log.clear();
    onStage->removeFromParent();
    h.tapAt({1, 1});
    EXPECT_EQ(rig.log, (std::vector<std::string>{"fixed-5", "fixed-1", "fixed+1"}));
    rig.log.clear();
    h.director().eventDispatcher().removeAllEventListeners();
    h.tapAt({1, 1});
    EXPECT_TRUE(rig.log.empty());
    onStage->release();
    offStage->release();
}

TEST(TouchOrder, ListenerRemovedMidTouchGetsNoMoreEvents) {
    Harness h;
    TouchRig rig;
    Scene* s = Scene::create();
    Node* n = named("n");
    s->addChild(n);
    h.run(s);
    // The listener claims the touch, so it would log moved and ended if it were still registered.
    auto l = rig.listen(n, true, true);
    h.pressAt({1, 1});
    // Nothing else retains n, so the pointer must not be used after this.
    n->removeFromParent();  // its listener dies with it
    h.frames(1);
    h.moveAt({2, 2});
    h.releaseAt({2, 2});
    EXPECT_EQ(rig.log, (std::vector<std::string>{"n:began"}));
    // The test's own shared pointer keeps the listener object alive after its node, so its state
    // can still be asked.
    EXPECT_FALSE(l->isRegistered());
}

TEST(Keys, BackKeyReachesRunningListenersOnly) {
    Harness h;
    Scene* s = Scene::create();
    Node* n = named("n");
    s->addChild(n);
    h.run(s);
    std::vector<KeyCode> released;
    auto l = EventListenerKeyboard::create();
    l->onKeyReleased = [&](KeyCode k, Event*) { released.push_back(k); };
    h.director().eventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
    h.key(KeyCode::Back);
    h.key(KeyCode::Escape);
    // Keeps n alive through the removal, so the third key press tests a node that exists but is
    // off the stage.
    n->retain();
    n->removeFromParent();
    h.key(KeyCode::Back);
    // Escape arrives under its own code and is not turned into Back. The second Back is absent
    // because n had left the stage.
    EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Escape}));
    n->release();
}

TEST(Acceleration, ListenersGetReadings) {
    Harness h;
    Scene* s = Scene::create();
    h.run(s);
    double seen = 0;
    auto l = EventListenerAcceleration::create([&](Acceleration* a, Event*) { seen = a->x; });
    h.director().eventDispatcher().addEventListenerWithSceneGraphPriority(l, s);
    // Sent straight to the dispatcher, and the callback has run by the time the call returns; no
    // frame is needed. 0.25 is exact in binary, so plain equality works.
    h.director().eventDispatcher().dispatchAcceleration({0.25, 0, 0, 0});
    EXPECT_EQ(seen, 0.25);
}
