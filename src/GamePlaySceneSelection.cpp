/*
 * Builds the map from a scene file, starts its animations and turns a tap into a change of scene
 * or a small reaction. init loads the map and looks up its parts, onEnter attaches the map, the
 * home button and the click particles to the layer, and the map's own timeline waits for the
 * transition to end. A tap is offered to the home button first, then to the rooms, then to the
 * decorations. The order of areas_ ties each room to its activity number.
 */
#include "GamePlaySceneSelection.h"

#include "ActivityScenes.h"
#include "MainMenu.h"
#include "RoomStars.h"
#include "StoreKeys.h"
#include "ads/exitMenu.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/scene_file.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/texture.h"

using namespace engine;

namespace {
using reactions::Move;
using namespace reactions;
// Back to front: a tap goes to the one drawn on top. A room's area is tested first.
const std::vector<reactions::Reaction> kReactions = {
    {"tree", Move::Wobble, kFlutter},
    {"cloud1", Move::Squash, kSquish},
    {"cloud2", Move::Squash, kSquish},
    {"cloud3", Move::Squash, kSquish},
    {"helicopter", Move::Wobble, kWhirr},
    {"phatic", Move::Shake, kCreak},
    {"bird", Move::Hop, kTweet},
    {"butterFly", Move::Wobble, kFlutter},
};
}  // namespace

const std::vector<reactions::Reaction>& GamePlaySceneSelection::reactionTable() { return kReactions; }

Scene* GamePlaySceneSelection::createScene() { return createSceneWith<GamePlaySceneSelection>(); }

bool GamePlaySceneSelection::init() {
    if (!loadAd::init()) return false;
    listenForAcceleration();
    listenForTouches(true);

    // The banner's backdrop lies above the design area; this screen is never squeezed.
    addBannerBand(20);
    busy_ = false;
    click_ = ParticleSystem::create("particles/click_1.plist");

    map_ = SceneFile::createNode("selection.csb");
    mapTimeline_ = SceneFile::createTimeline("selection.csb");
    if (!map_) {
        WB_LOGE("selection", "the map is missing: only the home button is left");
    } else {
        if (mapTimeline_) mapTimeline_->runOn(map_);
        if (Node* heli = map_->findDescendant("helicopter"))
            playAnimation(heli, 2, "Animations/Helecopter/", 0.15f, -1, false);
        if (Node* gate = map_->findDescendant("phatic")) playAnimation(gate, 2, "Animations/Phatak/", 2.0f, -1, false);
        // A node or timeline that is missing just leaves that decoration still; the rest of the
        // map goes on working.
        auto decorate = [](RefPtr<Timeline>& slot, Node* n, const char* file, const char* anim) {
            if (!n) return;
            slot = SceneFile::createTimeline(file);
            if (!slot) return;
            slot->runOn(n);
            slot->play(anim, true);
        };
        Node* bird = map_->findDescendant("bird");
        decorate(decorations_[0], bird, "birdFly.csb", "fly");
        // The bird has two timelines: one on the outer node, one on its child of the same name.
        // The outer node may be missing, hence the test before the child is looked up.
        decorate(decorations_[1], bird ? bird->getChildByName("bird") : nullptr, "MainBird1.csb", "FlyAni");
        decorate(decorations_[2], map_->findDescendant("butterFly"), "MainButterfly1.csb", "flyAni");
        // Room k of the map is activity k + 1's.
        for (int i = 0; i < activityCount(); ++i) {
            // A missing area is stored as null rather than skipped, because the index is the
            // room's number: without rect3, rect4 must still sit at 4 and open activity 5.
            areas_.push_back(map_->findDescendant("rect" + std::to_string(i)));
            if (!areas_.back()) WB_LOGW("selection", "selection.csb has no area rect%d", i);
        }
        next_ = map_->findDescendant("next");
        reactions_.attach(map_, kReactions, [this](const std::string& file, bool) { playEffect(file); });
        roomStars::decorate(areas_);

        // The suggested activity: "indi" from the last screen, the room's index (activity
        // n + 1). Out of range shows none.
        const int n = Store::get().getInt(keys::kIndi, 0);
        // The stored index counts from 0 and isActivity from 1. With nothing stored, n is 0,
        // activity 1 is checked, and IndiPart0 and hand0 are shown.
        if (isActivity(n + 1)) {
            if (Node* part = map_->findDescendant("IndiPart" + std::to_string(n))) part->setVisible(true);
            if (Node* hand = map_->findDescendant("hand" + std::to_string(n))) {
                hand->setVisible(true);
                shakeNode(hand, 0, 7, 0.3f);
            }
        } else {
            WB_LOGW("selection", "highlight %d is not an activity; no highlight", n);
        }
    }
    home_ = Sprite::create("home.png");
    if (home_) home_->setName("home");
    return true;
}

void GamePlaySceneSelection::onEnter() {
    loadAd::onEnter();
    if (home_) {
        Director::getInstance()->pinToScreen(home_, {40, 35});  // in the screen's corner
        addChild(home_, 1);
    }
    addSoundButton(120, 35, this);
    if (click_) {
        click_->setPosition(480, 320);
        addChild(click_, 6);
        // Stopped on entry so that no burst shows before the first tap; onTouchBegan restarts it
        // with resetSystem.
        click_->stopSystem();
    }
    if (map_) addChild(map_, 0);
    exitPanel_ = exitMenu::attach(this);
}

void GamePlaySceneSelection::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    if (map_) {
        if (Node* cloud = map_->findDescendant("cloud")) {
            // The last slot is filled here and not in init, so the clouds begin to move together
            // with the map's own timeline, once the fade is over.
            decorations_[3] = SceneFile::createTimeline("cloud.csb");
            if (decorations_[3]) {
                decorations_[3]->runOn(cloud);
                decorations_[3]->play("ani1", true);
            }
        }
    }
    if (mapTimeline_) mapTimeline_->play("ani1", true);
}

bool GamePlaySceneSelection::onTouchBegan(Touch* touch, Event*) {
    if (!isSceneTouchEnable() || busy_) return false;
    const Vec2 p = convertTouchToNodeSpace(touch);
    // Each node is tested in its parent's space (the areas in the map's).
    const Vec2 world = touch->getLocation();
    // The particles are a child of this layer and take the converted point p; the hit tests below
    // compare world points.
    if (click_) {
        click_->setPosition(p);
        click_->resetSystem();
    }
    if (hitsWorld(home_, world)) {
        // With the listeners gone, a second tap during the fade cannot start another change of
        // scene.
        Director::getInstance()->eventDispatcher().removeAllEventListeners();
        stopAllActions();
        // Must come before the selection sound, which would otherwise be cut off with the other
        // effects.
        stopAllEffect();
        playEffect("sounds/selection.mp3");
        runScene(MainMenu::createScene());
        return false;
    }
    // The first area that contains the point wins, so where two overlap the lower index is opened.
    // Index 0 opens activity 1.
    for (size_t i = 0; i < areas_.size(); ++i) {
        Node* a = areas_[i];
        if (!hitsWorld(a, world)) continue;
        playEffect("sounds/selection.mp3");
        Director::getInstance()->eventDispatcher().removeAllEventListeners();
        runScene(activityScene(static_cast<int>(i) + 1));
        return true;
    }
    // Reached when neither the home button nor a room was hit, so a decoration lying over a room
    // never takes that room's tap.
    reactions_.tap(world);
    return true;
}
