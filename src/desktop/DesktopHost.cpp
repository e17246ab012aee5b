/*
 * Answers the game's advert messages from inside the engine. Text sent through NDKHelper reaches
 * receive(), which parses it, acts on the message name and, where an answer is due, has reply()
 * schedule one that goes back in through NDKHelper. Two sprites made in init() stand for the
 * banner and the interstitial, and layOut() fits them to the view at the start, after a banner
 * load and when the view changes. install() connects the node to the Director and the bridge;
 * uninstall() cuts both ties.
 */
#include "desktop/DesktopHost.h"

#include <cmath>

#include "Animations.h"
#include "NDKHelper.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/json.h"
#include "engine/log.h"

using namespace engine;

DesktopHost* DesktopHost::install(bool silent) {
    auto* host = makeNode<DesktopHost>(silent);
    if (!host) return nullptr;
    Director::getInstance()->setOverlayNode(host);
    // The sink holds only a weak reference, so a message sent after the host node has gone is
    // dropped instead of reaching a dead object.
    WeakRef<DesktopHost> weak(host);
    NDKHelper::setHostSink([weak](const std::string& text) {
        if (DesktopHost* h = weak.get()) h->receive(text);
    });
    return host;
}

void DesktopHost::uninstall() {
    NDKHelper::setHostSink(nullptr);
    // The host may go while its interstitial is up, and the timer that would give input back goes
    // with it, so the hold is lifted here.
    Director::getInstance()->eventDispatcher().holdInput(false);
    // Another kind of node may have taken the overlay place meanwhile; that one is left alone.
    if (dynamic_cast<DesktopHost*>(Director::getInstance()->getOverlayNode()))
        Director::getInstance()->setOverlayNode(nullptr);
}

bool DesktopHost::init() {
    setName("desktopHost");
    const Size win = Director::getInstance()->getWinSize();
    banner_ = Sprite::create("host/banner.png");
    // A missing picture gives an empty sprite of the same role, so banner_ is set before layOut()
    // and showBanner() use it unchecked.
    if (!banner_) banner_ = Sprite::createEmpty(Size(win.width, kBannerHeight));
    banner_->setName("hostBanner");
    // Anchored at its top left, the banner hangs down from the screen's top edge, where layOut()
    // puts it.
    banner_->setAnchorPoint({0, 1});
    banner_->setVisible(false);
    addChild(banner_);

    interstitial_ = Sprite::create("host/interstitial.png");
    if (!interstitial_) interstitial_ = Sprite::createEmpty(win);
    interstitial_->setName("hostInterstitial");
    interstitial_->setAnchorPoint({0, 0});
    interstitial_->setVisible(false);
    addChild(interstitial_, 1);

    layOut(Director::getInstance()->view());
    // One host at a time follows the view (a monkey run installs it again on a restart).
    static int listener = 0;
    Director::getInstance()->removeViewListener(listener);
    WeakRef<DesktopHost> self(this);
    listener = Director::getInstance()->addViewListener([self](const View& v) {
        if (DesktopHost* h = self.get()) h->layOut(v);
    });
    return true;
}

// Exact fit: over the design area. Keep shapes: over the whole screen, the banner as
// many pixels high as the host reported (the view made room for those).
void DesktopHost::layOut(const View& v) {
    Rect screen(0, 0, 960, 640);
    float bannerPoints = kBannerHeight;
    if (v.policy == ViewPolicy::KeepShapes) {
        screen = v.screen();
        // Turns pixels back into design points: 75 pixels at scaleY 1.5 are 50 points. Until a
        // height has been reported, kBannerHeight stands.
        if (bannerPixels_ > 0) bannerPoints = static_cast<float>(bannerPixels_) / v.scaleY;
    } else {
        const Size win = Director::getInstance()->getWinSize();
        screen = Rect(0, 0, win.width, win.height);
    }
    banner_->setPosition(screen.minX(), screen.maxY());
    // Scale is the wanted size over the picture's own, so a 480-wide picture on a 960-wide screen
    // gets 2. The floor of 1 keeps an empty sprite from dividing by zero.
    banner_->setScaleX(screen.size.width / std::max(1.f, banner_->getContentSize().width));
    banner_->setScaleY(bannerPoints / std::max(1.f, banner_->getContentSize().height));
    interstitial_->setPosition(screen.origin);
    interstitial_->setScaleX(screen.size.width / std::max(1.f, interstitial_->getContentSize().width));
    interstitial_->setScaleY(screen.size.height / std::max(1.f, interstitial_->getContentSize().height));
}

// Neither string is escaped here: name must be plain text and paramsJson a finished JSON value. An
// empty paramsJson leaves the parameter key out altogether.
void DesktopHost::reply(const std::string& name, const std::string& paramsJson, float delay) {
    std::string text = "{\"calling_method_name\":\"" + name + "\"";
    if (!paramsJson.empty()) text += ",\"calling_method_params\":" + paramsJson;
    text += "}";
    Animations::after(this, delay, [text] {
        WB_LOGD("host", "desktop host answers %s", text.c_str());
        NDKHelper::HandleIncomingText(text);
    });
}

// A showAd that comes before the first loadAdMobBanner shows nothing.
void DesktopHost::showBanner(bool on) { banner_->setVisible(on && bannerLoaded_); }

// While the advert is up the game gets no input at all, as under a real one (the
// host's view lies over the game's): not through any listener the game keeps,
// adds or removes meanwhile.
void DesktopHost::showInterstitial(bool on) {
    interstitial_->setVisible(on);
    Director::getInstance()->eventDispatcher().holdInput(on);
    WB_LOGD("host", on ? "the stand-in advert takes all input" : "the stand-in advert gives input back");
}

void DesktopHost::receive(const std::string& jsonText) {
    std::string err;
    Json msg = Json::parse(jsonText, &err);
    const std::string name = msg.str("calling_method_name");
    // Text that fails to parse and JSON without a method name both end here. This comes before the
    // silent check, so a bad message is logged with --no-ads too.
    if (name.empty()) {
        WB_LOGW("host", "desktop host got a message it cannot read: %s", err.c_str());
        return;
    }
    if (silent_) return;
    if (name == "loadAdMobBanner") {
        bannerLoaded_ = true;
        showBanner(true);
        // The real host reports the banner's height in physical pixels.
        const long px = std::lround(kBannerHeight * Director::getInstance()->getScaleY());
        // Stored before layOut(), which in the keep-shapes view draws the banner at this height.
        bannerPixels_ = px;
        layOut(Director::getInstance()->view());
        reply("returnFromBanner", "{\"bundleid\":\"" + std::to_string(px) + "\"}", 0.3f);
    } else if (name == "showAd") {
        showBanner(true);
    } else if (name == "hideAd") {
        showBanner(false);
    } else if (name == "requestAdMobInterstitial") {
        // With loadAd's default timing the interstitial is asked for after 2 s, so this answer is
        // in before that.
        reply("returnFromAD", "", 0.5f);
    } else if (name == "loadAdMobInterstitial") {
        showInterstitial(true);
        // A second show within the three seconds drops the first one's timer, which would
        // otherwise hide the new advert early. The close replies run on the host node, so they are
        // not cancelled.
        interstitial_->stopAllActions();
        Animations::after(interstitial_, kInterstitialSeconds, [this] { showInterstitial(false); });
        reply("onCloseReturn", "", kInterstitialSeconds);
    } else if (name == "savePhoto") {
        WB_LOGI("host", "desktop host keeps the photo where it is (GalleryImageName.png)");
    }
}
