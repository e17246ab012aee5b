#pragma once
// The reward panel laid over an activity when its last task is done: a toy
// reward with hearts and a cheer, then home, replay or next by activity number.
#include "Animations.h"
#include "Music.h"
#include "engine/ref.h"
#include "engine/timeline.h"

namespace engine {
class Menu;
class ParticleSystem;
class Sprite;
}  // namespace engine

class LevelUp : public Animations, public Music {
public:
    static LevelUp* createLevelUp(engine::Menu* menu, engine::Node* layer, int number) {
        return create(menu, layer, number);
    }
    static LevelUp* create(engine::Menu* menu, engine::Node* layer, int number);
    virtual bool init(engine::Menu* menu, engine::Node* layer, int number);

    void showLevel();
    void hideLevel();
    engine::Node* returncapture();
    static void runSceneNumber(int number);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    bool isReady() const { return ready_; }
    int activityNumber() const { return number_; }
    engine::Node* panelNode() const { return panel_; }

    LevelUp() = default;

private:
    void restartMusic();

    engine::Node* owner_ = nullptr;
    int number_ = 0;
    engine::Node* panel_ = nullptr;
    engine::RefPtr<engine::Timeline> timeline_;
    engine::Node* home_ = nullptr;
    engine::Node* next_ = nullptr;
    engine::Node* replay_ = nullptr;
    engine::Node* capture_ = nullptr;
    engine::Sprite* text_ = nullptr;
    engine::ParticleSystem* heart0_ = nullptr;
    engine::ParticleSystem* heart1_ = nullptr;
    engine::ParticleSystem* star_ = nullptr;
    bool ready_ = false;
};
