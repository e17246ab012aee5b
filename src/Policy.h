#pragma once
// The start-up settings screen: shows nothing, puts the sound, touch and advert
// settings back to their start values, and hands over to the splash.
#include "loadAd.h"

namespace engine {
class Scene;
}

class Policy : public loadAd {
public:
    static engine::Scene* createScene();
    static Policy* create() { return createLayer<Policy>(); }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void eventHandler(engine::Node* sender);

private:
    bool handedOver_ = false;  // cleared at start; read nowhere else
};
