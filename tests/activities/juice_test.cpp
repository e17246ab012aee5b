// Juice, tea and biscuits, played by node names: the whole kitchen morning, and the
// parts that would break first (the one knife's three armings, the buttons both
// panels name alike, the switch and the flame, a biscuit let go and carried on).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActivityScenes.h"
#include "LevelUp.h"
#include "activities/GamePlaySceneJuiceMaking.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "assets/shared.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/store.h"
#include "activity_rig.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
using JuiceStep = GamePlaySceneJuiceMaking::Step;

namespace {

const std::string kJuice = "sounds/juice-making-scene/";
using assets::shared::kCompletion;

struct JuiceKitchen : ActivityRig<GamePlaySceneJuiceMaking> {
    double start = 0;  // when the entering transition had finished
    explicit JuiceKitchen(double settle = 3.3) : ActivityRig({.settle = settle}) {
        start = h.firstTime("effect", "file", kJuice + "speaking/start.mp3");  // once the overlay went
    }
    Node* node(const std::string& path) const { return h.find(path); }
    bool shown(const std::string& path) const { return node(path) && node(path)->isVisible(); }
    size_t count(const std::string& ev, const char* field, const std::string& v) const {
        return h.events(ev, field, v).size();
    }
    // Each step's tap, in the order of the morning (plain names reach the kitchen's).
    void tapThrough(JuiceStep last) {
        const std::vector<std::pair<JuiceStep, const char*>> taps = {
            {JuiceStep::CutApple, "knife"},       {JuiceStep::CutMango, "knife"},
            {JuiceStep::CutPear, "knife"},        {JuiceStep::JugFruit, "cuttedPiece"},
            {JuiceStep::Milk, "milkBtn"},         {JuiceStep::Sugar, "sugarBtn"},
            {JuiceStep::Ice, "iceCubeBtn"},       {JuiceStep::BlenderOn, "machineBtn"},
            {JuiceStep::BlenderOff, "machineBtnOn"}, {JuiceStep::TeaMilk, "teaMaking/milkBtn"},
            {JuiceStep::TeaSugar, "teaMaking/sugarBtn"}, {JuiceStep::Water, "teaMaking/waterBottle"},
            {JuiceStep::Stove, "teaMaking/stoveBtn"},  {JuiceStep::Kettle, "teaMaking/kattle"},
            {JuiceStep::Cookies, "teaMaking/cookieBtn"}};
        for (auto& [step, name] : taps) {
            ASSERT_TRUE(until(step)) << name;
            if (step == last) return;
            ASSERT_TRUE(h.tap(name)) << name;
        }
        ASSERT_TRUE(until(last));
    }
    std::string biscuit(int i) const { return "biscuitArranging/b" + std::to_string(i); }
    std::string place(int i) const { return "biscuitArranging/" + std::to_string(i); }
    std::string screen() const { return h.sceneName(); }
};

}  // namespace

TEST(JuiceMaking, TheWholeMorningInTheKitchen) {
    JuiceKitchen k;
    k.tapThrough(JuiceStep::Biscuits);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(k.game()->item(), i);
        ASSERT_TRUE(k.h.drag(k.biscuit(i), k.place(i), 0.3));
        EXPECT_TRUE(k.shown(k.place(i)));
        EXPECT_FALSE(k.shown(k.biscuit(i)));
        k.h.advance(0.3);
    }
    const double fourth = k.h.events("effect", "file", kJuice + "put-fruits (2).mp3").back().t;
    k.h.advance(2.5);
    ASSERT_NE(k.game()->levelUpPanel(), nullptr);
    EXPECT_EQ(k.game()->levelUpPanel()->activityNumber(), 7);
    EXPECT_NEAR(k.h.firstTime("effect", "file", "sounds/star-particles-2.mp3") - fourth, 2.25, 0.05);

    // The prompts of the three stages in order, each on its own timeline.
    std::vector<std::string> seen;
    for (auto& e : k.h.events("anim")) {
        const std::string who = e.str("node");
        if (who == "juiceMaking" || who == "teaMaking" || who == "biscuitArranging")
            seen.push_back(who + ":" + e.str("anim"));
    }
    const std::vector<std::string> expected = {
        "juiceMaking:appleMove", "juiceMaking:knife0Ani", "juiceMaking:appleCutting", "juiceMaking:mangoMove",
        "juiceMaking:knife1Ani", "juiceMaking:mangoCutting", "juiceMaking:pearMove", "juiceMaking:knife2Ani",
        "juiceMaking:pearCutting", "juiceMaking:cuttedFruitInPlate", "juiceMaking:juiceRelatedCome",
        "juiceMaking:fruitAni", "juiceMaking:fruitWork", "juiceMaking:milkAni", "juiceMaking:milkW",
        "juiceMaking:sugarAni", "juiceMaking:sugarWork", "juiceMaking:iceCubeAni", "juiceMaking:iceCubeW",
        "juiceMaking:jugCome", "juiceMaking:machineW", "juiceMaking:jugFull", "juiceMaking:teaMakingCome",
        "teaMaking:milkAni", "teaMaking:milkW", "teaMaking:sugarAni", "teaMaking:sugarW", "teaMaking:waterAni",
        "teaMaking:waterW", "teaMaking:kattleAni", "teaMaking:kattleW", "teaMaking:cookiesAni",
        "juiceMaking:teaMakingBack", "juiceMaking:biscuitCome", "biscuitArranging:ani0", "biscuitArranging:ani1",
        "biscuitArranging:ani2", "biscuitArranging:ani3", "juiceMaking:biscuitBack", "juiceMaking:allCome"};
    EXPECT_EQ(seen, expected);

    std::vector<std::string> voices;
    for (auto& e : k.h.events("effect"))
        if (e.str("file").find("/speaking/") != std::string::npos) voices.push_back(e.str("file"));
    const std::string s = kJuice + "speaking/";
    EXPECT_EQ(voices, (std::vector<std::string>{s + "start.mp3", s + "add-milk.mp3", s + "2-spoon-suger.mp3",
                                                s + "add-some-ice.mp3"}));

    // Nine juice steps, six tea steps and four biscuits each finished with the chime
    // and the burst; the tea poured and the first and last biscuit with the extra one.
    EXPECT_EQ(k.count("effect", "file", kCompletion), 19u);
    size_t bursts = 0, extras = 0;
    for (auto& e : k.h.events("particle"))
        if (e.str("op") == "reset") {
            bursts += e.str("file") == "particles/completionParticle.plist";
            extras += e.str("file") == "particles/pizzaParticle.plist";
        }
    EXPECT_EQ(bursts, 19u);
    EXPECT_EQ(extras, 3u);

    // The biscuits land with two alternating plops (after the ice's).
    std::vector<std::string> plops;
    for (auto& e : k.h.events("effect"))
        if (e.str("file").find("put-fruits") != std::string::npos) plops.push_back(e.str("file"));
    const std::string p1 = kJuice + "put-fruits (1).mp3", p2 = kJuice + "put-fruits (2).mp3";
    EXPECT_EQ(plops, (std::vector<std::string>{p1, p1, p2, p1, p2}));

    // Every looped sound is stopped by its own step's follow-up, and only there.
    struct Loop {
        std::string file;
        double stoppedAfter;
    };
    const std::vector<Loop> loops = {{kJuice + "cutter-sound.mp3", 3},
                                     {kJuice + "cutter-sound.mp3", 3},
                                     {kJuice + "cutter-sound.mp3", 3},
                                     {kJuice + "cutter-sound.mp3", 1},
                                     {kJuice + "grander.mp3", 2},
                                     {"sounds/sandwich-making/pouring-liquid.mp3", 3.33},
                                     {kJuice + "milk.mp3", 2},
                                     {kJuice + "suger.mp3", 2},
                                     {"sounds/sandwich-making/stove-2.mp3", 2.5}};
    std::vector<const TraceEvent*> looped;
    const auto& all = k.h.trace();
    for (auto& e : all)
        if (e.ev == "effect" && e.boolean("loop")) looped.push_back(&e);
    ASSERT_EQ(looped.size(), loops.size());
    for (size_t i = 0; i < loops.size(); ++i) {
        EXPECT_EQ(looped[i]->str("file"), loops[i].file) << i;
        double stop = -1;
        for (auto& e : all)
            if (e.ev == "effects-stop" && e.t > looped[i]->t) {
                stop = e.t;
                break;
            }
        EXPECT_NEAR(stop - looped[i]->t, loops[i].stoppedAfter, 0.05) << loops[i].file;
    }
    // Milk and sugar play once in the juice and loop in the tea.
    for (const char* f : {"milk.mp3", "suger.mp3"}) {
        auto plays = k.h.events("effect", "file", kJuice + f);
        ASSERT_EQ(plays.size(), 2u) << f;
        EXPECT_FALSE(plays[0].boolean("loop")) << f;
        EXPECT_TRUE(plays[1].boolean("loop")) << f;
    }
    // Every node, picture, sound and particle file the morning asked for was there.
    for (auto& e : k.h.events("log"))
        EXPECT_TRUE(e.str("level") != "warn" && e.str("level") != "error") << e.str("tag") << ": " << e.str("text");
    // The panel's next button goes on to the table cleaning.
    k.h.advance(1.5);
    ASSERT_TRUE(k.h.tap("next_btn"));
    k.h.advance(0.6);
    EXPECT_EQ(k.screen(), activityClassName(8));
}

TEST(JuiceMaking, ThreeMothersEachOnATimelineOfHerOwn) {
    JuiceKitchen k(0);
    GamePlaySceneJuiceMaking* g = k.game();
    struct Case {
        const char* who;
        const char* parent;  // "" : the kitchen itself
        const char* loop;    // from initialisation on
    };
    const Case cases[] = {{"/mom", "", "breathing"}, {"/juiceTeaCookie/mom", "juiceTeaCookie", "ani0"},
                          {"/teaMaking/mom", "teaMaking", "breathing"}};
    for (const Case& c : cases) {
        Node* mom = g->character(c.who);
        ASSERT_NE(mom, nullptr) << c.who;
        EXPECT_EQ(mom->getParent(), *c.parent ? g->sceneChild(std::string("/") + c.parent) : g->sceneNode()) << c.who;
        ASSERT_NE(g->characterTimeline(c.who), nullptr) << c.who;
        EXPECT_EQ(g->characterTimeline(c.who)->getCurrentAnimationName(), c.loop) << c.who;
        EXPECT_TRUE(g->characterTimeline(c.who)->isLooping()) << c.who;
    }
    // The steps move the kitchen's mother only.
    k.h.advance(3.3);
    ASSERT_TRUE(k.until(JuiceStep::CutApple));
    ASSERT_TRUE(k.h.tap("knife"));
    k.h.advance(3.1);
    EXPECT_EQ(g->characterTimeline("/mom")->getCurrentAnimationName(), "ani0");
    EXPECT_EQ(g->characterTimeline("/teaMaking/mom")->getCurrentAnimationName(), "breathing");
    EXPECT_EQ(g->characterTimeline("/juiceTeaCookie/mom")->getCurrentAnimationName(), "ani0");
    EXPECT_TRUE(g->characterTimeline("/juiceTeaCookie/mom")->isLooping());
}

TEST(JuiceMaking, TheMorningsSeventhActivity) {
    Harness h;
    for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
    h.run(activityScene(7));  // as the map's "rect6", the panel's 7 and the sandwich's next start it
    EXPECT_EQ(h.sceneName(), "GamePlaySceneJuiceMaking");
    EXPECT_EQ(activityClassName(7), std::string("GamePlaySceneJuiceMaking"));
    EXPECT_EQ(activityDef(6).nextActivity, 7);
}

TEST(JuiceMaking, HomeAndNextLeaveTheKitchenFromAnyStage) {
    struct Case {
        JuiceStep stage;
        const char* button;
        std::string scene;
    };
    const Case cases[] = {{JuiceStep::CutApple, "homeBtn", "GamePlaySceneSelection"},
                          {JuiceStep::TeaSugar, "homeBtn", "GamePlaySceneSelection"},
                          {JuiceStep::Biscuits, "nextBtn", activityClassName(8)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        JuiceKitchen k;
        EXPECT_EQ(k.h.store().getInt("indi", -1), 6);
        k.tapThrough(c.stage);
        ASSERT_TRUE(k.h.tap(c.button));
        const size_t completions = k.count("effect", "file", kCompletion);
        k.h.advance(5);  // the kitchen's pending steps went with it
        EXPECT_EQ(k.screen(), c.scene);
        EXPECT_EQ(k.count("effect", "file", kCompletion), completions);
        if (c.scene == "GamePlaySceneSelection") {
            EXPECT_EQ(k.h.store().getInt("HandPointerPosition", -1), 0);
        }
    }
}

TEST(JuiceMaking, TheOneKnifeCutsOnlyOnceEachCutIsArmed) {
    JuiceKitchen k(1.5);
    // 1.5 s after the opening: the touch reaches the activity (its burst fires), the
    // knife is not armed yet.
    ASSERT_TRUE(k.h.tap("knife"));
    EXPECT_TRUE(k.h.saw("particle", "file", "particles/click.plist"));
    EXPECT_FALSE(k.h.saw("anim", "anim", "appleCutting"));
    ASSERT_TRUE(k.until(JuiceStep::CutApple));
    EXPECT_NEAR(k.h.firstTime("anim", "anim", "knife0Ani") - k.start, 2.0, 0.05);
    k.h.advance(2);  // the overlay's quiet time
    ASSERT_TRUE(k.h.tap("knife"));
    const double cut = k.h.firstTime("anim", "anim", "appleCutting");
    ASSERT_GT(cut, 0);
    // Taps on the same knife while the apple is being cut do nothing...
    for (double at : {1.0, 3.5, 3.9}) {
        k.h.advance(cut + at - k.h.now());
        ASSERT_TRUE(k.h.tap("knife"));
    }
    EXPECT_FALSE(k.h.saw("anim", "anim", "mangoCutting"));
    EXPECT_EQ(k.count("anim", "anim", "appleCutting"), 1u);
    // ...until the follow-up arms the mango 4 s after the cut.
    ASSERT_TRUE(k.until(JuiceStep::CutMango));
    EXPECT_NEAR(k.h.firstTime("anim", "anim", "knife1Ani") - cut, 4.0, 0.05);
    ASSERT_TRUE(k.h.tap("knife"));
    EXPECT_TRUE(k.h.saw("anim", "anim", "mangoCutting"));
}

TEST(JuiceMaking, EachStageTestsOnlyItsOwnButtons) {
    // Both the kitchen and the tea corner have a "milkBtn"; put the other one where a
    // finger can reach it and tap it while a step is armed: only the step's own counts.
    struct Case {
        JuiceStep step;
        const char* other;   // the same-named button of the other stage
        Vec2 otherAt;        // put on the screen for the test
        const char* own;
        const char* ownNode;  // the timeline that answers the right tap
        const char* answer;
    };
    const Case cases[] = {
        {JuiceStep::Milk, "teaMaking/milkBtn", {650, 306}, "milkBtn", "juiceMaking", "milkW"},
        {JuiceStep::TeaMilk, "juiceMaking/milkBtn", {815, 232}, "teaMaking/milkBtn", "teaMaking", "milkW"},
        {JuiceStep::TeaSugar, "juiceMaking/sugarBtn", {572, 186}, "teaMaking/sugarBtn", "teaMaking", "sugarW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        JuiceKitchen k;
        k.tapThrough(c.step);
        Node* other = c.step == JuiceStep::Milk ? k.node("teaMaking") : nullptr;
        if (other) other->setPosition(0, 0);  // the tea corner over the kitchen
        else k.node(c.other)->setPosition(c.otherAt);
        // The kitchen's nodes lie under the tea corner: reach the other button by its own point.
        const Vec2 p = k.h.pointOf(c.other);
        k.h.clearTrace();
        k.h.tapAt(p);
        k.h.advance(0.2);
        EXPECT_EQ(k.game()->step(), c.step);
        EXPECT_FALSE(k.h.saw("anim", "anim", c.answer));
        if (other) other->setPosition(0, 700);
        ASSERT_TRUE(k.h.tap(c.own));
        bool answered = false;
        for (auto& e : k.h.events("anim", "anim", c.answer)) answered |= e.str("node") == c.ownNode;
        EXPECT_TRUE(answered);
    }
}

TEST(JuiceMaking, TheSwitchIsLitFromTheFirstTapToTheSecond) {
    JuiceKitchen k;
    k.tapThrough(JuiceStep::BlenderOn);
    EXPECT_TRUE(k.shown("juiceMaking/handP0"));
    EXPECT_TRUE(k.shown("machineBtn"));
    EXPECT_FALSE(k.shown("machineBtnOn"));
    ASSERT_TRUE(k.h.tap("machineBtn"));
    EXPECT_FALSE(k.shown("machineBtn"));
    EXPECT_TRUE(k.shown("machineBtnOn"));
    EXPECT_FALSE(k.shown("juiceMaking/handP0"));
    // The unlit switch is hidden, so it cannot be tapped again while the blender runs.
    ASSERT_TRUE(k.until(JuiceStep::BlenderOff));
    EXPECT_TRUE(k.shown("machineBtnOn"));
    EXPECT_TRUE(k.shown("juiceMaking/handP0"));
    ASSERT_TRUE(k.h.tap("machineBtnOn"));
    EXPECT_TRUE(k.shown("machineBtn"));
    EXPECT_FALSE(k.shown("machineBtnOn"));
    EXPECT_TRUE(k.h.saw("anim", "anim", "jugFull"));
}

TEST(JuiceMaking, TheStoveFlameGoesOutByItselfAfterTwoAndAHalfSeconds) {
    JuiceKitchen k;
    k.tapThrough(JuiceStep::Stove);
    EXPECT_TRUE(k.shown("teaMaking/handP0"));
    EXPECT_FALSE(k.shown("teaMaking/ParticleFire"));
    ASSERT_TRUE(k.h.tap("teaMaking/stoveBtn"));
    EXPECT_TRUE(k.shown("teaMaking/ParticleFire"));
    EXPECT_TRUE(k.shown("teaMaking/stoveBtnOn"));
    EXPECT_FALSE(k.shown("teaMaking/stoveBtn"));
    EXPECT_FALSE(k.shown("teaMaking/handP0"));
    k.h.advance(2.4);
    EXPECT_TRUE(k.shown("teaMaking/ParticleFire"));
    k.h.advance(0.2);
    EXPECT_FALSE(k.shown("teaMaking/ParticleFire"));
    EXPECT_FALSE(k.shown("teaMaking/stoveBtnOn"));
    EXPECT_TRUE(k.shown("teaMaking/stoveBtn"));
    EXPECT_EQ(k.game()->step(), JuiceStep::Kettle);
}

TEST(JuiceMaking, ABiscuitLetGoGlidesHomeAndTheNextMoveCarriesItOntoItsPlace) {
    JuiceKitchen k;
    k.tapThrough(JuiceStep::Biscuits);
    Node* b0 = k.node(k.biscuit(0));
    // Picked up: its place shows.
    ASSERT_TRUE(k.h.press(k.biscuit(0)));
    k.h.frames(1);
    EXPECT_TRUE(k.shown(k.place(0)));
    k.h.moveAt({480, 560});
    k.h.frames(1);
    k.h.releaseAt({480, 560});
    k.h.frames(1);
    // Let go off its place: the place hides, the biscuit is home after 0.5 s and its
    // hint loops again 0.5 s after the let-go.
    EXPECT_FALSE(k.shown(k.place(0)));
    k.h.clearTrace();
    const double letGo = k.h.now();
    for (int i = 0; i < 30 && b0->getNumberOfRunningActions() > 0; ++i) k.h.frames(1);
    EXPECT_NEAR(k.h.now() - letGo, 0.5, 0.05);
    EXPECT_NEAR(b0->getPosition().x, 249.81, 1e-2);
    EXPECT_NEAR(b0->getPosition().y, 511.2, 1e-2);
    k.h.advance(0.1);
    EXPECT_NEAR(k.h.firstTime("anim", "anim", "ani0") - letGo, 0.5, 0.05);
    // A drag begun anywhere on the screen brings it back under the finger, with its
    // place shown, and it lands there.
    k.h.pressAt({700, 580});
    k.h.frames(1);
    k.h.moveAt({720, 560});
    k.h.frames(1);
    EXPECT_TRUE(k.shown(k.place(0)));
    const Size s = b0->getContentSize();
    EXPECT_NEAR(b0->convertToWorldSpace({s.width / 2, s.height / 2}).x, 720, 1.0);
    k.h.moveAt(k.h.pointOf(k.place(0)));
    k.h.frames(1);
    k.h.releaseAt(k.h.pointOf(k.place(0)));
    k.h.frames(1);
    EXPECT_TRUE(k.shown(k.place(0)));
    EXPECT_FALSE(k.shown(k.biscuit(0)));
    EXPECT_TRUE(k.h.saw("effect", "file", kJuice + "put-fruits (1).mp3"));
    k.h.advance(0.3);
    EXPECT_EQ(k.game()->item(), 1);
}

TEST(JuiceMaking, ALandingJustAfterALetGoKeepsTheNextBiscuitsHint) {
    JuiceKitchen k;
    k.tapThrough(JuiceStep::Biscuits);
    ASSERT_TRUE(k.h.press(k.biscuit(0)));
    k.h.frames(1);
    k.h.releaseAt({480, 560});
    k.h.frames(1);
    // Carried on and landed 0.1 s after the let-go, while it glides home.
    k.h.advance(0.1);
    k.h.pressAt({700, 580});
    k.h.frames(1);
    k.h.moveAt(k.h.pointOf(k.place(0)));
    k.h.frames(1);
    k.h.releaseAt(k.h.pointOf(k.place(0)));
    k.h.clearTrace();
    k.h.advance(1.0);  // past the let-go's re-prompt
    ASSERT_EQ(k.game()->item(), 1);
    std::vector<std::string> hints;
    for (auto& e : k.h.events("anim", "node", "biscuitArranging")) hints.push_back(e.str("anim"));
    EXPECT_EQ(hints, std::vector<std::string>{"ani1"});
    EXPECT_TRUE(k.shown(k.place(0)));
}

TEST(JuiceMaking, BiscuitsFollowTheFingerOnAPlateAwayFromTheOrigin) {
    JuiceKitchen k;
    k.tapThrough(JuiceStep::Biscuits);
    Node* plate = k.node("biscuitArranging");
    plate->stopAllActions();
    plate->setPosition(60, -40);
    Node* b0 = k.node(k.biscuit(0));
    ASSERT_TRUE(k.h.press(k.biscuit(0)));  // the tap is tested in the plate's space
    k.h.frames(1);
    ASSERT_TRUE(k.game()->isHeld());
    const Vec2 finger{400, 560};  // well away from its place
    k.h.moveAt(finger);
    k.h.frames(1);
    const Size s = b0->getContentSize();
    const Vec2 centre = b0->convertToWorldSpace({s.width / 2, s.height / 2});
    EXPECT_NEAR(centre.x, finger.x, 1.0);
    EXPECT_NEAR(centre.y, finger.y, 1.0);
    k.h.releaseAt(finger);
    for (int i = 0; i < 30 && b0->getNumberOfRunningActions() > 0; ++i) k.h.frames(1);
    // Home is in the plate's space: the biscuit is back beside the moved plate.
    EXPECT_NEAR(b0->getPosition().x, 249.81, 1e-2);
    EXPECT_NEAR(b0->getPosition().y, 511.2, 1e-2);
}

TEST(JuiceMaking, AMissingNodeIsLoggedOnceAndNothingBreaks) {
    struct Case {
        JuiceStep armed;
        const char* removed;  // taken out of the kitchen before its step
        const char* tapped;   // a point where it stood
        JuiceStep after;           // the step the kitchen is left at
        std::string logged;   // the one line that names it
    };
    const Case cases[] = {
        {JuiceStep::CutApple, "knife", "knife", JuiceStep::CutApple, "/knife"},
        {JuiceStep::BlenderOff, "teaMaking", "machineBtnOn", JuiceStep::TeaMilk, "/teaMaking/milkBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        JuiceKitchen k;
        k.tapThrough(c.armed);
        const Vec2 p = k.h.pointOf(c.tapped);
        k.node(c.removed)->removeFromParent();
        for (int i = 0; i < 3; ++i) {
            k.h.tapAt(p);
            k.h.advance(2.5);
        }
        k.h.advance(3);
        EXPECT_EQ(k.game()->step(), c.after);
        // Each touch while its step is armed asks for it again: it is named once.
        k.h.tapAt(p);
        k.h.tapAt(p);
        size_t lines = 0;
        for (auto& e : k.h.events("log"))
            if (e.str("text").find(c.logged) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1u);
    }
}
