// The desktop stand-in for the Android host: what it shows and how it answers.
#include <SDL.h>
#include <SDL_image.h>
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
// Checks the desktop host by sending it the game's messages and reading back its state, the store
// and the trace. The rig runs a one-layer scene and then installs the host. Each test sends
// messages with SendMessageWithParams, moves the harness clock on with advance, and finds the
// host's answers in the store or through selectors registered with NDKHelper. Selectors belong to
// the process, so the rig clears them at both ends to keep one test's callbacks, and the locals
// they capture, out of the next.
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
    // At 1080 pixels for 640 design points there are 1.6875 pixels to a point, so a 50-point
    // banner is 84.375 pixels high and is stored as the whole number 84.
    HostRig r(false, 1080);
    SendMessageWithParams("loadAdMobBanner", Value(ValueMap{{"bundleid", Value("loadADMob")}}));
    EXPECT_TRUE(r.host->isBannerShown());
    // The banner is up as soon as the load message returns; its height report, and the game's
    // reply to it, follow within this wait.
    r.h.advance(0.4);
    // 50 design points on a 1080-pixel-high window.
    EXPECT_EQ(r.h.store().getInt("adData", -1), 84);
    EXPECT_TRUE(r.h.store().getBool("scaleY", false));
    // The report is answered with "hideAd"; the game's squeeze then asks "showAd".
    EXPECT_FALSE(r.host->isBannerShown());
    // The hidden banner comes back without being loaded again.
    SendMessageWithParams("showAd");
    EXPECT_TRUE(r.host->isBannerShown());
}

TEST(DesktopHost, InterstitialTakesAllInputForAsLongAsItIsUp) {
    // The first advert, and one after a change of scene in which every listener was
    // removed and the new screen registered its own.
    for (bool afterASceneChange : {false, true}) {
        SCOPED_TRACE(afterASceneChange ? "after a change of scene" : "first advert");
        HostRig r(false);
        int closed = 0, gameTouches = 0, gameKeys = 0, cancelled = 0;
        // The counters are captured by reference, so the listeners of both scenes add to the same
        // totals when this is called a second time.
        auto listen = [&](Node* on) {
            auto l = EventListenerTouchOneByOne::create();
            // The comma expression counts the touch and returns true. That claims the touch, which
            // is what entitles this listener to a later onTouchCancelled.
            l->onTouchBegan = [&](Touch*, Event*) { return ++gameTouches, true; };
            l->onTouchCancelled = [&](Touch*, Event*) { ++cancelled; };
            r.h.director().eventDispatcher().addEventListenerWithSceneGraphPriority(l, on);
            auto k = EventListenerKeyboard::create();
            k->onKeyReleased = [&](KeyCode, Event*) { ++gameKeys; };
            r.h.director().eventDispatcher().addEventListenerWithFixedPriority(k, 3);
        };
        listen(r.layer);
        if (afterASceneChange) {
            // The host was installed before this call, so an advert that relied on a listener
            // registered at install would let touches through on the second pass.
            r.h.director().eventDispatcher().removeAllEventListeners();
            Scene* next = Scene::create();
            Layer* layer = Layer::create();
            next->addChild(layer);
            r.h.run(next);
            r.layer = layer;
            listen(layer);
        }
        // Registered only now, because r.layer must be the layer of the scene that is running when
        // the advert closes.
        NDKHelper::AddSelector("AdSelectors", "onCloseReturn", [&](Node*, const Value&) { ++closed; }, r.layer);

        r.h.pressAt({100, 100});  // a finger already down when the advert comes
        EXPECT_EQ(gameTouches, 1);
        // Showing the advert cancels the held touch, so the game is not left waiting for a release
        // that the advert swallows.
        SendMessageWithParams("loadAdMobInterstitial", Value(ValueMap{{"bundleid", Value("loadADMob")}}));
        EXPECT_TRUE(r.host->isInterstitialShown());
        EXPECT_EQ(cancelled, 1);
        r.h.releaseAt({100, 100});
        r.h.tapAt({480, 320});
        r.h.key(KeyCode::Back);
        EXPECT_EQ(gameTouches, 1);  // the advert takes the touch
        EXPECT_EQ(gameKeys, 0);
        // Stops 0.2 s short of the end to show that the advert still blocks; the 0.3 s below then
        // carries the clock past the end.
        r.h.advance(DesktopHost::kInterstitialSeconds - 0.2);
        r.h.tapAt({480, 320});
        EXPECT_EQ(gameTouches, 1);
        EXPECT_EQ(closed, 0);
        r.h.advance(0.3);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(r.host->isInterstitialShown());
        // The same tap and key that were swallowed above now get through, taking touches from 1 to
        // 2 and keys from 0 to 1.
        r.h.tapAt({480, 320});
        r.h.key(KeyCode::Back);
        EXPECT_EQ(gameTouches, 2);
        EXPECT_EQ(gameKeys, 1);
    }
}

TEST(DesktopHost, PhotosHoldTheGamesFrameOnlyNotTheBanner) {
    HostRig r(false);
    // One flat colour fills the frame, so a banner pixel in the photo would show up as a different
    // colour.
    r.layer->addChild(LayerColor::create(Color4B(200, 30, 40, 255)));
    SendMessageWithParams("loadAdMobBanner", Value(ValueMap{{"bundleid", Value("loadADMob")}}));
    SendMessageWithParams("showAd");
    ASSERT_TRUE(r.host->isBannerShown());
    std::string path;
    ASSERT_TRUE(r.h.capture("photo.png", &path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // On a little-endian machine this format lays the bytes out as red, green, blue, alpha,
    // whatever the loaded picture used, so px[0] to px[2] can be compared directly.
    SDL_Surface* photo = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(photo, nullptr);
    // Along the top edge, where the banner lies on the screen, and in the middle.
    for (int y : {2, 25, 320}) {
        // Rows are stepped by pitch, in bytes, because a surface row may be padded; the column is
        // 480 pixels of 4 bytes, or 1920 bytes in.
        const auto* px = static_cast<const Uint8*>(photo->pixels) + y * photo->pitch + 480 * 4;
        EXPECT_EQ(int(px[0]), 200) << "row " << y;
        EXPECT_EQ(int(px[1]), 30) << "row " << y;
        EXPECT_EQ(int(px[2]), 40) << "row " << y;
    }
    SDL_FreeSurface(photo);
}

TEST(DesktopHost, SilentHostNeverAnswers) {
    HostRig r(true);
    // Both selectors share this counter, so an answer of either kind makes the test fail.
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
    // Tests for the key itself, since a stored height of any value would mean that a report had
    // been made.
    EXPECT_FALSE(r.h.store().has("adData"));
    EXPECT_EQ(r.h.events("host").size(), 3u);  // every message still reached the trace
}
