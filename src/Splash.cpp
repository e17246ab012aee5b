/*
 * Clears the promotion keys, asks for the rules and starts a timer, all in init(); the animation
 * and the sound wait until the entering transition has finished. The hand-over has two stages, 5 s
 * on the timer and 1 s in loadNextScene(), and waits for no network answer. nextSceneScheduled_
 * keeps it to one run.
 */
#include "Splash.h"

#include "MainMenu.h"
#include "StoreKeys.h"
#include "ads/Promotion.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/scene_file.h"
#include "engine/store.h"
#include "engine/texture.h"

using namespace engine;

Scene* Splash::createScene() { return createSceneWith<Splash>(); }

bool Splash::init() {
    if (!loadAd::init()) return false;

    // Every launch fetches the promotion rules afresh.
    Store& st = Store::get();
    // Overwritten with the "NULL" marker, so that readers do not take up rules or paths from an
    // earlier run.
    for (const char* key : {keys::kRulesMeta, keys::kRulesExitMeta, keys::kExitImagePath, keys::kAdImagePath, keys::kNewImagePath})
        st.setString(key, keys::kNothing);
    st.setBool(keys::kLoadingImages, true);
    st.setBool(keys::kDownloadAdImageComplete, false);
    st.setBool(keys::kDownloadExitImageComplete, false);
    st.setBool(keys::kDownloadThumbImageComplete, false);

    podium_ = ParticleSystem::create("particles/onPodium.plist");
    if (podium_) {
        podium_->setName("podium");
        podium_->setPosition(480, 270);
        addChild(podium_, 6);
        // Kept still here; onEnterTransitionDidFinish() restarts it together with the jingle.
        podium_->stopSystem();
    }
    candy_ = ParticleSystem::create("particles/candy_0.plist");
    if (candy_) {
        candy_->setName("candy");
        candy_->setPosition(480, 260);
        addChild(candy_, 6);
        candy_->stopSystem();
    }

    logo_ = SceneFile::createNode("splashLandMellowick.csb");
    logoTimeline_ = SceneFile::createTimeline("splashLandMellowick.csb");
    if (logo_) {
        logo_->setPosition(480, 320);
        logo_->setAnchorPoint({0.5f, 0.5f});
        addChild(logo_, 0);
        if (logoTimeline_) {
            // Holds the first frame until the transition is over and play() starts the animation.
            logoTimeline_->gotoFrameAndPause(0);
            logoTimeline_->runOn(logo_);
        }
    }

    // Follows the resets above, so they cannot wipe what the fetch stores.
    Promotion::instance()->callForLinks();

    // The hand-over rides on the logo (or on the layer when the logo is missing).
    Node* clock = logo_ ? logo_ : static_cast<Node*>(this);
    after(clock, kHandOverDelay, [this] {
        if (nextSceneScheduled_) return;
        // Rule answers still on the way are cancelled; their callbacks never run.
        HttpClient::destroyInstance();
        loadNextScene();
    });
    return true;
}

void Splash::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    if (logoTimeline_) logoTimeline_->play("timeLineSN", false);
    runAction(Sequence::create(DelayTime::create(1), CallFunc::create([this] {
                                   if (podium_) podium_->resetSystem();
                                   playEffect("allPubSounds/mellowick-studio.mp3", false);
                               }),
                               DelayTime::create(1.66)));
}

void Splash::loadNextScene() {
    if (nextSceneScheduled_) return;
    WB_LOGD("Splash", "load next scene crash");
    nextSceneScheduled_ = true;
    after(1, [] {
        // Done before the menu is built: the other way round, listeners the new scene adds while
        // being built would be removed too.
        Director::getInstance()->eventDispatcher().removeAllEventListeners();
        runScene(MainMenu::createScene());
    });
}
