#include "AppDelegate.h"
#include "Extras.h"

#include "Policy.h"
#include "ScreenView.h"
#include "StoreKeys.h"
#include "assets/manifest.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/store.h"

using namespace engine;

namespace {
AppDelegate* g_app = nullptr;
// 1/30 s, as the single-precision value the frame interval is given in.
constexpr float kFrameInterval = 1.0f / 30;
constexpr float kDesignWidth = 960, kDesignHeight = 640;
}  // namespace

AppDelegate* wobblebeeAppInit() {
    WB_LOGD("main", "wobblebeeAppInit");
    if (!g_app) g_app = new AppDelegate();
    return g_app;
}

// An object made directly registers itself too, so wobblebeeAppInit returns it instead of making a
// second. The newest one wins, and the destructor clears the pointer only if it still names the
// object being destroyed.
AppDelegate::AppDelegate() { g_app = this; }
AppDelegate::~AppDelegate() {
    if (g_app == this) g_app = nullptr;
}
AppDelegate* AppDelegate::instance() { return g_app; }

void AppDelegate::initGLContextAttrs() {
    Director::getInstance()->setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director* d = Director::getInstance();
    if (!d->hasView()) d->createView("thisGame");
    d->setDisplayStats(false);
    d->setAnimationInterval(kFrameInterval);
    // Exact fit (the design area fills the screen by independent x and y factors), or
    // keep shapes where chosen (ScreenView.h).
    d->setDesignResolution(kDesignWidth, kDesignHeight);
    screenView::apply();
    Files& f = Files::get();
    for (const std::string& path : assets::searchPaths()) f.addSearchPath(path);
    Audio::setVoiceRule(&extras::isVoiceLine);  // one voice at a time, with or without the extras
    Scene* first = Policy::createScene();
    Store::get().setBool(keys::kIsAdLoaded, false);
    d->runWithScene(first);
    return true;
}

void AppDelegate::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }
void AppDelegate::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }
