/*
 * Runs the morning room as a fixed table of steps, each row naming what the child taps, rubs or
 * drags, and what is played afterwards. The room's definition, the tools, the item lists and the
 * rows are built once, on first use, and stay in place because the rows point into them. Entering
 * the room prepares three extra timelines, then the opening sequence arms the first row. From
 * there the rows call back into the small methods at the end of the file, which play sounds and
 * animations and slide the box and the bag in and out. The last row ends the activity.
 */
#include "activities/GamePlaySceneAwake.h"

#include <deque>
#include <string>

#include "assets/screens/awake.h"
#include "assets/shared.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "engine/scene_file.h"

using namespace engine;
using namespace assets::awake;
using A = GamePlaySceneAwake;

namespace {
// These ids tie the definition's particle table to celebrate() and burst(). EndA and EndB load the
// same emitter file but are separate systems, so closing the box or the bag can burst both
// together.
enum Particle : int { TouchEmitter, MoveParticle, ItemApply, EndA, EndB };

// Joins a container and its child into a path that sceneChild() can look up.
std::string inside(const char* container, const char* child) { return std::string(container) + "/" + child; }
// Markers are named by item index: item 2 of the bag has its marker at the bag's path plus "/2".
std::string marker(const char* container, int item) { return inside(container, std::to_string(item).c_str()); }

// Turns parallel lists into drag definitions: items[i] starts from homes[i] and belongs to marker
// i. The homes are read without a length check, so there must be at least one for every item.
std::vector<DragDef> itemsOf(const char* container, const std::vector<const char*>& items,
                             const std::vector<Vec2>& homes) {
    // The paths live as long as the program, where no later one moves them: the
    // definitions keep pointers to them.
    static std::deque<std::string> paths;
    std::vector<DragDef> d;
    for (size_t i = 0; i < items.size(); ++i) {
        const char* item = paths.emplace_back(inside(container, items[i])).c_str();
        const char* place = paths.emplace_back(marker(container, static_cast<int>(i))).c_str();
        d.push_back({.moves = {{item, homes[i]}}, .marker = place, .showMarkerWhileHeld = true});
    }
    return d;
}
}  // namespace

const ActivityDef& GamePlaySceneAwake::definition() {
    using namespace reactions;
    // The three children start asleep and stay so until wakeUp() plays their waking animation; mom
    // idles from the start.
    static const ActivityDef d{
        .number = 1, .className = "GamePlaySceneAwake", .sceneFile = kScene, .highlight = 1, .nextActivity = 2,
        .photoPicture = assets::shared::kCapture, .homePointer = 2, .adSetup = AdSetup::AtInit,
        .sceneAddedAtInit = true,
        .home = {850, 576}, .next = {920, 488}, .photo = {920, 574}, .sound = {850, 485},
        .characters = {{kBoy, kBoyFile, kSleeping}, {kGirl1, kGirl1File, kSleeping},
                       {kGirl2, kGirl2File, kSleeping}, {kMom, kMomFile, kIdle}},
        .particles = {{TouchEmitter, kTouchEmitter, 6, true}, {MoveParticle, kMoveParticle, 6},
                      {ItemApply, kItemApply, 6}, {EndA, kEndEmitter, 5}, {EndB, kEndEmitter, 5}},
        .startVoice = kStartVoice,
        .reactions = {
            squashes("bed_boy"),
            squashes("bed_girl1"),
            squashes("bed_girl2"),
            person("boy", kBoyWord, Move::Wobble),
            person("girl1", kGirlWord, Move::Wobble),
            person("girl2", kGirlWord, Move::Wobble),
            person("mom", kMomWord),
            wobbles("brushShelf"),
            shakes("clock"),
            // The geometry box's things: one tapped off its turn wiggles (a wrong try).
            wobbles("geometry/sharpner"),
            wobbles("geometry/scale"),
            wobbles("geometry/pencil"),
            wobbles("geometry/rubber"),
            wobbles("geometry/instrument"),
            // And the school bag's.
            wobbles("bagW/book"),
            wobbles("bagW/geometry"),
            wobbles("bagW/pencil"),
            wobbles("bagW/instrument"),
        },
    };
    return d;
}

const GamePlaySceneAwake::Tools& GamePlaySceneAwake::tools() {
    static const Tools t = [] {
        // Fills in what the four tools share: the rubbed area, both hands, the sound interval and
        // the finish limit. With kFadeStop at 31, an opacity of 31 still counts as unfinished and
        // 30 as done.
        auto tool = [](const char* inHand, const char* atRest, const char* sound, Vec2 home,
                       std::vector<const char*> faded, std::vector<const char*> sparkles) {
            std::vector<Fade> fades;
            for (const char* f : faded) fades.push_back({f, -1, 0});
            return RubDef{.tool = inHand, .toolAtRest = atRest, .area = kRect, .fades = std::move(fades),
                          .doneBelow = kFadeStop, .soundEvery = kRubSoundEvery, .sound = sound,
                          .sparkles = std::move(sparkles), .home = home, .hintHand = kHintHand, .guide = kHandP1};
        };
        const Vec2 brush{555.16f, 91.72f};
        return Tools{
            .boyBrush = tool(kBrushW, kBrushShelf, kTeethBrush, brush, {"boy/dirt0", "boy/dirt1", "boy/dirt2"},
                             {"boy/teethParticle"}),
            .girlBrush = tool(kBrushW, kBrushShelf, kTeethBrush, brush, {"girl2/dirt0", "girl2/dirt1", "girl2/dirt2"},
                              {"girl2/teethParticle"}),
            .comb = tool(kCombW, kComb, kCombing, {76.55f, 404.88f}, {"girl1/combHair"}, {}),
            .shiner = tool(kFaceShinerW, kSkinShiner, kPasteApply, {55.98f, 317.55f}, {kRect},
                           {"girl1/ParticlePowder0", "girl1/ParticlePowder1"}),
        };
    }();
    return t;
}

const std::vector<DragDef>& GamePlaySceneAwake::boxItems() {
    // The order matters beyond the homes: an item's index also picks its hint animation and its
    // marker. A sixth item would need a sixth home here and a higher marker count in closeBox().
    static const std::vector<DragDef> d = itemsOf(
        kGeometry, {std::begin(kGeometryItems), std::end(kGeometryItems)},
        {{296.06f, 500.29f}, {293.01f, 414.38f}, {298.51f, 316.53f}, {296.98f, 225.41f}, {292.39f, 130.92f}});
    return d;
}

const std::vector<DragDef>& GamePlaySceneAwake::bagItems() {
    // Four items, indexed like the box's; closeBag() hides markers 0 to 3 to match.
    static const std::vector<DragDef> d =
        itemsOf(kBag, {std::begin(kBagItems), std::end(kBagItems)},
                {{303.19f, 495.6f}, {299.85f, 378.23f}, {298.57f, 265.98f}, {296.79f, 138.69f}});
    return d;
}

// The morning, a row a step. Times count from the step's completion.
const std::vector<StepRow<A>>& GamePlaySceneAwake::steps() {
    const char* const tap = assets::shared::kSelection;
    // The delays of a row have to fit the moves they start. When the box is full it closes at 1.25
    // s and starts to leave at 2.0 s, just as the bag's button is armed. The full bag closes at
    // 1.25 s, leaves from 1.75 s and, with its 0.75 s slide, is gone at 2.5 s, before Done ends
    // the activity at 3.0 s.
    static const std::vector<StepRow<A>> rows = {
        {.id = Alarm, .hint = kAlarmAni, .hand = kHandP0,
         .prompt = ask::kAlarm, .onArm = [](A& a, int) {
             shakeNode(a.sceneChild(kHandP0), 7, 0, 0.25f);
             // The ticking loops, so it goes on until wakeUp() stops the effects.
             a.playEffect(kClockTick, true);
         },
         .tap = kClock, .tapSound = tap, .onDone = [](A& a, int) { a.wakeUp(); },
         .then = {{1.5f, [](A& a) {
             // Follows the single waking animation with a looping idle, 1.5 s after the clock is
             // tapped and 1.5 s before the next step.
             for (const char* kid : {kBoy, kGirl1, kGirl2}) a.playOn(kid, kIdle, true);
         }}},
         .nextAt = 3},
        {.id = BathroomBtn, .hint = kBtn0Ani, .prompt = ask::kBathroom, .tap = kBtn0, .tapSound = tap, .doneAnim = kBrushPasteCome,
         .nextAt = 1},
        {.id = Paste, .hint = kTubeAni, .prompt = ask::kPaste, .tap = kTubePaste, .doneSound = kVoice0, .doneAnim = kTubeW, .nextAt = 1.5f},
        {.id = BrushBoy, .hint = kBrushBoyAni, .prompt = ask::kBrushBoy, .rub = &tools().boyBrush,
         .onDone = [](A& a, int) { a.rubbed(kVoice0, true); },
         .then = {{0.5f, [](A& a) { a.play(kGirlCome); }}}, .nextAt = 1.5f},
        {.id = PasteAgain, .hint = kTubeAni2, .prompt = ask::kPasteAgain, .tap = kTubePaste, .tapSound = tap, .doneAnim = kTubeW2,
         .nextAt = 1.5f},
        {.id = BrushGirl, .hint = kBrushGirlAni, .prompt = ask::kBrushGirl, .rub = &tools().girlBrush,
         .onDone = [](A& a, int) { a.rubbed(kVoice1, true); },
         .then = {{0.5f, [](A& a) { a.play(kGirl2Come); }}}, .nextAt = 1.5f},
        {.id = Comb, .hint = kCombAni, .prompt = ask::kComb, .rub = &tools().comb, .onDone = [](A& a, int) { a.rubbed(kVoice2, false); },
         .nextAt = 1.5f},
        {.id = Shine, .hint = kFaceShinerAni, .prompt = ask::kPowder, .rub = &tools().shiner,
         .onDone = [](A& a, int) { a.rubbed(kVoice3, false); },
         .then = {{1.5f, [](A& a) { a.play(kGirl2Back); }}}, .nextAt = 2.5f},
        {.id = BoxBtn, .hint = kGeometeryAni, .hand = kHintHand, .prompt = ask::kBoxButton, .tap = kBtn3, .tapSound = tap,
         .onDone = [](A& a, int) { a.bringContainer(kGeometry, kBtn3); }, .nextAt = 0.5f},
        {.id = BoxItems, .prompt = ask::kBoxThings, .onArm = [](A& a, int i) { a.hintItem(true, i); },
         .onHold = [](A& a, int) { a.holdItem(true); }, .drags = &boxItems(), .itemNextAt = 0.25f,
         .onDone = [](A& a, int i) { a.itemIn(true, i); },
         .then = {{1.25f, [](A& a) { a.closeBox(); }}, {2.0f, [](A& a) { a.boxAway(); }}}, .nextAt = 2.0f},
        {.id = BagBtn, .hint = kBagAni, .hand = kHintHand, .prompt = ask::kBagButton, .tap = kBtn4, .tapSound = tap,
         .onDone = [](A& a, int) { a.bringContainer(kBag, kBtn4); }, .nextAt = 0.5f},
        {.id = BagItems, .prompt = ask::kBagThings, .onArm = [](A& a, int i) { a.hintItem(false, i); },
         .onHold = [](A& a, int) { a.holdItem(false); }, .drags = &bagItems(), .itemNextAt = 0.25f,
         .onDone = [](A& a, int i) { a.itemIn(false, i); },
         .then = {{1.25f, [](A& a) { a.closeBag(); }}, {1.75f, [](A& a) { a.bagAway(); }}}, .nextAt = 3.0f},
        {.id = Done, .onArm = [](A& a, int) { a.endActivity(); }},
    };
    return rows;
}

void GamePlaySceneAwake::onEnterActivity() {
    // Mom breathes on a second timeline of her own file; the box and the bag wait
    // on their first frames.
    momBreathing_ = timelineOn(character(kMom), kMomFile);
    playOn(momBreathing_.get(), kBreathing, true);
    boxTimeline_ = timelineOn(sceneChild(kGeometry), kGeometryFile);
    // timelineOn() gives nullptr when the node or the file is missing, so this direct call needs
    // the check; playOn() above copes with null itself.
    if (boxTimeline_) boxTimeline_->gotoFrameAndPause(0);
    bagTimeline_ = timelineOn(sceneChild(kBag), kBagFile);
    if (bagTimeline_) bagTimeline_->gotoFrameAndPause(0);
}

void GamePlaySceneAwake::startOpeningHands() { shakeNode(sceneChild(kHandP1), 7, 0, 0.25f); }

void GamePlaySceneAwake::runOpeningSequence() {
    // The second wait is nested, so it starts counting only when the first has run: the button
    // animation comes at 1 s and the alarm step is armed at 2 s.
    after(1, [this] {
        play(kBtnCome);
        after(1, [this] { steps_.arm(Alarm); });
    });
}

// ---------------------------------------------------------------- its own moments

void GamePlaySceneAwake::wakeUp() {
    stopAllEffect();  // the ticking too
    // The room's timeline and each child's own timeline play side by side.
    play(kKidsAwake);
    for (const char* kid : {kBoy, kGirl1, kGirl2}) playOn(kid, kAwake);
}

void GamePlaySceneAwake::rubbed(const char* voice, bool usedPaste) {
    // Has to come before the voice, since it stops every effect and would cut the line off as
    // well.
    stopAllEffect();
    playEffect(voice);
    // Only the two brushing steps pass true; combing and shining leave the paste alone.
    if (usedPaste)
        if (Node* paste = sceneChild(kPastePath)) paste->setScale(0);
    celebrate(EndA);
}

void GamePlaySceneAwake::bringContainer(const char* container, const char* button) {
    pauseRoom();
    // The paused prompt would leave its button and glove standing.
    for (const char* n : {button, kHintHand}) show(n, false);
    // The slide takes 0.5 s, the same as the button row's delay, so the items are armed as the
    // container arrives.
    if (Node* c = sceneChild(container)) c->runAction(MoveTo::create(0.5, Vec2(0, 0)));
}

void GamePlaySceneAwake::hintItem(bool box, int item) {
    // The hints are on the container's own timeline, not the room's: item 2 loops "ani2" until
    // holdItem() pauses it.
    playOn(box ? boxTimeline_.get() : bagTimeline_.get(), ("ani" + std::to_string(item)).c_str(), true);
}

void GamePlaySceneAwake::holdItem(bool box) {
    // A null animation pauses the timeline where it stands, so the hint stops once the child has
    // picked an item up.
    playOn(box ? boxTimeline_.get() : bagTimeline_.get(), nullptr);
}

void GamePlaySceneAwake::itemIn(bool box, int item) {
    // The index is not checked: it must be 0 to 4 for the box and 0 to 3 for the bag.
    const DragDef& d = (box ? boxItems() : bagItems())[static_cast<size_t>(item)];
    playEffect(kItemsDragged);
    show(d.moves.front().node, false);
    // The marker hops up 40 and back down 40 in half a second, ending where it began.
    if (Node* m = sceneChild(d.marker))
        m->runAction(Sequence::create(MoveBy::create(0.25, Vec2(0, 40)), MoveBy::create(0.25, Vec2(0, -40))));
}

void GamePlaySceneAwake::closeBox() {
    // The open and closed pictures are separate children, so one is hidden as the other is shown.
    show(inside(kGeometry, kOpen), false);
    show(inside(kGeometry, kClose), true);
    for (int i = 0; i < 5; ++i) show(marker(kGeometry, i), false);
    playEffect(assets::shared::kCompletion);
    playEffect(assets::shared::kCompletion);
    burst({EndB, EndA});
}

void GamePlaySceneAwake::boxAway() {
    // Slides the box from the resting place bringContainer() gave it, (0, 0), down by 1060.
    if (Node* g = sceneChild(kGeometry)) g->runAction(MoveTo::create(0.5, Vec2(0, -1060)));
}

void GamePlaySceneAwake::closeBag() {
    playEffect(assets::shared::kCompletion);
    burst({EndA, EndB});
    for (int i = 0; i < 4; ++i) show(marker(kBag, i), false);
    // Here the closed picture is simply shown; no open one is hidden, as closeBox() does.
    show(inside(kBag, kClose), true);
}

void GamePlaySceneAwake::bagAway() {
    // Takes 0.75 s where the box takes 0.5 s, so lengthening it eats into the half second left
    // before the activity ends.
    if (Node* b = sceneChild(kBag)) b->runAction(MoveTo::create(0.75, Vec2(0, -1060)));
}
