// Two parts of the activity kit on the fixture room: room paths anchored at the room
// (for panels that share node names), and an item let go that the next move carries on.
#include <gtest/gtest.h>

#include "activities/ActivityFrame.h"
#include "activities/kit/Steps.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/files.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// An activity with a single drag step, built either with or without resumesOnMove, so the same
// gestures can be run against both. The opening arms the step at once, with no timed steps before
// it.
class CarryActivity : public ActivityFrame {
public:
    enum Step { None = kNoStep, Ball };
    static ActivityDef def() {
        return {.number = 3,
                .className = "CarryActivity",
                .sceneFile = "frameFixture.csb",
                .characters = {{"/kid", "frameFixture.csb", "idle"}}};
    }
    // The flag only chooses between two static tables; the runner works the same way with either.
    explicit CarryActivity(bool resumes) : ActivityFrame(def()), steps_(*this, rows(resumes)) {}
    static Scene* createScene(bool resumes) {
        Scene* s = Scene::create();
        auto* layer = new CarryActivity(resumes);
        if (layer->init()) {
            layer->autorelease();
            s->addChild(layer);
        } else {
            layer->release();
        }
        return s;
    }
    // Counts how often the ball is taken in hand, so a ball picked up again by a move shows as a
    // second hold.
    int holds = 0;
    bool armed() const { return steps_.armed() == Ball; }

    // Both variants are built once and kept. Each table stores a pointer to its drag list, so the
    // lists are static and are declared before the tables that point to them.
    static const std::vector<StepRow<CarryActivity>>& rows(bool resumes) {
        static const auto make = [](bool r) {
            DragDef d;
            d.moves = {{"ball", {520, 140}}};
            d.marker = "basket";
            // Makes the basket's visibility a sign of whether the ball is held, which the drag
            // test reads.
            d.showMarkerWhileHeld = true;
            d.resumesOnMove = r;
            return std::vector<DragDef>{d};
        };
        static const std::vector<DragDef> carried = make(true), plain = make(false);
        static const auto table = [](const std::vector<DragDef>* drags) {
            return std::vector<StepRow<CarryActivity>>{
                {.id = Ball, .onHold = [](CarryActivity& a, int) { ++a.holds; }, .drags = drags,
                 .doneSound = "sounds/completion.mp3", .next = kNoStep}};
        };
        static const std::vector<StepRow<CarryActivity>> withResume = table(&carried), without = table(&plain);
        return resumes ? withResume : without;
    }

protected:
    void resetTasks() override { steps_.disarm(); }
    void runOpeningSequence() override { steps_.arm(Ball); }

private:
    StepRunner<CarryActivity> steps_;
};

// Sets up paths, promotion state and the short overlay before the scene runs, then waits until the
// step is armed and the room takes input.
struct Room {
    Harness h;
    explicit Room(bool resumes = true) {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Files::get().addSearchPath(engine::testing::sourceDir() + "/tests/fixtures/frame");
        Promotion::resetForTests();
        h.store().setInt("useCase", 3);
        h.run(CarryActivity::createScene(resumes));
        h.advance(3.2);  // the overlay and the exit panel's quiet time
    }
    ~Room() { Promotion::resetForTests(); }
    CarryActivity* activity() const { return dynamic_cast<CarryActivity*>(h.scene()->getChildren().front()); }
};

}  // namespace

TEST(KitPaths, ASlashAnchorsAPathAtTheRoom) {
    Room r;
    CarryActivity* a = r.activity();
    // Looked up directly among the room's own children, so the expected nodes do not depend on the
    // path code being tested.
    Node* kid = a->sceneNode()->getChildByName("kid");
    ASSERT_NE(kid, nullptr);
    struct Case {
        const char* path;
        Node* expected;
    };
    const Case cases[] = {
        {"/kid", kid},
        {"/kid/mainBone", kid->getChildByName("mainBone")},
        {"mainBone", kid->getChildByName("mainBone")},  // unanchored: a search, as before
        {"/mainBone", nullptr},                          // not a child of the room
        {"/kid/star", nullptr},
        {"/", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(a->sceneChild(c.path), c.expected) << c.path;
    // A missing node is worth a warning, once; "" is how a definition says "none", and
    // a mere look whether the room has a node says nothing.
    r.h.clearTrace();
    EXPECT_EQ(a->sceneChild(""), nullptr);
    EXPECT_EQ(a->sceneChildIfAny("/kid/star2"), nullptr);
    EXPECT_EQ(a->sceneChildIfAny("/kid"), kid);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(r.h.events("log").empty()) << r.h.events("log").front().str("text");
    EXPECT_EQ(a->sceneChild("star2"), nullptr);
    // The same call twice on purpose: the second miss must add no line, which the count of 1
    // confirms.
    EXPECT_EQ(a->sceneChild("star2"), nullptr);
    EXPECT_EQ(r.h.events("log").size(), 1u);
    // Characters are found the same way.
    EXPECT_EQ(a->character("/kid"), kid);
    EXPECT_NE(a->characterTimeline("/kid"), nullptr);
}

TEST(KitDrag, ALetGoItemIsCarriedOnByTheNextMoveWhereverItBegins) {
    // Each variant gets its own Room, so holds and the ball's place start afresh.
    for (bool resumes : {true, false}) {
        SCOPED_TRACE(resumes ? "resumes on move" : "plain");
        Room r(resumes);
        CarryActivity* a = r.activity();
        Node* ball = a->sceneChild("ball");
        Node* basket = a->sceneChild("basket");
        ASSERT_TRUE(a->armed());
        ASSERT_TRUE(r.h.press("ball"));
        r.h.frames(1);
        r.h.moveAt({300, 500});
        r.h.frames(1);
        // Let go away from the basket: the step stays open and the ball starts gliding back to
        // (520, 140), the place given in its move.
        r.h.releaseAt({300, 500});
        r.h.frames(1);
        EXPECT_FALSE(basket->isVisible());
        r.h.advance(0.2);  // half-way home
        // This press lands away from the ball, so it can't count as grabbing it. Whatever happens
        // next is due to the move that follows.
        r.h.pressAt({100, 600});
        r.h.frames(1);
        r.h.moveAt({150, 580});
        r.h.frames(1);
        // Taken right after the move. If the glide were still running, the ball would have left
        // this spot by the end of the wait below.
        const Vec2 at = ball->getPosition();
        r.h.advance(0.5);  // the glide would be over by now
        if (resumes) {
            // One hold for the first press and one for the move that picked the ball up again.
            EXPECT_EQ(a->holds, 2);
            EXPECT_TRUE(basket->isVisible());
            EXPECT_EQ(ball->getPosition(), at);  // in the finger, the glide stopped
            EXPECT_NEAR(ball->getPosition().x, 150, 1e-3);
            // Reaching the basket completes the step while the finger is still down; no release is
            // needed.
            r.h.moveAt(r.h.pointOf("basket"));
            r.h.frames(1);
            EXPECT_FALSE(a->armed());
            EXPECT_TRUE(r.h.saw("effect", "file", "sounds/completion.mp3"));
        } else {
            EXPECT_EQ(a->holds, 1);
            EXPECT_EQ(ball->getPosition(), Vec2(520, 140));  // glided home regardless
            // The same path over the basket, but with an empty finger, so the step must stay
            // armed.
            r.h.moveAt(r.h.pointOf("basket"));
            r.h.frames(1);
            EXPECT_TRUE(a->armed());
        }
        // Ends the touch in both variants, so none is still down when the Room is torn down.
        r.h.releaseAt({150, 580});
    }
}
