/*
 * Runs a spa visit as a table of tasks, washing, then ear care, then face care, and ends in free
 * make-up play. steps() ties each task to a tap, a rub from rubs() or a drag from drags(), and on
 * completion calls the short methods at the end, whose fades and glides last as long as the
 * table's delays, so the two change together. Once the last row sets makeUpArmed_, touches go
 * through makeUpTouch() to the tray: applyPicked() sends the chosen picture off and applyItem()
 * puts it on the girl. resetTasks() clears the state these share.
 */
#include "activities/GamePlaySceneSpaAndMakeUp.h"

#include <string>

#include "assets/screens/spa.h"
#include "assets/shared.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/sprite.h"

using namespace engine;
using namespace assets::spa;
using A = GamePlaySceneSpaAndMakeUp;

namespace {
// Both end bursts are made from the same particle file under two names, so that burst({BurstB,
// BurstA}) can set off two together. definition() binds each name to its file.
enum Particle : int { TapSparkle, TouchEmitter, FlightBurst, BurstA, BurstB };

// The ear panel's own nodes, by their path through "earClean".
constexpr const char* kDirtW = "earClean/dirtW";
constexpr const char* kGermW = "earClean/germW";
constexpr const char* kCottonW = "earClean/cottonW";
// The order counts: rubs() takes hand 0 as the guide for the dirt tool, 1 for the germ tool and 2
// for the cotton tool, with 1 and 2 also serving as the dirt tool's further guides.
constexpr const char* kPanelHands[] = {"earClean/handP0", "earClean/handP1", "earClean/handP2"};
constexpr const char* kPanelHint = "earClean/hintHand";
constexpr const char* kDirt[] = {"earClean/dirt0", "earClean/dirt1", "earClean/dirt2", "earClean/dirt3"};
constexpr const char* kGerms[] = {"earClean/germ0", "earClean/germ1"};
constexpr const char* kRashes[] = {"earClean/rashes0", "earClean/rashes1", "earClean/rashes2"};

const Vec2 kSoapHome{176.01f, 97.06f};
const Vec2 kTowelHome{496.25f, 100.43f};
const Vec2 kSteamerHome{479.47f, 116.13f};
// steamOn() puts the hidden tool here, so that it comes back into view at this spot and glides
// home from it.
const Vec2 kSteamerAtHood{689.99f, 528.18f};
const Vec2 kRemoverHome{817.43f, 103.07f};
const Vec2 kRemoverOnFace{716.66f, 297.4f};
const Vec2 kPanelIn{0, 0};
// The panel waits at y = -788. Each way takes 0.5 s, and the EarStick and EarRashes rows leave
// just that long before the next task begins.
const Vec2 kPanelOut{0, -788};
// Slot k of a tray page, in the tray's space.
const Vec2 kSlotAt[A::kSlots] = {{43.97f, 268.34f}, {43.97f, 163.62f}, {43.97f, 70.21f}};

// A reaction's wait before the second girl's idle loop comes back: one at a time.
constexpr int kReactionTag = 0x5a03;

// The number is joined straight onto the folder, so the folder must bring its own separator: "x/"
// and 2 give "x/2.mp3".
std::string voice(const char* folder, int n) { return std::string(folder) + std::to_string(n) + ".mp3"; }
}  // namespace

const ActivityDef& GamePlaySceneSpaAndMakeUp::definition() {
    using namespace reactions;
    static const ActivityDef d{
        .number = 3, .className = "GamePlaySceneSpaAndMakeUp", .sceneFile = kScene, .highlight = 3,
        .nextActivity = 4, .sound = {911, 370},
        // No starting loops: the children's idle loops start 1, 2 and 3 s after entering.
        .characters = {{kBoy, kBoyFile, ""}, {kGirl1, kGirl1File, ""}, {kGirl2, kGirl2File, ""},
                       {kEarPanel, kEarFile, ""}},
        .particles = {{TapSparkle, kTapSparkle, 6, false, true}, {TouchEmitter, kTouchEmitter, 6, true},
                      {FlightBurst, kFlightBurst, 6}, {BurstA, kEndBurst, 6}, {BurstB, kEndBurst, 5}},
        .startVoice = kStartVoice,
        .reactions = {
            wobbles("window"),
            shakes("shower"),
            squashes("tub"),
            wobbles("table"),
            person("boy", kBoyWord, Move::Wobble),
            person("girl1", kGirlWord),
            person("girl2", kGirlWord),
        },
    };
    return d;
}

// Built on the first call and kept for the rest of the program. The rows in steps() hold the
// addresses of these members, so the set must stay a static handed out by reference; a copy would
// leave them dangling.
const GamePlaySceneSpaAndMakeUp::Rubs& GamePlaySceneSpaAndMakeUp::rubs() {
    static const Rubs r = [] {
        // The foam comes as the dirt goes.
        const RubDef soap{.tool = kSoap, .area = kRect0, .fades = {{kFoam, +1, 255}, {kDust0, -1, 0}, {kDust1, -1, 0}},
                          .doneAtLeast = 250, .sound = kSoapRub, .sparkles = {kSoapParticle0, kSoapParticle1},
                          .home = kSoapHome, .hintHand = kHintHand, .guide = kHandP0};
        // Done once the drops are down to 10.
        const RubDef towel{.tool = kTowelW, .toolAtRest = kTowel, .area = kRect0, .fades = {{kDrops, -1, 0}},
                           .doneBelow = 11, .sound = kTowelRub, .home = kTowelHome, .hintHand = kHintHand,
                           .guide = kHandP0};

        // Holds what the three ear tools have in common: the panel's own hint hand, and an end
        // judged by their list of spots instead of by fades. The guides differ from tool to tool
        // and are filled in afterwards.
        auto earTool = [](const char* inHand, const char* atRest, Vec2 home, std::vector<RubSpot> spots,
                          int doneBelow, int every, const char* sound) {
            return RubDef{.tool = inHand, .toolAtRest = atRest, .soundEvery = every, .sound = sound, .home = home,
                          .hintHand = kPanelHint, .spots = std::move(spots), .spotsDoneBelow = doneBelow};
        };
        RubDef dirt = earTool(kDirtW, "earClean/0", {105.66f, 452.85f},
                              {{kDirt[0], -1, 10, 0}, {kDirt[1], -1, 10, 0}, {kDirt[2], -1, 10, 0},
                               {kDirt[3], -1, 10, 0}},
                              20, 30, kSoapRub);
        dirt.guide = kPanelHands[0];
        dirt.guides = {kPanelHands[1], kPanelHands[2]};
        RubDef germs = earTool(kGermW, "earClean/1", {94.23f, 272.76f}, {{kGerms[0], -2, 50, 0}, {kGerms[1], -2, 50, 0}},
                               60, 20, kLaser);
        germs.guide = kPanelHands[1];
        RubDef rashes = earTool(kCottonW, "earClean/2", {92.88f, 241.53f},
                                {{kRashes[0], -1, 20, 0}, {kRashes[1], -1, 20, 0}, {kRashes[2], -1, 20, 0}}, 30, 30,
                                kEarBrush);
        rashes.guide = kPanelHands[2];
        return Rubs{.soap = soap, .towel = towel, .earDirt = dirt, .germs = germs, .rashes = rashes};
    }();
    return r;
}

const GamePlaySceneSpaAndMakeUp::Drags& GamePlaySceneSpaAndMakeUp::drags() {
    static const Drags d = [] {
        // Both tools are dropped on the same target and differ only in node and home. steamOff()
        // and pimplesGone() send them back to these same homes.
        auto onto = [](const char* tool, Vec2 home) {
            return std::vector<DragDef>{{.moves = {{tool, home}}, .marker = kRect0, .hand = kHandP0}};
        };
        return Drags{.steamer = onto(kSteamer, kSteamerHome), .pimpleRemover = onto(kPimpleRemover, kRemoverHome)};
    }();
    return d;
}

// The spa, a row a task. Times count from the task's completion.
const std::vector<StepRow<A>>& GamePlaySceneSpaAndMakeUp::steps() {
    const char* const tap = assets::shared::kSelection;
    auto completion = [](A& a) { a.celebrate(BurstA); };
    // A row's later moments may fall after nextAt, when the next task is already armed: EarDirt
    // hands over at 1.5 s, yet girl 1's loop returns at 3.0 s. Such a late call must not disturb
    // anything the following task uses.
    static const std::vector<StepRow<A>> rows = {
        {.id = Soap, .hint = kSoapAni, .prompt = ask::kSoap, .rub = &rubs().soap, .onDone = [](A& a, int) { a.soaped(); },
         .then = {{0.5f, [](A& a) {
                       // From here kSoap2 takes the place of the soap that was rubbed with, and
                       // stays until the Towel row hides it.
                       a.show(kSoap2, true);
                       a.show(kSoap, false);
                   }},
                  {3.0f, [](A& a) { a.playOn(kBoy, kBreathing, true); }}},
         .nextAt = 0.5f},
        {.id = Shower, .hint = kShowerAni, .prompt = ask::kShower, .tap = kShower, .doneAnim = kShowerW,
         .onDone = [](A& a, int) { a.showerOn(); },
         .then = {{4.5f, [](A& a) {
             a.stopAllEffect();  // the shower's loop
             // Comes after the stop, which would otherwise cut this voice off too.
             a.playEffect(kShowerVoice);
         }}},
         .nextAt = 4.5f},
        {.id = Towel, .hint = kTowelAni, .prompt = ask::kTowel, .rub = &rubs().towel, .onDone = [](A& a, int) { a.dried(); },
         .then = {{0.5f, [](A& a) {
                       a.playEffect(assets::shared::kCompletion);
                       a.playEffect(assets::shared::kCompletion);
                       a.burst({BurstB, BurstA});
                       a.show(kSoap2, false);
                       a.play(kGirl1BtnCome);
                   }},
                  {2.5f, [](A& a) { a.playOn(kBoy, kBreathing, true); }}},
         .nextAt = 2.5f},
        {.id = EarStick, .hint = kEarStickAni, .prompt = ask::kEarStick, .tap = kEarCottonStick, .tapSound = tap,
         .onDone = [](A& a, int) { a.earPanelIn(); }, .nextAt = 0.5f},
        {.id = EarDirt, .prompt = ask::kEarDirt, .onArm = [](A& a, int) { a.playOn(kEarPanel, kDirtAni, true); },
         .onHold = [](A& a, int) { a.playOn(kEarPanel, nullptr, false); }, .rub = &rubs().earDirt,
         .onDone = [](A& a, int) { a.earToolDone(kVoice0, true); },
         .then = {{0.5f, completion}, {3.0f, [](A& a) { a.playOn(kGirl1, kBreathing, true); }}}, .nextAt = 1.5f},
        {.id = EarGerms, .prompt = ask::kEarGerms, .onArm = [](A& a, int) { a.playOn(kEarPanel, kGermAni, true); },
         .onHold = [](A& a, int) { a.playOn(kEarPanel, nullptr, false); }, .rub = &rubs().germs,
         .onDone = [](A& a, int) { a.earToolDone(kGermVoice, false); }, .then = {{0.5f, completion}},
         .nextAt = 1.5f},
        {.id = EarRashes, .prompt = ask::kEarRashes, .onArm = [](A& a, int) { a.playOn(kEarPanel, kCottonAni, true); },
         .onHold = [](A& a, int) { a.playOn(kEarPanel, nullptr, false); }, .rub = &rubs().rashes,
         .onDone = [](A& a, int) { a.earToolDone(kRubbingEar, true); },
         .then = {{0.5f, completion},
                  {1.5f, [](A& a) { a.earPanelOut(); }},
                  {2.0f, [](A& a) { a.playOn(kGirl1, kBreathing, true); }}},
         .nextAt = 2.0f},
        {.id = Steamer, .hint = kSteamerAni, .prompt = ask::kSteamer, .onHold = [](A& a, int) { a.show(kHintHand, false); },
         .drags = &drags().steamer, .onDone = [](A& a, int) { a.steamOn(); },
         .then = {{3.5f, [](A& a) { a.steamOff(); }}, {4.0f, [](A& a) {
                      // steamOff() starts the glide home at 3.5 s and it lasts 0.5 s, so the tool
                      // is back in its place when kSteamer2 replaces it at 4.0 s.
                      a.show(kSteamer, false);
                      a.show(kSteamer2, true);
                  }}},
         .nextAt = 4.0f},
        {.id = PimpleRemover, .hint = kPimpleRemoverAni, .prompt = ask::kPimples, .onHold = [](A& a, int) { a.show(kHintHand, false); },
         .drags = &drags().pimpleRemover, .onDone = [](A& a, int) { a.pimplesPressed(); },
         .then = {{2.17f, [](A& a) { a.pimplesGone(); }},
                  {2.67f, [](A& a) {
                       // Same pattern as the steamer: the glide home starts at 2.17 s, takes 0.5
                       // s, and the swap follows at 2.67 s.
                       a.show(kPimpleRemover, false);
                       a.show(kPimpleRemover2, true);
                   }},
                  {3.17f, [](A& a) {
                       // The next buttons come in as both used tools leave; the next task is armed
                       // 2 s later, at 5.17 s.
                       a.play(kGirl2BtnCome);
                       a.show(kSteamer2, false);
                       a.show(kPimpleRemover2, false);
                   }}},
         .nextAt = 5.17f},
        {.id = DarkCircles, .hint = kDarkCircleAni, .prompt = ask::kDarkCircles, .tap = kEyeDarkRemover, .doneAnim = kDarkCircleW,
         .onDone = [](A& a, int) { a.darkCirclesFade(); },
         .then = {{5.33f, [](A& a) { a.darkCirclesGone(); }},
                  {8.33f, [](A& a) { a.playOn(kGirl2, kBreaking, true); }}},
         .nextAt = 5.33f},
        // Armed for good: the make-up answers on the activity's own tests.
        // The face care is done: the room is finished, the make-up is free play.
        {.id = MakeUp, .hint = kMakeUpBtnsAni, .onArm = [](A& a, int) {
             // Opens the category buttons, since makeUpTouch() passes this flag on with each
             // touch. No step follows, so the flag stays set until resetTasks() clears it.
             a.makeUpArmed_ = true;
             a.roomFinished();
         }, .next = kNoStep},
    };
    return rows;
}

bool GamePlaySceneSpaAndMakeUp::init() {
    // The base must succeed first; if it fails, neither the window animation nor the tray is set
    // up.
    if (!ActivityFrame::init()) return false;
    playAnimation(sceneChild(kWindow), kWindowFrameCount, kWindowFrames, 0.25f, -1, false);
    makeTray();
    return true;
}

void GamePlaySceneSpaAndMakeUp::resetTasks() {
    steps_.disarm();
    makeUpArmed_ = false;
    // The closing voice is due when the count equals kPicksToEnd exactly, so it comes once and
    // further picks do not repeat it. Starting again from zero lets it come in a new round.
    picks_ = 0;
    appliedPicture_.clear();
    appliedItem_ = -1;
}

void GamePlaySceneSpaAndMakeUp::makeTray() {
    std::vector<Node*> buttons;
    for (const char* b : kCategoryButtons) buttons.push_back(sceneChild(b));
    tray().setControls(std::move(buttons), sceneChild(std::string(kGrid) + "/" + kUp),
                       sceneChild(std::string(kGrid) + "/" + kDown));
    Node* grid = sceneChild(kGrid);
    // Items are keyed category * 100 + page * 10 + slot, so pages and slots must not exceed ten
    // each or keys would collide. The size is one more than the last key; keys in the gaps stay
    // null.
    std::vector<Node*> items(static_cast<size_t>((kCategories - 1) * 100 + (kPages - 1) * 10 + kSlots), nullptr);
    for (int c = 0; c < kCategories; ++c)
        for (int p = 0; p < kPages; ++p)
            for (int k = 0; k < kSlots; ++k) {
                // Pictures are numbered through the pages of a category: with three slots a page,
                // slot 2 of page 1 is picture 3 * 1 + 2 = 5, and in category 1 its key is 112.
                const int i = kSlots * p + k;
                Sprite* s = grid ? Sprite::create(std::string(kCategoryPicturePath[c]) + "small/" + std::to_string(i) + ".png")
                                 : nullptr;
                // A picture that could not be made leaves null at its key, and the others keep
                // their places.
                if (!s) continue;
                s->setTag(i);
                s->setName("thumb" + std::to_string(i));
                s->setPosition(kSlotAt[k]);
                s->setVisible(false);
                grid->addChild(s, 3);
                items[static_cast<size_t>(c * 100 + p * 10 + k)] = s;
            }
    tray().setItems(std::move(items), kCategories, kPages, kSlots);
}

void GamePlaySceneSpaAndMakeUp::onEnterActivity() {
    after(1, [this] { playOn(kBoy, kBreathing, true); });
    after(2, [this] { playOn(kGirl1, kBreathing, true); });
    after(3, [this] { playOn(kGirl2, kBreaking, true); });
}

void GamePlaySceneSpaAndMakeUp::startOpeningHands() {
    shakeNode(sceneChild(kHandP0), 7, 0, 0.25f);
    // The panel's hands start shaking now, long before the panel comes in, so the ear tasks need
    // not start them.
    for (const char* h : kPanelHands) shakeNode(sceneChild(h), 7, 0, 0.25f);
}

void GamePlaySceneSpaAndMakeUp::runOpeningSequence() {
    // The characters come at once, the buttons at 2 s, and the soap is armed at 3 s, when the
    // buttons have had 1 s to arrive.
    play(kCharacterCome);
    after(2, [this] {
        play(kBtnCome);
        after(1, [this] { steps_.arm(Soap); });
    });
}

// ---------------------------------------------------------------- touches

bool GamePlaySceneSpaAndMakeUp::taskTouchBegan(Touch* touch, Vec2 p) {
    // The base's answer is dropped: whether this touch is claimed rests on makeUpTouch() alone.
    ActivityFrame::taskTouchBegan(touch, p);
    return makeUpTouch(touch, p);
}

// The category buttons (once the make-up is armed), the page arrows and the pictures
// (while the tray shows); false for a touch a button or an arrow took (not claimed).
bool GamePlaySceneSpaAndMakeUp::makeUpTouch(const Touch* touch, Vec2 p) {
    const TrayTouch t = trayTouch(touch, p, makeUpArmed_);
    if (t.what == TrayTouch::Category) {
        playEffect(assets::shared::kSelection);
        // The thumbnails are children of the grid, so the opened page can be seen only while the
        // grid is visible.
        show(kGrid, true);
        tray().open(t.category);
        stopParticles({TapSparkle, TouchEmitter});
    } else if (t.what == TrayTouch::PageUp) {
        tray().turnPage(+1);
        stopParticles({TapSparkle});
    } else if (t.what == TrayTouch::PageDown) {
        tray().turnPage(-1);
        stopParticles({TapSparkle, TouchEmitter});  // going back stops the trail too
    } else if (t.what == TrayTouch::Item) {
        applyPicked(t);
    }
    return t.what == TrayTouch::Item || t.what == TrayTouch::Nothing;
}

void GamePlaySceneSpaAndMakeUp::applyPicked(const TrayTouch& t) {
    playEffect(voice(kPickVoices, Random::get().range(0, 3)));
    // Same folder and number as the thumbnail, without "small/": item 5 gives the category's path
    // followed by "5.png".
    appliedPicture_ = std::string(kCategoryPicturePath[t.category]) + std::to_string(t.item) + ".png";
    appliedItem_ = t.item;
    updateTexture(t.category, appliedPicture_, t.node, sceneChild(kMakeUpTargets[t.category]), t.item);
    // Each pick closes the tray, so the next one starts from a category button again.
    gridFunOut();
}

// ---------------------------------------------------------------- the tray and the flight

void GamePlaySceneSpaAndMakeUp::gridFunOut() {
    tray().hideAll();
    show(kGrid, false);
}

TrayFlight GamePlaySceneSpaAndMakeUp::trayFlight() const {
    TrayFlight f;
    f.sound = assets::shared::kCompletion2Top;
    f.itemScale = 0.6f;
    f.moveEmitter = touchEmitter();
    f.targetEmitter = particle(FlightBurst);
    return f;
}

void GamePlaySceneSpaAndMakeUp::applyItem(int, const std::string& picture, Sprite* flying, Node* target, int) {
    playEffect(voice(kDelightVoices, Random::get().range(1, 4)));
    playOn(kGirl2, kIdle, false);
    // Each reaction waits its own 3 s before the idle loop: an earlier one's wait goes.
    stopActionByTag(kReactionTag);
    // The tag lets the next pick cancel this wait. With picks applied at 0 s and 2 s, the first
    // wait would end at 3 s and cut the second reaction short; cancelled, the loop returns at 5 s.
    after(3, [this] { playOn(kGirl2, kBreaking, true); }, kReactionTag);
    // With no target the face stays as it is, but touches still come back, the flying picture is
    // still removed and the pick still counts.
    if (target) {
        target->setVisible(true);
        changeTexture(dynamic_cast<Sprite*>(target), picture);
    }
    after(0.5f, [] { enableSceneTouch(); });
    if (flying) flying->removeFromParent();
    // The room ends in free play: after the third pick it says so, once its delight is over.
    if (++picks_ == kPicksToEnd) after(kRoomDoneAfter, [this] { roomDone(kAllDoneVoice); });
}

// ---------------------------------------------------------------- the photo

void GamePlaySceneSpaAndMakeUp::onPhotoStarted() {
    show(kGrid, false);
    for (const char* b : kCategoryButtons) show(b, false);
    stopParticles({TapSparkle, TouchEmitter});
}

void GamePlaySceneSpaAndMakeUp::onScreenShot2(bool ok, const std::string& path) {
    ActivityFrame::onScreenShot2(ok, path);
    // The buttons return whether or not the picture was taken. The grid stays closed until a
    // category is tapped.
    for (const char* b : kCategoryButtons) show(b, true);
}

// ---------------------------------------------------------------- its own moments

void GamePlaySceneSpaAndMakeUp::soaped() {
    // Stopping comes first because it ends every effect, the new voice and chime included if they
    // had already begun.
    stopAllEffect();
    playEffect(kSoapVoice);
    playEffect(assets::shared::kCompletion);
    burst({BurstA});
    // kIdle is played once as a reaction; the looping rest animation is kBreathing, which the row
    // brings back at 3.0 s.
    playOn(kBoy, kIdle, false);
}

void GamePlaySceneSpaAndMakeUp::showerOn() {
    // The sound loops until the row stops it at 4.5 s. Both fades last the same 4.5 s, so the
    // drops are full and the foam gone when the towel, which rubs the drops away, is asked for.
    playEffect(kShowerSound, true);
    if (Node* drops = sceneChild(kDrops)) drops->runAction(FadeTo::create(4.5f, 255));
    if (Node* foam = sceneChild(kFoam)) foam->runAction(FadeTo::create(4.5f, 0));
}

void GamePlaySceneSpaAndMakeUp::dried() {
    stopAllEffect();
    playEffect(kTowelSound);
    playOn(kBoy, kIdle, false);
}

void GamePlaySceneSpaAndMakeUp::earPanelIn() {
    pauseRoom();
    if (Node* panel = sceneChild(kEarPanel)) panel->runAction(MoveTo::create(0.5f, kPanelIn));
}

void GamePlaySceneSpaAndMakeUp::earToolDone(const char* sound, bool girlCheers) {
    stopAllEffect();
    playEffect(sound);
    // The germ task passes false, so girl 1 is not taken out of her loop and its row has no call
    // to restore it.
    if (girlCheers) playOn(kGirl1, kIdle, false);
}

void GamePlaySceneSpaAndMakeUp::earPanelOut() {
    if (Node* panel = sceneChild(kEarPanel)) panel->runAction(MoveTo::create(0.5f, kPanelOut));
}

void GamePlaySceneSpaAndMakeUp::steamOn() {
    pauseRoom();
    if (Node* s = sceneChild(kSteamer)) {
        s->setVisible(false);
        // Moved while hidden, so the jump is not seen.
        s->setPosition(kSteamerAtHood);
    }
    for (const char* part : kSteamParts) show(part, true);
    playEffect(kSteamerSound, true);
}

void GamePlaySceneSpaAndMakeUp::steamOff() {
    // The steamer's sound loops, so it has to be stopped here, before the voice starts.
    stopAllEffect();
    playEffect(kVoice2);
    if (Node* s = sceneChild(kSteamer)) {
        // Anything still running on the tool is dropped first, so that it cannot compete with the
        // glide home.
        s->stopAllActions();
        s->setVisible(true);
        s->runAction(MoveTo::create(0.5f, kSteamerHome));
    }
    for (const char* part : kSteamParts) show(part, false);
}

void GamePlaySceneSpaAndMakeUp::pimplesPressed() {
    pauseRoom();
    if (Node* r = sceneChild(kPimpleRemover)) {
        r->setVisible(false);
        r->setPosition(kRemoverOnFace);
    }
    playOn(kGirl1, kPimpleRemoverAnim, false);
    playEffect(kGermVoice);
}

void GamePlaySceneSpaAndMakeUp::pimplesGone() {
    Node* r = sceneChild(kPimpleRemover);
    if (r) r->stopAllActions();
    for (const char* p : kPimples)
        if (Node* n = sceneChild(p)) n->setOpacity(0);
    // Ends the treatment animation started by pimplesPressed() and puts girl 1 back in her loop.
    playOn(kGirl1, kBreathing, true);
    if (r) {
        r->setVisible(true);
        r->runAction(MoveTo::create(0.5f, kRemoverHome));
    }
}

void GamePlaySceneSpaAndMakeUp::darkCirclesFade() {
    // The fade ends at 5.33 s, the moment the row calls darkCirclesGone() and moves on to the
    // make-up.
    if (Node* d = sceneChild(kDarkCircle)) d->runAction(FadeTo::create(5.33f, 0));
    playEffect(kCottonVoice);
}

void GamePlaySceneSpaAndMakeUp::darkCirclesGone() {
    // A single reaction; the row restarts girl 2's loop 3 s later, at 8.33 s, the same wait
    // applyItem() gives her.
    playOn(kGirl2, kIdle, false);
    playEffect(assets::shared::kCompletion);
    playEffect(assets::shared::kCompletion);
    burst({BurstB, BurstA});
}
