#pragma once
// The map of the ten activities: a house and its garden with ten areas to tap, a
// highlight and a pointing hand on the suggested one, and living decorations.
#include <array>
#include <vector>

#include "Reactions.h"
#include "engine/ref.h"
#include "engine/timeline.h"
#include "loadAd.h"

namespace engine {
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace engine
class exitMenu;

class GamePlaySceneSelection : public loadAd {
public:
    static engine::Scene* createScene();
    static GamePlaySceneSelection* create() { return createLayer<GamePlaySceneSelection>(); }
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // What answers a tap here (besides the buttons and the rooms), back to front.
    static const std::vector<reactions::Reaction>& reactionTable();

    engine::Node* mapNode() const { return map_; }
    // Activity i + 1's room (nullptr past the last).
    engine::Node* area(int i) const { return i >= 0 && static_cast<size_t>(i) < areas_.size() ? areas_[static_cast<size_t>(i)] : nullptr; }

private:
    engine::Node* map_ = nullptr;
    engine::RefPtr<engine::Timeline> mapTimeline_;
    std::vector<engine::Node*> areas_;  // a room an activity, in their order
    engine::Sprite* home_ = nullptr;
    engine::Node* next_ = nullptr;
    engine::ParticleSystem* click_ = nullptr;
    exitMenu* exitPanel_ = nullptr;
    bool busy_ = false;
    std::array<engine::RefPtr<engine::Timeline>, 4> decorations_;
    Reactions reactions_;  // the helicopter, the gate, the bird, the butterfly, the clouds  // bird, inner bird, butterfly, cloud
};
