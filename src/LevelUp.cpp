/*
 * Loads a reward panel from a scene file, plays it in timed steps and turns a tap on one of its
 * buttons into a scene change. init finds the parts by name and showLevel starts the sequence.
 * ready_ is set only at its end, and until then onTouchBegan ignores touches. number_ decides
 * which activity replay and next open. Parts can be null, so the steps that use them check first.
 */
#include "LevelUp.h"

#include "ActivityScenes.h"
#include "GamePlaySceneSelection.h"
#include "StoreKeys.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/scene_file.h"
#include "engine/sprite.h"
#include "engine/store.h"

using namespace engine;

// The caller gets an autoreleased panel and must add it to a parent or retain it to keep it. A
// failed init drops the only reference and gives null.
LevelUp* LevelUp::create(Menu* menu, Node* layer, int number) {
    auto* panel = new LevelUp();
    if (panel->init(menu, layer, number)) {
        panel->autorelease();
        return panel;
    }
    panel->release();
    return nullptr;
}

bool LevelUp::init(Menu* menu, Node* layer, int number) {
    if (!Layer::init()) return false;
    owner_ = layer;
    number_ = number;
    // Swallowing, but it never claims: a touch also reaches the activity underneath.
    listenForTouches(true);
    ready_ = false;
    panel_ = SceneFile::createNode("levelUpMenu.csb");
    if (menu) {
        menu->setEnabled(false);
        menu->setVisible(false);
    }
    if (!panel_) {
        WB_LOGE("levelup", "levelUpMenu.csb is missing: no reward panel");
        return true;
    }
    panel_->setPosition(480, 320);
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setScale(1);
    addChild(panel_, 15);
    panel_->setGlobalZOrder(10);
    // The timeline is loaded apart from the nodes, from the same file, and has to be bound to the
    // panel before showLevel plays its named animations.
    timeline_ = SceneFile::createTimeline("levelUpMenu.csb");
    if (timeline_) timeline_->runOn(panel_);
    home_ = panel_->findDescendant("home");
    next_ = panel_->findDescendant("next_btn");
    replay_ = panel_->findDescendant("replay");
    capture_ = panel_->findDescendant("capture");
    if (Node* popup = panel_->findDescendant("popup")) text_ = dynamic_cast<Sprite*>(popup->getChildByName("Text"));
    heart0_ = dynamic_cast<ParticleSystem*>(panel_->findDescendant("heart0"));
    heart1_ = dynamic_cast<ParticleSystem*>(panel_->findDescendant("heart1"));
    star_ = dynamic_cast<ParticleSystem*>(panel_->findDescendant("star"));
    // Emitters are held still here; a heart emits again only when showLevel calls resetSystem on
    // it.
    for (ParticleSystem* p : {heart0_, heart1_, star_})
        if (p) p->stopSystem();
    // Each pointer turns into a bool, so a node of the wrong type, null after its cast, is
    // reported like an absent one. This only logs.
    const std::pair<const char*, bool> parts[] = {{"home", home_}, {"next_btn", next_}, {"replay", replay_},
                                                  {"capture", capture_}, {"popup/Text", text_}, {"heart0", heart0_},
                                                  {"heart1", heart1_}, {"star", star_}};
    for (auto& [name, found] : parts)
        if (!found) WB_LOGW("levelup", "levelUpMenu.csb has no node %s", name);
    return true;
}

// The delays add up: the first heart comes at 0.33 s, the cheer and second heart at 0.48 s, the
// looping text at 1.48 s. Buttons answer from that last step on.
void LevelUp::showLevel() {
    runAction(Sequence::create(CallFunc::create([this] {
                                   if (timeline_) timeline_->play("ToyRewardGiven", false);
                               }),
                               DelayTime::create(0.33), CallFunc::create([this] {
                                   if (heart0_) heart0_->resetSystem();
                               }),
                               DelayTime::create(0.15), CallFunc::create([this] {
                                   playEffect("sounds/congratulation.mp3");
                                   if (heart1_) heart1_->resetSystem();
                               }),
                               DelayTime::create(1), CallFunc::create([this] {
                                   if (timeline_) timeline_->play("TextAni", true);
                                   ready_ = true;
                               })));
}

void LevelUp::hideLevel() {
    if (panel_) panel_->setVisible(false);
}

// Swaps the next button for the capture button and changes the text picture. The result is null if
// the file has no capture node, so callers must check it.
Node* LevelUp::returncapture() {
    if (next_) next_->setVisible(false);
    if (text_) text_->setTexture("LevelUpReward/text2.png");
    if (capture_) capture_->setVisible(true);
    return capture_;
}

void LevelUp::runSceneNumber(int number) {
    if (!isActivity(number)) return;
    runScene(activityScene(number));
}

void LevelUp::restartMusic() {
    stopbackGroundMusic();
    playbackGroundMusic("sounds/bg.mp3");
}

bool LevelUp::onTouchBegan(Touch* touch, Event*) {
    if (!ready_ || !panel_) return false;
    playEffect("sounds/selection.mp3");
    // Each button is tested in its parent's space, wherever the file puts it.
    const Vec2 p = touch->getLocation();
    auto hitDeep = [p](Node* n) { return hitsWorld(n, p); };
    Store& st = Store::get();
    if (hitDeep(home_)) {
        Director::getInstance()->eventDispatcher().removeAllEventListeners();
        // Stored before the selection scene is created, so that scene can already read it. The
        // test below therefore reads back number_ itself.
        st.setInt(keys::kHandPointerPosition, number_);
        if (isLastActivity(st.getInt(keys::kHandPointerPosition, number_))) restartMusic();
        runScene(GamePlaySceneSelection::createScene());
    } else if (hitDeep(replay_)) {
        // Nothing is written in this branch, so a position stored earlier decides; number_ counts
        // only when none is stored.
        if (isLastActivity(st.getInt(keys::kHandPointerPosition, number_))) restartMusic();
        Director::getInstance()->eventDispatcher().removeAllEventListeners();
        runSceneNumber(number_);
    } else if (hitDeep(next_)) {
        restartMusic();
        Director::getInstance()->eventDispatcher().removeAllEventListeners();
        // From activity 3 this asks for 4. runSceneNumber ignores a number that isActivity
        // rejects.
        runSceneNumber(number_ + 1);
    }
    return false;
}
