// From launch to the hand-over: the view, the settings every launch resets, the
// touch gate, background and foreground.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Policy.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/store.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Launches the game as the host does: entry point, surface attributes, launch.
struct Launch {
    Harness h;
    AppDelegate* app = nullptr;
    explicit Launch(const std::function<void(Store&)>& before = nullptr) {
        if (before) {
            before(Store::get());
            h.clearTrace();
        }
        app = wobblebeeAppInit();
        app->initGLContextAttrs();
        app->applicationDidFinishLaunching();
        h.frames(1);
    }
    ~Launch() { delete app; }
};

}  // namespace

TEST(Startup, LaunchSetsUpTheViewAndWritesTheSettingsInOrder) {
    Launch l([](Store& s) {
        s.setBool("isAdLoaded", true);  // left over from an earlier run
        s.setBool("soundState", false);
        s.setBool("scaleY", true);
        s.setInt("adData", 90);
    });
    Director& d = l.h.director();
    EXPECT_EQ(d.viewName(), "thisGame");
    EXPECT_FLOAT_EQ(static_cast<float>(d.getAnimationInterval()), 0.033333335f);
    EXPECT_EQ(d.getWinSize(), Size(960, 640));
    EXPECT_EQ(d.glContextAttrs().depth, 24);
    EXPECT_EQ(d.glContextAttrs().stencil, 8);
    const std::vector<std::string> paths(Files::get().searchPaths().begin(), Files::get().searchPaths().end());
    EXPECT_EQ(paths, (std::vector<std::string>{"Armatures/", "misc/", "scenes/", "sounds/", "starsPop/", "promotion/"}));

    // The ten settings in their order and values, then "isAdLoaded", then the first scene.
    std::vector<std::string> writes;
    for (auto& e : l.h.events("store")) writes.push_back(e.str("key") + "=" + e.data["value"].dump());
    const std::vector<std::string> expected = {
        "touchState=true",  // made by the layer's construction
        "scaleY=false",    "adData=0",          "soundState=true", "effectState=true", "firstStart=true",
        "touchState=true", "bannerAllowed=false", "useCase=2",     "load=5",           "show=1",
        "isAdLoaded=false"};
    EXPECT_EQ(writes, expected);
    EXPECT_EQ(l.h.sceneName(), "Policy");
    EXPECT_FALSE(l.h.store().getBool("isAdLoaded", true));
    EXPECT_TRUE(l.h.store().getBool("soundState", false));  // a muted run is followed by one with sound
    EXPECT_FALSE(l.h.store().getBool("scaleY", true));
    EXPECT_EQ(l.h.store().getInt("adData", -1), 0);
}

TEST(Startup, PolicyHandsOverToTheSplash04SecondsAfterItsTransition) {
    Launch l;
    const double entered = l.h.firstTime("scene", "layer", "Policy");
    l.h.advance(0.4 - Harness::kFrame);
    EXPECT_FALSE(l.h.director().isInTransition());
    l.h.frames(2);
    EXPECT_TRUE(l.h.director().isInTransition());
    l.h.advance(0.6);
    const auto scenes = l.h.events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_NEAR(scenes[1].t - entered, 0.4 + 0.5, 2 * Harness::kFrame);
}

TEST(Startup, BackgroundAndForegroundResumeWhereItStopped) {
    Launch l;
    Node* probe = Node::create();
    l.h.scene()->addChild(probe);
    probe->runAction(MoveBy::create(0.5, Vec2(30, 0)));
    l.h.frames(6);
    const float before = probe->getPositionX();
    l.app->applicationDidEnterBackground();
    l.h.frames(60);
    EXPECT_EQ(probe->getPositionX(), before);
    EXPECT_EQ(l.h.sceneName(), "Policy");  // the hand-over waited too
    l.app->applicationWillEnterForeground();
    l.h.frames(8);
    EXPECT_LT(probe->getPositionX(), 30);
    l.h.frames(1);
    EXPECT_NEAR(probe->getPositionX(), 30, 1e-3);
}

TEST(TouchGate, EveryNewScreenOpensIt) {
    Harness h;
    Animations::disableSceneTouch();
    EXPECT_FALSE(Animations::isSceneTouchEnable());
    Scene* s = Policy::createScene();  // constructing a screen opens the gate
    EXPECT_TRUE(Animations::isSceneTouchEnable());
    h.run(s);
    Animations::disableSceneTouch();
    EXPECT_FALSE(h.store().getBool("touchState", true));
    Animations::enableSceneTouch();
    EXPECT_TRUE(h.store().getBool("touchState", false));
    // A missing key reads open.
    Store::shutdown();
    for (const char* f : {"/store.db", "/store.db-wal", "/store.db-shm"}) std::remove((h.dataDir() + f).c_str());
    EXPECT_TRUE(Animations::isSceneTouchEnable());
}
