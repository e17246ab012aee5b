/*
 * Runs the kitchen activity from a table of steps, where a row says what arms a step, what
 * completes it and which timed beats follow. Control starts in runOpeningSequence, which arms
 * Start, and the rows then lead on by themselves except at the sink. There Rinse names no next
 * step: its last beat arms Scrub again for another fruit or moves on to FruitBasket. The index
 * fruit_ picks the sink's animations and tells the last round from the others. Animations go to
 * one of three timelines, the room's, the sink panel's or the board panel's, so a moment must play
 * on the right one.
 */
#include "activities/GamePlaySceneWashCut.h"

#include <string>

#include "activities/kit/ParticleSets.h"
#include "assets/screens/wash_cut.h"
#include "assets/shared.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/scene_file.h"

using namespace engine;
using namespace assets::wash_cut;
using A = GamePlaySceneWashCut;

namespace {
enum Particle : int { TouchBurst, Trail, CompletionBurst, ExtraBurst };

const char* const kTapSound = assets::shared::kSelection;
constexpr Vec2 kSpongeHome{735.64f, 103.85f};  // in the sink panel's space
// Same order as kCleanFruits, because fruitsDrag pairs the two by index. Reordering one list alone
// would send a fruit home to another fruit's place.
constexpr Vec2 kCleanFruitHomes[6] = {{152.31f, 158.33f}, {89.48f, 164.13f}, {263.69f, 115.6f},
                                      {73.3f, 85.74f},    {254.98f, 191.51f}, {152.94f, 129.29f}};
constexpr Vec2 kPiecesHome{120.31f, 96.41f};
// Paired by index with kPieces in vegetablesDrag, so the two lists must keep the same order and
// length.
constexpr Vec2 kVegetableHomes[12] = {{772.15f, 158.12f}, {597.54f, 118.05f}, {613.39f, 124.29f},
                                      {637.68f, 123.39f}, {667.82f, 128.98f}, {697.9f, 121.79f},
                                      {682.7f, 62.72f},   {693.46f, 65.39f},  {708.36f, 66.47f},
                                      {723.5f, 67.62f},   {735.05f, 68.14f},  {613.66f, 84.79f}};

// A load carried to a basket: it lands when its first node's box meets the basket's.
// Let go elsewhere, it glides home and the next move carries it on, wherever it begins.
DragDef toBasket(const char* grip, const char* basket, std::vector<Follower> moves) {
    return {.moves = std::move(moves), .grip = grip, .marker = basket, .pickSound = kTapSound, .resumesOnMove = true};
}
}  // namespace

const ActivityDef& GamePlaySceneWashCut::definition() {
    using namespace reactions;
    using namespace assets::shared;
    static const ActivityDef d{
        .number = 5, .className = "GamePlaySceneWashCut", .sceneFile = kScene, .highlight = 4, .nextActivity = 6,
        // Their breathing starts one after another once the layer is on stage.
        .characters = {{kMom, kMomFile, ""}, {kGirl1, kGirl1File, ""}, {kGirl2, kGirl2File, ""}},
        .particles = kitchen::particles({{.id = TouchBurst, .file = kClick, .z = 6, .sparksAtTouch = true},
                                         {.id = Trail, .file = kMoveParticle, .z = 6, .followsFinger = true},
                                         {.id = CompletionBurst, .file = kCompletionParticle, .z = 6},
                                         {.id = ExtraBurst, .file = kPizzaParticle}}),
        .startVoice = kStartVoice,
        .reactions = {
            wobbles("window"),
            person("girl1", kGirlWord),
            person("mom", kMomWord),
            person("girl2", kGirlWord),
            squashes("basket0"),
            squashes("basket1"),
            shakes("knife"),
        },
    };
    return d;
}

// The foam's opacity is the measure of progress. It rises by 1 a counted move and the rub ends at
// kFoamDone, so from clear foam it takes about 250 counted moves, just short of the full 255. The
// rinse fades the foam back to 0, which makes the next fruit need the whole rub again.
const RubDef& GamePlaySceneWashCut::sponge() {
    // The foam grows a step a counted move.
    static const RubDef r{.tool = kSponge, .area = kBubble, .fades = {{kBubble, +1, 255}}, .doneAtLeast = kFoamDone,
                          .soundEvery = kScrubSoundEvery, .sound = kSpongeSound, .home = kSpongeHome,
                          .pickSound = kTapSound, .guide = kHandP1, .resumesOnMove = true};
    return r;
}

const std::vector<DragDef>& GamePlaySceneWashCut::fruitsDrag() {
    // Built once, on the first call, and kept for the rest of the program. The FruitBasket row
    // stores the address of this list, so it must not become a temporary or a local.
    static const std::vector<DragDef> d = [] {
        std::vector<Follower> fruits;
        for (size_t i = 0; i < 6; ++i) fruits.push_back({kCleanFruits[i], kCleanFruitHomes[i]});
        return std::vector<DragDef>{toBasket(kRect0, kBasket0, std::move(fruits))};
    }();
    return d;
}

const std::vector<DragDef>& GamePlaySceneWashCut::piecesDrag() {
    static const std::vector<DragDef> d = {toBasket(kRect0, kBasket1, {{kAfterCutting, kPiecesHome}})};
    return d;
}

const std::vector<DragDef>& GamePlaySceneWashCut::vegetablesDrag() {
    static const std::vector<DragDef> d = [] {
        std::vector<Follower> pieces;  // "pepper" first: it is the one tested
        // All twelve pieces travel as one load, but only kPieces[0] is measured against the
        // basket. Changing which piece comes first therefore changes where the load counts as
        // landed.
        for (size_t i = 0; i < 12; ++i) pieces.push_back({kPieces[i], kVegetableHomes[i]});
        return std::vector<DragDef>{toBasket(kRect1, kBasket1, std::move(pieces))};
    }();
    return d;
}

// The morning's kitchen, a row a step. Times count from the step's completion.
const std::vector<StepRow<A>>& GamePlaySceneWashCut::steps() {
    // Captures nothing and gets the activity as an argument, as the other callbacks in the rows
    // do. That lets one static table serve any instance of the activity.
    auto showBasketHand = [](A& a, int) { a.show(kHandBasket, true); };
    auto hideBasketHand = [](A& a, int) { a.show(kHandBasket, false); };
    // Within a row, nextAt should not come before the last beat that the next step depends on. In
    // CutBoth the cut runs to 3.17 s, the pieces are gathered until 3.67 s, the room's copy of
    // them is then shown, and PiecesBasket follows at 4.67 s, when there is something to carry.
    static const std::vector<StepRow<A>> rows = {
        {.id = Start, .hand = kHandP, .prompt = ask::kFruits, .tap = kRect0, .tapSound = kTapSound, .doneAnim = kWashingCome,
         .then = {{1, [](A& a) { a.playWash(kFruitCome[0], true); }}}, .nextAt = 2},
        // One fruit after the other: the rinse's beats bring the next fruit and arm this again.
        {.id = Scrub, .prompt = ask::kScrub, .onArm = [](A& a, int) { a.hintSponge(); },
         .onHold = [](A& a, int) {
             a.playWash(nullptr, false);
         },
         .rub = &sponge(), .onDone = [](A& a, int) { a.scrubbed(); }, .nextAt = 0.5f},
        {.id = Rinse, .hand = kHandP0, .prompt = ask::kRinse, .tap = kTap, .onDone = [](A& a, int) { a.rinse(); },
         .then = {{2, [](A& a) { a.fruitLeaves(); }},
                  {3, [](A& a) { a.nextFruitArrives(); }},
                  {4, [](A& a) { a.nextFruitOrBasket(); }}},
         .next = kNoStep},
        {.id = FruitBasket, .hint = kToBasket, .prompt = ask::kFruitBasket, .onArm = showBasketHand, .onHold = hideBasketHand,
         .drags = &fruitsDrag(), .onDone = [](A& a, int) { a.fruitsIn(); },
         .then = {{0.5f, [](A& a) { a.play(kBoardCome); }}}, .nextAt = 1.5f},
        {.id = Board, .hint = kBoardAni, .prompt = ask::kBoard, .tap = kCutter, .tapSound = kTapSound, .doneAnim = kPTCome, .nextAt = 1},
        {.id = Potato, .prompt = ask::kPotato, .onArm = [](A& a, int) { a.playPT(kPotatoAni, true); }, .tap = kPotato,
         .tapSound = kTapSound, .onDone = [](A& a, int) { a.playPT(kPotatoCome, false); }, .nextAt = 1},
        // The peeler makes no tap sound: its cutting sound starts a second later.
        {.id = Peeler, .prompt = ask::kPeeler, .onArm = [](A& a, int) { a.playPT(kPeelerAni, false); }, .tap = kPeeler,
         .onDone = [](A& a, int) { a.playPT(kPeelerCome, false); },
         .then = {{1, [](A& a) { a.peel(); }}, {5.17f, [](A& a) { a.peeled(); }}}, .nextAt = 6.17f},
        {.id = Tomato, .prompt = ask::kTomato, .onArm = [](A& a, int) { a.playPT(kTomatoAni, true); }, .tap = kTomato,
         .tapSound = kTapSound, .onDone = [](A& a, int) { a.playPT(kTomatoCome, false); }, .nextAt = 1},
        {.id = CutBoth, .prompt = ask::kCutBoth, .onArm = [](A& a, int) { a.playPT(kKnifeHint, true); }, .tap = kPTKnife,
         .onDone = [](A& a, int) { a.cutBoth(); },
         .then = {{3.17f, [](A& a) { a.gatherPieces(); }}, {3.67f, [](A& a) { a.piecesOnBoard(); }}},
         .nextAt = 4.67f},
        {.id = PiecesBasket, .hint = kToBasket2, .prompt = ask::kPiecesBasket, .onArm = showBasketHand, .onHold = hideBasketHand,
         .drags = &piecesDrag(), .onDone = [](A& a, int) { a.piecesIn(); },
         .then = {{0.5f, [](A& a) {
             a.playEffect(assets::shared::kCompletion);
             a.playEffect(assets::shared::kCompletion);
             a.burst({ExtraBurst, CompletionBurst});
         }}},
         .nextAt = 0.5f},
        // The knife's taps leave the scene timeline running: the cut replaces the hint.
        {.id = Cut0, .hint = kKnifeAni[0], .prompt = ask::kCutCucumber, .tap = kKnife, .onDone = [](A& a, int) { a.cut(0); },
         .then = {{kCutTime[0], [](A& a) { a.cutDone(0); }}}, .nextAt = kCutTime[0]},
        {.id = Cut1, .hint = kKnifeAni[1], .prompt = ask::kCutOnion, .tap = kKnife, .onDone = [](A& a, int) { a.cut(1); },
         .then = {{kCutTime[1], [](A& a) { a.cutDone(1); }}}, .nextAt = kCutTime[1]},
        {.id = Cut2, .hint = kKnifeAni[2], .prompt = ask::kCutEggplant, .tap = kKnife, .onDone = [](A& a, int) { a.cut(2); },
         .then = {{kCutTime[2], [](A& a) { a.cutDone(2); }}}, .nextAt = kCutTime[2]},
        {.id = Cut3, .hint = kKnifeAni[3], .prompt = ask::kCutPepper, .tap = kKnife, .onDone = [](A& a, int) { a.cut(3); },
         .then = {{kCutTime[3], [](A& a) { a.cutDone(3); }}}, .nextAt = kCutTime[3]},
        {.id = VegetablesBasket, .hint = kToBasket3, .prompt = ask::kVegetablesBasket, .onArm = showBasketHand, .onHold = hideBasketHand,
         .drags = &vegetablesDrag(), .onDone = [](A& a, int) { a.vegetablesIn(); },
         .then = {{0.5f, [](A& a) {
             a.celebrate(CompletionBurst);
         }}},
         .nextAt = 1},
        {.id = Done, .onArm = [](A& a, int) { a.endActivity(); }},
    };
    return rows;
}

bool GamePlaySceneWashCut::init() {
    // The base goes first, and its failure ends initialisation before any panel is looked up.
    if (!ActivityFrame::init()) return false;
    // The two panels run timelines of their own files.
    washNode_ = sceneChild(std::string("/") + kWash);
    washTimeline_ = timelineOn(washNode_, kWashFile);
    ptNode_ = sceneChild(std::string("/") + kPT);
    ptTimeline_ = timelineOn(ptNode_, kPTFile);
    return true;
}

// Going back to fruit 0 makes the next Scrub use the first entry of the sink's animation lists
// again.
void GamePlaySceneWashCut::resetTasks() {
    steps_.disarm();
    fruit_ = 0;
}

void GamePlaySceneWashCut::onEnterActivity() {
    playAnimation(sceneChild(kWindow), 9, kWindowFrames, 0.25f, -1, false);
    playAnimation(sceneChild(kWashWindow), 9, kWashWindowFrames, 0.25f, -1, false);
    auto breathe = [this](const char* who, const char* anim) {
        return CallFunc::create([this, who, anim] { playOn(who, anim, true); });
    };
    // The delays add up in the sequence, so mom starts at 1 s, girl1 at 2 s and girl2 at 3 s. Note
    // that girl2's loop is kBreaking, where the other two use kBreathing.
    runAction(Sequence::create(DelayTime::create(1), breathe(kMom, kBreathing), DelayTime::create(1),
                               breathe(kGirl1, kBreathing), DelayTime::create(1), breathe(kGirl2, kBreaking)));
}

void GamePlaySceneWashCut::startOpeningHands() {
    shakeNode(sceneChild(kHandP), 7, 0, 0.25f);
    shakeNode(sceneChild(kHandP0), 7, 0, 0.25f);
    shakeNode(sceneChild(kHandP1), 0, 7, 0.25f);
}

void GamePlaySceneWashCut::runOpeningSequence() {
    // The inner delay counts from the arming of Start, so the girls' animations begin 3 s after
    // this call.
    after(2, [this] {
        steps_.arm(Start);
        after(1, [this] { girlAnimations(); });
    });
}

// ---------------------------------------------------------------- its own moments

void GamePlaySceneWashCut::playWash(const char* anim, bool loop) const { playOn(washTimeline_.get(), anim, loop); }

void GamePlaySceneWashCut::playPT(const char* anim, bool loop) const { playOn(ptTimeline_.get(), anim, loop); }

// Runs each time Scrub is armed, so fruit_ must already stand for the fruit now in the sink.
void GamePlaySceneWashCut::hintSponge() { playWash(kSpongeAni[fruit_], true); }

void GamePlaySceneWashCut::scrubbed() {
    // Silences the scrubbing before the voice and the completion sound start; done later, it would
    // cut those off too.
    stopAllEffect();
    if (fruit_ == 5) playEffect(kWashDoneVoice);
    playEffect(assets::shared::kCompletion);
    if (fruit_ == 1) playEffect(assets::shared::kCompletion);
    if (fruit_ == 1) burst({ExtraBurst});
    burst({CompletionBurst});
}

void GamePlaySceneWashCut::rinse() {
    playWash(kRinse[fruit_], false);
    // The water loops until fruitLeaves stops it at 2 s, the same moment at which the foam's fade
    // ends.
    playEffect(kWater, true);
    if (Node* foam = sceneChild(kBubble)) foam->runAction(FadeTo::create(2, 0));
}

void GamePlaySceneWashCut::fruitLeaves() {
    stopAllEffect();
    if (washNode_)
        if (Node* f = washNode_->getChildByName(kFruits[fruit_])) f->setScale(0);
    // Still uses the old index, because fruit_ is raised only two seconds later, in
    // nextFruitOrBasket.
    playWash(kFruitGo[fruit_], false);
}

// Looks one fruit ahead without changing fruit_. With fruit_ at 2, kFruitGo[2] plays at 2 s,
// kFruitCome[3] at 3 s, and fruit_ becomes 3 at 4 s. At 5 there is no entry 6 to play, so the sink
// is put away instead.
void GamePlaySceneWashCut::nextFruitArrives() {
    if (fruit_ < 5) {
        playWash(kFruitCome[fruit_ + 1], false);
        return;
    }
    // The clean fruits are the nodes that fruitsDrag carries, so they have to be visible before
    // FruitBasket is armed a second later.
    for (size_t i = 0; i < 6; ++i) {
        show(kDirtyFruits[i], false);
        show(kCleanFruits[i], true);
    }
    play(kWashingBack);
}

void GamePlaySceneWashCut::nextFruitOrBasket() {
    if (fruit_ < 5) {
        // Raised before Scrub is armed, since arming calls hintSponge, which reads the index. The
        // test above keeps it from passing 5.
        ++fruit_;
        steps_.arm(Scrub);
        return;
    }
    steps_.arm(FruitBasket);
}

void GamePlaySceneWashCut::fruitsIn() {
    celebrate(CompletionBurst);
    show(kHandBasket, false);
    // The six carried nodes give way to a single picture of the filled basket.
    for (const char* f : kCleanFruits) show(f, false);
    show(kFruitInBasket, true);
}

void GamePlaySceneWashCut::peel() {
    // Loops from 1 s until peeled stops it at 5.17 s; the panel then has one second for
    // kPotatoBack before Tomato is armed.
    playEffect(kCutterSound, true);
    playPT(kPeeling, false);
}

void GamePlaySceneWashCut::peeled() {
    stopAllEffect();
    playPT(kPotatoBack, false);
}

void GamePlaySceneWashCut::cutBoth() {
    playPT(kKnifeCut, false);
    // Loops as well, and depends on the beat at 3.17 s, gatherPieces, to end it.
    playEffect(kCutterSound, true);
}

void GamePlaySceneWashCut::gatherPieces() {
    stopAllEffect();
    playPT(kGather, false);
}

// Hands over from the board panel to the room: kAfterCutting is the node that piecesDrag moves,
// and kPTBack runs on the room's timeline rather than the panel's.
void GamePlaySceneWashCut::piecesOnBoard() {
    show(kAfterCutting, true);
    show(kTomatoBtn, false);
    show(kPotatoBtn, false);
    play(kPTBack);
}

// Only the swap of pictures and the voice happen on landing; the row adds the completion sounds
// and bursts half a second later.
void GamePlaySceneWashCut::piecesIn() {
    show(kHandBasket, false);
    show(kAfterCutting, false);
    show(kPiecesInBasket, true);
    playEffect(kInBasketVoice);
}

// Here k runs from 0 to 3 and also indexes kCutTime in the rows, which sets when cutDone follows.
// The third cut gets 3.55 s, the others 3.33 s.
void GamePlaySceneWashCut::cut(int k) {
    play(kCutAnim[k]);
    playEffect(kCutterSound, true);
}

void GamePlaySceneWashCut::cutDone(int k) {
    // Comes before the early return because the cutter sound loops after the last cut too, and
    // would otherwise run on into the basket step.
    stopAllEffect();
    if (k == 3) return;  // the last cut: no completion, the basket's hint comes
    celebrate(CompletionBurst);
}

// This basket already shows the potato and tomato from piecesIn, and that picture stays while the
// vegetables' one is added.
void GamePlaySceneWashCut::vegetablesIn() {
    show(kHandBasket, false);
    show(kVegetablesInBasket, true);
    for (const char* p : kPieces) show(p, false);
    playEffect(kInBasketVoice);
}
