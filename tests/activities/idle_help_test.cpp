// Help when a child is stuck, from the step rows of the kit: a rub (wake-up's first
// brushing) and a drag (shopping's first good). Left alone 15 s, a step gives its
// prompt again (its voice line, its hint, its hand); a touch starts the wait again;
// three times at most; off, nothing of it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Extras.h"
#include "activities/GamePlaySceneAwake.h"
#include "activities/GamePlaySceneShopping.h"
#include "activities/kit/Steps.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "assets/screens/awake.h"
#include "assets/screens/shopping.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// What the game promises (README, "--as-original"): the prompt again after 15 s without
// a touch, three times at most. Written here, not read from the code, so that a changed
// constant fails.
constexpr double kPromisedWait = 15;
constexpr size_t kPromisedTimes = 3;

struct HelpOn {
    explicit HelpOn(bool on) { extras::setIdleHelp(on); }
    ~HelpOn() {
        extras::setIdleHelp(false);
        Audio::setVoiceRule(nullptr);
    }
};

struct HelpRoom {
    Harness h;
    std::function<int()> step;
    HelpRoom() {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Promotion::resetForTests();
        h.store().setBool("soundState", true);
        h.store().setInt("useCase", 3);
    }
    ~HelpRoom() { Promotion::resetForTests(); }
    bool until(int s, double limit = 10) {
        for (int i = 0; i < limit * 30 && step() != s; ++i) h.frames(1);
        return step() == s;
    }
};

// One case: the activity brought to the step, and what that step prompts with.
struct Case {
    const char* what;
    std::function<void(HelpRoom&)> bringUp;
    int step;
    const char* hint;  // the row's hint animation ("" none)
    const char* hand;  // the hand that nods ("" none)
};

template <class A>
A* activity(HelpRoom& r) {
    return dynamic_cast<A*>(r.h.scene()->getChildren().front());
}

const Case kCases[] = {
    {"wake-up: the boy's brushing (a rub)",
     [](HelpRoom& r) {
         r.h.run(GamePlaySceneAwake::createScene());
         r.h.advance(3.3);  // the opening and the exit panel's quiet time
         r.step = [&r] { return static_cast<int>(activity<GamePlaySceneAwake>(r)->step()); };
         ASSERT_TRUE(r.until(GamePlaySceneAwake::Alarm));
         ASSERT_TRUE(r.h.tap(assets::awake::kClock));
         ASSERT_TRUE(r.until(GamePlaySceneAwake::BathroomBtn));
         ASSERT_TRUE(r.h.tap(assets::awake::kBtn0));
         ASSERT_TRUE(r.until(GamePlaySceneAwake::Paste));
         ASSERT_TRUE(r.h.tap(assets::awake::kTubePaste));
         ASSERT_TRUE(r.until(GamePlaySceneAwake::BrushBoy));
     },
     GamePlaySceneAwake::BrushBoy, assets::awake::kBrushBoyAni, assets::awake::kHintHand},
    {"shopping: the first good into the cart (a drag)",
     [](HelpRoom& r) {
         r.h.run(GamePlaySceneShopping::createScene());
         r.h.advance(3.3);
         r.step = [&r] { return static_cast<int>(activity<GamePlaySceneShopping>(r)->step()); };
         ASSERT_TRUE(r.until(GamePlaySceneShopping::List));
         ASSERT_TRUE(r.h.tap(assets::shopping::kListArea));
         ASSERT_TRUE(r.until(GamePlaySceneShopping::Pen1));
         ASSERT_TRUE(r.h.tap(assets::shopping::kPen));
         ASSERT_TRUE(r.until(GamePlaySceneShopping::Pen2));
         ASSERT_TRUE(r.h.tap(assets::shopping::kPen));
         ASSERT_TRUE(r.until(GamePlaySceneShopping::Goods0to1));
     },
     GamePlaySceneShopping::Goods0to1, "", ""},
};

std::vector<double> helpTimes(const HelpRoom& r) {
    std::vector<double> t;
    for (auto& e : r.h.events("help")) t.push_back(e.t);
    return t;
}

// A touch on the floor of the room, where nothing answers it.
constexpr Vec2 kNowhere{480, 8};

}  // namespace

TEST(IdleHelp, AStepLeftAloneGivesItsPromptAgainThreeTimesAtMost) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        HelpOn on(true);
        HelpRoom r;
        c.bringUp(r);
        // The step's own request, whatever was heard last.
        const std::string voice = dynamic_cast<ActivityFrame*>(r.h.scene()->getChildren().front())->stepRequest();
        ASSERT_FALSE(voice.empty()) << "no voice line asks for the step";

        r.h.advance(kPromisedWait - 0.5);
        EXPECT_TRUE(r.h.events("help").empty()) << "help before the child had waited";
        r.h.clearTrace();
        r.h.advance(1);
        auto help = r.h.events("help");
        ASSERT_EQ(help.size(), 1u);
        EXPECT_EQ(static_cast<int>(help[0].num("step")), c.step);
        EXPECT_EQ(help[0].str("voice"), voice);
        EXPECT_EQ(help[0].num("n"), 1);
        EXPECT_TRUE(r.h.saw("effect", "file", voice)) << "the request was not heard";
        if (*c.hint) {
            EXPECT_TRUE(r.h.saw("anim", "anim", c.hint));
        }
        if (*c.hand) {
            Node* hand = r.h.find(c.hand);
            ASSERT_NE(hand, nullptr);
            EXPECT_TRUE(hand->isVisible());
            EXPECT_GT(hand->getNumberOfRunningActions(), 0u);
        }

        // Then 15 s after each, and no more than three in all, however long it waits.
        r.h.advance(200);
        const auto times = helpTimes(r);
        ASSERT_EQ(times.size(), kPromisedTimes) << "three at most";
        EXPECT_NEAR(times[1] - times[0], kPromisedWait, 0.1);
        EXPECT_NEAR(times[2] - times[1], kPromisedWait, 0.1);
        EXPECT_EQ(r.step(), c.step);
    }
}

TEST(IdleHelp, EveryTouchStartsTheWaitAgain) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        HelpOn on(true);
        HelpRoom r;
        c.bringUp(r);
        r.h.clearTrace();
        // Touches 10 s apart: never 15 s of quiet, never help.
        double last = r.h.now();
        for (int i = 0; i < 4; ++i) {
            r.h.advance(10);
            r.h.tapAt(kNowhere);
            last = r.h.now();
        }
        EXPECT_TRUE(r.h.events("help").empty());
        r.h.advance(kPromisedWait + 0.2);
        const auto times = helpTimes(r);
        ASSERT_EQ(times.size(), 1u);
        EXPECT_NEAR(times[0] - last, kPromisedWait, 0.1);
        EXPECT_EQ(r.step(), c.step);
    }
}

TEST(IdleHelp, OffAStepWaitsInSilence) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        HelpOn off(false);
        HelpRoom r;
        c.bringUp(r);
        r.h.clearTrace();
        r.h.advance(60);
        EXPECT_TRUE(r.h.events("help").empty());
        for (auto& e : r.h.events("effect")) EXPECT_FALSE(extras::isVoiceLine(e.str("file"))) << e.line;
    }
}

TEST(IdleHelp, TheEndOfAnActivityWaitsForNoOne) {
    // The whole wake-up, as its play-through script has it; then the reward panel is
    // left alone for a minute: the last row (the activity's own) gives no help.
    HelpOn on(true);
    HelpRoom r;
    r.h.run(GamePlaySceneAwake::createScene());
    r.step = [&r] { return static_cast<int>(activity<GamePlaySceneAwake>(r)->step()); };
    r.h.advance(3.3);
    ASSERT_TRUE(r.until(GamePlaySceneAwake::Alarm));
    std::ifstream in(engine::testing::sourceDir() + "/tests/scripts/awake.txt");
    std::string line, body;
    bool playing = false;
    while (std::getline(in, line)) {
        if (line.rfind("tap clock", 0) == 0) playing = true;
        if (playing && line.rfind("shot", 0) != 0) body += line + "\n";
    }
    ASSERT_TRUE(r.h.script(body)) << r.h.scriptError();
    ASSERT_EQ(r.step(), GamePlaySceneAwake::Done);
    ASSERT_NE(activity<GamePlaySceneAwake>(r)->levelUpPanel(), nullptr);
    r.h.clearTrace();
    r.h.advance(60);
    EXPECT_TRUE(r.h.events("help").empty());
}
