#pragma once
// The direct base of every screen layer: the touch gate and helpers (Animations),
// sound (Music), and the loading overlay shown while an interstitial is asked for.
//
// The overlay, step by step: the background over the whole screen takes every touch
// (nothing under it answers); the strip, an opaque track, lies under the progress
// bar, which fills it from the left; then the bar's own timing or the host's close
// takes the overlay away, whichever comes first. It does not: show the advert (the
// host does), hold the back key (the exit panel answers it over the overlay), nor time
// out a host that never closes an advert it said it had.
//
// Nothing is said under the overlay or the advert: from the overlay's start the voice
// lines wait (Audio::holdVoices), until the overlay is gone and, when the host has said
// an advert is ready (returnFromAD before the interstitial is asked for), until the host
// has closed it (onCloseReturn; the host answers every show with one). Then the lines
// waiting are said, and whenAdvertGone()'s work runs.
#include <functional>
#include <vector>

#include "Animations.h"
#include "Music.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/value.h"

namespace engine {
class Menu;
class Sprite;
class ProgressTimer;
}  // namespace engine

class loadAd : public Animations, public Music {
public:
    void loadInterAd(engine::Node* layer, engine::Menu* menu);
    void showImage();
    void returnFromAD(engine::Node* node, const engine::Value& params);
    void onCloseReturn(engine::Node* node, const engine::Value& params);

    bool isOverlayShown() const { return overlayBg_ != nullptr; }
    // The track under the bar that fills it, so the filling shows.
    static constexpr int kStripZ = 2;
    static constexpr int kBarZ = 3;
    // Whether the overlay or an advert is over the screen (voices held).
    bool isAdvertUp() const { return holdingVoices_; }
    // Runs `work` once the overlay and the advert are gone: at once when neither is up.
    void whenAdvertGone(std::function<void()> work);

protected:
    loadAd() = default;
    ~loadAd() override;
    void onExit() override;

    engine::Node* adLayer_ = nullptr;
    engine::Menu* adMenu_ = nullptr;
    engine::Sprite* overlayBg_ = nullptr;
    engine::Sprite* overlayStrip_ = nullptr;
    engine::ProgressTimer* overlayBar_ = nullptr;
    engine::Vec2 overlayCentre_;

private:
    static void takeEveryTouch(engine::Node* overlay);
    void interstitialStep();
    void removeOverlay();
    void holdVoices(bool on);
    void advertGone();

    bool holdingVoices_ = false;
    bool advertReady_ = false;    // the host said so for this overlay's request
    bool awaitingClose_ = false;  // an advert may be up until the host closes it
    std::vector<std::function<void()>> afterAdvert_;
};

// The static factory every screen and panel uses: make, initialise, hand over to
// the reference counting; a failed initialisation yields nothing.
template <class T, class... Args>
T* createLayer(Args&&... args) {
    T* layer = new T();
    if (layer->init(std::forward<Args>(args)...)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

// A screen: an engine scene whose only child is a new layer of class T (none when
// the layer fails to initialise).
template <class T, class... Args>
engine::Scene* createSceneWith(Args&&... args) {
    engine::Scene* scene = engine::Scene::create();
    if (T* layer = createLayer<T>(std::forward<Args>(args)...)) scene->addChild(layer);
    return scene;
}
