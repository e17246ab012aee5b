// A wrong try is guided: a touch on a thing of the room that is not the armed target
// makes it react and the target pulse with its hand on it; the second in a row says the
// step's request again; the third brings the help at once. In a tap step (the alarm
// clock) and a drag step (the good the mother asks for); as the original, none of it.
#include <gtest/gtest.h>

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
#include "engine/node.h"
#include "extras_scope.h"
#include "harness.h"
#include "tap_points.h"

using namespace engine;
using engine::testing::Harness;

namespace {

struct Switches : ExtrasScope {
    explicit Switches(bool on) {
        extras::setReactions(on);
        extras::setGuidedTries(on);
        extras::setIdleHelp(on);
        extras::setVoicesOverMusic(on);
    }
};

struct TriesRoom {
    Harness h;
    explicit TriesRoom(Scene* (*make)()) {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Promotion::resetForTests();
        h.store().setInt("useCase", 3);  // the short loading overlay
        h.run(make());
        h.advance(3.3);
    }
    ~TriesRoom() { Promotion::resetForTests(); }
    template <class T> T* game() const { return dynamic_cast<T*>(h.scene()->getChildren().front()); }
    // Taps what `path` draws, away from everything in `avoid`.
    void tapOn(const std::string& path, const std::vector<const char*>& avoid = {}) {
        std::vector<const Node*> above;
        for (const char* a : avoid) above.push_back(h.find(a));
        const Vec2 p = uncoveredPointOn(h.find(path), above);
        ASSERT_GE(p.x, 0) << path;
        h.tapAt(p);
        h.advance(0.2);
    }
    // Until no voice line speaks or waits (a line asked for while it speaks is not said twice).
    void untilQuiet() {
        for (int i = 0; i < 8 * 30 && (!Audio::get().speakingLine().empty() || Audio::get().waitingLines()); ++i)
            h.frames(1);
    }
    size_t since(const std::string& ev, double t) const {
        size_t n = 0;
        for (auto& e : h.events(ev))
            if (e.t >= t - 1e-3) ++n;
        return n;
    }
    bool said(const std::string& file, double t) const {
        for (auto& e : h.events("effect", "file", file))
            if (e.t >= t - 1e-3) return true;
        return false;
    }
};

// Three wrong tries on three things while `target` is armed (its step `armed`): each
// reacts; the target pulses with `hand` shown; the second says `request`; the third is
// the help, at once.
template <class T>
void threeWrongTries(TriesRoom& r, int armed, const char* target, const char* hand, const std::string& request,
                     const std::vector<const char*>& things) {
    ASSERT_EQ(things.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        r.untilQuiet();
        const double at = r.h.now();
        r.tapOn(things[static_cast<size_t>(n - 1)], {target});
        EXPECT_EQ(r.game<T>()->step(), armed) << "a wrong try changed the step";
        ASSERT_EQ(r.since("react", at), 1u);
        EXPECT_EQ(r.h.events("react").back().str("node"), things[static_cast<size_t>(n - 1)]);
        const auto tries = r.h.events("wrong-try");
        ASSERT_EQ(r.since("wrong-try", at), 1u);
        EXPECT_EQ(tries.back().num("n"), n);
        EXPECT_EQ(tries.back().num("step"), armed);
        if (n < 3) {
            EXPECT_NE(r.h.find(target)->getActionByTag(kTargetPulseTag), nullptr) << "the target does not pulse";
            EXPECT_TRUE(r.h.find(hand)->isVisible());
            EXPECT_EQ(r.said(request, at), n == 2) << "the request is said on the second try only";
            EXPECT_EQ(r.since("help", at), 0u);
        } else {
            ASSERT_EQ(r.since("help", at), 1u) << "the third wrong try is help at once";
            EXPECT_EQ(r.h.events("help").back().num("step"), armed);
            EXPECT_TRUE(r.said(request, at));
        }
        r.h.advance(0.5);  // the pulse is over: the next one is seen whole
    }
}

}  // namespace

TEST(GuidedTries, ATapStepTheAlarmClock) {
    using A = GamePlaySceneAwake;
    Switches on(true);
    TriesRoom r(&A::createScene);
    for (int i = 0; i < 5 * 30 && r.game<A>()->step() != A::Alarm; ++i) r.h.frames(1);
    ASSERT_EQ(r.game<A>()->step(), A::Alarm);
    const std::string request = r.game<A>()->stepRequest();
    ASSERT_FALSE(request.empty());
    threeWrongTries<A>(r, A::Alarm, assets::awake::kClock, assets::awake::kHandP0, request,
                       {"mom", "girl1", "brushShelf"});
    // A child hammering the wrong things: the help still comes three times a step at most,
    // and every try is still answered (the target pulses).
    for (int i = 0; i < 15; ++i) {
        const size_t helps = r.h.events("help").size();
        r.tapOn(i % 3 == 0 ? "mom" : i % 3 == 1 ? "girl1" : "brushShelf", {assets::awake::kClock});
        if (r.h.events("help").size() == helps)  // the help plays the hint instead
            EXPECT_NE(r.h.find(assets::awake::kClock)->getActionByTag(kTargetPulseTag), nullptr) << "try " << i;
        r.h.advance(0.7);  // past the tapped thing's cool-down
    }
    EXPECT_EQ(r.h.events("wrong-try").size(), 18u);
    EXPECT_EQ(r.h.events("help").size(), static_cast<size_t>(kIdleHelpTimes));
    // The target still does its step.
    ASSERT_TRUE(r.h.tap(assets::awake::kClock));
    EXPECT_NE(r.game<A>()->step(), A::Alarm);
}

TEST(GuidedTries, ADragStepTheGoodAskedFor) {
    using S = GamePlaySceneShopping;
    namespace shop = assets::shopping;
    Switches on(true);
    TriesRoom r(&S::createScene);
    auto until = [&r](S::Step s) {
        for (int i = 0; i < 9 * 30 && r.game<S>()->step() != s; ++i) r.h.frames(1);
        return r.game<S>()->step() == s;
    };
    ASSERT_TRUE(until(S::List));
    ASSERT_TRUE(r.h.tap(shop::kListArea));
    ASSERT_TRUE(until(S::Pen1));
    ASSERT_TRUE(r.h.tap(shop::kPen));
    ASSERT_TRUE(until(S::Pen2));
    ASSERT_TRUE(r.h.tap(shop::kPen));
    ASSERT_TRUE(until(S::Goods0to1));
    for (int i = 0; i < 9 * 30 && r.game<S>()->requested() != 0; ++i) r.h.frames(1);
    r.h.advance(1);
    const std::string request = r.game<S>()->stepRequest();
    // Dragging another good: it wiggles, the asked-for one pulses; the second time the
    // request again; the third, the help.
    const double at = r.h.now();
    ASSERT_TRUE(r.h.drag("item6", shop::kBas, 0.3));
    r.h.advance(0.2);
    EXPECT_EQ(r.since("wrong-try", at), 1u);
    EXPECT_TRUE(r.h.saw("react", "node", "item6"));
    EXPECT_EQ(r.game<S>()->step(), S::Goods0to1);
    EXPECT_NE(r.h.find(shop::handle(0))->getActionByTag(kTargetPulseTag), nullptr) << "the asked-for good does not pulse";
    r.h.clearTrace();
    // Two more make three in a row.
    ASSERT_FALSE(request.empty());
    r.untilQuiet();
    const double second = r.h.now();
    r.tapOn("item8", {shop::handle(0).c_str()});
    EXPECT_TRUE(r.said(request, second));
    EXPECT_TRUE(r.h.events("help").empty());
    r.h.advance(0.5);
    r.tapOn("item10", {shop::handle(0).c_str()});
    EXPECT_EQ(r.h.events("help").size(), 1u);
    EXPECT_EQ(r.h.events("wrong-try").back().num("n"), 3);
    // The asked-for good still goes into the cart.
    ASSERT_TRUE(r.h.drag(shop::handle(0), shop::kBas, 0.3));
    r.h.advance(0.5);
    EXPECT_EQ(r.h.events("anim", "anim", "itemInCart").size(), 1u);
}

TEST(GuidedTries, AsTheOriginalAWrongTryGetsNothing) {
    using A = GamePlaySceneAwake;
    Switches off(false);
    TriesRoom r(&A::createScene);
    for (int i = 0; i < 5 * 30 && r.game<A>()->step() != A::Alarm; ++i) r.h.frames(1);
    ASSERT_EQ(r.game<A>()->step(), A::Alarm);
    const size_t effects = r.h.events("effect").size();
    for (const char* thing : {"mom", "girl1", "boy", "brushShelf"}) r.tapOn(thing, {assets::awake::kClock});
    EXPECT_TRUE(r.h.events("react").empty());
    EXPECT_TRUE(r.h.events("wrong-try").empty());
    EXPECT_TRUE(r.h.events("help").empty());
    EXPECT_EQ(r.h.events("effect").size(), effects) << "nothing said, nothing played";
    EXPECT_EQ(r.game<A>()->step(), A::Alarm);
}
