/*
 * Runs the breakfast from a table of steps: nine dishes tapped in turn, three foods dragged into
 * the box, one tap on the bottle, then the end. The rows in steps() hold the order and the timing,
 * and their small lambdas call the methods at the bottom, which play animations, voices and
 * bursts. A step hands over an item number, and that number indexes dishes(), foods() and the
 * asset arrays alike, so their orders must agree. Nothing can be tapped as a task until
 * runOpeningSequence() arms Dishes after one second.
 */
#include "activities/GamePlaySceneEating.h"

#include <string>

#include "assets/screens/eating.h"
#include "assets/shared.h"
#include "engine/action.h"
#include "engine/particles.h"

using namespace engine;
using namespace assets::eating;
using E = GamePlaySceneEating;

namespace {
enum Particle : int { TapSparkle, TouchEmitter, DishBurst, BigBurst };
enum Eater { Girl, Boy };
}  // namespace

// A dish: its eater, the mother's line at the tap, what the eater says while chewing,
// and what the eater does when the dish is gone (at 3 s, and maybe later).
struct GamePlaySceneEating::Dish {
    Eater eater;
    const char* voice;
    const char* chewVoice;
    const char* reaction;   // played at 3 s ("" none)
    bool reactionLoops;
    float idleAt;           // when the eater's idle loop comes back (0: with the reaction)
    bool bigReward;
};

// Row n goes with kDishes[n] and the animation "working" + n. Row 0 reacts at 3 s and idles again
// at 6 s; row 1 loops its reaction from 3 s to 4 s; row 2 has no reaction and idles from 3 s. A
// row without a reaction needs an idleAt of 3 or less, because tapDish() schedules a later idle
// only when there is a reaction to end.
const std::vector<E::Dish>& GamePlaySceneEating::dishes() {
    static const std::vector<Dish> d = {
        {Girl, kVoices[0], kWhileEating1, kAni0, false, 6, false},
        {Girl, kVoices[1], kWhileEating1, kAni1, true, 4, false},
        {Boy, kVoices[2], kWhileEating2, "", false, 3, false},
        {Boy, kVoices[3], kWhileEating2, kAni0, true, 6, true},
        {Girl, kVoices[4], kWhileEating1, kAni0, false, 6, false},
        {Girl, kVoices[0], kWhileEating1, "", false, 3, false},
        {Boy, kVoices[1], kWhileEating2, "", false, 3, false},
        {Boy, kVoices[2], kWhileEating1, "", false, 3, false},
        {Girl, kVoices[3], kWhileEating0, "", false, 3, false},
    };
    return d;
}

const ActivityDef& GamePlaySceneEating::definition() {
    using namespace reactions;
    static const ActivityDef d{
        .number = 9, .className = "GamePlaySceneEating", .sceneFile = kScene, .highlight = 8, .nextActivity = 10,
        .home = {126, 40.5f}, .next = {902, 40.5f}, .photo = {814, 40.5f}, .sound = {41.5f, 40.5f},
        .characters = {{kMom, kMomFile, kBreathing}, {kGirl2, kGirl2File, kBreaking}, {kBoy, kBoyFile, kBreathing},
                       {kBox, kBoxFile, ""}, {kBottle, kBottleFile, ""}},
        .particles = {{TapSparkle, kTapSparkle, 6, false, true}, {TouchEmitter, kTouchEmitter, 6, true},
                      {DishBurst, kDishBurst, 6}, {BigBurst, kBigBurst, 5}},
        .reactions = {
            person("girl2", kGirlWord),
            person("mom", kMomWord),
            person("boy", kBoyWord),
            squashes("item0"),
            wobbles("item2"),
            wobbles("item4"),
            squashes("item6"),
            squashes("item8"),
            squashes("box"),
            wobbles("bottle"),
        },
    };
    return d;
}

const std::vector<DragDef>& GamePlaySceneEating::foods() {
    static const std::vector<DragDef> f = [] {
        const Vec2 homes[] = {{297.9f, 443.17f}, {293.63f, 314.79f}, {295.0f, 186.0f}};
        std::vector<DragDef> v;
        for (size_t i = 0; i < 3; ++i) {
            v.push_back({.moves = {{kFoods[i], homes[i]}}, .marker = kBoxInside, .pickSound = kItemsDragged});
        }
        return v;
    }();
    return f;
}

// The breakfast, a row a step. Times count from the step's completion.
const std::vector<StepRow<E>>& GamePlaySceneEating::steps() {
    // Static because the Dishes row keeps the address of this vector for as long as the rows
    // exist.
    static const std::vector<const char*> plates(std::begin(kDishes), std::end(kDishes));
    static const std::vector<StepRow<E>> rows = {
        {.id = Dishes, .prompt = ask::kDish, .onArm = [](E& a, int dish) { a.hintDish(dish); }, .taps = &plates, .itemNextAt = 3,
         .onDone = [](E& a, int dish) { a.tapDish(dish); },
         .then = {{3.5f, [](E& a) {
                      // The slide takes half a second, so the box is in place at 4 s, opens at 4.5
                      // s and gets its first food armed at 5.5 s.
                      if (Node* b = a.sceneChild(kBox)) b->runAction(MoveTo::create(0.5, Vec2(0, 0)));
                  }},
                  {4.5f, [](E& a) {
                      if (Timeline* t = a.box()) t->play(kOpenBox, false);
                  }}},
         .nextAt = 5.5f},
        {.id = Foods,
         .prompt = ask::kLunchBox, .onArm = [](E& a, int food) {
             if (Timeline* t = a.box()) t->play(("ani" + std::to_string(food)).c_str(), true);
         },
         .onHold = [](E& a, int food) {
             // The box's looping hint is halted while a food is held; the pictures shown here are
             // hidden again by onLetGo.
             if (Timeline* t = a.box()) t->pause();
             a.showFood(food, true);
         },
         .onLetGo = [](E& a, int food) { a.showFood(food, false); }, .drags = &foods(), .itemNextAt = 1,
         .onDone = [](E& a, int food) { a.foodIn(food); },
         .then = {{2, [](E& a) {
                      // The box is gone at 2.5 s, just as the bottle starts in, and the bottle is
                      // in place at 3 s, when Milk is armed.
                      if (Node* b = a.sceneChild(kBox)) b->runAction(MoveTo::create(0.5, Vec2(0, -900)));
                  }},
                  {2.5f, [](E& a) {
                      if (Node* b = a.sceneChild(kBottle)) b->runAction(MoveTo::create(0.5, Vec2(0, 0)));
                  }}},
         .nextAt = 3},
        {.id = Milk,
         .prompt = ask::kMilk, .onArm = [](E& a, int) {
             a.playOn(kBottle, kBottleAni, true);
         },
         .tap = kBottleTap, .onDone = [](E& a, int) { a.pourMilk(); },
         .then = {{2, [](E& a) { a.reward(true); }},
                  {3, [](E& a) {
                      if (Node* b = a.sceneChild(kBottle)) b->runAction(MoveTo::create(0.5, Vec2(0, -1000)));
                  }}},
         .nextAt = 5},
        {.id = Done, .onArm = [](E& a, int) { a.endActivity(); }},
    };
    return rows;
}

// With poured_ cleared, touches wake the bottle's hint again when the tasks start over.
void GamePlaySceneEating::resetTasks() {
    steps_.disarm();
    poured_ = false;
}

// box() returns null until this has run, which is why the step lambdas test it before use.
void GamePlaySceneEating::onEnterActivity() { boxTimeline_ = characterTimeline(kBox); }

void GamePlaySceneEating::runOpeningSequence() {
    // The definition gives no start voice, so the greeting is played here, at the moment the first
    // dish is armed.
    after(1, [this] {
        steps_.arm(Dishes);
        playEffect(kStartVoice);
    });
}

bool GamePlaySceneEating::taskTouchBegan(Touch* touch, Vec2 p) {
    // Any touch past the corner buttons wakes the bottle's hint again, until the milk pours.
    if (!poured_) playOn(kBottle, kBottleAni, true);
    return ActivityFrame::taskTouchBegan(touch, p);
}

// The two reward bursts are left to finish; only these two systems are stopped for the photo.
void GamePlaySceneEating::onPhotoStarted() {
    stopParticles({TapSparkle, TouchEmitter});
}

// ---------------------------------------------------------------- its own moments

Timeline* GamePlaySceneEating::eater(int dish) const {
    return characterTimeline(dishes()[static_cast<size_t>(dish)].eater == Girl ? kGirl2 : kBoy);
}

void GamePlaySceneEating::reward(bool big) {
    celebrate(DishBurst);
    if (big) burst({BigBurst});
}

void GamePlaySceneEating::hintDish(int dish) {
    // Dish 3 is armed with the flag only: its hint follows from dish 2's tap.
    if (dish != 3) play(("ani" + std::to_string(dish)).c_str(), true);
}

// All times run from the tap: chewing at 2 s, reaction and reward at 3 s. The step's itemNextAt is
// also 3, so the next dish is armed as this one is rewarded.
void GamePlaySceneEating::tapDish(int n) {
    const Dish& d = dishes()[static_cast<size_t>(n)];
    pauseRoom();
    if (Node* plate = sceneChild(kDishes[n])) plate->setGlobalZOrder(1);
    play(("working" + std::to_string(n)).c_str());
    playEffect(d.voice);
    after(2, [this, n, d] {
        if (Timeline* t = eater(n)) t->play(kEating, false);
        playEffect(d.chewVoice);
        playEffect(kEat);
    });
    // The two children name their idle loops differently; these are the names definition() lists
    // for them.
    const char* idle = d.eater == Girl ? kBreaking : kBreathing;
    after(3, [this, n, d, idle] {
        if (Timeline* t = eater(n)) {
            // Only the first character is tested, so reaction may be empty but must not be null.
            if (*d.reaction) t->play(d.reaction, d.reactionLoops);
            else if (d.idleAt <= 3) t->play(idle, true);
        }
        reward(d.bigReward);
        if (d.bigReward) playEffect(assets::shared::kCompletion);
    });
    if (d.idleAt > 3 && *d.reaction)
        after(d.idleAt, [this, n, idle] {
            if (Timeline* t = eater(n)) t->play(idle, true);
        });
    // Dish 3 is already armed at 3 s, but its hint waits until 6 s after this tap. Without the
    // check, a child who tapped dish 3 early would see "ani3" replace the running "working3".
    if (n == 2)  // dish 3's hint, unless it has been tapped meanwhile
        after(6, [this] {
            if (steps_.armed() == Dishes && steps_.item() == 3) play("ani3", true);
        });
}

void GamePlaySceneEating::showFood(int food, bool on) {
    auto showAll = [this, on](const char* const* pics, size_t n) {
        for (size_t i = 0; i < n; ++i) show(pics[i], on);
    };
    if (food == 0) showAll(kBread, std::size(kBread));
    if (food == 1) showAll(kEggs, std::size(kEggs));
    if (food == 2) showAll(kBiscuits, std::size(kBiscuits));
}

// The reward comes 1 s later, which is also when the next food is armed; only the bread, food 0,
// gets the big one.
void GamePlaySceneEating::foodIn(int food) {
    show(kFoods[food], false);
    playOn(box(), ("working" + std::to_string(food)).c_str());
    after(1, [this, food] { reward(food == 0); });
}

void GamePlaySceneEating::pourMilk() {
    // Set first, so that from here on taskTouchBegan() no longer restarts the hint over the
    // pouring animation.
    poured_ = true;
    if (Timeline* t = characterTimeline(kBottle)) {
        t->pause();
        t->play(kBottleW, false);
    }
    playEffect(assets::shared::kMilk);
    playEffect(kVoices[4]);
}
