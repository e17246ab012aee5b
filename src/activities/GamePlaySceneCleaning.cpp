/*
 * Drives a cleaning game from a table of steps, each row naming what is dragged, rubbed or tapped
 * and which of the class's methods answer. The opening arms Dirt two seconds in, and the rows then
 * follow one another on their own timers up to Table. From there two flags take over: Table's
 * completion raises both, taskTouchBegan() tests swatches and tick by hand, and tick() lowers both
 * and arms Done. Some delayed callbacks run when the next step is already armed, so changing one
 * time can make it overlap another step's animation.
 */
#include "activities/GamePlaySceneCleaning.h"

#include <string>

#include "activities/kit/ParticleSets.h"
#include "assets/screens/cleaning.h"
#include "assets/shared.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/sprite.h"

using namespace engine;
using namespace assets::cleaning;
using C = GamePlaySceneCleaning;

namespace {
using namespace tidying;

// Let go, the next moving touch carries it on.
DragDef onto(const char* what, Vec2 home, const char* marker) {
    return {.moves = {{what, home}}, .marker = marker, .hand = kHand, .resumesOnMove = true};
}

// A stain fades a step a touching move, never below 10; the task is done at a move off
// the last one once both are under 15.
RubDef tool(const char* inHand, const char* atRest, Vec2 home, const char* first, const char* last) {
    // The floor of 10 lies under the limit of 15, so both spots can get there: a spot at 15 does
    // not count yet, and one more step takes it to 14, which does.
    return {.tool = inHand, .toolAtRest = atRest, .sound = kWaterClean, .home = home, .guide = kHand,
            .spots = {{first, -1, 10}, {last, -1, 10}}, .spotsDoneBelow = 15, .resumesOnMove = true};
}
}  // namespace

const ActivityDef& GamePlaySceneCleaning::definition() {
    using namespace reactions;
    static const ActivityDef d{
        .number = 8, .className = "GamePlaySceneCleaning", .sceneFile = kScene, .highlight = 7, .nextActivity = 9,
        .home = {911, 570}, .next = {850, 510}, .photo = {850, 570}, .sound = {911, 510},
        // The pointing hand is a character: its timeline points at what is held.
        .characters = {{kMom, kMomFile, kBreathing}, {kIndication, kIndicationFile, ""},
                       {kAc, kAcFile, kAcTurning}},
        .particles = tidying::particles(),
        .startVoice = kStartVoice,
        .reactions = {
            shakes("ac"),
            hops("spider0"),
            hops("spider1"),
            person("mom", kMomWord),
            squashes("dustBin"),
            wobbles("glassOnTable"),
        },
    };
    return d;
}

const std::vector<DragDef>& GamePlaySceneCleaning::dirt() {
    static const std::vector<DragDef> d = [] {
        // Homes pair by index with kDirt, and the same index later picks the hint, the bin picture
        // and the voice, so all these lists must keep one order and the loop's bound must match
        // them.
        const Vec2 homes[] = {{205.78f, 248.73f}, {338.53f, 232.96f}, {450.12f, 249.9f}, {539.01f, 238.35f},
                              {656, 232.19f}};
        std::vector<DragDef> v;
        for (int i = 0; i < 5; ++i) v.push_back(onto(kDirt[i], homes[i], kDustBin));
        return v;
    }();
    return d;
}

const std::vector<DragDef>& GamePlaySceneCleaning::plate() {
    // A list of one, so the plate goes through the same drag handling as the five pieces of dirt.
    static const std::vector<DragDef> d = {onto(kPlate, {51.25f, 262.27f}, kDropArea)};
    return d;
}

const std::vector<DragDef>& GamePlaySceneCleaning::glass() {
    static const std::vector<DragDef> d = {onto(kGlass, {45.14f, 177.26f}, kDropArea)};
    return d;
}

const RubDef& GamePlaySceneCleaning::wiper() {
    // The puddles go in reverse index order: the rub ends at a move off kWater[0]. The brush takes
    // its cobwebs as 0, then 1.
    static const RubDef r = tool(kWiper, kWiperRest, {76.23f, 452.64f}, kWater[1], kWater[0]);
    return r;
}

const RubDef& GamePlaySceneCleaning::brush() {
    static const RubDef r = tool(kBrush, kBrushRest, {57.1f, 340.45f}, kSpider[0], kSpider[1]);
    return r;
}

// The table, a row a step. Times count from the step's completion.
const std::vector<StepRow<C>>& GamePlaySceneCleaning::steps() {
    // Captures nothing: its copies live on in the static rows, so the scene has to come in as the
    // argument.
    auto handAtRest = [](C& a, int) { a.rewind(kIndication); };
    // Built once and shared by all instances. The rows keep the addresses of dirt(), wiper() and
    // the others, which stay valid because those return function-local statics.
    static const std::vector<StepRow<C>> rows = {
        {.id = Dirt, .prompt = kTakeAll, .onArm = [](C& a, int n) { a.promptDirt(n); }, .onHold = [](C& a, int n) { a.holdDirt(n); },
         .onLetGo = handAtRest, .drags = &dirt(), .itemNextAt = 0.25f,
         .onDone = [](C& a, int n) { a.thrown(n); },
         .then = {{0.5f, [](C& a) {
                      // Speaks for the fifth piece, for which thrown() plays no voice. The next
                      // step is due at 1 s, so mom's return to breathing at 3.5 s falls 2.5 s into
                      // the wiping step.
                      a.playEffect(kVoices[0]);
                      a.play(kDustBinBack);
                  }},
                  {3.5f, [](C& a) {
                      a.playOn(kMom, kBreathing, true);
                  }}},
         .nextAt = 1},
        {.id = Wiper, .hint = kWiperAni, .prompt = ask::kWiper, .onHold = [](C& a, int) { a.playOn(kIndication, kWaterIndi, true); }, .onLetGo = handAtRest,
         .onRubbed = handAtRest, .rub = &wiper(), .onDone = [](C& a, int) { a.stopAllEffect(); }, .nextAt = 0.5f},
        {.id = Brush, .hint = kSpiderAni, .prompt = ask::kBrush, .onHold = [](C& a, int) { a.playOn(kIndication, kSpiderIndi, true); }, .onLetGo = handAtRest,
         .onRubbed = handAtRest, .rub = &brush(), .onDone = [](C& a, int) { a.stopAllEffect(); }, .nextAt = 0.5f},
        {.id = Plate, .hint = kPlateAni,
         .prompt = ask::kPlate, .onHold = [](C& a, int) {
             a.playOn(kIndication, kPlateIndi, true);
             if (Node* n = a.sceneChild(kPlate)) n->setGlobalZOrder(1);
         },
         .onLetGo = handAtRest, .drags = &plate(), .doneSound = kAllDone, .doneAnim = kPlateW,
         .onDone = [](C& a, int) { a.laid(false); },
         .then = {{0.5f, [](C& a) { a.celebrate(BurstA); }}},
         .nextAt = 1},
        {.id = Glass, .hint = kGlassAni,
         .prompt = ask::kGlass, .onHold = [](C& a, int) {
             a.playOn(kIndication, kGlassIndi, true);
             if (Node* n = a.sceneChild(kGlass)) n->setGlobalZOrder(1);
         },
         .onLetGo = handAtRest, .drags = &glass(), .doneSound = kAllDone, .doneAnim = kGlassW,
         .onDone = [](C& a, int) { a.laid(true); },
         .then = {{0.5f, [](C& a) {
                      a.playOn(kMom, kMomPleased, true);
                      a.burst({BurstA, BurstB});
                      a.playEffect(assets::shared::kCompletion);
                  }},
                  {3.0f, [](C& a) {
                      a.playOn(kMom, kBreathing, true);
                  }}},
         .nextAt = 1},
        {.id = Table, .hint = kTableAni, .prompt = ask::kTable, .tap = kTableBtn, .tapSound = assets::shared::kSelection,
         .doneAnim = kGridCome,
         .onDone = [](C& a, int) { a.clothArmed_ = a.tickArmed_ = true; }, .next = kNoStep},
        {.id = Done, .onArm = [](C& a, int) { a.endActivity(); }},
    };
    return rows;
}

void GamePlaySceneCleaning::resetTasks() {
    steps_.disarm();
    // Left up, a flag would keep the swatches or the tick tappable before the Table step has been
    // reached again.
    clothArmed_ = tickArmed_ = false;
}

void GamePlaySceneCleaning::runOpeningSequence() {
    after(1, [this] { play(kBtnCome); });
    after(2, [this] {
        playEffect(kTakeAll);
        steps_.arm(Dirt);
    });
}

// The base's result is not used: the touch is claimed whatever it hits. chooseCloth() lowers
// clothArmed_, which is also the loop's condition, so one touch picks at most one cloth, the
// lowest index if swatches overlap.
bool GamePlaySceneCleaning::taskTouchBegan(Touch* touch, Vec2 p) {
    ActivityFrame::taskTouchBegan(touch, p);
    for (int k = 0; k < 6 && clothArmed_; ++k)
        if (hits(sceneChild(kSwatches[k]), p)) chooseCloth(k);
    if (tickArmed_ && hits(sceneChild(kTick), p)) tick();
    return true;
}

// Mirrors the two flag tests in taskTouchBegan(), so a change to what can be tapped there has to
// be made here too.
std::vector<Node*> GamePlaySceneCleaning::askedTaps() const {
    std::vector<Node*> taps;
    for (int k = 0; k < 6 && clothArmed_; ++k) taps.push_back(sceneChild(kSwatches[k]));
    if (tickArmed_) taps.push_back(sceneChild(kTick));
    return taps;
}

void GamePlaySceneCleaning::onPhotoStarted() {
    stopParticles({Sparkle, Trail});
}

// ---------------------------------------------------------------- its own moments

void GamePlaySceneCleaning::promptDirt(int n) {
    // One shake at a time: a prompt after a let-go replaces the one before.
    if (Node* d = sceneChild(kDirt[n])) {
        d->stopAllActions();
        shakeNode(d, 0, 7, 0.25f);
    }
}

void GamePlaySceneCleaning::holdDirt(int n) {
    pauseRoom();
    playOn(kIndication, kDirtHints[n], true);
    if (Node* d = sceneChild(kDirt[n])) {
        // Ends the shake begun by promptDirt(), which would otherwise go on moving the node while
        // the finger drags it.
        d->stopAllActions();
        d->setGlobalZOrder(1);
    }
}

// Runs once a piece, n from 0 to 4. Piece 0 gets its voice and a pleased mom at 0.25 s and her
// breathing at 3.25 s; pieces 1 to 3 get only their voice, with a second burst for piece 3; piece
// 4 leaves at the return below.
void GamePlaySceneCleaning::thrown(int n) {
    show(kDirt[n], false);
    play(kPutDirt);
    rewind(kIndication);
    show(kHand, false);
    if (auto* pic = dynamic_cast<Sprite*>(sceneChild(kDirtFinal))) changeTexture(pic, kBinPictures[n]);
    playEffect(kBinSound);
    playEffect(assets::shared::kCompletion);
    burst({BurstA});
    if (n == 3) burst({BurstB});
    if (n == 4) {
        playOn(kMom, kMomPleased, false);
        return;  // the row's beats take over
    }
    after(0.25f, [this, n] {
        playEffect(kVoices[n]);
        if (n == 0)
            playOn(kMom, kMomPleased, false);
    });
    if (n == 0)
        after(3.25f, [this] {
            playOn(kMom, kBreathing, true);
        });
}

// Serves both laying steps: the dragged node is hidden here, while the row's doneAnim is a
// separate animation for the plate or the glass.
void GamePlaySceneCleaning::laid(bool glass) {
    show(glass ? kGlass : kPlate, false);
    rewind(kIndication);
}

void GamePlaySceneCleaning::chooseCloth(int k) {
    // Lowered before anything else, so no second cloth can be chosen while this one is in flight.
    clothArmed_ = false;
    Node* sheet = sceneChild(kSheets[k]);
    Node* swatch = sceneChild(kSwatches[k]);
    if (!sheet || !swatch) return;
    sheet->setVisible(true);
    // The flight time must match the delay below, which hides the sheet and puts its cloth on the
    // table.
    sheet->runAction(MoveTo::create(0.5, Vec2(430, 200)));
    const int voice = Random::get().range(0, 4);
    after(0.5f, [this, k, voice, sheet, swatch] {
        playEffect(kClothVoices[voice]);
        playEffect(assets::shared::kCompletion2);
        sheet->setVisible(false);
        if (auto* table = dynamic_cast<Sprite*>(sceneChild(kTablePicture))) changeTexture(table, kCloths[k]);
        // Goes through world space because sheet and swatch need not share a parent. The sheet
        // ends up hidden on its swatch, ready to fly again if the same cloth is chosen twice.
        sheet->setPosition(sheet->getParent()->convertToNodeSpace(swatch->convertToWorldSpaceAR(Vec2())));
        clothArmed_ = tickArmed_;  // only while the tray is still in
    });
}

void GamePlaySceneCleaning::tick() {
    // Both fall together. If the tick comes 0.2 s into a cloth's flight, the callback at 0.5 s
    // copies the lowered tickArmed_, and the swatches stay off.
    tickArmed_ = clothArmed_ = false;
    play(kGridBack);
    playEffect(assets::shared::kSelection);
    // The Table row has no next step, so this is what leads to Done and endActivity().
    after(1, [this] { steps_.arm(Done); });
}
