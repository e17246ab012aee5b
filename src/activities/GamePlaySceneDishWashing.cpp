/*
 * Takes eight plates one at a time through the same washing steps, with plate_ saying which
 * pictures, voices and cheers apply. Each plate has its own Pick row, and all of them lead into
 * the shared rows from Soap to Place. Place names no next step: putAway() advances plate_ and arms
 * the matching Pick row, or after the last plate says goodbye and arms Done. finish() then shows
 * the panel and stores the completed flag, which the photo methods rely on to hide the panel and,
 * if the photo fails, to bring it back.
 */
#include "activities/GamePlaySceneDishWashing.h"

#include <string>

#include "GamePlaySceneSnapShot.h"
#include "LevelUp.h"
#include "StoreKeys.h"
#include "activities/kit/ParticleSets.h"
#include "assets/screens/dish_washing.h"
#include "assets/shared.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/store.h"

using namespace engine;
using namespace assets::dish_washing;
using D = GamePlaySceneDishWashing;

namespace {
using namespace tidying;
const Vec2 kSpongeHome{455.96f, 106.45f};
const Vec2 kTowelHome{578.95f, 81.76f};
// Where the single clean-plate node waits, hidden, between one plate's putAway() and the next
// plate's rinsed().
const Vec2 kCleanHome{784, 102.79f};
const Vec2 kRackSpot{375, 483};
// Sets both the fades in rinse() and the beats of the Soap and Rinse rows, so the looping sound
// stops and the next step is armed just as the pour ends.
constexpr float kPour = 2.17f;  // the soap's pouring and the rinse

// What differs from plate to plate.
struct PlateRow {
    // Used directly as an index into kPlacing, with no 1 taken off.
    int placingVoice;        // while-placing (1), (2) or (3)
    bool burstAtScrub, burstAtDry;
    bool momPleased;         // "ani0" at the drying, "breathing" 3 s later
    bool momBreathesOn;      // that breathing loops (plate 0's plays once)
};
// Indexed by plate_, so it needs a row for each Pick step. Plate 0 reads as placing voice 1, an
// extra burst at both scrubbing and drying, and a pleased mom who then breathes once; the last
// flag counts only where momPleased is set.
const PlateRow kPlates[8] = {
    {1, true, true, true, false}, {2, true, true, false, false}, {3, true, false, false, false},
    {3, false, false, true, true}, {2, false, false, false, false}, {1, false, false, true, true},
    {1, false, false, false, false}, {1, false, false, false, false},
};
}  // namespace

const ActivityDef& GamePlaySceneDishWashing::definition() {
    using namespace reactions;
    static const ActivityDef d{
        .number = 10, .className = "GamePlaySceneDishWashing", .sceneFile = kScene, .highlight = 9,
        // No next activity: the last of the morning ends in the photo.
        .home = {41, 580}, .next = {305, 580}, .photo = {190, 580}, .sound = {109, 580},
        .characters = {{kMom, kMomFile, kBreathing}, {kIndication, kIndicationFile, ""}},
        .particles = tidying::particles(),
        .startVoice = kStartVoice,
        .reactions = {
            wobbles("cabinet"),
            person("mom", kMomWord),
            shakes("tap"),
            squashes("soapBottle"),
            squashes("sponge"),
            wobbles("towel"),
        },
    };
    return d;
}

const RubDef& GamePlaySceneDishWashing::scrub() {
    // Rubbing adds foam a step at a time: from 0, where a rinse leaves it, 250 steps finish the
    // scrub. rinse() has to clear the foam, or the next plate would start nearly done.
    static const RubDef r{.tool = kSponge, .area = kSoapBubble, .fades = {{kSoapBubble, +1}}, .doneAtLeast = 250,
                          .sound = kSpongeSound, .home = kSpongeHome, .pickSound = kAddSoap};
    return r;
}

const RubDef& GamePlaySceneDishWashing::dry() {
    // The reverse of the scrub: rinse() brings the drops to 255 and drying takes them down, so 235
    // steps reach 20, the first value under 21.
    static const RubDef r{.tool = kTowelW, .toolAtRest = kTowel, .area = kDrop, .fades = {{kDrop, -1}},
                          .doneBelow = 21, .sound = kTowelSound, .home = kTowelHome, .pickSound = kCleanCarefully};
    return r;
}

// A plate's six steps, a row each (the pick a row per plate). Times count from the
// step's completion.
const std::vector<StepRow<D>>& GamePlaySceneDishWashing::steps() {
    static const std::vector<StepRow<D>> rows = [] {
        std::vector<StepRow<D>> r;
        // The ids run from Pick to Pick + 7, just below Soap. Each row names Soap as its next,
        // since going on to the following row would ask for another plate instead of washing this
        // one.
        for (int n = 0; n < 8; ++n)
            r.push_back({.id = Pick + n,
                         .prompt = ask::kPlate, .onArm = [](D& a, int) {
                             // The lambda captures nothing and cannot see n, so the plate comes
                             // from the armed step: Pick + 5 gives 5, which points the hand at the
                             // lower pile.
                             const int plate = a.step() - Pick;
                             shakeNode(a.sceneChild(kDirtyPlates[plate]), 0, 7, 0.25f);
                             a.playOn(kIndication, plate < 4 ? kIndiPile : kIndiLowerPile, true);
                         },
                         .tap = kDirtyPlates[n],
                         .onDone = [](D& a, int) { a.pickPlate(); },
                         .nextAt = 1, .next = Soap});
        // The drops sound loops, so the beat at kPour is needed to silence it.
        r.push_back({.id = Soap, .hint = kSoapBottleAni, .prompt = ask::kSoap, .tap = kSoapBottle, .doneAnim = kSoapBottleW,
                     .onDone = [](D& a, int) { a.playEffect(kSoapDrops, true); },
                     .then = {{kPour, [](D& a) { a.stopAllEffect(); }}}, .nextAt = kPour});
        r.push_back({.id = Scrub, .hint = kSpongeAni,
                     .prompt = kAddSoap, .onHold = [](D& a, int) { a.playOn(kIndication, kIndiRub, true); },
                     .onRubbed = [](D& a, int) { a.rewind(kIndication); }, .rub = &scrub(),
                     .onDone = [](D& a, int) {
                         a.stopAllEffect();
                         a.celebrate(BurstA);
                         if (kPlates[a.plate_].burstAtScrub) a.burst({BurstB});
                     }});
        // rinse() starts the water at the tap's touch and rinsed() ends it kPour later, when Dry
        // is due as well.
        r.push_back({.id = Rinse, .prompt = ask::kRinse, .onArm = [](D& a, int) { a.playOn(kIndication, kIndiTap, true); }, .tap = kTap,
                     .onDone = [](D& a, int) { a.rinse(); },
                     .then = {{kPour, [](D& a) { a.rinsed(); }}}, .nextAt = kPour});
        r.push_back({.id = Dry, .hint = kTowelAni,
                     .prompt = ask::kDry, .onHold = [](D& a, int) { a.playOn(kIndication, kIndiRub, true); },
                     .onRubbed = [](D& a, int) { a.rewind(kIndication); }, .rub = &dry(),
                     .onDone = [](D& a, int) { a.dried(); }});
        // The beat at 1 s matches the plate's 1 s move in placePlate(). With kNoStep the table
        // stops here, leaving putAway() to choose between another plate and the end.
        r.push_back({.id = Place, .prompt = ask::kRack, .onArm = [](D& a, int) { a.playOn(kIndication, kIndiRack, true); }, .tap = kRack,
                     .onDone = [](D& a, int) { a.placePlate(); },
                     .then = {{1, [](D& a) { a.putAway(); }}}, .next = kNoStep});
        r.push_back({.id = Done, .onArm = [](D& a, int) { a.finish(); }});
        return r;
    }();
    return rows;
}

void GamePlaySceneDishWashing::resetTasks() {
    steps_.disarm();
    plate_ = 0;
    // finish() sets this flag; cleared here, it keeps a new round from counting as completed when
    // onPhotoStarted() reads it.
    Store::get().setBool(keys::kGameCompleted, false);
}

void GamePlaySceneDishWashing::onEnterActivity() {
    // No photo while the dishes are washed (the frame shows no next button: there is none).
    if (Sprite* photo = photoButton()) photo->setVisible(false);
}

void GamePlaySceneDishWashing::runOpeningSequence() {
    after(1, [this] { steps_.arm(Pick); });
}

// ---------------------------------------------------------------- its own moments

void GamePlaySceneDishWashing::pickPlate() {
    pauseRoom();
    if (Node* plate = sceneChild(kDirtyPlates[plate_])) {
        // Stops the shake started when the step was armed, so that it does not disturb the move.
        plate->stopAllActions();
        // The two legs take 2 s, while the row arms Soap after 1 s, so the plate may still be on
        // its second leg when the bottle is asked for.
        plate->runAction(Sequence::create(MoveTo::create(1, Vec2(460.32f, 328.22f)), MoveTo::create(1, Vec2(792, 104))));
    }
    rewind(kIndication);
    playEffect(kPickThings);
}

void GamePlaySceneDishWashing::rinse() {
    pauseRoom();
    rewind(kIndication);
    show(kWater, true);
    // Foam out and drops in over the same time, which leaves both at the values that the next
    // scrub and the coming dry() start from.
    if (Node* foam = sceneChild(kSoapBubble)) foam->runAction(FadeTo::create(kPour, 0));
    if (Node* drops = sceneChild(kDrop)) drops->runAction(FadeTo::create(kPour, 255));
    playEffect(kWaterTap, true);
}

void GamePlaySceneDishWashing::rinsed() {
    stopAllEffect();
    show(kWater, false);
    show(kCleanPlate, true);
    show(kDirtyPlates[plate_], false);
    // Only plate 1 goes further: it swaps the clean picture that putAway() had set for it, and its
    // pleased mom comes here, as its table row has none at the drying.
    if (plate_ != 1) return;
    if (auto* clean = dynamic_cast<Sprite*>(sceneChild(kCleanPlate))) changeTexture(clean, kPlateOneCopy);
    playOn(kMom, kMomPleased, false);
    after(2.5f, [this] {
        playOn(kMom, kBreathing, true);
    });
}

void GamePlaySceneDishWashing::dried() {
    const PlateRow& p = kPlates[plate_];
    stopAllEffect();
    celebrate(BurstA);
    if (p.burstAtDry) burst({BurstB});
    if (!p.momPleased) return;
    playOn(kMom, kMomPleased, false);
    // Read now rather than in the callback: within 3 s the plate may be put away and plate_ moved
    // on to another row.
    const bool loops = p.momBreathesOn;
    after(3, [this, loops] {
        playOn(kMom, kBreathing, loops);
    });
}

void GamePlaySceneDishWashing::placePlate() {
    pauseRoom();
    rewind(kIndication);
    if (Node* clean = sceneChild(kCleanPlate)) clean->runAction(MoveTo::create(1, kRackSpot));
    playEffect(kPlacing[kPlates[plate_].placingVoice]);
}

void GamePlaySceneDishWashing::putAway() {
    if (Node* clean = sceneChild(kCleanPlate)) {
        // Hidden first, so the quick move back from the rack to the start is not seen.
        clean->setVisible(false);
        clean->runAction(MoveTo::create(0.25, kCleanHome));
    }
    show(kCabinetPlates[plate_], true);
    // Returns before plate_ is advanced, so it stays at 7 and kCleanPictures is not read past the
    // last plate. The goodbye comes at 1 s and the panel at 4 s.
    if (plate_ == 7) {  // the last one: the kitchen says goodbye, then the panel
        after(1, [this] { farewell(); });
        after(4, [this] { steps_.arm(Done); });
        return;
    }
    ++plate_;
    if (auto* clean = dynamic_cast<Sprite*>(sceneChild(kCleanPlate))) changeTexture(clean, kCleanPictures[plate_]);
    // The picture above is already the new plate's. After plate 0, plate_ is 1 and Pick + 1 is
    // armed.
    steps_.arm(Pick + plate_);
}

void GamePlaySceneDishWashing::farewell() {
    play(kByeBye);
    burst({BurstB});
    playEffect(assets::shared::kCompletion);
    playEffect(kFinalized);
}

void GamePlaySceneDishWashing::finish() {
    WB_LOGD("activity", "level up 0");
    if (Sprite* home = homeButton()) home->setVisible(false);
    hideSoundBtn();
    showLevelUp(true);
    // Remembered because onPhotoStarted() moves the button away and a failed photo has to put it
    // back.
    if (Node* capture = photoTarget()) captureHome_ = capture->getPosition();
    Store::get().setBool(keys::kGameCompleted, true);
}

// ---------------------------------------------------------------- the photo

void GamePlaySceneDishWashing::onPhotoStarted() {
    Node* capture = photoTarget();
    if (capture) {
        // Shrunk to nothing and moved off to the left, so the button is not in its own photo. The
        // panel around it is hidden only once the morning is completed.
        capture->setScale(0);
        capture->setPosition(-200, 550);
        if (Store::get().getBool(keys::kGameCompleted, false) && capture->getParent())
            capture->getParent()->setVisible(false);
    }
    stopParticles({Sparkle, Trail});
}

void GamePlaySceneDishWashing::onScreenShot(bool ok, const std::string& path) {
    if (ok) {
        // Listeners go before the scene change, so no further touch acts on the screen being left.
        Director::getInstance()->eventDispatcher().removeAllEventListeners();
        runWithInterScene(GamePlaySceneSnapShot::createScene());
        return;
    }
    // A failed photo gives the panel back, so the child can try again or leave.
    WB_LOGW("activity", "the last photo could not be taken (%s): the panel is back", path.c_str());
    enableSceneTouch();
    if (Node* capture = photoTarget()) {
        // Undoes onPhotoStarted() piece by piece: position, scale and the panel's visibility. The
        // position is the one saved by finish(), so that must have run first.
        capture->setPosition(captureHome_);
        capture->setScale(1);
        capture->setVisible(true);
        if (capture->getParent()) capture->getParent()->setVisible(true);
    }
    showSoundBtn();
    setSceneScale(this);
}
