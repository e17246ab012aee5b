/*
 * Resets the sound, touch, banner and advert keys in init(), then opens the splash 0.4 s after the
 * entering transition has finished. The base class runs first in both steps, and a failed base
 * init leaves the stored values untouched.
 */
#include "Policy.h"

#include "Splash.h"
#include "StoreKeys.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/store.h"
#include "engine/texture.h"

using namespace engine;

Scene* Policy::createScene() { return createSceneWith<Policy>(); }

bool Policy::init() {
    if (!loadAd::init()) return false;
    // Every launch starts from these, whatever the last run left behind.
    Store& st = Store::get();
    st.setBool(keys::kScaleY, false);
    st.setInt(keys::kAdData, 0);
    st.setBool(keys::kSoundState, true);
    st.setBool(keys::kEffectState, true);
    st.setBool(keys::kFirstStart, true);
    st.setBool(keys::kTouchState, true);
    st.setBool(keys::kBannerAllowed, false);
    st.setInt(keys::kUseCase, 2);
    st.setInt(keys::kLoad, 5);
    st.setInt(keys::kShow, 1);
    handedOver_ = false;
    return true;
}

void Policy::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    // Captures nothing, so the callback does not depend on this layer's state.
    after(0.4f, [] { runScene(Splash::createScene()); });
}

void Policy::eventHandler(Node*) {}
