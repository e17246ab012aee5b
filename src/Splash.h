#pragma once
// The maker's logo, shown once a launch: the logo animation and the jingle play
// while the promotion rules and pictures are fetched; after about 6 s the main
// menu follows, whatever the network did.
#include "engine/ref.h"
#include "engine/timeline.h"
#include "loadAd.h"

namespace engine {
class ParticleSystem;
class Scene;
}  // namespace engine

class Splash : public loadAd {
public:
    static engine::Scene* createScene();
    static Splash* create() { return createLayer<Splash>(); }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void loadNextScene();

    static constexpr float kHandOverDelay = 5;

private:
    engine::Node* logo_ = nullptr;
    engine::RefPtr<engine::Timeline> logoTimeline_;
    engine::ParticleSystem* podium_ = nullptr;
    engine::ParticleSystem* candy_ = nullptr;
    bool nextSceneScheduled_ = false;
};
