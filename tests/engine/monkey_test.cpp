// The monkey: it finds a screen shut to every touch, and passes one that answers
// or that the back key opens again.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/director.h"
#include "engine/event.h"
#include "engine/monkey.h"
#include "engine/node.h"
#include "engine/trace.h"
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

namespace {
// A screen that keeps every stroke of every finger: where it began and ended.
struct Strokes {
    struct Stroke {
        int finger;
        Vec2 began, ended;
    };
    std::vector<Stroke> done;
    std::map<int, Vec2> down;
    void make(Harness& h) {
        Scene* s = Scene::create();
        Node* pad = Node::create();
        pad->setContentSize(Size(960, 640));
        s->addChild(pad);
        h.run(s);
        auto touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch* t, Event*) {
            down[t->id] = t->getLocation();
            return true;
        };
        touch->onTouchEnded = [this](Touch* t, Event*) { done.push_back({t->id, down[t->id], t->getLocation()}); };
        h.director().eventDispatcher().addEventListenerWithSceneGraphPriority(touch, pad);
    }
};
}  // namespace

// Asked for a tap, a drag or a rub, the monkey plays it about half of the time, from
// the place asked and (a drag) to the place asked; the rest is its own.
TEST(Monkey, PlaysWhatTheGameAsksAboutHalfOfTheTime) {
    const Vec2 at(800, 100), to(120, 520);
    struct Case {
        MonkeyAsk::Kind kind;
        Vec2 endsAt;
    };
    for (const Case& c : {Case{MonkeyAsk::Kind::Tap, at}, Case{MonkeyAsk::Kind::Drag, to}}) {
        Harness h;
        Strokes screen;
        screen.make(h);
        MonkeyGuide guide;
        guide.asks = [&] { return std::vector<MonkeyAsk>{{c.kind, at, to, {}}}; };
        Monkey m(5, guide);
        h.director().scheduler().addFrameHook([&m](double dt) { m.tick(dt); });
        h.advance(120);
        ASSERT_GT(m.gestures(), 100ul);
        const double share = static_cast<double>(m.guided()) / static_cast<double>(m.gestures());
        EXPECT_GT(share, 0.35) << m.summary();
        EXPECT_LT(share, 0.65) << m.summary();
        // A drag ends in small circles round its drop: the last point lies within them.
        int asked = 0;
        for (const Strokes::Stroke& s : screen.done)
            asked += s.finger == 0 && s.began.distance(at) < 1 && s.ended.distance(c.endsAt) <= 10.5f;
        EXPECT_EQ(static_cast<unsigned long>(asked), m.guided()) << m.summary();
    }
}

TEST(Monkey, ARubGoesFromTheToolToEachSpotInTurn) {
    Harness h;
    Scene* s = Scene::create();
    h.run(s);
    const Vec2 tool(100, 100);
    const std::vector<Vec2> spots = {{400, 300}, {600, 300}, {500, 450}};
    std::vector<Vec2> moves;
    bool rubbing = false;
    auto touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch* t, Event*) { return rubbing = t->id == 0 && t->getLocation().distance(tool) < 1; };
    touch->onTouchMoved = [&](Touch* t, Event*) { if (rubbing && t->id == 0) moves.push_back(t->getLocation()); };
    touch->onTouchEnded = [&](Touch*, Event*) { rubbing = false; };
    h.director().eventDispatcher().addEventListenerWithFixedPriority(touch, 1);
    MonkeyGuide guide;
    guide.asks = [&] { return std::vector<MonkeyAsk>{{MonkeyAsk::Kind::Rub, tool, spots.back(), spots}}; };
    Monkey m(9, guide);
    h.director().scheduler().addFrameHook([&m](double dt) { m.tick(dt); });
    h.advance(30);
    ASSERT_GT(m.guided(), 0ul);
    int visits[3] = {0, 0, 0};
    for (Vec2 p : moves)
        for (int i = 0; i < 3; ++i) visits[i] += p.distance(spots[static_cast<size_t>(i)]) <= 7;
    for (int v : visits) EXPECT_GE(v, 100) << "a spot was hardly rubbed";
}

// Milestones are the guide's names for trace events, counted as they are written; a
// second finger rests on the screen now and then, and lifts again.
TEST(Monkey, CountsTheGuidesMilestonesAndRestsAPalmNowAndThen) {
    Harness h;
    Strokes screen;
    screen.make(h);
    MonkeyGuide guide;
    guide.milestones = [](const TraceEvent& e) {
        return e.ev == "ding" ? std::vector<std::string>{"ding", "any"} : std::vector<std::string>{};
    };
    {
        Monkey m(2, guide);
        const int hook = h.director().scheduler().addFrameHook([&m](double dt) { m.tick(dt); });
        for (int i = 0; i < 3; ++i) Trace::get().emit("ding");
        Trace::get().emit("dong");
        h.advance(300);
        EXPECT_EQ(m.milestones().at("ding"), 3ul);
        EXPECT_EQ(m.milestones().at("any"), 3ul);
        EXPECT_EQ(m.milestones().count("dong"), 0u);
        EXPECT_NE(m.summary().find("reached: any 3, ding 3"), std::string::npos) << m.summary();
        int palms = 0;
        for (const Strokes::Stroke& s : screen.done) palms += s.finger == 1;
        EXPECT_GT(m.palms(), 0ul);
        EXPECT_EQ(static_cast<unsigned long>(palms), m.palms()) << "a palm that went down did not lift";
        h.director().scheduler().removeFrameHook(hook);
    }
    Trace::get().emit("ding");  // the monkey gone, nothing listens
}
