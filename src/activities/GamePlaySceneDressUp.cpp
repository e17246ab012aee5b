/*
 * Runs a free dressing game in which each touch is tested in turn against the children, the
 * category buttons, the page arrows and the thumbnails. The category number ties it together:
 * divided by 3 it gives the child, its remainder gives the button's spot, and it also indexes the
 * clothing part to change. A tapped thumbnail goes to the frame's updateTexture(), and applyItem()
 * then puts the picture on the child and plays the reaction. currentCategory_ and currentPage_ are
 * copied into the tray before each gridFun().
 */
#include "activities/GamePlaySceneDressUp.h"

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
// Positions in the particle list of definition(), so Sparkle is kClick there; both must keep one
// order.
enum Particle : size_t { Trail, Burst, Sparkle, SceneEndMini, EndExplosion, EndMiniExplosion };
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
    static const ActivityDef d{
        .number = 4,
        .className = "GamePlaySceneDressUp",
        .sceneFile = kScene,
        .highlight = -1,  // the map keeps the spa's highlight
        .nextActivity = 5,
        .photoPicture = assets::shared::kCamera,
        .homePointer = 0,
        .adSetup = AdSetup::BannerAtInitExitAtEnter,
        .home = {40, 40},
        .next = {260, 40},
        .photo = {180, 40},
        .sound = {110, 40},
        // The children's idles start one after another once the layer has entered.
        .characters = {{kCharacters[0], kCharacterFiles[0], ""},
                       {kCharacters[1], kCharacterFiles[1], ""},
                       {kCharacters[2], kCharacterFiles[2], ""},
                       {kClock, kClockFile, kAni0},
                       {kLight, kLightFile, kAni0}},
        .particles = {{kMoveParticle, 6, true}, {kBurst, 6}, {kClick, 6}, {kSceneEndMini, 6}, {kEndExplosion, 6},
                      {kEndMiniExplosion, 6}},
        .startVoice = kStartVoice,
        .exitPanelZ = 100,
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
                    // Item number within the category, 0 to 5: page 1, slot 2 gives 5. Names and
                    // tags repeat in all nine categories, so a thumbnail must be found through the
                    // tray, not by name.
                    const int n = p * kItemsPerPage + s;
                    Sprite* thumb = Sprite::create(assets::dress_up::thumbnail(c, n));
                    if (!thumb) continue;
                    thumb->setName("thumb" + std::to_string(n));
                    thumb->setTag(n);
                    thumb->setPosition(kSlots[s]);
                    grid->addChild(thumb, 3);
                    // The tray's index leaves gaps, which stay null, as does the place of a
                    // thumbnail that could not be made. The largest, category 8, page 1, slot 2,
                    // is 812, the last of 813 places.
                    items[static_cast<size_t>(c * 100 + p * 10 + s)] = thumb;
                }
    }
    tray().setItems(std::move(items), kCategoryCount, kPageCount, kItemsPerPage);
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
    after(seconds, [this, who, idle] {
        if (Timeline* t = characterTimeline(kCharacters[who])) t->play(idle, true);
    }, kIdleTag + who);
}

void GamePlaySceneDressUp::startOpeningHands() {
    for (const char* h : kHands) shakeNode(sceneChild(h), 0, 6, 0.25f);
}

void GamePlaySceneDressUp::runOpeningSequence() {
    play(kIntro);
    // The hands take turns pointing at the children, until the screen is left.
    auto show = [this](bool a, bool b, bool c) {
        return CallFunc::create([this, a, b, c] {
            const bool on[3] = {a, b, c};
            for (int i = 0; i < 3; ++i)
                if (Node* h = sceneChild(kHands[i])) h->setVisible(on[i]);
        });
    };
    auto hide1 = CallFunc::create([this] {
        if (Node* h = sceneChild(kHands[1])) h->setVisible(false);
    });
    // One round takes ten seconds: hand 1 shows from 3 to 4, hand 2 from 7 to 10, then all are
    // off. Because this keeps switching visibility, code that wants the hands gone for good must
    // use scale or opacity instead.
    runAction(RepeatForever::create(Sequence::create(DelayTime::create(3), show(false, true, false),
                                                     DelayTime::create(1), std::move(hide1), DelayTime::create(3),
                                                     show(false, false, true), DelayTime::create(3),
                                                     show(false, false, false))));
}

// ---------------------------------------------------------------- touches

bool GamePlaySceneDressUp::taskTouchBegan(Touch*, Vec2 p) {
    if (ParticleSystem* s = particle(Sparkle)) {
        s->setPosition(p);
        s->resetSystem();
    }
    // No break is needed after a hit: chooseCharacter() marks all three as moving, so the
    // remaining children are skipped and one touch chooses at most one child, even where tap areas
    // overlap.
    for (int who = 0; who < 3; ++who) {
        if (characterMoving_[static_cast<size_t>(who)]) continue;
        if (hits(sceneChild(below(kCharacters[who], kTapAreas[who])), p)) chooseCharacter(who);
    }
    for (int k = 0; k < kCategoryCount; ++k)
        if (hits(sceneChild(kCategoryButtons[k]), p)) {
            chooseCategory(k);
            return false;
        }
    if (pageArrows(p)) return false;
    pickThumbnail(p);
    return true;  // the trail follows the finger
}

void GamePlaySceneDressUp::taskTouchEnded(Touch*, Vec2) { stopFingerParticles(true); }

void GamePlaySceneDressUp::stopFingerParticles(bool trailToo) {
    if (ParticleSystem* s = particle(Sparkle)) s->stopSystem();
    if (trailToo)
        if (ParticleSystem* t = particle(Trail)) t->stopSystem();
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

// The page is kept from the previous category, so a child who was on the second page sees the
// second page of the new one.
void GamePlaySceneDressUp::chooseCategory(int k) {
    playEffect(assets::shared::kSelection);
    currentCategory_ = k;
    play(kGridCome);
    tray().group = currentCategory_;
    tray().page = currentPage_;
    gridFun();
    stopFingerParticles(true);
}

bool GamePlaySceneDressUp::pageArrows(Vec2 p) {
    if (hits(sceneChild(below(kGrid, kUp)), p)) {
        currentPage_ = (currentPage_ + 1) % kPageCount;
        tray().page = currentPage_;
        gridFun();
        stopFingerParticles(false);
        return true;
    }
    if (hits(sceneChild(below(kGrid, kDown)), p)) {
        // Zero is handled apart because -1 % 2 is -1 in C++, not 1. With two pages, both arrows
        // lead to the other page.
        currentPage_ = currentPage_ == 0 ? kPageCount - 1 : currentPage_ - 1;
        tray().page = currentPage_;
        gridFun();
        stopFingerParticles(true);
        return true;
    }
    return false;
}

// Both pages are searched, but hidden thumbnails are passed over, so the visible ones alone can be
// hit. A closed tray or a null place in it counts as no hit.
bool GamePlaySceneDressUp::pickThumbnail(Vec2 p) {
    Node* grid = sceneChild(kGrid);
    if (!grid || !grid->isVisible()) return false;
    const int c = currentCategory_;
    for (int page = 0; page < kPageCount; ++page)
        for (int s = 0; s < kItemsPerPage; ++s) {
            Node* thumb = tray().at(c, page, s);
            if (!thumb || !thumb->isVisible() || !hits(thumb, p)) continue;
            const int n = page * kItemsPerPage + s;
            playEffect(pickVoice(Random::get().range(0, kPickVoices - 1)));
            appliedPicture_ = mainPicture(c, n);
            updateTexture(c, appliedPicture_, thumb, parts_[static_cast<size_t>(c)], n);
            gridFunOut();
            return true;
        }
    return false;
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

// The reaction plays once and the idle loop returns after kIdleAfter; another item for the same
// child within that time replaces the pending restart, so the newer reaction plays out.
void GamePlaySceneDressUp::applyItem(int c, const std::string& picture, Sprite* flying, Node* target, int n) {
    playEffect(joyVoice(Random::get().range(0, kJoyVoices - 1)));
    playEffect(assets::shared::kCompletion2);
    const Category& cat = kCategories[c];
    // Some items cover more than one part, such as a garment in pieces; a negative entry means no
    // such part, and the pieces take pictures 1 and 2 of the item.
    for (int k = 0; k < 2; ++k)
        if (cat.secondary[k] >= 0)
            if (Sprite* s = parts_[static_cast<size_t>(cat.secondary[k])]) s->setTexture(partPicture(c, n, k + 1));
    if (Timeline* t = characterTimeline(kCharacters[cat.character])) t->play(cat.reaction, false);
    playIdleLater(cat.character, kIdleAfter, cat.idle);
    if (auto* s = dynamic_cast<Sprite*>(target)) {
        s->setVisible(true);
        s->setTexture(picture);
    }
    // Touch comes back even when the target part was missing, so the screen cannot stay locked.
    after(kGateOpensAfter, [] { enableSceneTouch(); });
    if (flying) flying->removeFromParent(true);
}

// ---------------------------------------------------------------- photo

void GamePlaySceneDressUp::setControlsVisible(bool on) {
    for (const char* n : {kGrid, kButtonGrid})
        if (Node* node = sceneChild(n)) node->setVisible(on);
    for (const char* b : kCategoryButtons)
        if (Node* node = sceneChild(b)) node->setVisible(on);
}

void GamePlaySceneDressUp::onPhotoStarted() {
    // Opacity rather than visibility, since the repeating opening sequence would switch a hidden
    // hand on again, perhaps in the middle of the photo.
    for (const char* h : kHands)
        if (Node* n = sceneChild(h)) n->setOpacity(0);
    stopFingerParticles(true);
    setControlsVisible(false);
}

void GamePlaySceneDressUp::onScreenShot2(bool ok, const std::string& path) {
    // Done whether or not the photo succeeded, and before the frame's own handling, so a failed
    // photo does not leave the screen without controls.
    setControlsVisible(true);
    ActivityFrame::onScreenShot2(ok, path);
}
