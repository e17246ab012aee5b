// Script lines: parsing, node lookup by path, gestures spread over frames, and the
// faults that stop a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/node.h"
#include "engine/script.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

Node* boxAt(const std::string& name, float x, float y, float w = 40, float h = 40) {
    Node* n = Node::create();
    n->setName(name);
    n->setPosition(x, y);
    n->setContentSize(Size(w, h));
    return n;
}

// bag/pencil and box/pencil, plus a listener that logs every touch phase and point.
struct Desk {
    Harness h;
    std::vector<std::string> log;
    Desk() {
        Scene* s = Scene::create();
        Node* bag = boxAt("bag", 100, 100, 200, 200);
        Node* box = boxAt("box", 500, 100, 200, 200);
        Node* inner = boxAt("inner", 0, 0, 200, 200);
        bag->addChild(boxAt("pencil", 10, 10));
        box->addChild(inner);
        inner->addChild(boxAt("pencil", 100, 100));
        s->addChild(bag);
        s->addChild(box);
        h.run(s);
        auto l = EventListenerTouchOneByOne::create();
        auto note = [this](const char* ph, Touch* t) {
            log.push_back(std::string(ph) + " " + std::to_string(std::lround(t->getLocation().x)) + "," +
                          std::to_string(std::lround(t->getLocation().y)));
        };
        l->onTouchBegan = [note](Touch* t, Event*) { return note("began", t), true; };
        l->onTouchMoved = [note](Touch* t, Event*) { note("moved", t); };
        l->onTouchEnded = [note](Touch* t, Event*) { note("ended", t); };
        h.director().eventDispatcher().addEventListenerWithSceneGraphPriority(l, s);
    }
};

}  // namespace

TEST(Script, PathsFindDifferentNodes) {
    Desk d;
    // Centres: bag/pencil at bag (100,100) + (10,10) + half of 40.
    EXPECT_EQ(d.h.pointOf("bag/pencil"), Vec2(130, 130));
    EXPECT_EQ(d.h.pointOf("box/pencil"), Vec2(620, 220));  // through "inner"
    EXPECT_EQ(d.h.pointOf("pencil"), Vec2(130, 130));      // the first one depth-first
    EXPECT_EQ(d.h.find("bag/inner"), nullptr);
    EXPECT_EQ(d.h.find("box/inner/pencil"), d.h.find("box/pencil"));
}

TEST(Script, GesturesSendTheirTouches) {
    Desk d;
    ASSERT_TRUE(d.h.script("tap box/pencil\nwait 0.1\ndrag 0 0 30 0 0.1\n"));
    EXPECT_EQ(d.log, (std::vector<std::string>{"began 620,220", "ended 620,220", "began 0,0", "moved 10,0",
                                                "moved 20,0", "moved 30,0", "ended 30,0"}));
    d.log.clear();
    ASSERT_TRUE(d.h.script("rub 0 0 100 100 4"));
    // A press, five moves onto the target, four small moves round it, a release.
    ASSERT_EQ(d.log.size(), 1u + 5 + 4 + 1);
    EXPECT_EQ(d.log.front(), "began 0,0");
    EXPECT_EQ(d.log[5], "moved 100,100");
    EXPECT_EQ(d.log.back().rfind("ended", 0), 0u);
}

// A second finger is a touch of its own: it lands, moves and lifts between the first
// finger's press and release, and each lift is where that finger last was.
TEST(Script, FingersAreTouchesOfTheirOwn) {
    Desk d;
    std::vector<std::string> seen;
    auto l = EventListenerTouchOneByOne::create();
    auto note = [&seen](const char* ph, Touch* t) {
        seen.push_back(std::to_string(t->id) + " " + ph + " " + std::to_string(std::lround(t->getLocation().x)) + "," +
                       std::to_string(std::lround(t->getLocation().y)));
    };
    l->onTouchBegan = [note](Touch* t, Event*) { return note("began", t), true; };
    l->onTouchMoved = [note](Touch* t, Event*) { note("moved", t); };
    l->onTouchEnded = [note](Touch* t, Event*) { note("ended", t); };
    d.h.director().eventDispatcher().addEventListenerWithSceneGraphPriority(l, d.h.scene());
    ASSERT_TRUE(d.h.script("press 10 10\nfinger 1 press box/pencil\nfinger 1 move 50 50\nmove 20 20\n"
                           "finger 1 release\nfinger 3 release\nfinger 0 move 25 25\nrelease"));
    EXPECT_EQ(seen, (std::vector<std::string>{"0 began 10,10", "1 began 620,220", "1 moved 50,50", "0 moved 20,20",
                                              "1 ended 50,50", "0 moved 25,25", "0 ended 25,25"}));
    // The harness's fingers are the same lines.
    seen.clear();
    ASSERT_TRUE(d.h.press("bag/pencil"));
    ASSERT_TRUE(d.h.press("box/pencil", 2));
    ASSERT_TRUE(d.h.release(2));
    ASSERT_TRUE(d.h.move("box/pencil"));
    ASSERT_TRUE(d.h.release());
    EXPECT_EQ(seen, (std::vector<std::string>{"0 began 130,130", "2 began 620,220", "2 ended 620,220",
                                              "0 moved 620,220", "0 ended 620,220"}));
    EXPECT_FALSE(d.h.press("nothing/here", 1));
    EXPECT_FALSE(d.h.release(2));  // lifted already
}

TEST(Script, WaitsAdvanceGameTime) {
    Desk d;
    const double t0 = d.h.now();
    ASSERT_TRUE(d.h.script("wait 1.5\n# a comment\n\npress 5 5\nwait 0.5\nrelease"));
    EXPECT_NEAR(d.h.now() - t0, 2.0, 1.5 / 30);
    EXPECT_EQ(d.log, (std::vector<std::string>{"began 5,5", "ended 5,5"}));
    // A wait on the last line is waited out too, as the program does before it quits.
    const double t1 = d.h.now();
    ASSERT_TRUE(d.h.script("tap 5 5\nwait 2"));
    EXPECT_NEAR(d.h.now() - t1, 2.0 + 1.0 / 30, 1.5 / 30);
}

TEST(Script, FaultsAreReportedWithTheirLine) {
    struct Case {
        const char* script;
        const char* mentions;
    };
    const Case parseFaults[] = {
        {"wait", "line 1"},
        {"tap\n", "line 1"},
        {"wait 1\njump 3", "line 2"},
        {"key home", "line 1"},
        {"drag a", "line 1"},
        {"rub a b", "line 1"},
        // Numbers no test means: refused before anything is queued.
        {"wait 0.1\ndrag 10 10 20 20 10000000", "line 2"},
        {"rub 10 10 20 20 300000000", "line 1"},
        {"wait inf", "line 1"},
        {"wait nan", "line 1"},
        {"wait 1\n\ntap nan nan", "line 3"},
        {"move 1e300 5", "line 1"},
        {"drag 0 0 5 5 -1", "line 1"},
        // A second finger: a number 0 to 9 and what it does.
        {"finger 10 press 1 1", "line 1"},
        {"finger 1.5 press 1 1", "line 1"},
        {"finger one press 1 1", "line 1"},
        {"wait 1\nfinger 1 tap 1 1", "line 2"},
        {"finger 1 press", "line 1"},
        {"finger 1", "line 1"},
        {"finger 1 release 1 1 1", "line 1"},
    };
    for (const Case& c : parseFaults) {
        std::string err;
        EXPECT_FALSE(parseScript(c.script, &err)) << c.script;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
    Desk d;
    EXPECT_FALSE(d.h.script("wait 0.1\ntap nothing/here"));
    EXPECT_NE(d.h.scriptError().find("line 2"), std::string::npos);
    EXPECT_NE(d.h.scriptError().find("nothing/here"), std::string::npos);
    EXPECT_FALSE(d.h.script("expect-scene MainMenu"));
    EXPECT_TRUE(d.h.script("expect-scene Scene"));
}

TEST(Script, RunnerEndsTheProgramWithItsCodes) {
    struct Case {
        const char* script;
        int code;
    };
    const Case cases[] = {{"wait 0.1", 0}, {"tap ghost", kScriptNoSuchNode},
                          {"expect-scene Other", kScriptExpectFailed}, {"quit\ntap ghost", 0}};
    for (const Case& c : cases) {
        Desk d;
        auto cmds = parseScript(c.script, nullptr);
        ASSERT_TRUE(cmds);
        ScriptHost host;  // the real one: it ends the director
        ScriptRunner r(std::move(*cmds), host);
        d.h.director().scheduler().addFrameHook([&r](double dt) { r.tick(dt); });
        d.h.frames(20);
        EXPECT_TRUE(d.h.director().hasEnded()) << c.script;
        EXPECT_EQ(d.h.director().exitCode(), c.code) << c.script;
        ASSERT_FALSE(d.h.events("exit").empty());
        EXPECT_EQ(d.h.events("exit").back().num("code"), c.code);
    }
}

namespace {
// Counts what a script does, with no scene behind it.
struct CountingHost : ScriptHost {
    Node* findNode(const std::string&) override { return nullptr; }
    void touch(TouchPhase phase, Vec2, int) override { ++(phase == TouchPhase::Moved ? moves : others); }
    void quit(int) override { ended = true; }
    long moves = 0, others = 0;
    bool ended = false;
};
}  // namespace

// A long gesture is made as it plays: the queue stays a frame's worth long however
// many moves the line asks for, and every move still arrives, one a frame.
TEST(Script, LongGesturesQueueOnlyTheNextFrame) {
    struct Case {
        const char* line;
        long moves;
    };
    for (const Case& c : {Case{"rub 0 0 10 10 200000", 5 + 200000}, Case{"drag 0 0 10 10 3000", 3000 * 30}}) {
        CountingHost host;
        auto cmds = parseScript(c.line, nullptr);
        ASSERT_TRUE(cmds) << c.line;
        ScriptRunner r(std::move(*cmds), host);
        size_t longest = 0;
        long frames = 0;
        for (r.tick(0); !host.ended && frames < 10'000'000; ++frames) {
            r.tick(1.0 / 30);
            longest = std::max(longest, r.queuedSteps());
        }
        EXPECT_TRUE(host.ended) << c.line;
        EXPECT_EQ(host.moves, c.moves) << c.line;
        EXPECT_EQ(host.others, 2) << c.line;  // the press and the release
        EXPECT_LE(longest, 3u) << c.line;
    }
}

