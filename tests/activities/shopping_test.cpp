// Shopping, played by node names: the list, the pen and the twelve goods into the
// cart, and the parts that would break first (taps before their time, the wrong good,
// landing while the finger is down, letting go, the turns of the shelf, the panel).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "LevelUp.h"
#include "activities/GamePlaySceneAwake.h"
#include "activities/GamePlaySceneShopping.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "assets/shared.h"
#include "assets/screens/shopping.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "Extras.h"
#include "activity_rig.h"
#include "extras_scope.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
using ShoppingStep = GamePlaySceneShopping::Step;
namespace shop = assets::shopping;

namespace {

using assets::shared::kCompletion;
const char* kBurst = "particles/endScene1.plist";
const char* kPicked = "sounds/shopping-scene/items-dragged.mp3";

struct Shop : ActivityRig<GamePlaySceneShopping> {
    double entered = 0;  // when the scene ran (its transition is over a frame later)
    Shop() : ActivityRig({.settle = 0}) { entered = ranAt; }
    bool untilRequested(int n, double limit = 9) {
        for (int i = 0; i < limit * 30 && game()->requested() != n; ++i) h.frames(1);
        return game()->requested() == n;
    }
    Node* node(const std::string& path) const { return h.find(path); }
    Node* shelf(int n) const { return node(shop::shelfItemPath(n)); }
    size_t count(const std::string& ev, const char* field, const std::string& v) const {
        return h.events(ev, field, v).size();
    }
    size_t anims(const std::string& anim) const { return count("anim", "anim", anim); }
    std::vector<double> times(const std::string& anim) const {
        std::vector<double> t;
        for (auto& e : h.events("anim", "anim", anim)) t.push_back(e.t);
        return t;
    }
    // Writes the list: the notepad, then the pen twice.
    void writeList() {
        ASSERT_TRUE(until(ShoppingStep::List));
        ASSERT_TRUE(h.tap(shop::kListArea));
        ASSERT_TRUE(until(ShoppingStep::Pen1));
        ASSERT_TRUE(h.tap(shop::kPen));
        ASSERT_TRUE(until(ShoppingStep::Pen2));
        ASSERT_TRUE(h.tap(shop::kPen));
    }
    void fetch(int n) {
        ASSERT_TRUE(untilRequested(n)) << n;
        ASSERT_TRUE(h.drag(shop::handle(n), shop::kBas, 0.3)) << n;
    }
    // Presses on good n's handle and moves the finger to p (not onto the cart).
    void holdAt(int n, Vec2 p) {
        h.pressAt(h.pointOf(shop::handle(n)));
        h.frames(1);
        h.moveAt(p);
        h.frames(1);
    }
    // The good's offset from its shelf home.
    Vec2 offHome(int n) const {
        return shelf(n)->getPosition() - GamePlaySceneShopping::goods()[static_cast<size_t>(n)].moves[1].home;
    }
};

}  // namespace

TEST(Shopping, TheWholeTripFromTheListToTheFullCart) {
    Shop s;
    s.writeList();
    for (int n = 0; n < shop::kItemCount; ++n) s.fetch(n);
    s.h.advance(2.5);
    ASSERT_NE(s.game()->levelUpPanel(), nullptr);
    EXPECT_EQ(s.game()->levelUpPanel()->activityNumber(), 2);

    EXPECT_TRUE(s.h.saw("effect", "file", shop::kStartVoice));
    EXPECT_EQ(s.count("anim", "anim", "popup"), 1u);
    // The list and the pen in their order, each once.
    std::vector<std::string> order;
    for (auto& e : s.h.events("anim"))
        if (e.str("node") == "shopping" && std::find(order.begin(), order.end(), e.str("anim")) == order.end())
            order.push_back(e.str("anim"));
    EXPECT_EQ(order, (std::vector<std::string>{"bookListCome", "penCome", "pen0Ani", "penW0", "pen1Ani", "penW2",
                                                "bookListBack", "bgRotate", "bgRotateBack"}));
    // Per good: asked for, its voice (six clips twice over) and the mother's cheer.
    EXPECT_EQ(s.anims("itemPopupCome"), 12u);
    EXPECT_EQ(s.anims("itemInCart"), 12u);
    std::vector<std::string> voices;
    for (auto& e : s.h.events("effect"))
        if (e.str("file").find("/speaking/") != std::string::npos && e.str("file") != shop::kStartVoice)
            voices.push_back(e.str("file"));
    std::vector<std::string> expected;
    for (int n = 0; n < 12; ++n) expected.push_back(shop::landingVoice(n));
    EXPECT_EQ(voices, expected);
    EXPECT_EQ(expected[6], expected[0]);
    // The shelf turns between the landings of goods 1 and 2, and back between 4 and 5.
    const auto landed = s.times("itemInCart");
    ASSERT_EQ(s.times("bgRotate").size(), 1u);
    ASSERT_EQ(s.times("bgRotateBack").size(), 1u);
    EXPECT_GT(s.times("bgRotate")[0], landed[1]);
    EXPECT_LT(s.times("bgRotate")[0], landed[2]);
    EXPECT_GT(s.times("bgRotateBack")[0], landed[4]);
    EXPECT_LT(s.times("bgRotateBack")[0], landed[5]);
    // Twelve cart steps, three of them double: fifteen chimes, fifteen bursts.
    EXPECT_EQ(s.count("effect", "file", kCompletion), 15u);
    size_t bursts = 0;
    for (auto& e : s.h.events("particle", "file", kBurst)) bursts += e.str("op") == "reset";
    EXPECT_EQ(bursts, 15u);
    // Everything is in the cart and nothing on the shelves.
    for (int n = 0; n < shop::kItemCount; ++n) {
        EXPECT_TRUE(s.node("mom/" + shop::cartItemPath(n))->isVisible()) << n;
        EXPECT_FALSE(s.shelf(n)->isVisible()) << n;
    }
    EXPECT_TRUE(s.h.saw("effect", "file", "sounds/star-particles-2.mp3"));
    for (auto& e : s.h.events("log"))
        EXPECT_TRUE(e.str("level") != "warn" && e.str("level") != "error") << e.str("tag") << ": " << e.str("text");
}

TEST(Shopping, TheFileStartsWithHandsHiddenTheCartEmptyAndNoBubble) {
    Shop s;
    for (const char* n : {shop::kHandP0, shop::kHandP1}) EXPECT_FALSE(s.node(n)->isVisible()) << n;
    for (int n = 0; n < shop::kItemCount; ++n) {
        EXPECT_FALSE(s.node("mom/" + shop::cartItemPath(n))->isVisible()) << n;
        EXPECT_TRUE(s.shelf(n)->isVisible()) << n;
        // No handle meets the cart at home, or a good would land the moment it is touched.
        EXPECT_FALSE(Animations::checkCollosion(s.node(shop::handle(n)), s.node(shop::kBas))) << n;
    }
    EXPECT_FALSE(Animations::isShown(s.node("mom/mainBone/faceBone/bubble")));
    // Each handle lies over its good where the child sees it (goods 2-4 once the shelf has turned).
    s.writeList();
    for (int n = 0; n < shop::kItemCount; ++n) {
        ASSERT_TRUE(s.untilRequested(n, 9)) << n;
        const Vec2 seen = s.shelf(n)->getParent()->convertToWorldSpace(s.shelf(n)->getPosition());
        EXPECT_TRUE(Animations::hitsWorld(s.node(shop::handle(n)), seen)) << n;
        ASSERT_TRUE(s.h.drag(shop::handle(n), shop::kBas, 0.3));
    }
}

// Taps on the list and the pen before or between their turns.
TEST(Shopping, TheListAndThePenAnswerOnlyInTheirTurn) {
    Shop s;
    // The first 6 s: the voice and her bubble, the list not yet asked for.
    for (double at : {0.5, 2.5, 5.5}) {
        s.h.advance(at - (s.h.now() - s.entered));
        ASSERT_TRUE(s.h.tap(shop::kListArea));
        EXPECT_EQ(s.anims("bookListCome"), 0u) << at;
        EXPECT_FALSE(s.node(shop::kHandP0)->isVisible()) << at;
    }
    ASSERT_TRUE(s.until(ShoppingStep::List, 1));
    EXPECT_TRUE(s.node(shop::kHandP0)->isVisible());
    ASSERT_TRUE(s.h.tap(shop::kListArea));
    EXPECT_FALSE(s.node(shop::kHandP0)->isVisible());
    // The pen, while it comes and before it hops: nothing.
    s.h.advance(1.5);
    ASSERT_TRUE(s.h.tap(shop::kPen));
    EXPECT_EQ(s.anims("penW0"), 0u);
    ASSERT_TRUE(s.until(ShoppingStep::Pen1, 1));
    ASSERT_TRUE(s.h.tap(shop::kPen));
    // While the first line is written (5.17 s) and the second (6 s): nothing more.
    for (double wait : {1.0, 2.0, 1.9}) {
        s.h.advance(wait);
        ASSERT_TRUE(s.h.tap(shop::kPen));
    }
    EXPECT_EQ(s.anims("pen1Ani"), 0u);
    EXPECT_EQ(s.anims("penW2"), 0u);
    ASSERT_TRUE(s.until(ShoppingStep::Pen2, 1));
    ASSERT_TRUE(s.h.tap(shop::kPen));
    for (double wait : {1.0, 2.0, 2.5}) {
        s.h.advance(wait);
        ASSERT_TRUE(s.h.tap(shop::kPen));
    }
    EXPECT_EQ(s.anims("penW2"), 1u);
    EXPECT_EQ(s.anims("itemPopupCome"), 0u);
    // Nor can a good be taken before it is asked for.
    ASSERT_TRUE(s.h.drag(shop::handle(0), shop::kBas, 0.3));
    EXPECT_EQ(s.anims("itemInCart"), 0u);
    ASSERT_TRUE(s.untilRequested(0, 2));
    EXPECT_EQ(s.count("effect", "file", "sounds/popup-come.mp3"), 1u);
}

TEST(Shopping, OnlyTheGoodAskedForComesOffTheShelf) {
    Shop s;
    s.writeList();
    s.fetch(0);
    s.fetch(1);
    ASSERT_TRUE(s.untilRequested(2, 5));
    const size_t picked = s.count("effect", "file", kPicked);
    // The orange juice's handle while the cheese is asked for.
    s.holdAt(3, s.h.pointOf(shop::kBas));
    EXPECT_EQ(s.count("effect", "file", kPicked), picked);
    EXPECT_FALSE(s.node(shop::kHandP1)->isVisible());
    EXPECT_EQ(s.anims("itemInCart"), 2u);
    EXPECT_TRUE(s.shelf(3)->isVisible());
    s.h.releaseAt(s.h.pointOf(shop::kBas));
    s.h.frames(1);
    EXPECT_EQ(s.game()->requested(), 2);
    // The bubble and the tag show the cheese.
    auto* tag = dynamic_cast<Sprite*>(s.node("mom/" + std::string(shop::kCartTagPath)));
    auto* bubble = dynamic_cast<Sprite*>(s.node("mom/" + std::string(shop::kBubbleItemPath)));
    ASSERT_TRUE(tag && bubble);
    EXPECT_EQ(tag->getFile(), shop::tagPicture(2));
    EXPECT_EQ(bubble->getFile(), shop::bubblePicture(2));
}

TEST(Shopping, AGoodLandsTheMomentItsHandleMeetsTheCart) {
    Shop s;
    s.writeList();
    ASSERT_TRUE(s.untilRequested(0, 9));
    Node* handle = s.node(shop::handle(0));
    const Vec2 from = s.h.pointOf(shop::handle(0)), to = s.h.pointOf(shop::kBas);
    s.h.pressAt(from);
    s.h.frames(1);
    EXPECT_TRUE(s.node(shop::kHandP1)->isVisible());
    int steps = 0;
    for (; steps < 100 && s.anims("itemInCart") == 0; ++steps) {
        s.h.moveAt(from + (to - from) * (static_cast<float>(steps + 1) / 100));
        s.h.frames(1);
    }
    ASSERT_EQ(s.anims("itemInCart"), 1u);
    EXPECT_LT(steps, 99) << "it landed on the box's edge, not at the cart's middle";
    EXPECT_TRUE(Animations::checkCollosion(handle, s.node(shop::kBas)));
    EXPECT_FALSE(s.shelf(0)->isVisible());
    EXPECT_FALSE(s.node(shop::kHandP1)->isVisible());
    EXPECT_TRUE(s.h.saw("effect", "file", shop::landingVoice(0)));
    EXPECT_FALSE(s.game()->momBreathTimeline()->isPlaying());
    // Moving on and lifting the finger change nothing: the handle stays where it landed.
    const Vec2 landedAt = handle->getPosition();
    s.h.moveAt(to);
    s.h.frames(1);
    s.h.releaseAt(to);
    s.h.advance(0.6);
    EXPECT_EQ(handle->getPosition(), landedAt);
    EXPECT_FALSE(s.shelf(0)->isVisible());
    EXPECT_EQ(s.anims("itemInCart"), 1u);
    // The cart step a second after the landing: the milk in the cart, breathing again.
    s.h.advance(0.5);
    EXPECT_TRUE(s.node("mom/" + shop::cartItemPath(0))->isVisible());
    EXPECT_TRUE(s.game()->momBreathTimeline()->isPlaying());
    EXPECT_EQ(s.game()->requested(), 1);
}

TEST(Shopping, AGoodLetGoGlidesHomeShakesOnceMoreAndCanBeCaughtOnTheWay) {
    Shop s;
    s.writeList();
    ASSERT_TRUE(s.untilRequested(0, 9));
    const Vec2 away{480, 300};
    s.holdAt(0, away);
    EXPECT_TRUE(s.node(shop::kHandP1)->isVisible());
    EXPECT_LT(s.shelf(0)->getParent()->convertToWorldSpace(s.shelf(0)->getPosition()).distance(away), 0.5f);
    s.h.releaseAt(away);
    s.h.frames(1);
    EXPECT_FALSE(s.node(shop::kHandP1)->isVisible());
    // Home in 0.5 s, handle and good together, and still asked for; the shake starts
    // as it arrives.
    s.h.advance(0.5 - Harness::kFrame);
    EXPECT_LT(s.offHome(0).length(), 0.5f);
    EXPECT_LT(s.node(shop::handle(0))->getPosition().distance(
                  GamePlaySceneShopping::goods()[0].moves[0].home), 0.5f);
    EXPECT_EQ(s.game()->requested(), 0);
    // The shake: up by 7 and back every 0.5 s, never more.
    float highest = 0;
    for (int i = 0; i < 45; ++i) {
        s.h.frames(1);
        highest = std::max(highest, s.offHome(0).y);
    }
    EXPECT_NEAR(highest, 7, 0.5f);
    EXPECT_NEAR(s.offHome(0).x, 0, 0.01f);
    EXPECT_EQ(s.anims("itemPopupCome"), 1u) << "let go is not asked for again";

    // Let go again and caught while gliding: it stays in the finger and never trembles there.
    s.holdAt(0, away);
    s.h.releaseAt(away);
    s.h.advance(0.2);
    const Vec2 caught = s.h.pointOf(shop::handle(0));
    s.holdAt(0, caught + Vec2(0, -20));
    for (int i = 0; i < 45; ++i) {  // past when the shake of the let-go would start
        s.h.frames(1);
        const Vec2 good = s.shelf(0)->getParent()->convertToWorldSpace(s.shelf(0)->getPosition());
        ASSERT_LT(good.distance(caught + Vec2(0, -20)), 0.5f) << i;
    }
    ASSERT_TRUE(s.h.move(shop::kBas));
    s.h.frames(1);
    EXPECT_EQ(s.anims("itemInCart"), 1u);
    s.h.releaseAt(s.h.pointOf(shop::kBas));
}

// Every good, let go short of the cart, goes back to where it stood on its board as the
// shop opened (the shop's drawing is wider than the screen, so its board space is not
// the screen's), its handle with it; and played for the cheese, let go in the middle of
// the room once the shop has turned, it is seen back in the fridge.
TEST(Shopping, EveryGoodLetGoGoesBackToItsOwnBoard) {
    Shop s;
    for (int n = 0; n < shop::kItemCount; ++n) {
        const DragDef& d = GamePlaySceneShopping::goods()[static_cast<size_t>(n)];
        ASSERT_EQ(d.moves.size(), 2u) << n;
        for (const Follower& f : d.moves)
            EXPECT_LT(s.node(f.node)->getPosition().distance(f.home), 0.5f)
                << f.node << " stands at (" << s.node(f.node)->getPosition().x << ", "
                << s.node(f.node)->getPosition().y << "), goes home to (" << f.home.x << ", " << f.home.y << ")";
    }
    s.writeList();
    s.fetch(0);
    s.fetch(1);
    ASSERT_TRUE(s.untilRequested(2));
    s.h.advance(1.5);  // the shop has turned to the fridge
    const auto seen = [&] { return s.shelf(2)->getParent()->convertToWorldSpace(s.shelf(2)->getPosition()); };
    const Vec2 before = seen();
    s.holdAt(2, {480, 300});
    s.h.releaseAt({480, 300});
    s.h.advance(0.5);
    EXPECT_LT(seen().distance(before), 0.5f)
        << "seen at (" << seen().x << ", " << seen().y << "), stood at (" << before.x << ", " << before.y << ")";
}

TEST(Shopping, TwoQuickMissesLeaveOneShake) {
    Shop s;
    s.writeList();
    ASSERT_TRUE(s.untilRequested(0, 9));
    const Vec2 away{480, 300};
    for (int miss = 0; miss < 2; ++miss) {
        s.holdAt(0, away);
        s.h.releaseAt(away);
        s.h.advance(0.3);
    }
    s.h.advance(0.25);  // home from the second miss
    float highest = 0, lowest = 0;
    for (int i = 0; i < 90; ++i) {
        s.h.frames(1);
        highest = std::max(highest, s.offHome(0).y);
        lowest = std::min(lowest, s.offHome(0).y);
    }
    EXPECT_NEAR(highest, 7, 0.5f);
    EXPECT_GT(lowest, -0.5f);
}

TEST(Shopping, ThePanelComesTwoSecondsAfterTheLastGoodTouchesTheCart) {
    Shop s;
    s.writeList();
    for (int n = 0; n < shop::kItemCount; ++n) s.fetch(n);
    const double last = s.times("itemInCart").back();
    for (int i = 0; i < 90 && !s.game()->levelUpPanel(); ++i) s.h.frames(1);
    ASSERT_NE(s.game()->levelUpPanel(), nullptr);
    EXPECT_NEAR(s.h.firstTime("effect", "file", "sounds/star-particles-2.mp3") - last, 2.0, 1.5 / 30);
    // Its cart step came a second before, with the last chime.
    EXPECT_NEAR(s.h.events("effect", "file", kCompletion).back().t - last, 1.0, 1.5 / 30);
    for (Node* b : {static_cast<Node*>(s.game()->homeButton()), static_cast<Node*>(s.game()->nextButton()),
                    static_cast<Node*>(s.game()->photoButton())})
        EXPECT_FALSE(Animations::isShown(b));
}

// The cart steps that chime twice, and the turns' timing after goods 1 and 4.
TEST(Shopping, DoubleCartStepsAndTheShelfTurnsComeOnTime) {
    Shop s;
    s.writeList();
    for (int n = 0; n < shop::kItemCount; ++n) s.fetch(n);
    s.h.advance(2.5);
    const auto landed = s.times("itemInCart");
    const auto asked = s.times("itemPopupCome");
    ASSERT_EQ(landed.size(), 12u);
    std::map<long, int> chimes;  // by frame
    for (auto& e : s.h.events("effect", "file", kCompletion)) ++chimes[std::lround(e.t * 30)];
    for (int n = 0; n < 12; ++n) {
        const long step = std::lround((landed[static_cast<size_t>(n)] + 1) * 30);
        int at = 0;  // the step's chime, and a double step's second one a beat later
        for (long f = step - 1; f <= step + 1 + std::lround(GamePlaySceneShopping::kSecondChimeAfter * 30); ++f)
            at += chimes.count(f) ? chimes[f] : 0;
        EXPECT_EQ(at, (n == 2 || n == 6 || n == 10) ? 2 : 1) << n;
    }
    struct Turn {
        const char* anim;
        int after;
    };
    for (const Turn& t : {Turn{"bgRotate", 1}, Turn{"bgRotateBack", 4}}) {
        const double land = landed[static_cast<size_t>(t.after)];
        EXPECT_NEAR(s.times(t.anim)[0] - land, 2.0, 1.5 / 30) << t.anim;
        EXPECT_NEAR(asked[static_cast<size_t>(t.after + 1)] - land, 3.5, 1.5 / 30) << t.anim;
    }
    for (int n : {0, 2, 5, 10}) EXPECT_NEAR(asked[static_cast<size_t>(n + 1)] - landed[static_cast<size_t>(n)], 1.0, 1.5 / 30) << n;
}

// Home to the map (with the hand's place), next to activity 3; the wake-up's next comes here.
TEST(Shopping, HomeNextAndTheWayIn) {
    struct Case {
        const char* button;
        int number;  // the activity then running; 0: the map
        bool storesPointer;
    };
    for (const Case& c : {Case{"homeBtn", 0, true}, Case{"nextBtn", 3, false}}) {
        Shop s;
        ASSERT_TRUE(s.until(ShoppingStep::List));
        ASSERT_TRUE(s.h.tap(c.button));
        s.h.advance(0.6);
        Node* layer = s.h.scene()->getChildren().front();
        int running = 0;
        if (auto* a = dynamic_cast<ActivityFrame*>(layer)) running = a->def().number;
        EXPECT_EQ(running, c.number) << c.button;
        if (c.number == 0) {
            EXPECT_EQ(s.h.sceneName(), "GamePlaySceneSelection");
            EXPECT_EQ(s.h.store().getInt("indi"), 2) << "the map highlights the shop";
        }
        EXPECT_EQ(s.h.store().has("HandPointerPosition"), c.storesPointer) << c.button;
        if (c.storesPointer) {
            EXPECT_EQ(s.h.store().getInt("HandPointerPosition"), 2);
        }
    }
    Harness h;
    for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
    h.store().setInt("useCase", 3);
    h.run(GamePlaySceneAwake::createScene());
    h.advance(3.3);
    ASSERT_TRUE(h.tap("nextBtn"));
    h.advance(0.6);
    ASSERT_EQ(h.sceneName(), "GamePlaySceneShopping");
    auto* shopping = dynamic_cast<GamePlaySceneShopping*>(h.scene()->getChildren().front());
    for (int i = 0; i < 300 && shopping->step() != ShoppingStep::List; ++i) h.frames(1);
    ASSERT_EQ(shopping->step(), ShoppingStep::List);
    ASSERT_TRUE(h.tap(shop::kListArea));
    EXPECT_TRUE(h.saw("anim", "anim", "bookListCome")) << "the shop after the wake-up did not answer";
}

// The photo answers at every stage, and the trip goes on after it.
TEST(Shopping, ThePhotoAnswersAtEveryStageAndTheTripGoesOn) {
    Shop s;
    size_t photos = 0;
    auto photo = [&](const char* when) {
        const Vec2 at = s.game()->photoButton()->getPosition();
        s.h.tapAt(at);
        EXPECT_EQ(s.h.events("capture").size(), ++photos) << when;
        s.h.frames(2);
        EXPECT_TRUE(s.h.store().getBool("touchState", false)) << when << ": the gate stays shut";
        EXPECT_TRUE(s.game()->homeButton()->isVisible()) << when;
    };
    s.h.advance(3.5);  // the loading overlay keeps the gate shut till then
    photo("the opening");
    ASSERT_TRUE(s.until(ShoppingStep::List));
    photo("the list asked for");
    ASSERT_TRUE(s.h.tap(shop::kListArea));
    ASSERT_TRUE(s.until(ShoppingStep::Pen1));
    ASSERT_TRUE(s.h.tap(shop::kPen));
    s.h.advance(1);
    photo("the pen writing");
    ASSERT_TRUE(s.until(ShoppingStep::Pen2));
    ASSERT_TRUE(s.h.tap(shop::kPen));
    ASSERT_TRUE(s.untilRequested(0));
    photo("a good asked for");
    // A second finger on the camera while the milk is held: the photo is taken, the milk
    // stays in the first finger and lands when it reaches the cart.
    const Vec2 away{480, 300};
    s.holdAt(0, away);
    const Vec2 camera = s.game()->photoButton()->getPosition();
    s.h.pressAt(camera, 1);
    s.h.frames(1);
    s.h.releaseAt(camera, 1);
    s.h.frames(2);
    EXPECT_EQ(s.h.events("capture").size(), ++photos);
    const Vec2 milk = s.shelf(0)->getParent()->convertToWorldSpace(s.shelf(0)->getPosition());
    EXPECT_LT(milk.distance(away), 0.5f);
    EXPECT_TRUE(s.game()->isHeld());
    s.h.moveAt(s.h.pointOf(shop::kBas));
    s.h.frames(1);
    EXPECT_EQ(s.anims("itemInCart"), 1u);
    s.h.releaseAt(s.h.pointOf(shop::kBas));
    ASSERT_TRUE(s.untilRequested(1));
}

// The milk carried, a palm put down as the script language has it: the palm lands on
// the cart, moves over it and lifts, and the good neither lands, follows the palm nor
// falls; the carrying finger then brings it into the cart.
TEST(Shopping, APalmOnTheCartNeitherTakesNorDropsTheGoodInHand) {
    Shop s;
    s.writeList();
    ASSERT_TRUE(s.untilRequested(0));
    const std::string good = shop::handle(0);
    ASSERT_TRUE(s.h.script("press " + good + "\nwait 0.1\nmove 480 380\nwait 0.1"));
    const Vec2 carried = s.shelf(0)->getPosition();
    const size_t inCart = s.anims("itemInCart");
    ASSERT_TRUE(s.h.script(std::string("finger 1 press ") + shop::kBas + "\nwait 0.1\nfinger 1 move 470 200\nwait 0.1\n" +
                           "finger 1 move " + shop::kBas + "\nwait 0.1\nfinger 1 release\nwait 0.6"));
    EXPECT_EQ(s.anims("itemInCart"), inCart);
    EXPECT_EQ(s.shelf(0)->getPosition(), carried);
    EXPECT_EQ(s.game()->requested(), 0);
    ASSERT_TRUE(s.h.script(std::string("move ") + shop::kBas + "\nwait 0.1"));
    EXPECT_EQ(s.anims("itemInCart"), inCart + 1);
    ASSERT_TRUE(s.h.release());
}

// Ours: the full cart is seen 2.5 s longer, the mother reacting, before the panel; the
// buttons go at the old moment, so nothing leads away from the full cart meanwhile.
TEST(Shopping, TheFullCartIsHeldOnScreenBeforeThePanel) {
    struct Case {
        bool hold;
        double panelAfter;  // seconds from the last good in the cart
    };
    for (const Case c : {Case{false, 2.0}, Case{true, 2.0 + extras::kPayoffHold}}) {
        SCOPED_TRACE(c.hold);
        struct Switches : ExtrasScope {
            explicit Switches(bool on) {
                extras::setPayoffHold(on);
                extras::setReactions(on);
            }
        } switches(c.hold);
        Shop s;
        s.writeList();
        for (int n = 0; n < shop::kItemCount; ++n) s.fetch(n);
        const double last = s.times("itemInCart").back();
        s.h.advance(2.0 + 2.0 / 30);
        for (Node* b : {static_cast<Node*>(s.game()->homeButton()), static_cast<Node*>(s.game()->nextButton())})
            EXPECT_FALSE(Animations::isShown(b));
        if (c.hold) {
            // Held: no panel yet, the full cart in sight, the mother reacting.
            EXPECT_EQ(s.game()->levelUpPanel(), nullptr);
            EXPECT_EQ(s.count("anim", "anim", "ToyRewardGiven"), 0u);
            EXPECT_TRUE(Animations::isShown(s.node(shop::kBas)));
            s.h.advance(extras::kPayoffHold - 0.2);
            EXPECT_EQ(s.game()->levelUpPanel(), nullptr);
            EXPECT_TRUE(s.h.saw("react", "node", "mom"));
        }
        for (int i = 0; i < 90 && !s.game()->levelUpPanel(); ++i) s.h.frames(1);
        ASSERT_NE(s.game()->levelUpPanel(), nullptr);
        EXPECT_NEAR(s.h.firstTime("effect", "file", "sounds/star-particles-2.mp3") - last, c.panelAfter, 1.5 / 30);
        EXPECT_EQ(s.h.saw("react", "node", "mom"), c.hold);
    }
}
