/*
 * Runs the table-cleaning activity in two parts. A table of steps covers dirt, stains, plate,
 * glass and the table button; the button's row names no next step and raises two flags instead,
 * after which taskTouchBegan() itself handles the cloth swatches and the tick. The tick clears the
 * flags and arms the closing step. The steps share one guiding hand: their hold hooks loop a hint
 * clip on it and the let-go hooks park it again.
 */
#include "activities/GamePlaySceneCleaning.h"

#include <string>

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
// Positions in a.particles, whose first four entries have to stay in this order. The three entries
// after them have no name here.
enum Particle : size_t { Trail, Sparkle, BurstA, BurstB };

// Builds a drag with a single moving node. Several drags may share a marker: the five dirt pieces
// all aim at the dustbin.
DragDef onto(const char* what, Vec2 home, const char* marker) {
    DragDef d;
    d.moves = {{what, home}};
    d.marker = marker;
    d.hand = kHand;
    d.resumesOnMove = true;  // let go, the next moving touch carries it on
    return d;
}

RubDef tool(const char* inHand, const char* atRest, Vec2 home, const char* first, const char* last) {
    RubDef r;
    r.tool = inHand;
    r.toolAtRest = atRest;
    // A stain fades a step a touching move, never below 10; the task is done at a move
    // off the last one once both are under 15.
    r.spots = {{first, -1, 10}, {last, -1, 10}};
    // This limit has to stay above the floor of 10 given to each spot. At 10 or less the stains
    // could never get under it and the step would not finish.
    r.spotsDoneBelow = 15;
    r.sound = kWaterClean;
    r.home = home;
    r.guide = kHand;
    r.resumesOnMove = true;
    return r;
}
}  // namespace

// The numbers, corner positions and set-up time repeat the eighth row of kSlots in
// ActivitySlots.cpp, and the two copies are not linked.
const ActivityDef& GamePlaySceneCleaning::definition() {
    static const ActivityDef d = [] {
        ActivityDef a = defaultActivityDef();
        a.number = 8;
        a.className = "GamePlaySceneCleaning";
        a.sceneFile = kScene;
        a.highlight = 7;
        a.nextActivity = 9;
        a.photoPicture = assets::shared::kCamera;
        a.homePointer = 0;
        a.adSetup = AdSetup::AtEnter;
        a.home = {911, 570};
        a.next = {850, 510};
        a.photo = {850, 570};
        a.sound = {911, 510};
        a.characters = {{kMom, kMomFile, kBreathing}, {kIndication, kIndicationFile, ""}, {kAc, kAcFile, kAcTurning}};
        a.particles = {{kTrail, 6, true}, {kSparkle, 6, false, true}, {kBurst, 6}, {kBurst, 5},
                       {kUnused[0], 6}, {kUnused[1], 6}, {kUnused[2], 6}};
        a.startVoice = kStartVoice;
        return a;
    }();
    return d;
}

// The index of a piece is its identity throughout: promptDirt(), holdDirt() and thrown() use it to
// pick the node, the hint clip and the bin picture, so homes and those arrays must keep one order.
const std::vector<DragDef>& GamePlaySceneCleaning::dirt() {
    static const std::vector<DragDef> d = [] {
        const Vec2 homes[] = {{205.78f, 248.73f}, {338.53f, 232.96f}, {450.12f, 249.9f}, {539.01f, 238.35f},
                              {656, 232.19f}};
        std::vector<DragDef> v;
        for (int i = 0; i < 5; ++i) v.push_back(onto(kDirt[i], homes[i], kDustBin));
        return v;
    }();
    return d;
}

const std::vector<DragDef>& GamePlaySceneCleaning::plate() {
    static const std::vector<DragDef> d = {onto(kPlate, {51.25f, 262.27f}, kDropArea)};
    return d;
}

const std::vector<DragDef>& GamePlaySceneCleaning::glass() {
    static const std::vector<DragDef> d = {onto(kGlass, {45.14f, 177.26f}, kDropArea)};
    return d;
}

const RubDef& GamePlaySceneCleaning::wiper() {
    // The water spots go in reversed, so kWater[0] is the last one, where the finish is detected.
    // The brush below passes its spots in ascending order.
    static const RubDef r = tool(kWiper, kWiperRest, {76.23f, 452.64f}, kWater[1], kWater[0]);
    return r;
}

const RubDef& GamePlaySceneCleaning::brush() {
    static const RubDef r = tool(kBrush, kBrushRest, {57.1f, 340.45f}, kSpider[0], kSpider[1]);
    return r;
}

// The table, a row a step. Times count from the step's completion.
const std::vector<StepRow<C>>& GamePlaySceneCleaning::steps() {
    // Captures nothing, so the static rows can keep it after this call returns.
    auto stillHand = [](C& a, int) { a.stillHand(); };
    static const std::vector<StepRow<C>> rows = {
        {.id = Dirt, .onArm = [](C& a, int n) { a.promptDirt(n); }, .onHold = [](C& a, int n) { a.holdDirt(n); },
         .onLetGo = stillHand, .drags = &dirt(), .itemNextAt = 0.25f,
         .onDone = [](C& a, int n) { a.thrown(n); },
         .then = {{0.5f, [](C& a) {
                      // Speaks for the fifth piece, which thrown() leaves to this row. The line is
                      // the same one the first piece gets.
                      a.playEffect(kVoices[0]);
                      a.play(kDustBinBack);
                  }},
                  {3.5f, [](C& a) {
                      // Falls after the wiper step is armed at 1 s, so mom goes back to breathing
                      // while the child may already be wiping.
                      if (Timeline* mom = a.characterTimeline(kMom)) mom->play(kBreathing, true);
                  }}},
         .nextAt = 1},
        {.id = Wiper, .hint = kWiperAni, .onHold = [](C& a, int) { a.point(kWaterIndi); }, .onLetGo = stillHand,
         .onRubbed = stillHand, .rub = &wiper(), .onDone = [](C& a, int) { a.stopAllEffect(); }, .nextAt = 0.5f},
        {.id = Brush, .hint = kSpiderAni, .onHold = [](C& a, int) { a.point(kSpiderIndi); }, .onLetGo = stillHand,
         .onRubbed = stillHand, .rub = &brush(), .onDone = [](C& a, int) { a.stopAllEffect(); }, .nextAt = 0.5f},
        {.id = Plate, .hint = kPlateAni,
         .onHold = [](C& a, int) {
             a.point(kPlateIndi);
             // Global order 1 draws the plate over nodes left at the default 0 while it is
             // carried. It isn't lowered again; laid() hides the node once it is dropped.
             if (Node* n = a.sceneChild(kPlate)) n->setGlobalZOrder(1);
         },
         .onLetGo = stillHand, .drags = &plate(), .doneSound = kAllDone, .doneAnim = kPlateW,
         .onDone = [](C& a, int) { a.laid(false); },
         .then = {{0.5f, [](C& a) {
             a.playEffect(assets::shared::kCompletion);
             a.burst(false);
         }}},
         .nextAt = 1},
        {.id = Glass, .hint = kGlassAni,
         .onHold = [](C& a, int) {
             a.point(kGlassIndi);
             if (Node* n = a.sceneChild(kGlass)) n->setGlobalZOrder(1);
         },
         .onLetGo = stillHand, .drags = &glass(), .doneSound = kAllDone, .doneAnim = kGlassW,
         .onDone = [](C& a, int) { a.laid(true); },
         .then = {{0.5f, [](C& a) {
                      // Mom's pleased clip loops here, so it needs the 3 s beat below to end it.
                      if (Timeline* mom = a.characterTimeline(kMom)) mom->play(kMomPleased, true);
                      a.burst(true);
                      a.playEffect(assets::shared::kCompletion);
                  }},
                  {3.0f, [](C& a) {
                      if (Timeline* mom = a.characterTimeline(kMom)) mom->play(kBreathing, true);
                  }}},
         .nextAt = 1},
        {.id = Table, .hint = kTableAni, .tap = kTableBtn, .tapSound = assets::shared::kSelection,
         .doneAnim = kGridCome,
         .onDone = [](C& a, int) { a.clothArmed_ = a.tickArmed_ = true; }, .next = kNoStep},
        {.id = Done, .onArm = [](C& a, int) { a.endActivity(); }},
    };
    return rows;
}

Scene* GamePlaySceneCleaning::createScene() { return createSceneWith<GamePlaySceneCleaning>(); }

// The cloth and tick flags live outside the runner, so disarming the steps alone would leave the
// tray answering touches.
void GamePlaySceneCleaning::resetTasks() {
    steps_.disarm();
    clothArmed_ = tickArmed_ = false;
}

void GamePlaySceneCleaning::runOpeningSequence() {
    // Both delays count from the same moment: buttons at 1 s, then the spoken request and the
    // first piece of dirt at 2 s.
    after(1, [this] { play(kBtnCome); });
    after(2, [this] {
        playEffect(kTakeAll);
        steps_.arm(Dirt);
    });
}

bool GamePlaySceneCleaning::taskTouchBegan(Touch* touch, Vec2 p) {
    ActivityFrame::taskTouchBegan(touch, p);
    // chooseCloth() clears clothArmed_, which also ends this loop, so a touch where two swatches
    // overlap picks the lower index alone. The tick has its own flag and stays usable while a
    // cloth is sliding.
    for (int k = 0; k < 6 && clothArmed_; ++k)
        if (hits(sceneChild(kSwatches[k]), p)) chooseCloth(k);
    if (tickArmed_ && hits(sceneChild(kTick), p)) tick();
    return true;
}

// Stops the trail and the sparkle when a photo starts; the two bursts are left to run.
void GamePlaySceneCleaning::onPhotoStarted() {
    for (size_t p : {Sparkle, Trail})
        if (ParticleSystem* s = particle(p)) s->stopSystem();
}

// ---------------------------------------------------------------- its own moments

void GamePlaySceneCleaning::point(const char* hint) const {
    if (Timeline* t = hand()) t->play(hint, true);
}

// Counterpart of point(): goes back to the first frame and stays there, so a looping hint doesn't
// run on after the touch.
void GamePlaySceneCleaning::stillHand() const {
    if (Timeline* t = hand()) t->gotoFrameAndPause(0);
}

void GamePlaySceneCleaning::pauseRoom() const {
    if (Timeline* t = sceneTimeline()) t->pause();
}

void GamePlaySceneCleaning::burst(bool both) {
    if (ParticleSystem* p = particle(BurstA)) p->resetSystem();
    if (both)
        if (ParticleSystem* p = particle(BurstB)) p->resetSystem();
}

void GamePlaySceneCleaning::promptDirt(int n) {
    // One shake at a time: a prompt after a let-go replaces the one before.
    if (Node* d = sceneChild(kDirt[n])) {
        d->stopAllActions();
        shakeNode(d, 0, 7, 0.25f);
    }
}

// The shake has to be stopped here, or its action would keep moving the piece while the finger
// drags it.
void GamePlaySceneCleaning::holdDirt(int n) {
    pauseRoom();
    point(kDirtHints[n]);
    if (Node* d = sceneChild(kDirt[n])) {
        d->stopAllActions();
        d->setGlobalZOrder(1);
    }
}

void GamePlaySceneCleaning::thrown(int n) {
    if (Node* d = sceneChild(kDirt[n])) d->setVisible(false);
    play(kPutDirt);
    stillHand();
    if (Node* h = sceneChild(kHand)) h->setVisible(false);
    if (auto* pic = dynamic_cast<Sprite*>(sceneChild(kDirtFinal))) changeTexture(pic, kBinPictures[n]);
    playEffect(kBinSound);
    playEffect(assets::shared::kCompletion);
    // The fourth piece gets both bursts, the others one.
    burst(n == 3);
    // The fifth piece ends the step, so its voice and mom's return to breathing come from the Dirt
    // row at 0.5 s and 3.5 s. Going on from here would add a second voice at 0.25 s.
    if (n == 4) {
        if (Timeline* mom = characterTimeline(kMom)) mom->play(kMomPleased, false);
        return;  // the row's beats take over
    }
    after(0.25f, [this, n] {
        playEffect(kVoices[n]);
        if (n == 0)
            if (Timeline* mom = characterTimeline(kMom)) mom->play(kMomPleased, false);
    });
    // Only the first piece pleases mom among pieces 0 to 3: the clip starts at 0.25 s and
    // breathing resumes at 3.25 s, three seconds later.
    if (n == 0)
        after(3.25f, [this] {
            if (Timeline* mom = characterTimeline(kMom)) mom->play(kBreathing, true);
        });
}

// The flag picks the node: true for the glass, false for the plate. The laid picture comes from
// the row's doneAnim.
void GamePlaySceneCleaning::laid(bool glass) {
    if (Node* n = sceneChild(glass ? kGlass : kPlate)) n->setVisible(false);
    stillHand();
}

void GamePlaySceneCleaning::chooseCloth(int k) {
    // Closed for the 0.5 s slide, so a second swatch can't start another sheet before this one has
    // landed.
    clothArmed_ = false;
    Node* sheet = sceneChild(kSheets[k]);
    Node* swatch = sceneChild(kSwatches[k]);
    if (!sheet || !swatch) return;
    sheet->setVisible(true);
    sheet->runAction(MoveTo::create(0.5, Vec2(430, 200)));
    const int voice = Random::get().range(0, 4);
    // The sheet and swatch are captured as plain pointers, so both nodes must stay in the scene
    // until the slide is over.
    after(0.5f, [this, k, voice, sheet, swatch] {
        playEffect(kClothVoices[voice]);
        playEffect(assets::shared::kCompletion2);
        sheet->setVisible(false);
        if (auto* table = dynamic_cast<Sprite*>(sceneChild(kTablePicture))) changeTexture(table, kCloths[k]);
        // Puts the hidden sheet back on its swatch, ready to be chosen again. The swatch's anchor
        // point goes through world space because the two nodes may have different parents; hiding
        // the sheet first keeps the jump out of sight.
        sheet->setPosition(sheet->getParent()->convertToNodeSpace(swatch->convertToWorldSpaceAR(Vec2())));
        // With a cloth chosen at 0 s and the tick tapped at 0.3 s, this runs at 0.5 s, finds
        // tickArmed_ false and leaves the swatches closed.
        clothArmed_ = tickArmed_;  // only while the tray is still in
    });
}

// Clearing both flags first makes a second tap harmless, so Done is scheduled once. It has to be
// armed by hand because the Table row has no next step; the second's delay gives the tray time to
// start leaving.
void GamePlaySceneCleaning::tick() {
    tickArmed_ = clothArmed_ = false;
    play(kGridBack);
    playEffect(assets::shared::kSelection);
    after(1, [this] { steps_.arm(Done); });
}
