// The desktop stand-in for the Android host: what it shows and how it answers.
#include <gtest/gtest.h>

#include "NDKHelper.h"
#include "desktop/DesktopHost.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/files.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {
struct HostRig {
    Harness h;
    DesktopHost* host = nullptr;
    Layer* layer = nullptr;
    explicit HostRig(bool silent, float frameHeight = 640) {
        Files::get().addSearchPath("misc");
        h.director().setFrameSize(960, frameHeight);
        NDKHelper::clearSelectors();
        Scene* s = Scene::create();
        layer = Layer::create();
        s->addChild(layer);
        h.run(s);
        host = DesktopHost::install(silent);
    }
    ~HostRig() {
        DesktopHost::uninstall();
        NDKHelper::clearSelectors();
    }
};
}  // namespace

TEST(DesktopHost, BannerIsShownAndItsHeightReported) {
    HostRig r(false, 1080);
    SendMessageWithParams("loadAdMobBanner", Value(ValueMap{{"bundleid", Value("loadADMob")}}));
    EXPECT_TRUE(r.host->isBannerShown());
    r.h.advance(0.4);
    // 50 design points on a 1080-pixel-high window.
    EXPECT_EQ(r.h.store().getInt("adData", -1), 84);
    EXPECT_TRUE(r.h.store().getBool("scaleY", false));
    // The report is answered with "hideAd"; the game's squeeze then asks "showAd".
    EXPECT_FALSE(r.host->isBannerShown());
    SendMessageWithParams("showAd");
    EXPECT_TRUE(r.host->isBannerShown());
}

TEST(DesktopHost, InterstitialCoversTheGameThenCloses) {
    HostRig r(false);
    int closed = 0, gameTouches = 0;
    NDKHelper::AddSelector("AdSelectors", "onCloseReturn", [&](Node*, const Value&) { ++closed; }, r.layer);
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) { return ++gameTouches, true; };
    r.h.director().eventDispatcher().addEventListenerWithSceneGraphPriority(l, r.layer);

    SendMessageWithParams("loadAdMobInterstitial", Value(ValueMap{{"bundleid", Value("loadADMob")}}));
    EXPECT_TRUE(r.host->isInterstitialShown());
    r.h.tapAt({480, 320});
    EXPECT_EQ(gameTouches, 0);  // the advert takes the touch
    r.h.advance(DesktopHost::kInterstitialSeconds - 0.2);
    EXPECT_EQ(closed, 0);
    r.h.advance(0.3);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(r.host->isInterstitialShown());
    r.h.tapAt({480, 320});
    EXPECT_EQ(gameTouches, 1);
}

TEST(DesktopHost, SilentHostNeverAnswers) {
    HostRig r(true);
    int calls = 0;
    NDKHelper::AddSelector("AdSelectors", "onCloseReturn", [&](Node*, const Value&) { ++calls; }, r.layer);
    NDKHelper::AddSelector("AdSelectors", "returnFromAD", [&](Node*, const Value&) { ++calls; }, r.layer);
    SendMessageWithParams("loadAdMobBanner", Value(ValueMap{{"bundleid", Value("loadADMob")}}));
    SendMessageWithParams("requestAdMobInterstitial", Value(ValueMap{{"bundleid", Value("loadADMob")}}));
    SendMessageWithParams("loadAdMobInterstitial", Value(ValueMap{{"bundleid", Value("loadADMob")}}));
    r.h.advance(5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(r.host->isBannerShown());
    EXPECT_FALSE(r.host->isInterstitialShown());
    EXPECT_FALSE(r.h.store().has("adData"));
    EXPECT_EQ(r.h.events("host").size(), 3u);  // every message still reached the trace
}
