#pragma once
// The direct base of every screen layer: the touch gate and helpers (Animations),
// sound (Music), and the loading overlay shown while an interstitial is asked for.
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

protected:
    loadAd() = default;
    ~loadAd() override = default;

    engine::Node* adLayer_ = nullptr;
    engine::Menu* adMenu_ = nullptr;
    engine::Sprite* overlayBg_ = nullptr;
    engine::Sprite* overlayStrip_ = nullptr;
    engine::ProgressTimer* overlayBar_ = nullptr;
    engine::Vec2 overlayCentre_;

private:
    void interstitialStep();
    void removeOverlay();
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
