#include "Policy.h"

#include "Splash.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/store.h"
#include "engine/texture.h"

using namespace engine;

Scene* Policy::createScene() { return createSceneWith<Policy>(); }

bool Policy::init() {
    if (!loadAd::init()) return false;
    Director::getInstance()->textureCache().removeAllTextures();
    // Every launch starts from these, whatever the last run left behind.
    Store& st = Store::get();
    st.setBool("scaleY", false);
    st.setInt("adData", 0);
    st.setBool("soundState", true);
    st.setBool("effectState", true);
    st.setBool("firstStart", true);
    st.setBool("touchState", true);
    st.setBool("bannerAllowed", false);
    st.setInt("useCase", 2);
    st.setInt("load", 5);
    st.setInt("show", 1);
    handedOver_ = false;
    return true;
}

void Policy::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    runAction(Sequence::create(DelayTime::create(0.4), CallFunc::create([] { runScene(Splash::createScene()); })));
}

void Policy::eventHandler(Node*) {}
