/*
 * Leads through the making of an egg and potato sandwich as a fixed table of steps, from filling
 * the bowl to frying the egg. Each row names its target, hint, animation and sound, while timed
 * follow-ups clear up and celebrate before the next row is armed. Work that needs more than a row
 * can say, such as the stove, the toppings and the frying, is done by the methods at the bottom.
 * The stove's state is held only in which of its nodes are visible. Touches also steer a particle
 * trail before they are passed on to the base class.
 */
#include "activities/GamePlaySceneSandwich.h"

#include <string>

#include "activities/kit/ParticleSets.h"
#include "assets/screens/sandwich.h"
#include "assets/shared.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "engine/scene_file.h"

using namespace engine;
using namespace assets::sandwich;
using A = GamePlaySceneSandwich;

namespace {
// The toppings share names with their pictures on the sandwich ("cheese", "tomato"), so
// the ones on the counter are looked up among the room's own children, the pictures
// under "sandwichBread".
const char* const kCounter[5] = {"/cheese", "/tomato", "/coriander", "/pepperRed", "/sandwichBreadSmall"};
// Same order as kCounter and kToppings: topping t leaves kCounter[t] and appears at
// kOnSandwich[t]. These are node paths, and the names under the bread are not all spelled like
// those on the counter, so one cannot be derived from the other.
const char* const kOnSandwich[5] = {"sandwichBread/cheese", "sandwichBread/tomato", "sandwichBread/corander",
                                    "sandwichBread/redPepper", "sandwichBread/bread"};
}  // namespace

const ActivityDef& GamePlaySceneSandwich::definition() {
    using namespace reactions;
    using namespace assets::shared;
    // The two characters are listed without an idle animation; onEnterActivity() starts their
    // breathing later.
    static const ActivityDef d{
        .number = 6, .className = "GamePlaySceneSandwich", .sceneFile = kScene, .highlight = 5, .nextActivity = 7,
        .characters = {{kMom, kMomFile, ""}, {kGirl1, kGirl1File, ""}},
        .particles = kitchen::particles({{TouchBurst, kClick, 6, true}, {Trail, kMoveParticle, 6},
                                         {CompletionBurst, kCompletionParticle, 6}, {ExtraBurst, kPizzaParticle, 5}}),
        .startVoice = kStartVoice,
        .reactions = {
            wobbles("window"),
            person("mom", kMomWord),
            person("girl1", kGirlWord),
            shakes("tap"),
            shakes("stove"),
            squashes("bowl"),
            wobbles("spoon"),
            shakes("toaster"),
            squashes("plate"),
            wobbles("pan"),
        },
    };
    return d;
}

// All five toppings share one marker, the bread, and differ only in node and home position. The
// five entries follow kToppings, as do the prompts in askToppings.
const std::vector<DragDef>& GamePlaySceneSandwich::toppings() {
    static const std::vector<DragDef> d = [] {
        std::vector<DragDef> v;
        for (int t = 0; t < 5; ++t) {
            // A let-go topping follows the next moving touch.
            v.push_back({.moves = {{kCounter[t], {kToppings[t].homeX, kToppings[t].homeY}}}, .marker = kSandwichBread,
                         .hand = kHandSandwich, .resumesOnMove = true});
        }
        return v;
    }();
    return d;
}

// The kitchen, a row a step. Times count from the step's completion; "celebrate" is the
// completion sound and burst.
const std::vector<StepRow<A>>& GamePlaySceneSandwich::steps() {
    // Used only while the static rows are built on the first call.
    const char* const tap = assets::shared::kSelection;
    // In the order of kToppings.
    static const std::vector<const char*> askToppings = {ask::kCheese, ask::kTomato, ask::kCoriander, ask::kRedPepper,
                                                         ask::kTopSlice};
    static const std::vector<StepRow<A>> rows = {
        {.id = Water, .hand = kHandP0, .prompt = ask::kWater, .tap = kSinkNull, .doneSound = assets::shared::kPouringLiquid,
         .doneAnim = kBowlFill, .then = {{2, [](A& a) { a.celebrate(CompletionBurst); }}}, .nextAt = 2},
        {.id = BowlToStove, .hint = kBowlAni, .hand = kHandP0, .prompt = ask::kPot, .tap = kBowl, .tapSound = tap, .doneAnim = kBowlW,
         .then = {{1, [](A& a) { a.celebrate(CompletionBurst); }}}, .nextAt = 1},
        {.id = StoveOn, .hand = kHandP1, .prompt = ask::kStove, .tap = kStoveBtn, .onDone = [](A& a, int) { a.stoveOn(); }, .nextAt = 1},
        {.id = PotatoesIn, .hint = kPotatoAni, .prompt = ask::kPotatoes, .tap = kPlatePotato, .doneAnim = kPotatoW,
         .onDone = [](A& a, int) {
             // The steam stays up for the whole boiling and is cleared by stoveOff() at 5 s. The
             // mother's gesture starts then and lasts 3 s, so it ends three seconds into the Mash
             // step.
             a.show(kSteam, true);
             a.say(kBoilPotatoes);
         },
         .then = {{5, [](A& a) {
             a.gesture(kMom, 3);
             a.celebrate(CompletionBurst);
             a.stoveOff();
         }}},
         .nextAt = 5},
        {.id = Mash, .hint = kSpoonAni, .prompt = ask::kMash, .tap = kSpoon, .tapSound = tap, .doneAnim = kSpoonW,
         .then = {{5, [](A& a) {
             // stoveOff() only sets visibility, so calling it again after the potatoes leaves the
             // stove in the same state.
             a.celebrate(CompletionBurst);
             a.stoveOff();
         }}},
         .nextAt = 5},
        {.id = BlackSalt, .hint = kBlackSaltAni, .prompt = ask::kBlackSalt, .tap = kBlackSalt, .doneSound = kAddSalt,
         .doneAnim = kBlackSaltW, .then = {{2, [](A& a) { a.celebrate(CompletionBurst); }}}, .nextAt = 2},
        {.id = Salt, .hint = kSaltAni, .prompt = ask::kSalt, .tap = kSalt, .doneSound = kAddSalt, .doneAnim = kSaltW,
         .then = {{2, [](A& a) {
             // The toaster is called in at 2 s and the bread can be tapped at 4 s, which leaves
             // two seconds for the move. Toast leaves the same gap for the bread, from 2.67 s to
             // 4.67 s.
             a.celebrate(CompletionBurst);
             a.play(kToasterCome);
         }}},
         .nextAt = 4},
        {.id = Toast, .hint = kBread0Ani, .prompt = ask::kToast, .tap = kBread0, .doneSound = kToasting,
         .doneAnim = kBreadW,
         .then = {{2.67f, [](A& a) {
             a.celebrate(CompletionBurst);
             a.play(kBreadBack);
         }}},
         .nextAt = 4.67f},
        {.id = Mayonnaise, .hint = kMayonnaiseAni, .prompt = ask::kMayonnaise, .tap = kMayonnaiseSpoon,
         .doneAnim = kMayonnaiseW, .onDone = [](A& a, int) { a.say(kVegetables1); },
         .then = {{2, [](A& a) { a.celebrate(CompletionBurst); }}}, .nextAt = 2},
        {.id = Toppings, .prompts = &askToppings, .onArm = [](A& a, int t) { a.hintTopping(t); },
         .onHold = [](A& a, int) {
             // Stops the looping hint that hintTopping() started on the room, so that it does not
             // go on while the topping is held.
             a.pauseRoom();
         },
         .drags = &toppings(), .itemNextAt = 0.5f, .onDone = [](A& a, int t) { a.toppingLanded(t); },
         .then = {{0.5f, [](A& a) { a.play(kEggCome); }}}, .nextAt = 1},
        {.id = Oil, .hint = kOilAni, .prompt = ask::kOil, .tap = kOil, .doneAnim = kOilWorking,
         .onDone = [](A& a, int) { a.playEffect(kOilDrop, true); },
         .then = {{2, [](A& a) {
             a.stopAllEffect();  // the dripping loop
             a.celebrate(CompletionBurst);
         }}},
         .nextAt = 2},
        {.id = EggIn, .hint = kEggAni, .prompt = ask::kEgg, .tap = kEgg, .doneSound = kEggIn, .doneAnim = kEggWorking,
         .then = {{2.17f, [](A& a) { a.celebrate(CompletionBurst); }}}, .nextAt = 2.17f},
        {.id = Fry, .hint = kEggSpoonAni, .prompt = ask::kFry, .tap = kSpatula, .doneAnim = kEggSpoonW,
         .onDone = [](A& a, int) { a.fryEgg(); },
         .then = {{2.17f, [](A& a) {
             // fryEgg() lit the flame without touching the stove's button, so only flame and steam
             // are hidden here, not the button as in stoveOff().
             for (const char* n : {kFire, kSteam})
                 a.show(n, false);
             a.celebrate(CompletionBurst);
         }}},
         .nextAt = 2.67f},
        {.id = Done, .onArm = [](A& a, int) { a.endActivity(); }},
    };
    return rows;
}

void GamePlaySceneSandwich::onEnterActivity() {
    // The second timeline of the room is run on it too, and never played.
    secondTimeline_ = timelineOn(sceneNode(), kScene);
    // The window's frames are played on its own node, independent of the steps.
    playAnimation(sceneChild(kWindow), kWindowFrameCount, kWindowFrames, 0.25f, -1, false);
    // Mother and girl start breathing one second apart, at 1 s and 2 s.
    after(1, [this] {
        playOn(kMom, kBreathing, true);
        after(1, [this] { playOn(kGirl1, kBreathing, true); });
    });
}

void GamePlaySceneSandwich::startOpeningHands() {
    shakeNode(sceneChild(kHandP0), 7, 0, 0.25f);
    // These three hands are shaken with the offsets swapped against kHandP0, 0 then 7 where that
    // one has 7 then 0.
    for (const char* h : {kHandP1, kHandP2, kHandSandwich}) shakeNode(sceneChild(h), 0, 7, 0.25f);
}

// The bowl's animation starts at 1 s, and the first tap is armed at 2 s.
void GamePlaySceneSandwich::runOpeningSequence() {
    after(1, [this] {
        play(kBownInSink);
        after(1, [this] { steps_.arm(Water); });
    });
}

// The trail is put at the finger on every touch and stopped with the burst at its end.
bool GamePlaySceneSandwich::taskTouchBegan(Touch* touch, Vec2 p) {
    if (ParticleSystem* trail = particle(Trail)) {
        // Position first, then restart, so that the new trail begins at the finger and not where
        // the last touch ended.
        trail->setPosition(p);
        trail->resetSystem();
    }
    return ActivityFrame::taskTouchBegan(touch, p);
}

void GamePlaySceneSandwich::taskTouchMoved(Touch* touch, Vec2 p) {
    if (ParticleSystem* trail = particle(Trail)) trail->setPosition(p);
    ActivityFrame::taskTouchMoved(touch, p);
}

void GamePlaySceneSandwich::taskTouchEnded(Touch* touch, Vec2 p) {
    stopParticles({Trail});
    ActivityFrame::taskTouchEnded(touch, p);
}

// ---------------------------------------------------------------- its own moments

void GamePlaySceneSandwich::stoveOn() {
    // The celebration comes straight with the tap, which is why the StoveOn row has no follow-up
    // of its own.
    for (const char* n : {kStoveOnBtn, kFire})
        show(n, true);
    playEffect(kStove);
    celebrate(CompletionBurst);
}

void GamePlaySceneSandwich::stoveOff() {
    show(kStoveBtn, true);
    for (const char* n : {kStoveOnBtn, kFire, kSteam})
        show(n, false);
}

// The pointer in who is kept until the timer fires, so it must outlive the delay; the callers pass
// asset constants.
void GamePlaySceneSandwich::gesture(const char* who, float backToBreathingAfter) {
    playOn(who, kGesture, false);
    after(backToBreathingAfter, [this, who] {
        playOn(who, kBreathing, true);
    });
}

void GamePlaySceneSandwich::hintTopping(int t) { play(kToppings[t].hint, true); }

// The landing swaps nodes: the counter's topping is hidden and shrunk to nothing, and its picture
// on the sandwich is shown with a hop. The hop takes one second and returns to its start, while
// the next topping is armed after half a second.
void GamePlaySceneSandwich::toppingLanded(int t) {
    say(kToppings[t].voice);
    if (Node* n = sceneChild(kCounter[t])) {
        n->setVisible(false);
        n->setScale(0);
    }
    if (Node* pic = sceneChild(kOnSandwich[t])) {
        pic->setVisible(true);
        pic->runAction(Sequence::create(MoveBy::create(0.5, Vec2(0, 30)), MoveBy::create(0.5, Vec2(0, -30))));
    }
    // The cheese and the top slice fire the extra burst as well.
    if (t == 0 || t == 4)
        burst({ExtraBurst});
    celebrate(CompletionBurst);
    // The cheese brings a gesture from the mother and a second line half a second after its own
    // voice; the coriander gets the girl's gesture, the top slice the mother's. Tomato and red
    // pepper, 1 and 3, get none.
    switch (t) {
        case 0:
            gesture(kMom, 3.5f);
            after(0.5f, [this] { say(kVegetables1); });
            break;
        case 2:
            gesture(kGirl1, 3);
            break;
        case 4:
            gesture(kMom, 3.5f);
            break;
        default:
            break;
    }
}

void GamePlaySceneSandwich::fryEgg() {
    show(kFire, true);
    // The fade to full opacity takes 2.17 s, the same moment at which the Fry row puts out the
    // flame and celebrates, so the two numbers should change together.
    if (Node* yolk = sceneChild(kYolk)) yolk->runAction(FadeTo::create(2.17, 255));
    playEffect(kFryEgg);
    say(kToastMaker);
}
