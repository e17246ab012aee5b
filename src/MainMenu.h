#pragma once
// The title screen: the game's title, the family idling, the play and more-games
// buttons, the music and its button; the promotion overlay lies over it.
#include <array>

#include "engine/physics.h"
#include "engine/ref.h"
#include "Reactions.h"
#include "engine/timeline.h"
#include "loadAd.h"

namespace engine {
class ParticleSystem;
class Scene;
}  // namespace engine
class mainAd;

class MainMenu : public loadAd {
public:
    static engine::Scene* createScene();
    static MainMenu* create() { return createLayer<MainMenu>(); }
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // What answers a tap here (besides the buttons and the rooms), back to front.
    static const std::vector<reactions::Reaction>& reactionTable();
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void girlAnimations();
    void clickBtnHandler(engine::Node* sender);
    void crossBtnHandler(engine::Node* sender);

    static constexpr const char* kMoreGamesLink = "market://search?q=pub:Mellowick+Studio";
    bool isWelcomeReady() const { return welcomeReady_; }

private:
    engine::Node* menu_ = nullptr;
    engine::RefPtr<engine::Timeline> menuTimeline_;
    engine::Node* playBtn_ = nullptr;
    engine::Node* moreGames_ = nullptr;
    engine::Node* title_ = nullptr;
    engine::RefPtr<engine::Timeline> playTimeline_, moreGamesTimeline_, titleTimeline_;
    // mom, girl1, girl2, boy
    std::array<engine::Node*, 4> family_{};
    std::array<engine::RefPtr<engine::Timeline>, 4> gestures_, breathing_;
    engine::ParticleSystem* hearts_ = nullptr;
    mainAd* promotion_ = nullptr;
    bool adShowing_ = false;
    bool welcomeReady_ = false;
    engine::RefPtr<engine::PhysicsBody> edgeBody_;
    Reactions reactions_;  // the family, the bee, the title and the clouds
    engine::Node* panelA_ = nullptr;  // the two panel nodes of the unused click/cross handlers
    engine::Node* panelB_ = nullptr;
};
