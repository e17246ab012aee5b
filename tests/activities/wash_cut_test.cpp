// Washing and cutting food, played by node names: the whole kitchen to the level-up
// panel, and what would break first (the foam's counting, letting go of the sponge and
// of the loads, the baskets' prompts, taps before their time, the two knives).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ActivityScenes.h"
#include "Animations.h"
#include "LevelUp.h"
#include "activities/GamePlaySceneWashCut.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "assets/shared.h"
#include "assets/screens/wash_cut.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "glove.h"
#include "activity_rig.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
using WashCutStep = GamePlaySceneWashCut::Step;
namespace wc = assets::wash_cut;

namespace {

const Vec2 kSpongeHome{735.64f, 103.85f};
using assets::shared::kCompletion;
const char* const kCompletionBurst = "particles/completionParticle.plist";
const char* const kExtraBurst = "particles/pizzaParticle.plist";

struct WashKitchen : ActivityRig<GamePlaySceneWashCut> {
    WashKitchen() : ActivityRig({.settle = 0}) {}
    Node* node(const std::string& path) const { return game()->sceneChild(path); }
    int foam() const { return node(wc::kBubble)->getOpacity(); }
    size_t sounds(const std::string& file) const { return h.events("effect", "file", file).size(); }
    size_t bursts(const std::string& file) const {
        size_t n = 0;
        for (const auto& e : h.events("particle", "file", file)) n += e.str("op") == "reset" ? 1 : 0;
        return n;
    }
    std::vector<std::string> anims() const {
        std::vector<std::string> v;
        for (const auto& e : h.events("anim")) v.push_back(e.str("anim"));
        return v;
    }
    // Where a node sits on the screen, in design points.
    Vec2 onScreen(const std::string& path) const {
        Node* n = node(path);
        return n->getParent()->convertToWorldSpace(n->getPosition());
    }
    Vec2 bubble() const { return h.pointOf("wash/bubble"); }
    // Picks the sponge up (or starts a touch at `from`), then n moves on the foam.
    void scrub(int n, bool release = true, const Vec2* from = nullptr) {
        h.pressAt(from ? *from : h.pointOf("wash/sponge"));
        h.frames(1);
        const Vec2 c = bubble();
        for (int i = 0; i < n; ++i) {
            h.moveAt(c + Vec2(static_cast<float>(i % 2), 0));
            h.frames(1);
        }
        if (release) {
            h.releaseAt(c);
            h.frames(1);
        }
    }
    // The loading overlay keeps the touch gate shut for its first seconds.
    void untilTouchesAnswer() {
        for (int i = 0; i < 10 * 30 && !h.store().getBool("touchState", true); ++i) h.frames(1);
    }
    void toScrub() {
        ASSERT_TRUE(until(WashCutStep::Start));
        untilTouchesAnswer();
        ASSERT_TRUE(h.tap("rect0"));
        ASSERT_TRUE(until(WashCutStep::Scrub));
    }
    void washAll() {
        toScrub();
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(until(WashCutStep::Scrub)) << "fruit " << i;
            ASSERT_EQ(game()->fruit(), i);
            scrub(260);
            ASSERT_TRUE(until(WashCutStep::Rinse)) << "fruit " << i;
            ASSERT_TRUE(h.tap("wash/nullButton"));
        }
        ASSERT_TRUE(until(WashCutStep::FruitBasket));
    }
    void toPiecesBasket() {
        washAll();
        ASSERT_TRUE(h.drag("rect0", "basket0", 0.3));
        ASSERT_TRUE(until(WashCutStep::Board));
        ASSERT_TRUE(h.tap("cutter"));
        ASSERT_TRUE(until(WashCutStep::Potato));
        ASSERT_TRUE(h.tap("PT/potato"));
        ASSERT_TRUE(until(WashCutStep::Peeler));
        ASSERT_TRUE(h.tap("PT/coverRemover"));
        ASSERT_TRUE(until(WashCutStep::Tomato));
        ASSERT_TRUE(h.tap("PT/tomato"));
        ASSERT_TRUE(until(WashCutStep::CutBoth));
        ASSERT_TRUE(h.tap("PT/knife"));
        ASSERT_TRUE(until(WashCutStep::PiecesBasket));
    }
    void toVegetablesBasket() {
        toPiecesBasket();
        ASSERT_TRUE(h.drag("rect0", "basket1", 0.3));
        for (WashCutStep s : {WashCutStep::Cut0, WashCutStep::Cut1, WashCutStep::Cut2, WashCutStep::Cut3}) {
            ASSERT_TRUE(until(s));
            ASSERT_TRUE(h.tap("knife"));
        }
        ASSERT_TRUE(until(WashCutStep::VegetablesBasket));
    }
};

// The running screen is activity n's.
bool showsActivity(const Harness& h, int n) { return h.sceneName() == activityClassName(n); }

// True when `want` appears in `seen` in this order (other names may come between).
bool inOrder(const std::vector<std::string>& seen, const std::vector<std::string>& want) {
    size_t i = 0;
    for (const std::string& s : seen)
        if (i < want.size() && s == want[i]) ++i;
    return i == want.size();
}

}  // namespace

TEST(WashCut, PlaysTheWholeKitchenToTheLevelUpPanelWithNumberFive) {
    WashKitchen k;
    k.toVegetablesBasket();
    ASSERT_TRUE(k.h.drag("rect1", "basket1", 0.3));
    k.h.advance(1.2);
    LevelUp* panel = k.game()->levelUpPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->activityNumber(), 5);

    EXPECT_EQ(k.sounds(wc::kStartVoice), 1u);
    EXPECT_EQ(k.sounds(wc::kWashDoneVoice), 1u);
    EXPECT_EQ(k.sounds(wc::kInBasketVoice), 2u);
    // Six fruits (the pear twice), the fruit basket, the pieces (twice), three cuts, the
    // vegetables: 14; the pear's and the pieces' two, asked for in one instant, are heard
    // 0.15 s apart.
    EXPECT_EQ(k.sounds(kCompletion), 14u);
    EXPECT_EQ(k.bursts(kCompletionBurst), 12u);
    EXPECT_EQ(k.bursts(kExtraBurst), 2u);
    EXPECT_EQ(k.bursts("particles/endScene.plist"), 0u);  // made, never fired
    EXPECT_TRUE(inOrder(k.anims(),
                        {"washingCome", "appleCome", "spongeAni0", "nullW0", "appleGo", "pearCome", "spongeAni1",
                         "nullW1", "pearGo", "mangoCome", "spongeAni2", "nullW2", "mangoGo", "orangeCome",
                         "spongeAni3", "nullW3", "orangeGo", "pineAppleCome", "spongeAni4", "nullW4", "pineAppleGo",
                         "bananaCome", "spongeAni5", "nullW5", "bananaGo", "washingBack", "indicationToBasket",
                         "potatoAndTomatoBtnCome", "potatoAndTomatoAni", "PTCome", "potatoAni", "potatoCome",
                         "potatoCoverRemoverAni", "potatoCoverRemoverCome", "potatoCoverRemoverW", "potatoBack",
                         "tomatoAni", "tomatoCome", "knifeAni", "knifeW", "potatoAndTomatoGather", "PTBack",
                         "indicationToBasket2", "knife0Ani", "cucumberW", "knife1Ani", "onionW", "knife2Ani",
                         "eggPlantW", "knife3Ani", "pepperW", "indicationToBasket3", "ToyRewardGiven"}));
    // Every looped water and cutter sound was stopped by a later stop of all effects.
    double lastLoop = -1, lastStop = -1;
    for (const auto& e : k.h.trace()) {
        if (e.ev == "effect" && e.boolean("loop")) lastLoop = e.t;
        if (e.ev == "effects-stop") lastStop = e.t;
    }
    EXPECT_GT(lastLoop, 0);
    EXPECT_GE(lastStop, lastLoop);
    // What the child sees at the end: both baskets full, the worktop cleared.
    for (const char* n : {wc::kFruitInBasket, wc::kPiecesInBasket, wc::kVegetablesInBasket})
        EXPECT_TRUE(k.node(n)->isVisible()) << n;
    for (const char* n : wc::kPieces) EXPECT_FALSE(k.node(n)->isVisible()) << n;
    EXPECT_FALSE(k.node(wc::kHandBasket)->isVisible());
    EXPECT_EQ(k.game()->homeButton()->getScaleX(), 0);
    // The panel's next button leads to the sandwich.
    k.h.advance(2);
    ASSERT_TRUE(k.h.tap("next_btn"));
    k.h.advance(0.6);
    EXPECT_TRUE(showsActivity(k.h, 6)) << k.h.sceneName();
}

TEST(WashCut, TheOpeningWaitsTwoSecondsAndTheFamilyTakesTurns) {
    WashKitchen k;
    const double entered = k.h.firstTime("scene", "layer", "GamePlaySceneWashCut");
    k.h.advance(1.8);
    // With the loading overlay's gate open, the fruits still do not answer before the prompt.
    Animations::enableSceneTouch();
    EXPECT_EQ(k.game()->step(), WashCutStep::None);
    EXPECT_FALSE(k.node(wc::kHandP)->isVisible());
    k.h.tapAt(k.h.pointOf("rect0"));
    EXPECT_FALSE(k.h.saw("anim", "anim", "washingCome"));
    EXPECT_FALSE(k.h.saw("effect", "file", "sounds/selection.mp3"));
    ASSERT_TRUE(k.until(WashCutStep::Start));
    EXPECT_TRUE(k.node(wc::kHandP)->isVisible());
    // Both windows run their nine pictures, a quarter second each, each its own.
    for (const char* w : {wc::kWindow, wc::kWashWindow}) {
        auto* window = dynamic_cast<Sprite*>(k.node(w));
        ASSERT_NE(window, nullptr) << w;
        const Texture* before = window->getTexture();
        k.h.advance(0.25);
        EXPECT_NE(window->getTexture(), before) << w << " shows its next picture";
    }
    EXPECT_NE(k.node(wc::kWindow), k.node(wc::kWashWindow));
    k.h.advance(7.5 - 0.5);
    auto at = [&](const char* who, const char* anim) {
        std::vector<double> t;
        for (const auto& e : k.h.events("anim", "anim", anim))
            if (e.str("node") == who) t.push_back(e.t - entered);
        return t;
    };
    ASSERT_EQ(at("mom", "breathing").size(), 1u);
    EXPECT_NEAR(at("mom", "breathing")[0], 1, 0.05);
    EXPECT_NEAR(at("girl1", "breathing")[0], 2, 0.05);
    EXPECT_NEAR(at("girl2", "breaking")[0], 3, 0.05);
    // Mom and girl1, 3 s, girl2 and mom, 3 s, again.
    const auto mom = at("mom", "ani0"), girl1 = at("girl1", "ani0"), girl2 = at("girl2", "ani0");
    ASSERT_GE(mom.size(), 3u);
    ASSERT_GE(girl1.size(), 2u);
    ASSERT_GE(girl2.size(), 1u);
    EXPECT_NEAR(mom[1] - mom[0], 3, 0.05);
    EXPECT_NEAR(girl2[0] - girl1[0], 3, 0.05);
    EXPECT_NEAR(girl1[1] - girl1[0], 6, 0.05);
}

TEST(WashCut, TheSpongeDoesNotAnswerBeforeItsHintHasStarted) {
    WashKitchen k;
    ASSERT_TRUE(k.until(WashCutStep::Start));
    k.untilTouchesAnswer();
    ASSERT_TRUE(k.h.tap("rect0"));
    k.h.advance(1.5);  // the sink is in, the apple arriving, the sponge's hint not yet
    EXPECT_FALSE(k.h.saw("anim", "anim", "spongeAni0"));
    k.scrub(20);
    EXPECT_EQ(k.foam(), 0);
    EXPECT_EQ(k.sounds("sounds/selection.mp3"), 1u) << "only the opening tap's";
    ASSERT_TRUE(k.until(WashCutStep::Scrub, 1));
    k.scrub(20);
    EXPECT_EQ(k.foam(), 20);
}

TEST(WashCut, FoamCountsOnlyMovesOnItSoundsEveryThirtiethAndFinishesOnTheTwoHundredFiftyFirst) {
    WashKitchen k;
    k.toScrub();
    EXPECT_EQ(k.foam(), 0);  // the first fruit starts from an empty foam
    k.h.pressAt(k.h.pointOf("wash/sponge"));
    k.h.frames(1);
    EXPECT_TRUE(k.node(wc::kHandP1)->isVisible());
    for (int i = 0; i < 40; ++i) {  // beside the sink: nothing counts
        k.h.moveAt({150.0f + static_cast<float>(i % 2), 560});
        k.h.frames(1);
    }
    EXPECT_EQ(k.game()->scrubCount(), 0);
    EXPECT_EQ(k.foam(), 0);
    EXPECT_EQ(k.sounds(wc::kSpongeSound), 0u);
    const Vec2 c = k.bubble();
    struct Mark {
        int moves;  // counted moves so far
        int foam, sponge;
    };
    const Mark marks[] = {{1, 1, 0}, {29, 29, 0}, {30, 30, 1}, {59, 59, 1}, {60, 60, 2}, {250, 250, 8}};
    int done = 0;
    for (const Mark& m : marks) {
        for (; done < m.moves; ++done) {
            k.h.moveAt(c + Vec2(static_cast<float>(done % 2), 0));
            k.h.frames(1);
        }
        EXPECT_EQ(k.game()->scrubCount(), m.moves);
        EXPECT_EQ(k.foam(), m.foam) << "after " << m.moves;
        EXPECT_EQ(k.sounds(wc::kSpongeSound), static_cast<size_t>(m.sponge)) << "after " << m.moves;
    }
    EXPECT_FALSE(k.node(wc::kHandP1)->isVisible()) << "hidden once the sponge meets the foam";
    EXPECT_EQ(k.game()->step(), WashCutStep::Scrub);
    k.h.moveAt(c);  // the 251st: at 250 the fruit is scrubbed
    k.h.frames(1);
    EXPECT_EQ(k.game()->step(), WashCutStep::None);
    EXPECT_EQ(k.foam(), 255);
    EXPECT_EQ(k.game()->scrubCount(), 0);
    EXPECT_EQ(k.sounds(kCompletion), 1u);
    k.h.releaseAt(c);
    k.h.advance(0.55);
    EXPECT_EQ(k.node(wc::kSponge)->getPosition(), kSpongeHome);
    EXPECT_TRUE(k.node(wc::kSponge)->isVisible()) << "the sponge rests at home, shown";
    EXPECT_EQ(k.game()->step(), WashCutStep::Rinse);
    EXPECT_TRUE(k.node(wc::kHandP0)->isVisible());
    // The rinse washes the foam away: the next fruit starts from nothing.
    ASSERT_TRUE(k.h.tap("wash/nullButton"));
    EXPECT_FALSE(k.node(wc::kHandP0)->isVisible());
    k.h.advance(2.1);
    EXPECT_EQ(k.foam(), 0);
    EXPECT_TRUE(k.h.saw("anim", "anim", "appleGo"));
    ASSERT_TRUE(k.until(WashCutStep::Scrub));
    EXPECT_EQ(k.node("wash/apple")->getScaleX(), 0) << "the clean apple has left";
    EXPECT_EQ(k.game()->fruit(), 1);
    k.scrub(100);
    EXPECT_EQ(k.game()->scrubCount(), 100) << "counted afresh for the pear";
    EXPECT_EQ(k.sounds(wc::kSpongeSound), 8u + 3u);
}

TEST(WashCut, LetGoOfTheSpongeSendsItHomeAndAMoveBegunAnywhereScrubsOn) {
    WashKitchen k;
    k.toScrub();
    k.scrub(100, false);
    EXPECT_EQ(k.foam(), 100);
    k.h.releaseAt(k.bubble());
    k.h.frames(15);  // 0.5 s
    EXPECT_EQ(k.node(wc::kSponge)->getPosition(), kSpongeHome);
    EXPECT_FALSE(k.node(wc::kHandP1)->isVisible());
    EXPECT_EQ(k.h.events("anim", "anim", "spongeAni0").size(), 2u) << "the hint again after 0.5 s";
    k.h.advance(0.2);
    // A touch begun far from the sponge carries it straight back under the finger.
    const Vec2 far{120, 560};
    k.h.pressAt(far);
    k.h.frames(1);
    k.h.moveAt({130, 550});
    k.h.frames(1);
    EXPECT_EQ(k.onScreen(wc::kSponge), Vec2(130, 550));
    EXPECT_FALSE(k.game()->washTimeline()->isPlaying()) << "the hint stops under the finger";
    EXPECT_EQ(k.game()->scrubCount(), 100);
    const Vec2 c = k.bubble();
    int moves = 0;
    while (k.game()->step() == WashCutStep::Scrub && moves < 400) {
        k.h.moveAt(c + Vec2(static_cast<float>(moves % 2), 0));
        k.h.frames(1);
        ++moves;
    }
    EXPECT_EQ(moves, 151) << "from 100 the foam needs 150 more steps and one move to finish";
    k.h.releaseAt(c);
}

TEST(WashCut, ASpongeCaughtOnItsWayHomeStaysInTheFingerWithNoHintBehindIt) {
    WashKitchen k;
    k.toScrub();
    k.scrub(40);
    k.h.advance(0.2);  // gliding home
    const size_t hints = k.h.events("anim", "anim", "spongeAni0").size();
    k.h.pressAt({100, 600});
    k.h.frames(1);
    for (int i = 0; i < 20; ++i) {  // past the glide's end and the hint's time
        const Vec2 p{300.0f + static_cast<float>(i), 560};
        k.h.moveAt(p);
        k.h.frames(1);
        ASSERT_EQ(k.onScreen(wc::kSponge), p) << "move " << i;
    }
    EXPECT_EQ(k.h.events("anim", "anim", "spongeAni0").size(), hints);
    k.h.releaseAt({319, 560});
}

TEST(WashCut, ThePearFiresTwoBurstsAndTheBananaSpeaksFirst) {
    WashKitchen k;
    k.washAll();
    // Per fruit: completion sounds and bursts, counted at each rinse.
    EXPECT_EQ(k.sounds(kCompletion), 7u);  // the pear's two: asked for in one instant, heard as two
    EXPECT_EQ(k.bursts(kCompletionBurst), 6u);
    EXPECT_EQ(k.bursts(kExtraBurst), 1u);
    const auto extra = k.h.events("particle", "file", kExtraBurst);
    const auto rinses = k.h.events("anim", "anim", "nullW1");
    ASSERT_EQ(rinses.size(), 1u);
    EXPECT_LT(extra.front().t, rinses.front().t) << "the extra burst is the pear's";
    const double voice = k.h.firstTime("effect", "file", wc::kWashDoneVoice);
    EXPECT_GT(voice, k.h.events("anim", "anim", "spongeAni5").back().t);
    double lastCompletion = 0;
    for (const auto& e : k.h.events("effect", "file", kCompletion)) lastCompletion = e.t;
    EXPECT_LE(voice, lastCompletion);
    // The sink panel leaves: the six fruits are clean on the worktop.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(k.node(wc::kDirtyFruits[i])->isVisible());
        EXPECT_TRUE(k.node(wc::kCleanFruits[i])->isVisible());
    }
    EXPECT_TRUE(k.node(wc::kHandBasket)->isVisible());
}

TEST(WashCut, FruitsLetGoOffTheBasketGoHomeAndCarriedOnAndLandedLeaveNoPrompt) {
    WashKitchen k;
    k.washAll();
    ASSERT_TRUE(k.h.press("rect0"));
    k.h.frames(1);
    EXPECT_FALSE(k.node(wc::kHandBasket)->isVisible());
    k.h.moveAt({480, 560});
    k.h.frames(1);
    for (const char* f : wc::kCleanFruits) EXPECT_EQ(k.onScreen(f), Vec2(480, 560)) << f;
    k.h.releaseAt({480, 560});
    k.h.advance(0.55);
    EXPECT_EQ(k.node(wc::kCleanFruits[0])->getPosition(), Vec2(152.31f, 158.33f));
    EXPECT_EQ(k.node(wc::kCleanFruits[5])->getPosition(), Vec2(152.94f, 129.29f));
    EXPECT_TRUE(k.node(wc::kHandBasket)->isVisible()) << "the hand back 0.5 s after the let-go";
    // Let go again, then carried on within the glide (the move begun anywhere) and landed.
    ASSERT_TRUE(k.h.press("rect0"));
    k.h.frames(1);
    k.h.moveAt({480, 560});
    k.h.frames(1);
    k.h.releaseAt({480, 560});
    k.h.advance(0.2);
    const size_t hints = k.h.events("anim", "anim", "indicationToBasket").size();
    k.h.pressAt({700, 600});
    k.h.frames(1);
    k.h.moveAt({600, 560});
    k.h.frames(1);
    EXPECT_EQ(k.onScreen(wc::kCleanFruits[0]), Vec2(600, 560)) << "the glide stopped";
    k.h.moveAt(k.h.pointOf("basket0"));
    k.h.frames(1);
    EXPECT_EQ(k.game()->step(), WashCutStep::None) << "landed while the finger is down";
    EXPECT_TRUE(k.node(wc::kFruitInBasket)->isVisible());
    k.h.releaseAt(k.h.pointOf("basket0"));
    k.h.advance(1.0);
    EXPECT_FALSE(k.node(wc::kHandBasket)->isVisible());
    EXPECT_EQ(k.h.events("anim", "anim", "indicationToBasket").size(), hints) << "no hint after the landing";
}

TEST(WashCut, TheKitchensKnifeAnswersOnlyOnceItsHintHasStarted) {
    WashKitchen k;
    k.toPiecesBasket();
    ASSERT_NE(k.node(wc::kKnife), k.node(wc::kPTKnife));
    EXPECT_EQ(k.node(wc::kKnife)->getParent(), k.game()->sceneNode());
    k.h.tapAt(k.h.pointOf("knife"));  // the pieces are not in the basket yet
    EXPECT_FALSE(k.h.saw("anim", "anim", "cucumberW"));
    ASSERT_TRUE(k.h.drag("rect0", "basket1", 0.3));
    k.h.advance(0.3);  // knife0Ani comes 0.5 s after the landing
    k.h.tapAt(k.h.pointOf("knife"));
    EXPECT_FALSE(k.h.saw("anim", "anim", "cucumberW"));
    ASSERT_TRUE(k.until(WashCutStep::Cut0, 1));
    ASSERT_TRUE(k.h.tap("knife"));
    EXPECT_TRUE(k.h.saw("anim", "anim", "cucumberW"));
    EXPECT_TRUE(k.game()->sceneTimeline()->isPlaying()) << "the cut replaces the hint, nothing paused";
    const double tapped = k.h.now();
    ASSERT_TRUE(k.until(WashCutStep::Cut1));
    EXPECT_NEAR(k.h.now() - tapped, 3.33, 0.05);
}

TEST(WashCut, TheLevelUpPanelComesOneSecondAfterThePepperMeetsTheBasket) {
    WashKitchen k;
    k.toVegetablesBasket();
    ASSERT_TRUE(k.h.press("rect1"));
    k.h.frames(1);
    const Vec2 basket = k.h.pointOf("basket1");
    for (int i = 1; i <= 30 && k.game()->step() == WashCutStep::VegetablesBasket; ++i) {
        k.h.moveAt(k.h.pointOf("rect1") + (basket - k.h.pointOf("rect1")) * (static_cast<float>(i) / 30));
        k.h.frames(1);
    }
    ASSERT_EQ(k.game()->step(), WashCutStep::None);
    const double met = k.h.now();
    EXPECT_TRUE(k.node(wc::kVegetablesInBasket)->isVisible());
    for (int i = 0; i < 40 && !k.game()->levelUpPanel(); ++i) k.h.frames(1);
    ASSERT_NE(k.game()->levelUpPanel(), nullptr);
    EXPECT_NEAR(k.h.now() - met, 1.0, 0.05);
    k.h.releaseAt(basket);
}

// The sink panel is a node of its own: moved away from the origin, the sponge still sits
// under the finger and the tap still answers where it is drawn.
TEST(WashCut, TheSpongeFollowsTheFingerAndTheTapAnswersInAPanelAwayFromTheOrigin) {
    WashKitchen k;
    k.toScrub();
    k.h.advance(1);  // "washingCome" has ended: the panel is left to us
    k.node("/wash")->setPosition(40, -30);
    k.h.pressAt(k.h.pointOf("wash/sponge"));
    k.h.frames(1);
    const Vec2 p{500, 420};
    k.h.moveAt(p);
    k.h.frames(1);
    EXPECT_EQ(k.onScreen(wc::kSponge), p);
    k.h.releaseAt(p);
    k.h.frames(15);  // 0.5 s, before its hint makes it hop
    EXPECT_EQ(k.node(wc::kSponge)->getPosition(), kSpongeHome) << "home in the panel's own space";
    k.scrub(260);
    ASSERT_TRUE(k.until(WashCutStep::Rinse));
    ASSERT_TRUE(k.h.tap("wash/nullButton"));
    EXPECT_TRUE(k.h.saw("anim", "anim", "nullW0"));
}

TEST(WashCut, NextLeadsToTheSandwichAndHomeToTheMapWhoseFifthAreaLeadsBack) {
    {
        WashKitchen k;
        k.untilTouchesAnswer();
        ASSERT_TRUE(k.h.tap("nextBtn"));
        k.h.advance(0.6);
        EXPECT_TRUE(showsActivity(k.h, 6)) << k.h.sceneName();
    }
    WashKitchen k;
    EXPECT_EQ(k.h.store().getInt("indi"), 4);
    k.untilTouchesAnswer();
    ASSERT_TRUE(k.h.tap("homeBtn"));
    k.h.advance(0.6);
    ASSERT_EQ(k.h.sceneName(), "GamePlaySceneSelection");
    EXPECT_EQ(k.h.store().getInt("HandPointerPosition", -1), 0);
    k.h.advance(3.3);  // the map's loading overlay
    ASSERT_TRUE(k.h.tap("rect4"));
    k.h.advance(0.6);
    ASSERT_EQ(k.h.sceneName(), "GamePlaySceneWashCut");
    ASSERT_TRUE(k.until(WashCutStep::Start));
    k.untilTouchesAnswer();
    ASSERT_TRUE(k.h.tap("rect0"));
    EXPECT_TRUE(k.h.saw("anim", "anim", "washingCome")) << "the kitchen answers a tap";
    // The reward panels run it by its number (the dress-up's next button goes through the same row).
    LevelUp::runSceneNumber(activityDef(4).nextActivity);
    k.h.advance(0.6);
    EXPECT_EQ(k.h.sceneName(), "GamePlaySceneWashCut");
}

// A node gone from the scene file leaves a plainer screen and one log line, not a crash.
TEST(WashCut, AMissingSpongeIsLoggedOnceAndNothingElseBreaks) {
    WashKitchen k;
    k.toScrub();
    k.node(wc::kSponge)->removeFromParent();
    for (int i = 0; i < 3; ++i) k.scrub(20);
    size_t logged = 0;
    for (const auto& e : k.h.events("log"))
        logged += e.str("text").find("wash/sponge") != std::string::npos ? 1 : 0;
    EXPECT_EQ(logged, 1u);
    EXPECT_EQ(k.game()->step(), WashCutStep::Scrub);
    EXPECT_TRUE(k.h.tap("homeBtn"));
}

// As the kitchen opens, the glove's finger tip is on a fruit of the pile, not on the girl
// standing behind it.
TEST(WashCut, TheFirstGlovePointsAtTheFruits) {
    WashKitchen k;
    ASSERT_TRUE(k.until(WashCutStep::Start));
    const Node* hand = k.h.find("handP");
    ASSERT_TRUE(hand && hand->isVisible());
    for (int i = 0; i < 15; ++i) {  // its shake, frame by frame
        k.h.frames(1);
        const Vec2 tip = glove::smallTip(hand);
        bool onAFruit = false;
        for (int f = 0; f < 6; ++f)
            onAFruit = onAFruit || glove::near(tip, k.h.find("dirtyFruit" + std::to_string(f)), 10);
        EXPECT_TRUE(onAFruit) << "the finger tip (" << tip.x << ", " << tip.y << ") is on no fruit";
    }
}

// Each basket's hint shows the way from the load to the basket that takes it: at the
// end of its path the glove's finger tip is on that basket, and, shown in full, it never
// points at the other one (the fruits' basket is full once the fruits are in).
TEST(WashCut, EachBasketHandEndsOnTheBasketThatTakesTheLoad) {
    struct Case {
        const char* what;
        WashCutStep step;
        const char* basket;
        const char* other;
    };
    const Case cases[] = {
        {"fruits", WashCutStep::FruitBasket, "basket0", "basket1"},
        {"pieces", WashCutStep::PiecesBasket, "basket1", "basket0"},
        {"vegetables", WashCutStep::VegetablesBasket, "basket1", "basket0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WashKitchen k;
        if (c.step == WashCutStep::FruitBasket) k.washAll();
        if (c.step == WashCutStep::PiecesBasket) k.toPiecesBasket();
        if (c.step == WashCutStep::VegetablesBasket) k.toVegetablesBasket();
        const Node* hand = k.h.find("handBasket");
        ASSERT_NE(hand, nullptr);
        int onBasket = 0;
        for (int i = 0; i < 60; ++i) {  // more than one turn of the hint's loop
            k.h.frames(1);
            if (!hand->isVisible() || hand->getOpacity() < 250) continue;
            const Vec2 tip = glove::smallTip(hand);
            onBasket += glove::near(tip, k.h.find(c.basket), 0) ? 1 : 0;
            EXPECT_FALSE(glove::near(tip, k.h.find(c.other), 0)) << "frame " << i;
        }
        EXPECT_GT(onBasket, 10);
    }
}
