// The monkey: it finds a screen shut to every touch, and passes one that answers
// or that the back key opens again.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/event.h"
#include "engine/monkey.h"
#include "engine/node.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {
// A screen whose whole area answers touches while `open`; the back key opens it
// when `backOpens`.
struct Screen {
    // The listener reads this at each touch, so a test or the back key can change it while the
    // scene runs.
    bool open = true;
    bool backOpens = false;
    int backs = 0;
    // Both listeners capture this Screen by address, so it must stay alive and in place for as
    // long as the harness delivers input to the scene.
    Scene* make(Harness& h) {
        Scene* s = Scene::create();
        Node* pad = Node::create();
        pad->setContentSize(Size(960, 640));
        s->addChild(pad);
        h.run(s);
        auto touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch*, Event*) { return open; };
        h.director().eventDispatcher().addEventListenerWithSceneGraphPriority(touch, pad);
        auto keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode k, Event*) {
            // Other keys are ignored, so `backs` counts only releases of the back key.
            if (k != KeyCode::Back) return;
            ++backs;
            if (backOpens) open = true;
        };
        h.director().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, pad);
        return s;
    }
};
}  // namespace

TEST(Monkey, FindsOnlyAScreenThatNeitherTouchNorBackOpens) {
    struct Case {
        bool open, backOpens, stuck;
    };
    // In turn: a screen that answers touches, a shut one that the back key opens, and a shut one
    // that stays shut. Only the last may end the run.
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        Harness h;
        Screen screen;
        screen.open = c.open;
        screen.backOpens = c.backOpens;
        screen.make(h);
        Monkey m(3);
        h.director().scheduler().addFrameHook([&m](double dt) { m.tick(dt); });
        // The time covers the shut period and the grace after the back key, with 5 more to spare,
        // so a stuck screen has to be reported by then.
        h.advance(Monkey::kShutFor + Monkey::kBackGrace + 5);
        EXPECT_EQ(m.stuck(), c.stuck) << c.open << c.backOpens;
        EXPECT_EQ(h.director().hasEnded(), c.stuck);
        if (c.stuck) {
            EXPECT_EQ(h.director().exitCode(), kMonkeyStuck);
            EXPECT_GE(screen.backs, 1) << "the back key was not tried";
        }
        // Without this floor, a monkey that did nothing would pass the two cases that expect no
        // fault.
        EXPECT_GT(m.gestures(), 20ul) << "the monkey hardly played";
    }
}

TEST(Monkey, TheSameSeedPlaysTheSameGestures) {
    // Each call builds its own harness, screen and monkey, so the seed is the only thing that
    // differs between two runs.
    auto play = [](uint64_t seed) {
        Harness h;
        Screen screen;
        screen.make(h);
        Monkey m(seed);
        h.director().scheduler().addFrameHook([&m](double dt) { m.tick(dt); });
        h.advance(20);
        return m.summary();
    };
    EXPECT_EQ(play(11), play(11));
    // This rules out a summary that is equal whatever was played, which would satisfy the line
    // above.
    EXPECT_NE(play(11), play(12));
}
