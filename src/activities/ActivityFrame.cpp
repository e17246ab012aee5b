#include "activities/ActivityFrame.h"

#include <algorithm>

#include "ActivityScenes.h"
#include "GamePlaySceneSelection.h"
#include "Extras.h"
#include "LevelUp.h"
#include "PhotoAlbum.h"
#include "RoomStars.h"
#include "StoreKeys.h"
#include "ads/exitMenu.h"
#include "assets/shared.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/capture.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/scene_file.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "engine/trace.h"

using namespace engine;

static Node* findInRoom(Node* room, const std::string& path);
// A touch without one (an activity's own call) is the first finger's.
static int fingerOf(const Touch* touch) { return touch ? touch->id : 0; }

bool ActivityFrame::init() {
    if (!loadAd::init()) return false;
    listenForAcceleration();
    listenForTouches(true);
    if (def_.highlight >= 0) Store::get().setInt(keys::kIndi, def_.highlight);

    addBannerBand(20);
    resetTasks();
    lock_ = false;
    for (const ParticleDef& pd : def_.particles) {
        ParticleSystem* p = ParticleSystem::create(pd.file);
        particles_.push_back({p, pd.id, pd.z, pd.sparksAtTouch});
        if (!p) continue;
        waitingForEnter_.emplace_back(p);
        if (pd.followsFinger) touchEmitter_ = p;
    }

    scene_ = SceneFile::createNode(def_.sceneFile);
    sceneTimeline_ = SceneFile::createTimeline(def_.sceneFile);
    if (!scene_) {
        WB_LOGE("activity", "%s is missing: the activity has nothing to show", def_.sceneFile);
    } else if (def_.sceneAddedAtInit) {
        scene_->setPosition(0, 0);
        addChild(scene_, 0);
        if (sceneTimeline_) sceneTimeline_->runOn(scene_);
    }

    home_ = Sprite::create("home.png");
    next_ = Sprite::create("next.png");
    photo_ = Sprite::create(def_.photoPicture);
    for (Node* n : {static_cast<Node*>(home_), static_cast<Node*>(next_), static_cast<Node*>(photo_), scene_})
        if (n) waitingForEnter_.emplace_back(n);
    if (home_) home_->setName("homeBtn");
    if (next_) next_->setName("nextBtn");
    if (photo_) photo_->setName("photoBtn");

    for (const CharacterDef& c : def_.characters) {
        Character ch;
        ch.name = c.name;
        ch.node = findInRoom(scene_, c.name);
        if (!ch.node) {
            WB_LOGW("activity", "character %s not found in %s", c.name, def_.sceneFile);
        } else {
            ch.timeline = SceneFile::createTimeline(c.file);
            if (ch.timeline) {
                ch.timeline->runOn(ch.node);
                ch.timeline->gotoFrameAndPause(0);
                if (*c.startAnim) ch.timeline->play(c.startAnim, true);
            }
        }
        characters_.push_back(std::move(ch));
    }
    // A character's word is said like every line (one voice at a time); the rest are effects.
    if (!def_.reactions.empty())
        reactions_.attach([this](const char* path) { return sceneChild(path); }, def_.reactions,
                          [this](const std::string& file, bool spoken) {
            if (spoken)
                say(file);
            else
                playEffect(file);
        });

    if (def_.adSetup == AdSetup::AtInit) setUpAds(true, true);
    if (def_.adSetup == AdSetup::BannerAtInitExitAtEnter) setUpAds(true, false);
    return true;
}

void ActivityFrame::setUpAds(bool banner, bool panel) {
    if (banner) {
        setSceneScale(this);
        loadInterAd(this, nullptr);
    }
    if (panel) {
        exitPanel_ = exitMenu::createExitMenu(nullptr, this);
        if (exitPanel_) {
            exitPanel_->setGlobalZOrder(10);
            addChild(exitPanel_, def_.exitPanelZ);
        }
    }
}

void ActivityFrame::onEnter() {
    // The corner buttons keep to the corners of the screen the child sees.
    Director* d = Director::getInstance();
    if (home_) {
        d->pinToScreen(home_, def_.home);
        addChild(home_, 1);
    }
    if (next_) {
        d->pinToScreen(next_, def_.next);
        if (def_.nextActivity == 0) next_->setScale(0);  // nowhere to go: the morning's last
        addChild(next_, 1);
    }
    if (photo_) {
        d->pinToScreen(photo_, def_.photo);
        addChild(photo_, 1);
    }
    addSoundButton(def_.sound, this);
    for (auto& p : particles_) {
        if (!p.system) continue;
        p.system->setPosition(480, 320);
        addChild(p.system, p.z);
        p.system->stopSystem();
    }
    if (scene_ && !def_.sceneAddedAtInit) {
        addChild(scene_, 0);
        if (sceneTimeline_) sceneTimeline_->runOn(scene_);
    }
    waitingForEnter_.clear();  // the layer holds them now
    onEnterActivity();
    if (def_.adSetup == AdSetup::AtEnter) setUpAds(true, true);
    if (def_.adSetup == AdSetup::BannerAtInitExitAtEnter) setUpAds(false, true);
    loadAd::onEnter();
}

void ActivityFrame::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    // The child hears and sees the first prompt only once nothing lies over the room:
    // the opening, and every step timed from it, waits for the overlay and the advert.
    whenAdvertGone([this] {
        if (*def_.startVoice) say(def_.startVoice);
        startOpeningHands();
        runOpeningSequence();
    });
}

ParticleSystem* ActivityFrame::particle(int id) const {
    if (id == kUnnamedParticle) return nullptr;
    for (const Particles& p : particles_)
        if (p.id == id) return p.system;
    return nullptr;
}

void ActivityFrame::play(const char* anim, bool loop) const {
    if (sceneTimeline_) sceneTimeline_->play(anim, loop);
}

void ActivityFrame::pauseRoom() const {
    if (sceneTimeline_) sceneTimeline_->pause();
}

// ---------------------------------------------------------------- small moments

void ActivityFrame::show(const std::string& path, bool on) const {
    if (Node* n = sceneChild(path)) n->setVisible(on);
}

void ActivityFrame::playOn(const std::string& character, const char* anim, bool loop) const {
    playOn(characterTimeline(character), anim, loop);
}

void ActivityFrame::playOn(Timeline* t, const char* anim, bool loop) {
    if (!t) return;
    if (anim) t->play(anim, loop);
    else t->pause();
}

void ActivityFrame::rewind(const std::string& character) const {
    if (Timeline* t = characterTimeline(character)) t->gotoFrameAndPause(0);
}

void ActivityFrame::burst(std::initializer_list<int> ids) const {
    for (int id : ids)
        if (ParticleSystem* p = particle(id)) p->resetSystem();
}

void ActivityFrame::stopParticles(std::initializer_list<int> ids) const {
    for (int id : ids)
        if (ParticleSystem* p = particle(id)) p->stopSystem();
}

void ActivityFrame::celebrate(int particleId) {
    playEffect(assets::shared::kCompletion);
    burst({particleId});
}

RefPtr<Timeline> ActivityFrame::timelineOn(Node* node, const char* file) {
    if (!node) return nullptr;
    RefPtr<Timeline> t = SceneFile::createTimeline(file);
    if (t) t->runOn(node);
    return t;
}

// "/a/b" is anchored: b a child of a, a child of the room. Two panels of one room may
// hold nodes of the same name, which a search would mix up.
static Node* findInRoom(Node* room, const std::string& path) {
    // Without a leading slash the path goes to the general search. With one, the loop below takes
    // a name at a time: "/teaMaking/milkBtn" looks up teaMaking in the room, then milkBtn in that
    // node, and stops with null at the first name not found.
    if (!room || path.empty() || path[0] != '/') return room ? room->findByPath(path) : nullptr;
    Node* n = room;
    for (size_t start = 1; n && start <= path.size();) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        // Empty parts are skipped, so "/a//b" reads like "/a/b".
        if (slash > start) n = n->getChildByName(std::string_view(path).substr(start, slash - start));
        start = slash + 1;
    }
    // Still at the room means the path held no name, as with "/" alone; that counts as not found.
    return n == room ? nullptr : n;
}

Node* ActivityFrame::sceneChild(const std::string& path) const {
    if (path.empty()) return nullptr;  // "" is how a definition says "none"
    Node* n = findInRoom(scene_, path);
    if (!n && reportedMissing_.insert(path).second)
        WB_LOGW("activity", "%s has no node %s", def_.sceneFile, path.c_str());
    return n;
}

Node* ActivityFrame::sceneChildIfAny(const std::string& path) const {
    return path.empty() ? nullptr : findInRoom(scene_, path);
}

unsigned ActivityFrame::say(const std::string& file) { return Audio::get().say(file); }

void ActivityFrame::pointAt(Node* target) {
    if (!target || !target->getParent()) return;
    if (!helpHand_) {
        helpHand_ = Sprite::create("map/hand.png");
        if (!helpHand_) return;
        helpHand_->setName("helpHand");
        // Its finger tip (27, 4 of 64 x 84) is where it points.
        helpHand_->setAnchorPoint({27.f / 64, 4.f / 84});
        addChild(helpHand_, 15);
    }
    const Rect box = target->getBoundingBox();
    const Vec2 middle = convertToNodeSpace(target->getParent()->convertToWorldSpace({box.midX(), box.midY()}));
    constexpr int kPointingTag = 0x4a9d;
    helpHand_->stopActionByTag(kPointingTag);
    helpHand_->setScale(1);
    helpHand_->setPosition(middle);
    helpHand_->setVisible(true);
    auto nod = Sequence::create(ScaleTo::create(0.2, 1.3f), ScaleTo::create(0.2, 1), ScaleTo::create(0.2, 1.3f),
                                ScaleTo::create(0.2, 1), DelayTime::create(kPointingSeconds - 0.8f),
                                CallFunc::create([hand = helpHand_] { hand->setVisible(false); }));
    nod->setTag(kPointingTag);
    helpHand_->runAction(std::move(nod));
}

Node* ActivityFrame::character(const std::string& name) const {
    for (auto& c : characters_)
        if (c.name == name) return c.node;
    return nullptr;
}

Timeline* ActivityFrame::characterTimeline(const std::string& name) const {
    for (auto& c : characters_)
        if (c.name == name) return c.timeline.get();
    return nullptr;
}

// ---------------------------------------------------------------- touches

void ActivityFrame::leaveTo(std::function<Scene*()> make, bool storePointer) {
    // The order matters: old listeners, actions and sounds are cleared first, then the selection
    // sound starts, as stopAllEffect() would otherwise cut it off. make() runs last, and if it
    // returns null no scene change is started.
    Director::getInstance()->eventDispatcher().removeAllEventListeners();
    stopAllActions();
    stopAllEffect();
    playEffect("sounds/selection.mp3");
    if (storePointer) Store::get().setInt(keys::kHandPointerPosition, def_.homePointer);
    if (Scene* scene = make()) runScene(scene);
}

bool ActivityFrame::onTouchBegan(Touch* touch, Event*) {
    if (!isSceneTouchEnable() || lock_) return false;
    const Vec2 p = convertTouchToNodeSpace(touch);
    if (touchEmitter_) {
        touchEmitter_->setPosition(p);
        touchEmitter_->resetSystem();
    }
    for (auto& s : particles_)
        if (s.system && s.sparksAtTouch) {
            s.system->setPosition(p);
            s.system->resetSystem();
        }
    // Where the buttons overlap, the tap is the one drawn on top's: photo, next, home.
    if (hits(photoTarget(), p)) {
        takePhoto();
        return false;
    }
    if (def_.nextActivity > 0 && hits(next_, p)) {
        const int next = def_.nextActivity;
        leaveTo([next] { return activityScene(next); }, false);
        return false;
    }
    if (hits(home_, p)) {
        leaveTo([] { return GamePlaySceneSelection::createScene(); }, true);
        return false;
    }
    // Asked before the steps take the touch: a tap that completes a step disarms it.
    const bool onTarget = steps_ && steps_->isOnTarget(p);
    const bool claimed = taskTouchBegan(touch, p);
    // While a step waits, a character answers without its word: the step's request, which
    // a wrong try may bring, is not kept waiting behind it.
    const bool stepWaits = steps_ && steps_->armedStep() != 0 && extras::guidedTries();
    if (!onTarget)
        if (Node* thing = reactions_.tap(convertToWorldSpace(p), !stepWaits))
            if (stepWaits) steps_->wrongTry(thing);
    return claimed;
}

bool ActivityFrame::taskTouchBegan(Touch* touch, Vec2 p) {
    if (steps_) steps_->touchBegan(fingerOf(touch), p);
    return true;
}

void ActivityFrame::taskTouchMoved(Touch* touch, Vec2 p) {
    if (steps_) steps_->touchMoved(fingerOf(touch), p);
}

void ActivityFrame::taskTouchEnded(Touch* touch, Vec2) {
    if (steps_) steps_->touchEnded(fingerOf(touch));
}

void ActivityFrame::onTouchMoved(Touch* touch, Event*) {
    const Vec2 p = convertTouchToNodeSpace(touch);
    if (touchEmitter_) touchEmitter_->setPosition(p);
    taskTouchMoved(touch, p);
}

void ActivityFrame::onTouchEnded(Touch* touch, Event*) {
    if (touchEmitter_ && !touchEmitter_->getActionByTag(kTrayTrailTag)) touchEmitter_->stopSystem();
    for (auto& s : particles_)
        if (s.system && s.sparksAtTouch) s.system->stopSystem();
    tray_.lifted(fingerOf(touch));
    taskTouchEnded(touch, convertTouchToNodeSpace(touch));
}

void ActivityFrame::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

// ---------------------------------------------------------------- photo

void ActivityFrame::takePhoto() {
    disableSceneTouch();
    playEffect("sounds/camera.mp3");
    playEffect("sounds/completion.mp3");
    for (Node* b : {static_cast<Node*>(home_), photoTarget(), static_cast<Node*>(next_), static_cast<Node*>(helpHand_)})
        if (b) b->setVisible(false);
    hideSoundBtn();
    setScaleX(1);  // the banner squeeze is undone for the picture
    setScaleY(1);
    onPhotoStarted();
    holdOutOfPhoto();
    WeakRef<Node> self(this);
    captureScreen(kPhotoFile, [this, self](bool ok, const std::string& path) {
        // Kept before the room's own answer, which may leave the screen.
        if (ok && extras::keptPhotos()) photoAlbum::keep(path);
        if (!self) return;
        bringBackAfterPhoto();
        onScreenShot2(ok, path);
    });
}

static bool isHintPicture(const std::string& file) {
    for (const char* hint : assets::activity_frame::kHintPictures)
        if (file == hint) return true;
    return false;
}

// Every hand or glove of a hint shown now, and the earlier photos' previews on their way
// out (a picture in a picture otherwise): left out of the frame the photo is taken in.
void ActivityFrame::holdOutOfPhoto() {
    bringBackAfterPhoto();
    for (Node* n : drawOrder(this, false)) {
        const auto* s = dynamic_cast<const Sprite*>(n);
        if (!s || (s->getName() != kPhotoThumb && !isHintPicture(s->getFile()))) continue;
        n->setHeldOutOfDrawing(true);
        heldOutOfPhoto_.emplace_back(n);
    }
}

void ActivityFrame::bringBackAfterPhoto() {
    for (auto& n : heldOutOfPhoto_)
        if (n) n->setHeldOutOfDrawing(false);
    heldOutOfPhoto_.clear();
}

void ActivityFrame::onScreenShot2(bool ok, const std::string& path) {
    enableSceneTouch();
    for (Sprite* b : {home_, photo_, next_})
        if (b) b->setVisible(true);
    showSoundBtn();
    setSceneScale(this);
    if (!ok) return;
    Sprite* shot = Sprite::create(path);
    if (!shot || shot->getContentSize().width <= 0 || shot->getContentSize().height <= 0) {
        WB_LOGW("activity", "the photo %s could not be shown", path.c_str());
        return;
    }
    Director* d = Director::getInstance();
    shot->setName(kPhotoThumb);
    shot->setPosition(480, 320);
    // Half the window, whatever the photo's own resolution; in keep shapes at the
    // photo's own shape (one scale: the photo is of the whole screen).
    if (d->viewPolicy() == ViewPolicy::KeepShapes) {
        const Size screen = d->view().screen().size;
        const Size px = shot->getContentSize();
        shot->setScale(std::min(screen.width / px.width, screen.height / px.height) * 0.5f);
    } else {
        const Size win = d->getWinSizeInPixels();
        shot->setScale(win.width / shot->getContentSize().width * 0.5f, win.height / shot->getContentSize().height * 0.5f);
    }
    addChild(shot, 5);
    const float toScale = 0.15f / d->getScaleY();
    shot->runAction(Sequence::create(
        DelayTime::create(1),
        Spawn::create(ease(Ease::CubicIn, MoveTo::create(0.5, Vec2(480, -130))), ScaleTo::create(1, toScale)),
        DelayTime::create(0.2), CallFunc::create([shot] { shot->setLocalZOrder(0); })));
}

// ---------------------------------------------------------------- the end

void ActivityFrame::endActivity() {
    showLevelUp(false);
    // Scaled to nothing, not hidden: onScreenShot2() makes these buttons visible again, and a
    // scale of 0 keeps them out of sight even then.
    for (Sprite* b : {next_, home_, photo_})
        if (b) b->setScale(0);
    hideSoundBtn();
}

void ActivityFrame::roomFinished() const {
    Trace::get().emit("room-finished", Json::object().set("activity", def_.number));
    roomStars::markFinished(def_.number);
}

LevelUp* ActivityFrame::showLevelUp(bool photoFromPanel) {
    if (extras::payoffHold() && !payoffHeld_) {
        payoffHeld_ = true;
        holdPayoff([this, photoFromPanel] { showLevelUp(photoFromPanel); });
        return nullptr;
    }
    roomFinished();
    playEffect("sounds/star-particles-2.mp3");
    levelUp_ = LevelUp::createLevelUp(nullptr, this, def_.number);
    if (!levelUp_) return nullptr;
    if (photoFromPanel)
        if (Node* capture = levelUp_->returncapture()) {
            photoTarget_ = capture;
            capture->setVisible(true);
        }
    addChild(levelUp_, 20);
    levelUp_->showLevel();
    // The panel's words say what its camera is for, once its cheer is over (and not when
    // the photo is already being taken).
    if (photoFromPanel && extras::roomEndings())
        after(kTakePhotoAfter, [this] {
            if (photoTarget_ && isShown(photoTarget_)) say(kTakePhotoVoice);
        });
    return levelUp_;
}

void ActivityFrame::holdPayoff(std::function<void()> then) {
    // The characters react one after another while the finished room is seen.
    float at = 0.3f;
    for (Node* c : reactions_.characters()) {
        WeakRef<Node> who(c);
        after(at, [this, who] {
            if (Node* n = who.get()) reactions_.react(n);
        });
        at += 0.5f;
    }
    after(extras::kPayoffHold, std::move(then));
}

void ActivityFrame::roomDone(const char* line) {
    if (!extras::roomEndings() || roomDone_ || !next_) return;
    roomDone_ = true;
    say(line);
    nextHand_ = Sprite::create(kPointingHand);
    if (!nextHand_) return;
    nextHand_->setName("nextHand");
    // Pointing at the button, nodding toward it: from its left where the corner buttons
    // stand in a column (the top half), from above where they stand in a row.
    const bool inColumn = next_->getPosition().y > 320;
    nextHand_->setRotation(inColumn ? -90 : 0);
    nextHand_->setPosition(next_->getPosition() + (inColumn ? Vec2(-62, 0) : Vec2(0, 58)));
    addChild(nextHand_, 2);
    shakeNode(nextHand_, inColumn ? 7 : 0, inColumn ? 0 : 7, 0.3f);
    Json f = Json::object();
    f.set("line", line);
    Trace::get().emit("room-done", f);
}

// ---------------------------------------------------------------- item tray

void ActivityFrame::updateTexture(int item, const std::string& picture, Node* source, Node* target, int tag) {
    // The item, picture name, target and tag travel by value inside the callback, so applyItem()
    // gets them whenever the flight ends.
    tray_.fly(*this, trayFlight(), picture, source, target, [this, item, picture, target, tag](Sprite* flying) {
        applyItem(item, picture, flying, target, tag);
    });
}

void ActivityFrame::girlAnimations() {
    auto gesture = [this](std::vector<const char*> who) {
        // The list of names is moved into the action, which is repeated long after this function
        // has returned. A character without a timeline is passed over.
        return CallFunc::create([this, who = std::move(who)] {
            for (const char* name : who)
                if (Timeline* t = characterTimeline(name)) t->play("ani0", false);
        });
    };
    // Mom and girl1, then girl2 and mom: mom gestures every 3 s, each girl every 6 s.
    runAction(RepeatForever::create(Sequence::create(gesture({"mom", "girl1"}), DelayTime::create(3),
                                                     gesture({"girl2", "mom"}), DelayTime::create(3))));
}
