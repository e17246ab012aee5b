/*
 * Drives the juice, tea and biscuit making from one table of steps, each row giving what to tap or
 * drag, what follows and when the next step is armed. Three timelines share the work: the room's
 * own, moved with play(), and those of the tea and biscuit panels, which init() creates and the
 * later steps move through tea() and playOn(). Many steps start a looping sound on the tap and
 * rely on a timed follow-up to stop it. The last row arms nothing further and ends the activity
 * itself.
 */
#include "activities/GamePlaySceneJuiceMaking.h"

#include "activities/kit/ParticleSets.h"
#include "assets/screens/juice.h"
#include "assets/shared.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "engine/scene_file.h"

using namespace engine;
using namespace assets::juice;
using J = GamePlaySceneJuiceMaking;
namespace shared = assets::shared;

const ActivityDef& GamePlaySceneJuiceMaking::definition() {
    using namespace reactions;
    // A leading "/" looks a name up among the room's own children, which keeps "/mom" apart from
    // the mothers inside the tea and table panels. The particle ids are the values of the Particle
    // enum, and celebrate() and burst() are called with the same ids.
    static const ActivityDef d{
        .number = 7, .className = "GamePlaySceneJuiceMaking", .sceneFile = kScene, .highlight = 6,
        .nextActivity = 8,
        // Three mothers, each on a timeline of her own: the kitchen's (the one the
        // steps move), the family's at the table (cheering) and the tea corner's.
        .characters = {{kMom, kMomFile, kBreathing}, {kFamilyMom, kMomFile, kCheer}, {kTeaMom, kMomFile, kBreathing}},
        // The trail follows the finger; the touch burst is fired where a touch begins.
        .particles = kitchen::particles({{Trail, shared::kMoveParticle, 6, true},
                                         {Click, shared::kClick, 6, false, true},
                                         {Completion, shared::kCompletionParticle, 6},
                                         {Extra, shared::kPizzaParticle, 5}}),
        .startVoice = kStartVoice,
        .reactions = {
            prop("/jars", Move::Squash, kRattle),
            person("/mom", kMomWord),
            wobbles("/board"),
            shakes("/knife"),
            squashes("/apple"),
            squashes("/mango"),
            squashes("/pear"),
            shakes("/blender"),
            wobbles("/jug"),
            person("/teaMaking/mom", kMomWord),
            person("/juiceTeaCookie/mom", kMomWord),
            person("/juiceTeaCookie/girl1", kGirlWord),
            person("/juiceTeaCookie/girl2", kGirlWord),
            person("/juiceTeaCookie/boy", kBoyWord),
        },
    };
    return d;
}

// Index i ties together kBiscuits, the home position, kPlaces and, in steps(), kBiscuitHints, so
// all four must stay in one order. Every biscuit has a marker of its own, so biscuit 2 belongs on
// kPlaces[2].
const std::vector<DragDef>& GamePlaySceneJuiceMaking::biscuits() {
    static const std::vector<DragDef> d = [] {
        const Vec2 homes[4] = {{249.81f, 511.2f}, {251.93f, 388.58f}, {252.19f, 273.83f}, {253.86f, 159.61f}};
        std::vector<DragDef> all;
        for (int i = 0; i < 4; ++i) {
            // Let go, the next move anywhere carries it on.
            all.push_back({.moves = {{kBiscuits[i], homes[i]}}, .marker = kPlaces[i], .showMarkerWhileHeld = true,
                           .resumesOnMove = true});
        }
        return all;
    }();
    return d;
}

// The morning's juice, tea and biscuits, a row a step. Times count from the tap.
const std::vector<StepRow<J>>& GamePlaySceneJuiceMaking::steps() {
    // Needed only while the rows are first built; the rows are static, so later calls return the
    // same table.
    const char* const tap = shared::kSelection;
    static const std::vector<StepRow<J>> rows = {
        // The juice: three cuts with the one knife, each armed 4 s after the last.
        {.id = CutApple, .hint = kKnifeHints[0], .prompt = ask::kCutApple, .tap = kKnife, .doneAnim = kCuttings[0],
         .onDone = [](J& a, int) { a.playEffect(kCutter, true); },
         .then = {{3, [](J& a) {
                       // The cutter sound was started as a loop on the tap and would go on without
                       // this. It is stopped before celebrate(), since stopAllEffect() afterwards
                       // would silence the completion sound too.
                       a.stopAllEffect();
                       a.celebrate(Completion);
                       // The mango starts in at 3 s and its cut is armed at 4 s, so it has one
                       // second to arrive. The mother's return to breathing at 7 s falls three
                       // seconds into the next step, as follow-ups are free to run past nextAt.
                       a.play(kMangoMove);
                       a.playOn(kMom, kCheer, false);
                   }},
                  {7, [](J& a) { a.playOn(kMom, kBreathing, true); }}},
         .nextAt = 4},
        {.id = CutMango, .hint = kKnifeHints[1], .prompt = ask::kCutMango, .tap = kKnife, .doneAnim = kCuttings[1],
         .onDone = [](J& a, int) { a.playEffect(kCutter, true); },
         .then = {{3, [](J& a) {
             a.stopAllEffect();
             a.celebrate(Completion);
             a.play(kPearMove);
         }}},
         .nextAt = 4},
        {.id = CutPear, .hint = kKnifeHints[2], .prompt = ask::kCutPear, .tap = kKnife, .doneAnim = kCuttings[2],
         .onDone = [](J& a, int) { a.playEffect(kCutter, true); },
         .then = {{3, [](J& a) {
                       a.stopAllEffect();
                       a.celebrate(Completion);
                       // Two moves follow each other here: the cut fruit onto the plate at 3 s,
                       // the juice things at 4 s, and the plate can be tapped at 5 s.
                       a.play(kCuttedFruitInPlate);
                   }},
                  {4, [](J& a) { a.play(kJuiceRelatedCome); }}},
         .nextAt = 5},
        {.id = JugFruit, .hint = kFruitAni, .prompt = ask::kJugFruit, .tap = kCuttedPiece, .doneAnim = kFruitWork,
         .onDone = [](J& a, int) { a.playEffect(kCutter, true); },
         .then = {{1, [](J& a) {
                       // The next step is armed at this same second, while the mother goes on
                       // cheering until 4 s. The spoken line has to follow stopAllEffect(), or it
                       // would be cut off at once.
                       a.stopAllEffect();
                       a.celebrate(Completion);
                       a.playEffect(kAddMilk);
                       a.playOn(kMom, kCheer, false);
                   }},
                  {4, [](J& a) { a.playOn(kMom, kBreathing, true); }}},
         .nextAt = 1},
        // Milk and sugar play once here; in the tea they loop until their follow-up.
        {.id = Milk, .hint = kMilkAni, .prompt = ask::kMilk, .tap = kMilkBtn, .doneSound = kMilk, .doneAnim = kMilkW,
         .then = {{2, [](J& a) {
             a.stopAllEffect();
             a.celebrate(Completion);
             a.playEffect(kTwoSpoons);
         }}},
         .nextAt = 2},
        {.id = Sugar, .hint = kSugarAni, .prompt = ask::kSugar, .tap = kSugarBtn, .doneSound = kSugar, .doneAnim = kSugarWork,
         .then = {{2, [](J& a) {
             a.stopAllEffect();
             a.celebrate(Completion);
             a.playEffect(kAddIce);
         }}},
         .nextAt = 2},
        {.id = Ice, .hint = kIceCubeAni, .prompt = ask::kIce, .tap = kIceCubeBtn, .doneSound = kPutFruits1, .doneAnim = kIceCubeW,
         .then = {{2, [](J& a) {
             // No stopAllEffect() here, as this step starts no loop. The jug gets two seconds to
             // come in, from 2 s to the arming at 4 s.
             a.celebrate(Completion);
             a.play(kJugCome);
         }}},
         .nextAt = 4},
        // The switch is lit from the first tap to the second.
        {.id = BlenderOn, .hand = kHandP0,
         .prompt = ask::kBlenderOn, .onArm = [](J& a, int) { shakeNode(a.sceneChild(kHandP0), 0, 7, 0.25f); },
         .tap = kMachineBtn, .doneAnim = kMachineW,
         .onDone = [](J& a, int) {
             // The switch is two nodes, one shown at a time. BlenderOff listens on kMachineBtnOn,
             // so the lit node has to be showing before that step is armed at 2 s.
             a.show(kMachineBtn, false);
             a.show(kMachineBtnOn, true);
             a.playEffect(kBlender, true);
         },
         .then = {{2, [](J& a) {
                       a.stopAllEffect();
                       a.celebrate(Completion);
                       a.playOn(kMom, kCheer, false);
                   }},
                  {5, [](J& a) { a.playOn(kMom, kBreathing, true); }}},
         .nextAt = 2},
        {.id = BlenderOff, .hand = kHandP0, .prompt = ask::kBlenderOff, .tap = kMachineBtnOn, .doneAnim = kJugFull,
         .onDone = [](J& a, int) {
             // The pouring loops until 3.33 s; then the tea corner starts in and has one second
             // before TeaMilk is armed at 4.33 s.
             a.playEffect(kPouring, true);
             a.show(kMachineBtn, true);
             a.show(kMachineBtnOn, false);
         },
         .then = {{3.33f, [](J& a) {
             a.stopAllEffect();
             a.celebrate(Completion);
             a.play(kTeaMakingCome);
         }}},
         .nextAt = 4.33f},
        // The tea corner: its nodes and its own timeline.
        {.id = TeaMilk, .prompt = ask::kTeaMilk, .onArm = [](J& a, int) { a.tea(kTeaMilkAni, true); }, .tap = kTeaMilkBtn,
         .onDone = [](J& a, int) {
             // The tea corner's animations belong to teaTimeline_, so its steps play both hint and
             // work through tea(), in onArm and onDone, and not through play(), which moves the
             // room.
             a.tea(kTeaMilkW, false);
             a.playEffect(kMilk, true);
         },
         .then = {{2, [](J& a) {
             a.stopAllEffect();
             a.celebrate(Completion);
         }}},
         .nextAt = 2},
        {.id = TeaSugar, .prompt = ask::kTeaSugar, .onArm = [](J& a, int) { a.tea(kTeaSugarAni, true); }, .tap = kTeaSugarBtn,
         .onDone = [](J& a, int) {
             a.tea(kTeaSugarW, false);
             a.playEffect(kSugar, true);
         },
         .then = {{2, [](J& a) {
             a.stopAllEffect();
             a.celebrate(Completion);
         }}},
         .nextAt = 2},
        {.id = Water, .prompt = ask::kTeaWater, .onArm = [](J& a, int) { a.tea(kWaterAni, true); }, .tap = kWaterBottle, .doneSound = tap,
         .onDone = [](J& a, int) { a.tea(kWaterW, false); }, .then = {{2, [](J& a) { a.celebrate(Completion); }}},
         .nextAt = 2},
        // The flame burns 2.5 s and goes out by itself before the kettle is offered.
        {.id = Stove, .hand = kTeaHandP0,
         .prompt = ask::kTeaStove, .onArm = [](J& a, int) { shakeNode(a.sceneChild(kTeaHandP0), 0, 7, 0.25f); },
         .tap = kStoveBtn,
         .onDone = [](J& a, int) {
             // A null name pauses the tea timeline, so nothing moves there while the flame burns.
             // The next tea() call with a name starts it again.
             a.tea(nullptr, false);
             a.show(kStoveBtnOn, true);
             a.show(kStoveBtn, false);
             a.show(kFire, true);
             a.playEffect(kStove, true);
         },
         .then = {{2.5f, [](J& a) {
             // Undoes all that the tap switched on: sound, lit button and flame. The Kettle step
             // is armed at the same 2.5 s.
             a.stopAllEffect();
             a.show(kStoveBtnOn, false);
             a.show(kStoveBtn, true);
             a.show(kFire, false);
             a.celebrate(Completion);
         }}},
         .nextAt = 2.5f},
        {.id = Kettle, .prompt = ask::kKettle, .onArm = [](J& a, int) { a.tea(kKattleAni, true); }, .tap = kKattle, .doneSound = kPouring,
         .onDone = [](J& a, int) { a.tea(kKattleW, false); },
         .then = {{2, [](J& a) {
             a.burst({Extra});
             a.celebrate(Completion);
         }}},
         .nextAt = 2},
        {.id = Cookies, .prompt = ask::kCookies, .onArm = [](J& a, int) { a.tea(kCookiesAni, true); }, .tap = kCookieBtn, .doneSound = tap,
         .doneAnim = kTeaMakingBack,
         .onDone = [](J& a, int) {
             // Halts the looping cookie hint, since the closing animation kTeaMakingBack plays on
             // the room's timeline and would not replace it.
             a.tea(nullptr, false);
         },
         .then = {{2, [](J& a) {
             a.celebrate(Completion);
             a.play(kBiscuitCome);
         }}},
         .nextAt = 3},
        // The biscuits, one after another, each onto its own place.
        {.id = Biscuits,
         .prompt = ask::kBiscuits, .onArm = [](J& a, int i) {
             // Arming biscuit i loops its own hint on the biscuit panel's timeline; picking the
             // biscuit up pauses that timeline with a null name.
             a.playOn(a.biscuitTimeline(), kBiscuitHints[i], true);
         },
         .onHold = [](J& a, int) {
             a.playOn(a.biscuitTimeline(), nullptr);
         },
         .drags = &biscuits(), .itemNextAt = 0.25f, .onDone = [](J& a, int i) { a.landed(i); },
         .then = {{0.25f, [](J& a) { a.play(kBiscuitBack); }},
                  {1.25f, [](J& a) { a.play(kAllCome); }},
                  {2.25f, [](J& a) { a.endActivity(); }}},
         .next = kNoStep},
    };
    return rows;
}

// The base class must succeed first, because the panels are looked up in the scene it sets up.
// Until this has run, teaTimeline() and biscuitTimeline() return null.
bool GamePlaySceneJuiceMaking::init() {
    if (!ActivityFrame::init()) return false;
    // The two panels run timelines of their own files.
    teaTimeline_ = timelineOn(sceneChild(kTeaNode), kTeaFile);
    biscuitTimeline_ = timelineOn(sceneChild(kBiscuitNode), kBiscuitFile);
    return true;
}

void GamePlaySceneJuiceMaking::startOpeningHands() { shakeNode(sceneChild(kHandP0), 7, 0, 0.25f); }

// The apple moves in after one second and the knife is armed one second later, so the first cut is
// possible two seconds in.
void GamePlaySceneJuiceMaking::runOpeningSequence() {
    after(1, [this] {
        play(kAppleMove);
        after(1, [this] { steps_.arm(CutApple); });
    });
}

// ---------------------------------------------------------------- its own moments

void GamePlaySceneJuiceMaking::tea(const char* anim, bool loop) { playOn(teaTimeline(), anim, loop); }

// Even biscuits use one landing sound, odd ones the other. The dragged node is hidden and the node
// at its place stands in for it, so kBiscuits and kPlaces must match index by index.
void GamePlaySceneJuiceMaking::landed(int i) {
    playEffect(i % 2 == 0 ? kPutFruits1 : kPutFruits2);
    show(kBiscuits[i], false);
    // The place is the biscuit on the plate from now on, however it got there.
    if (Node* place = sceneChild(kPlaces[i])) {
        place->setVisible(true);
        // Both moves are relative and cancel out, so the biscuit ends where it began. The hop
        // lasts 0.5 s, while the next biscuit is armed after 0.25 s.
        place->runAction(Sequence::create(MoveBy::create(0.25f, Vec2(0, 30)), MoveBy::create(0.25f, Vec2(0, -30))));
    }
    if (i == 0 || i == 3) burst({Extra});
    celebrate(Completion);
    // The mother cheers in a loop from the third biscuit on, and the timer puts her back to
    // breathing after 3.25 s, whether or not the fourth has landed.
    if (i == 2) {
        playOn(kMom, kCheer, true);
        after(3.25f, [this] { playOn(kMom, kBreathing, true); });
    }
}
