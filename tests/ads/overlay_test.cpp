// The loading overlay while an interstitial is asked for, and the banner squeeze.
#include <gtest/gtest.h>

#include "NDKHelper.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/progress.h"
#include "engine/store.h"
#include "harness.h"
#include "loadAd.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Makes the overlay's progress bar public, so the tests can read its percentage.
class AdScreen : public loadAd {
public:
    bool init() override { return loadAd::init(); }
    using loadAd::overlayBar_;
};

// Runs one ad screen in a scene and plays the host's part: messages to the host are collected in
// sent, and reply feeds an answer back in.
struct Rig {
    Harness h;
    AdScreen* screen = nullptr;
    std::vector<std::string> sent;
    // The frame height matters for the banner tests, because the squeeze is the banner's height
    // divided by it.
    explicit Rig(float frameHeight = 640) {
        for (const char* p : {"misc", "sounds"}) Files::get().addSearchPath(p);
        h.director().setFrameSize(960, frameHeight);
        // The selector list is shared by the whole program, so it is cleared here and again in the
        // destructor to keep one test's registrations out of the next.
        NDKHelper::clearSelectors();
        // The sink captures this Rig, so the destructor must take it out before the object goes.
        // Only the method name of each message is kept, in the order sent.
        NDKHelper::setHostSink([this](const std::string& s) { sent.push_back(Json::parse(s).str("calling_method_name")); });
        Scene* s = Scene::create();
        screen = createLayer<AdScreen>();
        s->addChild(screen);
        h.run(s);
    }
    ~Rig() {
        NDKHelper::setHostSink(nullptr);
        NDKHelper::clearSelectors();
    }
    // Gives the time of the first such message. Tests subtract their own start time from it.
    double sentAt(const std::string& msg) const { return h.firstTime("host", "msg", msg); }
    void reply(const std::string& name) { NDKHelper::HandleIncomingText("{\"calling_method_name\":\"" + name + "\"}"); }
};

}  // namespace

TEST(Overlay, UseCaseTwoWithTheDefaults) {
    Rig r;
    r.h.store().setInt("useCase", 2);
    r.h.store().setInt("load", 5);
    r.h.store().setInt("show", 1);
    const double start = r.h.now();
    r.screen->loadInterAd(r.screen, nullptr);
    EXPECT_TRUE(r.screen->isOverlayShown());
    EXPECT_TRUE(r.h.store().getBool("isOnLoading", false));
    EXPECT_EQ(r.sent, (std::vector<std::string>{"hideAd", "requestAdMobInterstitial"}));
    r.h.advance(2.1);
    EXPECT_NEAR(r.sentAt("loadAdMobInterstitial") - start, 2.0, 0.05);
    // 2.1 s and 3.5 s make 5.6 s, shortly before the overlay goes at about 6 s.
    r.h.advance(3.5);  // 5.6 s: the bar is near its end
    EXPECT_TRUE(r.screen->isOverlayShown());
    EXPECT_GT(r.screen->overlayBar_->getPercentage(), 90);
    r.h.advance(0.7);  // 6.3 s
    EXPECT_FALSE(r.screen->isOverlayShown());
    EXPECT_FALSE(r.h.store().getBool("isOnLoading", true));
    EXPECT_NEAR(r.sentAt("showAd") - start, 6.0, 0.05);
    // The interstitial's close then changes nothing but the squeeze and the flag.
    r.reply("onCloseReturn");
    r.h.frames(1);
    EXPECT_FALSE(r.h.store().getBool("isOnLoading", true));
}

// In this case the interstitial is asked for after 0.2 s and the overlay is gone by 0.5 s, with
// the bar still at 0.
TEST(Overlay, UseCaseThreeNeverMovesTheBar) {
    Rig r;
    r.h.store().setInt("useCase", 3);
    const double start = r.h.now();
    r.screen->loadInterAd(r.screen, nullptr);
    ProgressTimer* bar = r.screen->overlayBar_;
    ASSERT_NE(bar, nullptr);
    // The bar is read after the overlay has been taken away, which could free it. The extra
    // reference keeps it valid until the release at the end.
    bar->retain();
    r.h.advance(0.3);
    EXPECT_NEAR(r.sentAt("loadAdMobInterstitial") - start, 0.2, 0.05);
    r.h.advance(0.2);
    EXPECT_FALSE(r.screen->isOverlayShown());
    EXPECT_EQ(bar->getPercentage(), 0);
    bar->release();
}

TEST(Overlay, HostCloseTakesTheOverlayAwayOnce) {
    Rig r;
    r.screen->loadInterAd(r.screen, nullptr);
    r.h.advance(2.1);  // the interstitial was asked for; "onCloseReturn" is registered
    r.h.store().setBool("scaleY", true);
    r.h.store().setInt("adData", 64);
    r.reply("onCloseReturn");
    r.h.frames(1);
    EXPECT_FALSE(r.screen->isOverlayShown());
    EXPECT_FALSE(r.h.store().getBool("isOnLoading", true));
    EXPECT_NEAR(r.screen->getScaleY(), 0.9, 1e-4);  // 1 - 64/640
    // The overlay's own sequence was stopped with the bar: nothing more happens.
    const size_t shows = r.h.events("host", "msg", "showAd").size();
    r.h.advance(5);
    EXPECT_EQ(r.h.events("host", "msg", "showAd").size(), shows);
}

TEST(Overlay, SettingsFromTheNetworkAreKeptSane) {
    struct Case {
        int useCase, load, show;
        // The first is a time to be met within 0.05 s, the second just a limit by which the
        // overlay must be gone.
        double interstitialAt, overlayGoneBy;
    };
    const Case cases[] = {
        {7, 5, 1, 2.0, 6.3},   // unknown use case: taken as 2
        {1, 99, -4, 2.0, 6.3}, // out-of-range seconds: their defaults
        {1, 0, 0, 1.0, 1.3},
    };
    for (const Case& c : cases) {
        Rig r;
        r.h.store().setInt("useCase", c.useCase);
        r.h.store().setInt("load", c.load);
        r.h.store().setInt("show", c.show);
        const double start = r.h.now();
        r.screen->loadInterAd(r.screen, nullptr);
        r.h.advance(c.overlayGoneBy);
        EXPECT_FALSE(r.screen->isOverlayShown()) << c.useCase << " " << c.load;
        EXPECT_NEAR(r.sentAt("loadAdMobInterstitial") - start, c.interstitialAt, 0.05) << c.useCase;
    }
}

TEST(Banner, SqueezeFollowsTheReportedHeight) {
    {
        Rig r(1080);
        r.h.store().setBool("scaleY", true);
        r.h.store().setInt("adData", 90);
        r.screen->setSceneScale(r.screen);
        EXPECT_NEAR(r.screen->getScaleY(), 1.0 - 90.0 / 1080, 1e-4);  // about 0.9167
        EXPECT_EQ(r.screen->getScaleX(), 1);
        // With the anchor at (0, 0) the scene shrinks towards its origin, and its width stays as
        // it was.
        EXPECT_EQ(r.screen->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(r.sent, (std::vector<std::string>{"showAd"}));
        r.screen->stretchBack(r.screen);
        EXPECT_EQ(r.screen->getScaleY(), 1);
    }
    {
        // No banner known and none allowed: nothing is asked, nothing moves.
        Rig r;
        r.h.store().setBool("scaleY", false);
        r.h.store().setBool("bannerAllowed", false);
        r.screen->setSceneScale(r.screen);
        EXPECT_TRUE(r.sent.empty());
        EXPECT_EQ(r.screen->getScaleY(), 1);
        // Allowed: the banner is asked for and its reply registered.
        r.h.store().setBool("bannerAllowed", true);
        // The same call on the same screen; the changed permission alone makes it ask for a
        // banner.
        r.screen->setSceneScale(r.screen);
        EXPECT_EQ(r.sent, (std::vector<std::string>{"loadAdMobBanner"}));
        ASSERT_EQ(NDKHelper::selectorList().size(), 1u);
        EXPECT_EQ(NDKHelper::selectorList()[0].getName(), "returnFromBanner");
        EXPECT_EQ(NDKHelper::selectorList()[0].getGroup(), "bannerSel");
    }
    {
        // A stored height that would squash the scene is not applied.
        Rig r;
        r.h.store().setBool("scaleY", true);
        // On a frame 640 high this would give 1 - 400/640 = 0.375, so the height is ignored and
        // the scale stays 1.
        r.h.store().setInt("adData", 400);
        r.screen->setSceneScale(r.screen);
        EXPECT_EQ(r.screen->getScaleY(), 1);
    }
}
