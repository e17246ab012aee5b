#include "loadAd.h"

#include "NDKHelper.h"
#include "StoreKeys.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "engine/store.h"

using namespace engine;

namespace {
const Value kLoadAdMob = Value(ValueMap{{"bundleid", Value("loadADMob")}});

// The rules come from the network: keep the overlay's timing sane whatever they say.
int useCaseSetting() {
    // An absent setting and one outside 1..3 both end as 2, so a stored 7 is logged and played as
    // 2.
    const int u = Store::get().getInt(keys::kUseCase, 2);
    if (u < 1 || u > 3) {
        WB_LOGW("loadAd", "use case %d unknown; taking 2", u);
        return 2;
    }
    return u;
}
int secondsSetting(const char* key, int def) {
    // Both ends are accepted: 0 and 30 pass, while -1 or 31 falls back to the caller's default.
    const int v = Store::get().getInt(key, def);
    if (v < 0 || v > 30) {
        WB_LOGW("loadAd", "%s = %d out of 0..30 seconds; taking %d", key, v, def);
        return def;
    }
    return v;
}
}  // namespace

// The overlay covers the screen, so nothing under it may take a touch: with no advert
// over it (--no-ads, or before and after the advert) a child would play blind.
void loadAd::takeEveryTouch(Node* overlay) {
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->eventDispatcher().addEventListenerWithSceneGraphPriority(l, overlay);
}

void loadAd::loadInterAd(Node* layer, Menu* menu) {
    // These are plain pointers that later callbacks use, so the layer has to outlive the overlay.
    // A null menu is allowed; a null layer means no overlay at all.
    adLayer_ = layer;
    adMenu_ = menu;
    showImage();
}

void loadAd::showImage() {
    if (!adLayer_) return;
    advertReady_ = awaitingClose_ = false;
    holdVoices(true);
    Director* d = Director::getInstance();
    const Rect vis = d->getVisibleRect();

    overlayBg_ = Sprite::create("Adloading/bg.png");
    if (!overlayBg_) overlayBg_ = Sprite::createEmpty(vis.size);  // still blocks the view, just plainer
    overlayBg_->setName("adLoadingBg");
    // The picture is drawn wider and taller than the design area (for the keep-shapes
    // view) around it: its middle lies on the design area's.
    const Size picture = overlayBg_->getContentSize();
    const Vec2 bottomLeft = picture.width > 960 || picture.height > 640
                                ? Vec2(480 - picture.width / 2, 320 - picture.height / 2)
                                : vis.origin;
    overlayBg_->setPosition(bottomLeft);
    overlayBg_->setAnchorPoint({0, 0});
    adLayer_->addChild(overlayBg_, 9);
    if (adMenu_) adMenu_->setEnabled(false);
    takeEveryTouch(overlayBg_);

    // In the picture's own space.
    overlayCentre_ = Vec2(vis.midX(), vis.minY() + vis.size.height / 2 - vis.size.height * 34 / 100) - bottomLeft;

    Store::get().setBool(keys::kIsOnLoading, true);
    SendMessageWithParams("hideAd");
    adLayer_->setScaleY(1);

    overlayStrip_ = Sprite::create("Adloading/strip.png");
    if (overlayStrip_) {
        overlayStrip_->setName("adLoadingStrip");
        overlayStrip_->setPosition(overlayCentre_);
        overlayBg_->addChild(overlayStrip_, kStripZ);
    }
    if (Sprite* barPicture = Sprite::create("Adloading/bar.png")) {
        overlayBar_ = ProgressTimer::create(barPicture);
        overlayBar_->setName("adLoadingBar");
        overlayBar_->setType(ProgressTimer::Type::Bar);
        overlayBar_->setMidpoint({0, 0.5f});
        overlayBar_->setBarChangeRate({1, 0});
        overlayBar_->setPercentage(0);
        overlayBar_->setPosition(overlayCentre_);
        overlayBg_->addChild(overlayBar_, kBarZ);
    }

    NDKHelper::RemoveSelectorsInGroup("AdSelectors");
    WeakRef<Node> self(this);
    NDKHelper::AddSelector(
        "AdSelectors", "returnFromAD",
        [this, self](Node* n, const Value& v) {
            if (self) returnFromAD(n, v);
        },
        adLayer_);
    SendMessageWithParams("requestAdMobInterstitial", kLoadAdMob);

    const int useCase = useCaseSetting();
    const int load = secondsSetting(keys::kLoad, 5);
    const int show = secondsSetting(keys::kShow, 1);

    if (useCase == 1 || useCase == 2) {
        // The bar drives the overlay; the layer asks for the interstitial meanwhile.
        Node* driver = overlayBar_ ? static_cast<Node*>(overlayBar_) : overlayBg_;
        driver->runAction(Sequence::create(
            DelayTime::create(1), overlayBar_ ? FiniteActionPtr(ProgressTo::create(load, 100))
                                              : FiniteActionPtr(DelayTime::create(load)),
            CallFunc::create([this] {
                Store::get().setBool(keys::kIsOnLoading, false);
                SendMessageWithParams("showAd");
                setSceneScale(adLayer_);
                WB_LOGD("loadAd", "i am back form hell");
            }),
            DelayTime::create(0.2), CallFunc::create([this] { removeOverlay(); })));
        after(adLayer_, static_cast<float>(show + 1), [this] { interstitialStep(); });
    } else {
        adLayer_->runAction(Sequence::create(
            DelayTime::create(0.2), CallFunc::create([this] { interstitialStep(); }), DelayTime::create(0.2),
            CallFunc::create([this] {
                Store::get().setBool(keys::kIsOnLoading, false);
                SendMessageWithParams("showAd");
                setSceneScale(adLayer_);
                WB_LOGD("loadAd", "i am back form another hell");
                removeOverlay();
            })));
    }
}

void loadAd::interstitialStep() {
    awaitingClose_ = advertReady_;
    NDKHelper::RemoveSelectorsInGroup("AdSelectors");
    WeakRef<Node> self(this);
    NDKHelper::AddSelector(
        "AdSelectors", "onCloseReturn",
        [this, self](Node* n, const Value& v) {
            if (self) onCloseReturn(n, v);
        },
        adLayer_);
    SendMessageWithParams("loadAdMobInterstitial", kLoadAdMob);
}

void loadAd::returnFromAD(Node*, const Value&) {
    WB_LOGD("loadAd", "i am called returnFromAD");
    advertReady_ = true;
}

void loadAd::onCloseReturn(Node*, const Value&) {
    WB_LOGD("loadAd", "i am called onCloseReturn");
    if (overlayBar_) overlayBar_->stopAllActions();
    setSceneScale(adLayer_);
    Store::get().setBool(keys::kIsOnLoading, false);
    awaitingClose_ = false;
    removeOverlay();
    advertGone();
}

// Whichever comes first (its own sequence or the host's close) takes the overlay
// away; the other finds it gone.
void loadAd::removeOverlay() {
    if (overlayBg_) {
        overlayBg_->removeFromParent();
        overlayBg_ = nullptr;
        overlayStrip_ = nullptr;
        overlayBar_ = nullptr;
    }
    if (adMenu_) adMenu_->setEnabled(true);
    advertGone();
}

void loadAd::advertGone() {
    if (overlayBg_ || awaitingClose_ || !holdingVoices_) return;
    holdVoices(false);
    // Taken out first: the work may ask for more.
    std::vector<std::function<void()>> work;
    work.swap(afterAdvert_);
    for (auto& w : work) w();
}

void loadAd::whenAdvertGone(std::function<void()> work) {
    if (!work) return;
    if (holdingVoices_) afterAdvert_.push_back(std::move(work));
    else work();
}

void loadAd::holdVoices(bool on) {
    if (holdingVoices_ == on) return;
    holdingVoices_ = on;
    Audio::get().holdVoices(this, on);
}

// A screen that goes with its overlay up holds no voice of the next one.
void loadAd::onExit() {
    holdVoices(false);
    afterAdvert_.clear();
    Animations::onExit();
}

loadAd::~loadAd() {
    if (holdingVoices_) Audio::get().holdVoices(this, false);
}
