/*
 * Gives screen layers their input listeners and fits the scene to the advert banner. The banner's
 * height lives in the Store, shared with the host: while it is unknown, setScale() asks for the
 * banner and listens for the reply; once known, setSceneScale() uses it. In the keep-shapes view
 * it insets the view through makeRoomForBanner(), otherwise it squeezes the given layer
 * vertically. The reply handler here does no scaling, so a new height takes effect at the next
 * setSceneScale().
 */
#include "loadBanner.h"

#include <cmath>

#include "NDKHelper.h"
#include "StoreKeys.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/store.h"

using namespace engine;

// The lambdas call the virtual handlers through this, so a screen only overrides the ones it
// wants. The default onTouchBegan returns false, so a screen that wants to claim a touch must
// override it.
void loadBanner::listenForTouches(bool swallow) {
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->eventDispatcher().addEventListenerWithSceneGraphPriority(l, this);
}

void loadBanner::listenForKeys() {
    auto l = EventListenerKeyboard::create();
    l->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
    Director::getInstance()->eventDispatcher().addEventListenerWithSceneGraphPriority(l, this);
}

void loadBanner::listenForAcceleration() {
    auto l = EventListenerAcceleration::create([this](Acceleration* a, Event* e) { onAcceleration(a, e); });
    Director::getInstance()->eventDispatcher().addEventListenerWithSceneGraphPriority(l, this);
}

void loadBanner::setSceneScale(Node* layer) {
    Store& st = Store::get();
    const bool known = st.getBool(keys::kScaleY, false);
    const bool allowed = st.getBool(keys::kBannerAllowed, false);
    // With no height yet, this call scales nothing: it at most sends the banner request, and only
    // if the banner is allowed.
    if (!known) {
        if (allowed) {
            bannerLayer_ = layer;
            setScale();
        }
        return;
    }
    // Sent before the height is checked, so the banner is asked for even when the scene is then
    // left as it is.
    SendMessageWithParams("showAd");
    Director* d = Director::getInstance();
    if (d->viewPolicy() == ViewPolicy::KeepShapes) {
        makeRoomForBanner(layer);
        return;
    }
    const int sceneHeight = static_cast<int>(d->getScaleY() * d->getWinSizeInPixels().height);
    const int adData = st.getInt(keys::kAdData, 0);
    // The bridge only stores heights below half the scene, but the store is shared
    // with the host: never squash the scene to nothing or divide by zero.
    if (sceneHeight <= 0 || adData < 0 || adData * 2 >= sceneHeight) {
        WB_LOGW("banner", "banner height %d does not fit a scene %d pixels high; scene left as it is", adData,
                sceneHeight);
        return;
    }
    // The check above keeps this over one half. A 75-pixel banner in a scene 960 pixels high gives
    // 1 - 75/960 = 0.921875.
    const float factor = 1.0f - static_cast<float>(adData) / static_cast<float>(sceneHeight);
    WB_LOGD("banner", "ad size form java %f", static_cast<double>(adData));
    WB_LOGD("banner", "device scene height %d", sceneHeight);
    WB_LOGD("banner", "scale of scene %f", static_cast<double>(factor));
    if (!layer) return;
    // Scaling from the bottom left keeps the scene's foot in place and opens the free strip at the
    // top, under the banner.
    layer->setAnchorPoint({0, 0});
    layer->setScaleY(factor);
}

// Keep shapes: no squeeze. The view fits the design area below the banner (evenly
// smaller where the room is not tall enough; on a tall screen the room's top goes under
// the banner and nothing shrinks), so every drawing keeps its shape.
void loadBanner::makeRoomForBanner(Node* layer) {
    Director* d = Director::getInstance();
    const int adData = Store::get().getInt(keys::kAdData, 0);
    const float screenHeight = d->getFrameSize().height;
    // The same half-height limit as in setSceneScale(), but measured against the frame, since here
    // the view gives way and not the layer.
    if (adData < 0 || adData * 2 >= screenHeight) {
        WB_LOGW("banner", "banner height %d does not fit a screen %.0f pixels high; view left as it is", adData,
                static_cast<double>(screenHeight));
        return;
    }
    WB_LOGD("banner", "ad size form java %f", static_cast<double>(adData));
    d->setTopInset(static_cast<float>(adData));
    // Undoes a squeeze the layer may still carry, which would shrink it on top of the inset.
    if (layer) layer->setScale(1);
}

void loadBanner::addBannerBand(int z) {
    Sprite* band = Sprite::create("black.png");
    if (!band) return;
    band->setName("bannerBand");
    // Anchored by its lower left corner at height 640, the band grows upwards from the top of the
    // design area and covers none of it.
    band->setAnchorPoint({0, 0});
    Director* d = Director::getInstance();
    const bool keepShapes = d->viewPolicy() == ViewPolicy::KeepShapes;
    band->setScale(keepShapes ? 9.8f * kMostVisibleWidth / 960 : 9.8f, 10.0f);
    d->pinToScreen(band, {0, 640});
    addChild(band, z);
}

void loadBanner::setScale() {
    // bannerLayer_ must be set before this is called. The selector is added only after the message
    // is sent, which relies on the reply coming later; the desktop host waits 0.3 s.
    SendMessageWithParams("loadAdMobBanner", Value(ValueMap{{"bundleid", Value("loadADMob")}}));
    // Clears the previous request's selector, so that repeated calls do not pile up handlers.
    NDKHelper::RemoveSelectorsInGroup("bannerSel");
    // The reply targets the banner layer; this object may be a panel on it.
    WeakRef<Node> self(this);
    NDKHelper::AddSelector(
        "bannerSel", "returnFromBanner",
        [this, self](Node* n, const Value& v) {
            if (self) returnFromBanner(n, v);
        },
        bannerLayer_);
}

// Unlike setSceneScale(), this asks for the banner without looking at kBannerAllowed.
void loadBanner::loadBannerAd(Node* layer) {
    if (!Store::get().getBool(keys::kScaleY, false)) {
        bannerLayer_ = layer;
        setScale();
    } else {
        setSceneScale(layer);
    }
}

// Resets the layer's vertical scale only. The stored height and the view's top inset stay, so the
// next setSceneScale() can squeeze it again.
void loadBanner::stretchBack(Node* layer) {
    if (layer) layer->setScaleY(1);
}

void loadBanner::returnFromBanner(Node*, const Value&) {}
