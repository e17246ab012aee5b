// Sandwich making, played by node names: the whole kitchen morning, and what would
// break first (taps out of turn, the toppings' order and their let-go, the stove's
// flame, the voices speaking over each other).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelUp.h"
#include "activities/GamePlaySceneSandwich.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "assets/screens/sandwich.h"
#include "assets/shared.h"
#include "engine/event.h"
#include "engine/files.h"
#include "activity_rig.h"
#include "engine/sprite.h"
#include "glove.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
using SandwichStep = GamePlaySceneSandwich::Step;
namespace sw = assets::sandwich;

namespace {

// The twelve tap steps: the node tapped and the animation the tap starts.
struct TapStep {
    SandwichStep step;
    const char* node;
    // Empty for the stove button, whose tap has no animation to count;
    // TapsOutOfTurnOrTwiceDoNothing counts the stove sound for that row instead.
    const char* work;
};
const TapStep kBefore[] = {
    {SandwichStep::Water, sw::kSinkNull, sw::kBowlFill},       {SandwichStep::BowlToStove, sw::kBowl, sw::kBowlW},
    {SandwichStep::StoveOn, sw::kStoveBtn, ""},                {SandwichStep::PotatoesIn, sw::kPlatePotato, sw::kPotatoW},
    {SandwichStep::Mash, sw::kSpoon, sw::kSpoonW},             {SandwichStep::BlackSalt, sw::kBlackSalt, sw::kBlackSaltW},
    {SandwichStep::Salt, sw::kSalt, sw::kSaltW},               {SandwichStep::Toast, sw::kBread0, sw::kBreadW},
    {SandwichStep::Mayonnaise, sw::kMayonnaiseSpoon, sw::kMayonnaiseW},
};
const TapStep kAfter[] = {
    {SandwichStep::Oil, sw::kOil, sw::kOilWorking},
    {SandwichStep::EggIn, sw::kEgg, sw::kEggWorking},
    {SandwichStep::Fry, sw::kSpatula, sw::kEggSpoonW},
};

struct SandwichKitchen : ActivityRig<GamePlaySceneSandwich> {
    explicit SandwichKitchen(double settle = 3.3) : ActivityRig({.settle = settle}) {}
    bool untilItem(int t, double limit = 3) {
        for (int i = 0; i < limit * 30 && !(game()->step() == SandwichStep::Toppings && game()->item() == t); ++i)
            h.frames(1);
        return game()->step() == SandwichStep::Toppings && game()->item() == t;
    }
    // The room's own child, never the sandwich's picture of the same name.
    Node* counter(const char* name) const { return game()->sceneChild(std::string("/") + name); }
    Node* node(const std::string& path) const { return game()->sceneChild(path); }
    bool shown(const std::string& path) const { return node(path) && node(path)->isVisible(); }
    size_t anims(const char* anim) const { return h.events("anim", "anim", anim).size(); }
    size_t sounds(const char* file) const { return h.events("effect", "file", file).size(); }
    size_t resets(const char* file) const {
        size_t n = 0;
        for (auto& e : h.events("particle"))
            if (e.str("file") == file && e.str("op") == "reset") ++n;
        return n;
    }
    // Drags topping t by its plain name onto the sandwich; the name must find the
    // counter's topping, as a script's would.
    void land(int t) {
        ASSERT_TRUE(untilItem(t));
        ASSERT_EQ(h.find(sw::kToppings[t].node), counter(sw::kToppings[t].node)) << sw::kToppings[t].node;
        h.pressAt(h.pointOf(sw::kToppings[t].node));
        h.frames(1);
        h.moveAt(h.pointOf(sw::kSandwichBread));
        h.frames(1);
        h.releaseAt(h.pointOf(sw::kSandwichBread));
        h.frames(1);
    }
    void tapSteps(const TapStep* from, const TapStep* to) {
        for (const TapStep* s = from; s != to; ++s) {
            ASSERT_TRUE(until(s->step)) << s->node;
            h.frames(1);  // a child's tap comes after the prompt, not in its frame
            ASSERT_TRUE(h.tap(s->node)) << s->node;
        }
    }
    void toToppings() {
        tapSteps(std::begin(kBefore), std::end(kBefore));
        ASSERT_TRUE(untilItem(0));
    }
};

// Picks out the spoken lines by their folder and keeps order and repeats, so an extra, missing or
// swapped line changes the list.
std::vector<std::string> voices(const Harness& h) {
    std::vector<std::string> v;
    for (auto& e : h.events("effect"))
        if (e.str("file").find("/speaking/") != std::string::npos) v.push_back(e.str("file"));
    return v;
}

}  // namespace

TEST(Sandwich, TheWholeKitchenMorningToThePanel) {
    SandwichKitchen k;
    k.tapSteps(std::begin(kBefore), std::end(kBefore));
    for (int t = 0; t < 5; ++t) k.land(t);
    k.tapSteps(std::begin(kAfter), std::end(kAfter));
    k.h.advance(6);  // the lines of quick toppings, one after another, and the panel

    ASSERT_NE(k.game()->levelUpPanel(), nullptr);
    EXPECT_EQ(k.game()->levelUpPanel()->activityNumber(), 6);
    EXPECT_EQ(k.sounds(assets::shared::kStarParticles), 1u);
    EXPECT_EQ(voices(k.h), (std::vector<std::string>{sw::kStartVoice, sw::kBoilPotatoes, sw::kVegetables1,
                                                      sw::kApplyCheese, sw::kVegetables1, sw::kVegetables2,
                                                      sw::kVegetables3, sw::kVegetables2, sw::kVegetables1,
                                                      sw::kToastMaker}));
    // The room's prompts and working animations, in the order the child meets them.
    std::vector<std::string> room;
    for (auto& e : k.h.events("anim"))
        if (e.str("node") == "sandwichMaking") room.push_back(e.str("anim"));
    EXPECT_EQ(room, (std::vector<std::string>{
                        "bownInSink", "bowlFill", "bowlAni", "bowlW", "potatoAni", "potatoW", "spoonAni", "spoonW",
                        "blackSaltAni", "blackSaltW", "saltAni", "saltW", "toasterCome", "bread0Ani", "breadW",
                        "breadBack", "mayonnaiseAni", "mayonnaiseW", "cheeseAni", "tomatoAni", "coranderAni",
                        "redPepperAni", "breadAni", "eggCome", "oilAni", "oilWorking", "eggAni", "eggWorking",
                        "eggSpoonAni", "eggSpoonW"}));
    EXPECT_EQ(k.sounds(assets::shared::kCompletion), 17u);
    EXPECT_EQ(k.resets(assets::shared::kCompletionParticle), 17u);
    EXPECT_EQ(k.resets(assets::shared::kPizzaParticle), 2u) << "the cheese and the top slice";
    // The mother breathes a second after entering, the girl a second later.
    auto breathing = k.h.events("anim", "anim", sw::kBreathing);
    ASSERT_GE(breathing.size(), 2u);
    EXPECT_EQ(breathing[0].str("node"), "mom");
    EXPECT_EQ(breathing[1].str("node"), "girl1");
    EXPECT_NEAR(breathing[1].t - breathing[0].t, 1.0, 0.05);
    // The oil's dripping loops until its follow-up stops every effect.
    auto oil = k.h.events("effect", "file", sw::kOilDrop);
    ASSERT_EQ(oil.size(), 1u);
    EXPECT_TRUE(oil[0].boolean("loop"));
    bool stopped = false;
    for (auto& e : k.h.events("effects-stop")) stopped = stopped || (e.t > oil[0].t && e.t < oil[0].t + 2.1);
    EXPECT_TRUE(stopped);
    // Every topping's picture is on the sandwich; none is left on the counter.
    for (const sw::Topping& t : sw::kToppings) {
        EXPECT_TRUE(k.shown(std::string(sw::kSandwichBread) + "/" + t.onSandwich)) << t.onSandwich;
        EXPECT_FALSE(k.counter(t.node)->isVisible()) << t.node;
    }
    for (auto& l : k.h.events("log"))
        EXPECT_TRUE(l.str("level") != "warn" && l.str("level") != "error") << l.str("tag") << ": " << l.str("text");
}

TEST(Sandwich, TheOpeningPutsThePotInTheSinkAndArmsTheSinkAfterTwoSeconds) {
    SandwichKitchen k(0);
    // The opening starts once the loading overlay (0.4 s here) is gone.
    EXPECT_FALSE(k.h.saw("effect", "file", sw::kStartVoice));
    k.h.advance(0.45);
    ASSERT_FALSE(k.h.events("voices-held").empty());
    const double start = k.h.events("voices-held").back().t;
    EXPECT_NEAR(k.h.firstTime("effect", "file", sw::kStartVoice), start, 0.01);
    k.h.advance(1.9);
    EXPECT_EQ(k.game()->step(), SandwichStep::None);
    EXPECT_FALSE(k.shown(sw::kHandP0));
    auto pot = k.h.events("anim", "anim", sw::kBownInSink);
    ASSERT_EQ(pot.size(), 1u);
    EXPECT_NEAR(pot[0].t - start, 1.0, 0.05);
    ASSERT_TRUE(k.until(SandwichStep::Water, 0.2));
    EXPECT_NEAR(k.h.now() - start, 2.0, 0.05);
    EXPECT_TRUE(k.shown(sw::kHandP0));
}

TEST(Sandwich, TapsOutOfTurnOrTwiceDoNothing) {
    SandwichKitchen k;
    // Each tap step: tapped during the step before (or the opening), nothing; tapped when
    // armed, it works once; tapped again at once, nothing more.
    auto check = [&](const TapStep& s) {
        const size_t before = *s.work ? k.anims(s.work) : k.sounds(sw::kStove);
        if (s.step != SandwichStep::Water) {  // (the sink is armed before the screen takes taps)
            ASSERT_NE(k.game()->step(), s.step);
            ASSERT_TRUE(k.h.tap(s.node));
            EXPECT_EQ(*s.work ? k.anims(s.work) : k.sounds(sw::kStove), before) << s.node << " out of turn";
        }
        ASSERT_TRUE(k.until(s.step)) << s.node;
        ASSERT_TRUE(k.h.tap(s.node));
        EXPECT_NE(k.game()->step(), s.step) << s.node;
        ASSERT_TRUE(k.h.tap(s.node));
        EXPECT_EQ(*s.work ? k.anims(s.work) : k.sounds(sw::kStove), before + 1) << s.node << " twice";
    };
    for (const TapStep& s : kBefore) check(s);
    for (int t = 0; t < 5; ++t) k.land(t);
    for (const TapStep& s : kAfter) check(s);
    k.h.advance(3);
    EXPECT_NE(k.game()->levelUpPanel(), nullptr);
}

TEST(Sandwich, OnlyTheOfferedToppingComesAndTheyComeInOrder) {
    SandwichKitchen k;
    k.toToppings();
    // The tomato while the cheese is offered: it stays on the counter.
    Node* tomato = k.counter("tomato");
    const Vec2 tomatoHome = tomato->getPosition();
    ASSERT_TRUE(k.h.drag("tomato", sw::kSandwichBread, 0.3));
    EXPECT_EQ(tomato->getPosition(), tomatoHome);
    EXPECT_TRUE(tomato->isVisible());
    EXPECT_FALSE(k.shown("sandwichBread/tomato"));
    EXPECT_EQ(k.game()->item(), 0);
    // "cheese" names two nodes: the one picked up is the counter's.
    Node* pic = k.node("sandwichBread/cheese");
    const float y0 = pic->getPosition().y;
    k.land(0);
    EXPECT_TRUE(k.shown("sandwichBread/cheese"));
    EXPECT_FALSE(k.counter("cheese")->isVisible());
    EXPECT_EQ(k.counter("cheese")->getScale(), 0.f);
    EXPECT_FALSE(k.shown(sw::kHandSandwich));
    // The cheese's picture hops 30 points and comes back down.
    k.h.advance(0.45);
    EXPECT_NEAR(pic->getPosition().y, y0 + 30, 3);
    k.h.advance(0.6);
    EXPECT_NEAR(pic->getPosition().y, y0, 0.5);
    for (int t = 1; t < 5; ++t) {
        ASSERT_TRUE(k.untilItem(t));
        EXPECT_EQ(k.anims(sw::kToppings[t].hint), 1u) << sw::kToppings[t].hint;
        k.land(t);
    }
    EXPECT_TRUE(k.until(SandwichStep::Oil, 2));
}

TEST(Sandwich, ACheeseLetGoOffTheSandwichGoesHomeHintsAgainAndIsCarriedByTheNextMove) {
    SandwichKitchen k;
    k.toToppings();
    Node* cheese = k.counter("cheese");
    const Vec2 home{897.87f, 64.6f};
    ASSERT_EQ(cheese->getPosition(), home);
    const size_t hints = k.anims("cheeseAni");
    k.h.pressAt(k.h.pointOf("cheese"));
    k.h.frames(1);
    EXPECT_TRUE(k.shown(sw::kHandSandwich)) << "shown while held";
    k.h.moveAt({700, 400});
    k.h.frames(1);
    EXPECT_EQ(cheese->getPosition(), Vec2(700, 400));
    k.h.releaseAt({700, 400});
    k.h.frames(1);
    EXPECT_FALSE(k.shown(sw::kHandSandwich)) << "hidden when let go";
    const double letGo = k.h.now();
    k.h.advance(0.4);
    EXPECT_EQ(k.anims("cheeseAni"), hints) << "no hint while it glides home";
    EXPECT_GT(cheese->getPosition().y, home.y + 20);
    while (k.anims("cheeseAni") == hints && k.h.now() < letGo + 1) k.h.frames(1);
    EXPECT_NEAR(k.h.now() - letGo, 0.5, 0.05) << "home in 0.5 s, and the hint again then";
    EXPECT_NEAR(cheese->getPosition().x, home.x, 0.01);
    EXPECT_NEAR(cheese->getPosition().y, home.y, 6);
    k.h.advance(0.5);
    // A drag begun anywhere carries it on, and lands it.
    k.h.pressAt({100, 600});
    k.h.frames(1);
    k.h.moveAt({600, 300});
    k.h.frames(1);
    EXPECT_EQ(cheese->getPosition(), Vec2(600, 300));
    EXPECT_TRUE(k.shown(sw::kHandSandwich));
    // Let go and carried again within the glide: its hint does not come back under it.
    k.h.releaseAt({600, 300});
    k.h.advance(0.2);
    k.h.pressAt({100, 600});
    k.h.frames(1);
    k.h.moveAt({620, 320});
    k.h.frames(1);
    k.h.advance(0.6);
    EXPECT_EQ(cheese->getPosition(), Vec2(620, 320)) << "no glide, no hint moving it";
    EXPECT_EQ(k.anims("cheeseAni"), hints + 1);
    k.h.moveAt(k.h.pointOf(sw::kSandwichBread));
    k.h.frames(1);
    EXPECT_TRUE(k.shown("sandwichBread/cheese"));
    k.h.releaseAt({0, 0});
    k.h.advance(1);
    EXPECT_EQ(k.anims("cheeseAni"), hints + 1) << "nothing re-prompts a landed topping";
    EXPECT_EQ(k.game()->item(), 1);
}

TEST(Sandwich, TheFlameBurnsWhileThePotatoesBoilAndAgainWhileTheEggFries) {
    SandwichKitchen k;
    k.tapSteps(std::begin(kBefore), std::begin(kBefore) + 2);
    ASSERT_TRUE(k.until(SandwichStep::StoveOn));
    EXPECT_TRUE(k.shown(sw::kHandP1));
    EXPECT_FALSE(k.shown(sw::kFire));
    EXPECT_FALSE(k.shown(sw::kStoveOnBtn));
    ASSERT_TRUE(k.h.tap(sw::kStoveBtn));
    EXPECT_FALSE(k.shown(sw::kHandP1));
    EXPECT_TRUE(k.shown(sw::kFire));
    EXPECT_TRUE(k.shown(sw::kStoveOnBtn));
    ASSERT_TRUE(k.until(SandwichStep::PotatoesIn));
    ASSERT_TRUE(k.h.tap(sw::kPlatePotato));
    EXPECT_TRUE(k.shown(sw::kSteam));
    k.h.advance(4.9);
    EXPECT_TRUE(k.shown(sw::kFire)) << "still boiling";
    EXPECT_TRUE(k.shown(sw::kStoveOnBtn));
    k.h.advance(0.15);
    for (const char* n : {sw::kFire, sw::kStoveOnBtn, sw::kSteam}) EXPECT_FALSE(k.shown(n)) << n;
    EXPECT_TRUE(k.shown(sw::kStoveBtn));
    k.tapSteps(std::begin(kBefore) + 4, std::end(kBefore));
    for (int t = 0; t < 5; ++t) k.land(t);
    k.tapSteps(std::begin(kAfter), std::begin(kAfter) + 2);
    ASSERT_TRUE(k.until(SandwichStep::Fry));
    EXPECT_FALSE(k.shown(sw::kFire));
    ASSERT_TRUE(k.h.tap(sw::kSpatula));
    EXPECT_TRUE(k.shown(sw::kFire));
    Node* yolk = k.node(sw::kYolk);
    k.h.advance(1.08);
    EXPECT_NEAR(yolk->getOpacity(), 127, 8) << "the yolk fades in over 2.17 s";
    k.h.advance(1.05);
    EXPECT_TRUE(k.shown(sw::kFire));
    k.h.advance(0.1);
    EXPECT_EQ(yolk->getOpacity(), 255);
    EXPECT_FALSE(k.shown(sw::kFire));
    EXPECT_FALSE(k.shown(sw::kSteam));
    EXPECT_EQ(k.game()->levelUpPanel(), nullptr);
    k.h.advance(0.45);
    EXPECT_NE(k.game()->levelUpPanel(), nullptr) << "0.5 s after the flame goes";
}

TEST(Sandwich, TheFollowUpLineWaitsForTheCheeseLineToEnd) {
    SandwichKitchen k;
    k.toToppings();
    k.land(0);
    k.h.advance(4);
    double cheeseAt = -1, cheeseSecs = 0, nextAt = -1;
    for (auto& e : k.h.events("voice")) {
        if (e.str("file") == sw::kApplyCheese) cheeseAt = e.t, cheeseSecs = e.num("secs");
        if (e.str("file") == sw::kVegetables1 && cheeseAt >= 0 && nextAt < 0) nextAt = e.t;
    }
    ASSERT_GE(cheeseAt, 0);
    ASSERT_GE(nextAt, 0) << "the follow-up line asked for 0.5 s after the cheese";
    EXPECT_GE(nextAt + 1e-6, cheeseAt + cheeseSecs) << "said over the cheese line";
    EXPECT_TRUE(k.h.events("voice-cut").empty());
    EXPECT_TRUE(k.h.events("effect-stop").empty());
}

TEST(Sandwich, HomeAndNextLeaveTheKitchenMidStepAndItsPendingStepsGoWithIt) {
    struct Case {
        const char* button;
        int topping;  // -1: while the potatoes boil
        std::string scene;
    };
    for (const Case& c : {Case{"homeBtn", -1, "GamePlaySceneSelection"}, Case{"nextBtn", 1, "GamePlaySceneJuiceMaking"}}) {
        SCOPED_TRACE(c.button);
        SandwichKitchen k;
        EXPECT_EQ(k.h.store().getInt("indi", -1), 5);
        if (c.topping < 0) {
            k.tapSteps(std::begin(kBefore), std::begin(kBefore) + 4);
        } else {
            k.toToppings();
            for (int t = 0; t < c.topping; ++t) k.land(t);
        }
        ASSERT_TRUE(k.h.tap(c.button));
        const size_t completions = k.sounds(assets::shared::kCompletion);
        k.h.advance(6);
        EXPECT_EQ(k.h.sceneName(), c.scene);
        EXPECT_EQ(k.sounds(assets::shared::kCompletion), completions);
        if (c.topping < 0) {
            EXPECT_EQ(k.h.store().getInt("HandPointerPosition", -1), 0);
        }
    }
}

// Once the pot is full, the hand that pointed at the tap above the sink points at the
// pot, the next thing to tap: its finger tip on the pot, clear of the tap's spout.
TEST(Sandwich, OnceThePotIsFullTheHandPointsAtThePot) {
    SandwichKitchen k;
    ASSERT_TRUE(k.until(SandwichStep::Water));
    ASSERT_TRUE(k.h.tap(sw::kSinkNull));
    ASSERT_TRUE(k.until(SandwichStep::BowlToStove));
    for (int i = 0; i < 20; ++i) {  // the hint's loop, its hand wagging
        k.h.frames(1);
        const Node* hand = k.h.find(sw::kHandP0);
        ASSERT_TRUE(hand->isVisible());
        EXPECT_TRUE(glove::near(glove::smallTip(hand), k.h.find(sw::kBowl), -8)) << "frame " << i;
    }
}

namespace {
// The photo just taken, and the frame drawn again now with what a photo leaves out
// (every glove, every earlier photo's preview, the corner buttons) hidden by hand: the
// two must be the same picture wherever the gloves and the previews were.
struct PhotoCheck {
    SDL_Surface* photo = nullptr;
    SDL_Surface* plain = nullptr;
    static SDL_Surface* load(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return nullptr;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(raw);
        return s;
    }
    // Pixels of the box (design points) that differ between the two by more than a shade.
    int differing(Rect box) const {
        int n = 0;
        for (int y = std::max(0, int(640 - box.maxY())); y < std::min(640, int(640 - box.minY())); ++y)
            for (int x = std::max(0, int(box.minX())); x < std::min(960, int(box.maxX())); ++x) {
                const auto* a = static_cast<const Uint8*>(photo->pixels) + y * photo->pitch + x * 4;
                const auto* b = static_cast<const Uint8*>(plain->pixels) + y * plain->pitch + x * 4;
                for (int c = 0; c < 3; ++c)
                    if (std::abs(a[c] - b[c]) > 6) {
                        ++n;
                        break;
                    }
            }
        return n;
    }
    ~PhotoCheck() {
        SDL_FreeSurface(photo);
        SDL_FreeSurface(plain);
    }
};
}  // namespace

// Three photos 0.3 s apart, the sink's glove wagging: none holds the glove, nor the
// preview of the photo before it, which is still big in the middle of the screen.
TEST(Sandwich, ThreePhotosInARowHoldNoGloveAndNoPreview) {
    SandwichKitchen k;
    ASSERT_TRUE(k.until(SandwichStep::Water));
    k.h.advance(0.5);
    Node* hand = k.h.find(sw::kHandP0);
    ASSERT_TRUE(hand->isVisible());
    const std::string photoFile = k.h.dataDir() + "/GalleryImageName.png";
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE("photo " + std::to_string(n + 1));
        ASSERT_TRUE(k.h.tap("photoBtn"));
        PhotoCheck c;
        c.photo = PhotoCheck::load(photoFile);
        ASSERT_NE(c.photo, nullptr);
        std::vector<Node*> hidden;
        for (Node* d : drawOrder(k.h.scene(), false))
            if (auto* s = dynamic_cast<Sprite*>(d);
                s && (s->getFile() == "map/hand.png" || s->getName() == "photoThumb" || s->getName() == "homeBtn" ||
                      s->getName() == "nextBtn" || s->getName() == "photoBtn")) {
                s->setVisible(false);
                hidden.push_back(s);
            }
        ASSERT_TRUE(k.h.capture("plain.png"));
        c.plain = PhotoCheck::load(k.h.dataDir() + "/plain.png");
        ASSERT_NE(c.plain, nullptr);
        const Rect glove = hand->getBoundingBox();
        EXPECT_EQ(c.differing(glove), 0) << "the glove is in the photo";
        EXPECT_EQ(c.differing(Rect(240, 160, 480, 320)), 0) << "an earlier photo is in the photo";
        for (Node* d : hidden) d->setVisible(true);
        if (n == 0) {
            // The check can fail: with the glove drawn, the same frame differs there.
            ASSERT_TRUE(k.h.capture("glove.png"));
            PhotoCheck withGlove;
            withGlove.photo = PhotoCheck::load(k.h.dataDir() + "/glove.png");
            withGlove.plain = PhotoCheck::load(k.h.dataDir() + "/plain.png");
            ASSERT_NE(withGlove.photo, nullptr);
            EXPECT_GT(withGlove.differing(glove), 200);
        }
        EXPECT_TRUE(hand->isVisible()) << "the glove is back after the photo";
        k.h.advance(0.3);
    }
    EXPECT_EQ(k.h.events("capture").size(), 7u);  // three photos, three plain frames, one with the glove
}
