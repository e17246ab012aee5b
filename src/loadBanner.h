#pragma once
// The root of every screen layer: the engine's layer, the handlers every screen
// may take over, and the banner squeeze (banner request and scene scaling; in the
// keep-shapes view the view itself makes room below the banner, nothing is squeezed).
#include "engine/event.h"
#include "engine/node.h"
#include "engine/value.h"

class loadBanner : public engine::Layer {
public:
    // ---- the banner
    void setSceneScale(engine::Node* layer);
    void setScale();
    void loadBannerAd(engine::Node* layer);
    void stretchBack(engine::Node* layer);
    void returnFromBanner(engine::Node* node, const engine::Value& params);
    // A black band at z above the design area, over the strip a banner squeeze opens; in
    // the keep-shapes view above what the child sees (under the banner), as wide as the
    // widest view, following the screen's top-left corner.
    void addBannerBand(int z);

    // ---- handlers a screen takes over (bound by listenForTouches / listenForKeys)
    virtual bool onTouchBegan(engine::Touch*, engine::Event*) { return false; }
    virtual void onTouchMoved(engine::Touch*, engine::Event*) {}
    virtual void onTouchEnded(engine::Touch*, engine::Event*) {}
    virtual void onTouchCancelled(engine::Touch*, engine::Event*) {}
    virtual void onAcceleration(engine::Acceleration*, engine::Event*) {}
    virtual void onKeyReleased(engine::KeyCode, engine::Event*) {}

protected:
    loadBanner() = default;
    // A one-by-one touch listener on this layer, bound to the handlers above.
    void listenForTouches(bool swallow = false);
    void listenForKeys();
    void listenForAcceleration();

    engine::Node* bannerLayer_ = nullptr;  // the layer the banner callback targets

private:
    void makeRoomForBanner(engine::Node* layer);
};
