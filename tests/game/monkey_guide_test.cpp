// What the game asks the monkey to do (src/MonkeyGuide.h): played alone, ask after
// ask, it finishes every room, and the map and the panel point where a child would go.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ActivityScenes.h"
#include "Extras.h"
#include "GamePlaySceneSelection.h"
#include "MonkeyGuide.h"
#include "RoomStars.h"
#include "ads/ParentalGate.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/files.h"
#include "engine/monkey.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

struct Guided {
    Harness h;
    explicit Guided(bool stars = false) {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Promotion::resetForTests();
        extras::setRoomStars(stars);
        h.store().setBool("soundState", true);
        h.store().setInt("useCase", 3);  // the short loading overlay
        installMonkeyGuide();
    }
    ~Guided() {
        setMonkeyGuide({});
        extras::setRoomStars(false);
        Promotion::resetForTests();
    }
    std::vector<MonkeyAsk> asks() const { return monkeyGuide().asks(); }

    // Plays an ask as a steady finger would: a tap, a drag in 20 moves, a rub of 300.
    void play(const MonkeyAsk& a) {
        if (a.kind == MonkeyAsk::Kind::Tap) {
            h.tapAt(a.at);
            return;
        }
        h.pressAt(a.at);
        h.frames(1);
        Vec2 last = a.at;
        if (a.kind == MonkeyAsk::Kind::Drag) {
            for (int i = 1; i <= 20; ++i) {
                last = a.at + (a.to - a.at) * (static_cast<float>(i) / 20);
                h.moveAt(last);
                h.frames(1);
            }
        } else {
            for (int i = 0; i < 300; ++i) {
                const Vec2 middle = a.spots.empty() ? a.to : a.spots[static_cast<size_t>(i / 6) % a.spots.size()];
                last = middle + Vec2(static_cast<float>(8 * std::cos(i * 0.8)), static_cast<float>(8 * std::sin(i * 0.8)));
                h.moveAt(last);
                if (i % 3 == 2) h.frames(1);
            }
        }
        h.releaseAt(last);
        h.frames(1);
    }

    bool finished() const { return !h.events("room-finished").empty(); }
};

}  // namespace

class GuideFinishesTheRoom : public ::testing::TestWithParam<int> {};

// Asks alone, each picked as the monkey picks (by a seeded draw), nothing else: the room
// is finished within five minutes, and it says so in the trace.
TEST_P(GuideFinishesTheRoom, ByItsAsksAlone) {
    const int number = GetParam();
    Guided g;
    g.h.run(activityScene(number));
    g.h.advance(1);
    std::mt19937 pick(static_cast<unsigned>(number));
    int played = 0;
    for (int frame = 0; frame < 300 * 30 && !g.finished(); ++frame) {
        const std::vector<MonkeyAsk> asks = g.asks();
        if (asks.empty()) {
            g.h.frames(1);
            continue;
        }
        g.play(asks[std::uniform_int_distribution<size_t>(0, asks.size() - 1)(pick)]);
        ++played;
        g.h.frames(3);
    }
    ASSERT_TRUE(g.finished()) << activityClassName(number) << " after " << played << " asks, at "
                              << g.h.now() << " s";
    EXPECT_EQ(g.h.sceneName(), activityClassName(number)) << "an ask led out of the room";
    const TraceEvent done = g.h.events("room-finished").front();
    EXPECT_EQ(done.num("activity"), number);
    // The asks look only for what the room has: no warning of a missing node on the way.
    for (const TraceEvent& l : g.h.events("log"))
        EXPECT_EQ(l.str("text").find("has no node"), std::string::npos) << l.str("text");
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, GuideFinishesTheRoom, ::testing::Range(1, activityCount() + 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(activityClassName(i.param)).substr(13);
                         });

// On the map the asks are the rooms without a star, picked among by the monkey's seed.
TEST(MonkeyGuide, TheMapAsksForTheRoomsWithoutAStar) {
    Guided g(true);
    g.h.store().setString(roomStars::kKey, "1,2,3,4,5,6,7,9");
    g.h.run(GamePlaySceneSelection::createScene());
    g.h.advance(1);
    std::vector<MonkeyAsk> asks = g.asks();
    ASSERT_EQ(asks.size(), 2u);
    std::vector<Vec2> rooms = {g.h.pointOf("rect7"), g.h.pointOf("rect9")};
    for (const MonkeyAsk& a : asks) {
        EXPECT_EQ(a.kind, MonkeyAsk::Kind::Tap);
        EXPECT_TRUE(a.at.distance(rooms[0]) < 1 || a.at.distance(rooms[1]) < 1) << a.at.x << "," << a.at.y;
    }
}

// The grown-ups' gate: the guide reads its question's words and asks for their keys in
// turn, which pass it.
TEST(MonkeyGuide, TheGateIsPassedByTheKeysItsQuestionSpells) {
    Guided g;
    struct GateOn {
        GateOn() { ParentalGate::setOn(true); }
        ~GateOn() { ParentalGate::setOn(false); }
    } gateOn;
    g.h.run(GamePlaySceneSelection::createScene());
    g.h.advance(1);
    bool passedOn = false;
    ParentalGate::guard("test", [&] { passedOn = true; });
    ASSERT_NE(ParentalGate::showing(), nullptr);
    const std::string answer = ParentalGate::showing()->answer();
    for (int i = 0; i < ParentalGate::kDigits; ++i) {
        const std::vector<MonkeyAsk> asks = g.asks();
        ASSERT_EQ(asks.size(), 1u) << "key " << i;
        EXPECT_LT(asks[0].at.distance(g.h.pointOf(std::string(ParentalGate::kName) + "/" + answer[static_cast<size_t>(i)])), 1)
            << "key " << i << " of " << answer;
        g.play(asks[0]);
    }
    EXPECT_TRUE(passedOn);
    EXPECT_EQ(g.h.events("gate", "state", "passed").size(), 1u);
}
