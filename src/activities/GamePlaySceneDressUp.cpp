#include "activities/GamePlaySceneDressUp.h"

#include <algorithm>
#include <vector>

#include "Animations.h"
#include "assets/screens/dress_up.h"
#include "assets/shared.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/timeline.h"

using namespace engine;
using namespace assets::dress_up;

namespace {
enum Particle : int { Trail, Burst, Sparkle };
// Action tags on the layer: a child's pending idle restart (one each).
constexpr int kIdleTag = 400;

std::string below(const char* parent, const char* child) { return std::string(parent) + "/" + child; }
}  // namespace

// The chosen child is larger than in the other rows: the second child has scale 0.25 at (654,
// 250.63) in its own row and 0.19 elsewhere.
const GamePlaySceneDressUp::Place GamePlaySceneDressUp::kArrangements[3][3] = {
    {{{515.53f, 275.36f}, 0.21f}, {{651, 312.63f}, 0.19f}, {{802.97f, 305.98f}, 0.2f}},
    {{{515.53f, 320.36f}, 0.15f}, {{654, 250.63f}, 0.25f}, {{802.97f, 305.98f}, 0.2f}},
    {{{515.53f, 320.36f}, 0.15f}, {{651, 312.63f}, 0.19f}, {{592.97f, 200.98f}, 0.22f}},
};
const Vec2 GamePlaySceneDressUp::kButtonSpots[3] = {{43.49f, 470}, {46.12f, 329.68f}, {48.94f, 194.72f}};
const Vec2 GamePlaySceneDressUp::kSlots[3] = {{68.76f, 304.43f}, {68.76f, 191.83f}, {68.76f, 79.24f}};

const ActivityDef& GamePlaySceneDressUp::definition() {
    using namespace reactions;
    static const ActivityDef d{
        .number = 4, .className = "GamePlaySceneDressUp", .sceneFile = kScene,
        // No highlight: the map keeps the spa's.
        .nextActivity = 5, .adSetup = AdSetup::BannerAtInitExitAtEnter,
        .home = {40, 40}, .next = {260, 40}, .photo = {180, 40}, .sound = {110, 40},
        // The children's idles start one after another once the layer has entered.
        .characters = {{kCharacters[0], kCharacterFiles[0], ""}, {kCharacters[1], kCharacterFiles[1], ""},
                       {kCharacters[2], kCharacterFiles[2], ""}, {kClock, kClockFile, kAni0},
                       {kLight, kLightFile, kAni0}},
        .particles = {{Trail, kMoveParticle, 6, true}, {Burst, kBurst, 6}, {Sparkle, kClick, 6},
                      {.file = kSceneEndMini, .z = 6}, {.file = kEndExplosion, .z = 6},
                      {.file = kEndMiniExplosion, .z = 6}},
        .startVoice = kStartVoice, .exitPanelZ = 100,
        .reactions = {
            prop("wardrobe", Move::Wobble, kCreak),
            shakes("clock"),
            wobbles("light"),
            person("char1", kGirlWord),
            person("char2", kGirlWord),
            person("char3", kBoyWord),
        },
    };
    return d;
}

Scene* GamePlaySceneDressUp::createScene() { return createSceneWith<GamePlaySceneDressUp>(); }

bool GamePlaySceneDressUp::init() {
    if (!ActivityFrame::init()) return false;
    heartFall_ = ParticleSystem::create(kHeartFall);
    change_ = ParticleSystem::create(kChange);
    // The tray: every category's six thumbnails on "grid", all shown until a category
    // is chosen, each tagged and named by its item number.
    std::vector<Node*> items(static_cast<size_t>((kCategoryCount - 1) * 100 + (kPageCount - 1) * 10 + kItemsPerPage));
    if (Node* grid = sceneChild(kGrid)) {
        for (int c = 0; c < kCategoryCount; ++c)
            for (int p = 0; p < kPageCount; ++p)
                for (int s = 0; s < kItemsPerPage; ++s) {
                    const int n = p * kItemsPerPage + s;
                    Sprite* thumb = Sprite::create(assets::dress_up::thumbnail(c, n));
                    if (!thumb) continue;
                    thumb->setName("thumb" + std::to_string(n));
                    thumb->setTag(n);
                    thumb->setPosition(kSlots[s]);
                    grid->addChild(thumb, 3);
                    items[static_cast<size_t>(c * 100 + p * 10 + s)] = thumb;
                }
    }
    tray().setItems(std::move(items), kCategoryCount, kPageCount, kItemsPerPage);
    std::vector<Node*> buttons;
    for (const char* b : kCategoryButtons) buttons.push_back(sceneChild(b));
    tray().setControls(std::move(buttons), sceneChild(below(kGrid, kUp)), sceneChild(below(kGrid, kDown)));
    return true;
}

void GamePlaySceneDressUp::onEnterActivity() {
    // The first nine parts must follow the category order, because pickThumbnail() takes
    // parts_[category] as its target. A path that is missing or no Sprite leaves null, which
    // applyItem() checks for.
    for (size_t i = 0; i < parts_.size(); ++i)
        parts_[i] = dynamic_cast<Sprite*>(sceneChild(below(kCharacters[kParts[i].character], kParts[i].path)));
    // The first girl breathes after 1 s, the second girl sways after 2 s, the boy
    // breathes after 3 s.
    const char* idles[3] = {kBreathing, kBreaking, kBreathing};
    for (int who = 0; who < 3; ++who) playIdleLater(who, static_cast<float>(who + 1), idles[who]);
}

void GamePlaySceneDressUp::playIdleLater(int who, float seconds, const char* idle) {
    // One pending restart a child: a newer reaction puts its own in the place of an
    // older one, which would otherwise cut the newer reaction short.
    stopActionByTag(kIdleTag + who);
    after(seconds, [this, who, idle] { playOn(kCharacters[who], idle, true); }, kIdleTag + who);
}

void GamePlaySceneDressUp::startOpeningHands() {
    for (const char* h : kHands) shakeNode(sceneChild(h), 0, 6, 0.25f);
}

void GamePlaySceneDressUp::runOpeningSequence() {
    play(kIntro);
    // The hands take turns pointing at the children, until the screen is left.
    auto handsOn = [this](bool a, bool b, bool c) {
        return CallFunc::create([this, a, b, c] {
            const bool on[3] = {a, b, c};
            for (int i = 0; i < 3; ++i) show(kHands[i], on[i]);
        });
    };
    auto hide1 = CallFunc::create([this] { show(kHands[1], false); });
    runAction(RepeatForever::create(Sequence::create(DelayTime::create(3), handsOn(false, true, false),
                                                     DelayTime::create(1), std::move(hide1), DelayTime::create(3),
                                                     handsOn(false, false, true), DelayTime::create(3),
                                                     handsOn(false, false, false))));
}

// ---------------------------------------------------------------- touches

bool GamePlaySceneDressUp::taskTouchBegan(Touch* touch, Vec2 p) {
    if (ParticleSystem* s = particle(Sparkle)) {
        s->setPosition(p);
        s->resetSystem();
    }
    if (const int who = childDrawnAt(p); who >= 0) chooseCharacter(who);
    // A button or an arrow does not claim the touch; on an item or nothing, the trail
    // follows the finger.
    switch (const TrayTouch t = trayTouch(touch, p); t.what) {
        case TrayTouch::Category:
            chooseCategory(t.category);
            return false;
        case TrayTouch::PageUp:
            tray().turnPage(+1);
            stopParticles({Sparkle});
            return false;
        case TrayTouch::PageDown:
            tray().turnPage(-1);
            stopParticles({Sparkle, Trail});
            return false;
        case TrayTouch::Item:
            pickThumbnail(t);
            return true;
        case TrayTouch::Nothing:
            break;
    }
    return true;
}

void GamePlaySceneDressUp::taskTouchEnded(Touch*, Vec2) { stopParticles({Sparkle, Trail}); }

// A child is picked by a tap anywhere on their drawing, the one in front where two
// overlap, and not through the tray or a button drawn over them; -1 for none (or while
// the children move).
int GamePlaySceneDressUp::childDrawnAt(Vec2 p) const {
    std::vector<Node*> drawings;
    for (int who = 0; who < 3; ++who)
        drawings.push_back(characterMoving_[static_cast<size_t>(who)] ? nullptr : character(kCharacters[who]));
    for (const char* over : {kGrid, kButtonGrid}) drawings.push_back(sceneChild(over));
    for (const char* b : kCategoryButtons) drawings.push_back(sceneChild(b));
    const Node* top = drawnOnTopAt(drawings, convertToWorldSpace(p));
    for (int who = 0; who < 3; ++who)
        if (top && top == drawings[static_cast<size_t>(who)]) return who;
    return -1;
}

// All children are locked for the half second of the move, so a second choice cannot start rival
// moves. The open tray and currentCategory_ stay as they were.
void GamePlaySceneDressUp::chooseCharacter(int who) {
    characterMoving_.fill(true);
    for (int i = 0; i < 3; ++i) {
        Node* c = character(kCharacters[i]);
        if (!c) continue;
        const Place& to = kArrangements[who][i];
        c->runAction(Spawn::create(MoveTo::create(kMoveTime, to.at), ScaleTo::create(kMoveTime, to.scale)));
    }
    for (int k = 0; k < kCategoryCount; ++k)
        if (Node* b = sceneChild(kCategoryButtons[k])) {
            const Vec2 spot = kButtonSpots[k % 3];
            // For child 1, categories 3, 4 and 5 give k / 3 == 1 and take spots 0, 1 and 2; the
            // other six wait off screen at the same heights.
            b->setPosition(k / 3 == who ? spot : Vec2(kButtonsAway, spot.y));
        }
    after(kMoveTime, [this] { characterMoving_.fill(false); });
    // Once the child has found the other children, the hands are not needed again.
    if (who != 0)
        for (const char* h : kHands)
            if (Node* n = sceneChild(h)) n->setScale(0);
}

void GamePlaySceneDressUp::chooseCategory(int k) {
    playEffect(assets::shared::kSelection);
    play(kGridCome);
    tray().open(k);
    stopParticles({Sparkle, Trail});
}

void GamePlaySceneDressUp::pickThumbnail(const TrayTouch& t) {
    playEffect(pickVoice(Random::get().range(0, kPickVoices - 1)));
    appliedPicture_ = mainPicture(t.category, t.item);
    updateTexture(t.category, appliedPicture_, t.node, parts_[static_cast<size_t>(t.category)], t.item);
    gridFunOut();
}

// ---------------------------------------------------------------- the tray

TrayFlight GamePlaySceneDressUp::trayFlight() const {
    TrayFlight f;
    f.sound = assets::shared::kApplyItem;
    f.itemScale = 0.4f;
    f.moveEmitter = particle(Trail);
    f.targetEmitter = particle(Burst);
    return f;
}

void GamePlaySceneDressUp::gridFunOut() {
    ActivityFrame::gridFunOut();
    play(kGridOut);
}

void GamePlaySceneDressUp::applyItem(int c, const std::string& picture, Sprite* flying, Node* target, int n) {
    playEffect(joyVoice(Random::get().range(0, kJoyVoices - 1)));
    playEffect(assets::shared::kCompletion2);
    const Category& cat = kCategories[c];
    for (int k = 0; k < 2; ++k)
        if (cat.secondary[k] >= 0)
            if (Sprite* s = parts_[static_cast<size_t>(cat.secondary[k])]) s->setTexture(partPicture(c, n, k + 1));
    playOn(kCharacters[cat.character], cat.reaction);
    playIdleLater(cat.character, kIdleAfter, cat.idle);
    // Each of the three children has worn something: the room is finished, at the item
    // that dresses the last of them (later items dress a finished room).
    const auto allDressed = [this] { return std::all_of(dressed_.begin(), dressed_.end(), [](bool d) { return d; }); };
    const bool finishedBefore = allDressed();
    dressed_[static_cast<size_t>(cat.character)] = true;
    if (!finishedBefore && allDressed()) {
        roomFinished();
        // It ends in free play: it says so after the delight at this item.
        after(kRoomDoneAfter, [this] { roomDone(kAllDoneVoice); });
    }
    if (auto* s = dynamic_cast<Sprite*>(target)) {
        s->setVisible(true);
        s->setTexture(picture);
    }
    after(kGateOpensAfter, [] { enableSceneTouch(); });
    if (flying) flying->removeFromParent(true);
}

// ---------------------------------------------------------------- photo

void GamePlaySceneDressUp::setControlsVisible(bool on) {
    for (const char* n : {kGrid, kButtonGrid}) show(n, on);
    for (const char* b : kCategoryButtons) show(b, on);
}

void GamePlaySceneDressUp::onPhotoStarted() {
    for (const char* h : kHands)
        if (Node* n = sceneChild(h)) n->setOpacity(0);
    stopParticles({Sparkle, Trail});
    setControlsVisible(false);
}

void GamePlaySceneDressUp::onScreenShot2(bool ok, const std::string& path) {
    // Done whether or not the photo succeeded, and before the frame's own handling, so a failed
    // photo does not leave the screen without controls.
    setControlsVisible(true);
    ActivityFrame::onScreenShot2(ok, path);
}
