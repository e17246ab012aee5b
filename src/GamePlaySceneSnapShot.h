#pragma once
// The photo taken at the very end of the morning, over the whole screen, with a
// pulsing home and replay button.
#include <string>

#include "loadAd.h"

namespace engine {
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace engine
class exitMenu;

class GamePlaySceneSnapShot : public loadAd {
public:
    static engine::Scene* createScene();
    static GamePlaySceneSnapShot* create() { return createLayer<GamePlaySceneSnapShot>(); }
    bool init() override;
    void eventHandler(engine::Node* sender);
    void onScreenShot(bool ok, const std::string& path);

    engine::Sprite* photo() const { return photo_; }

private:
    engine::MenuItemImage* home_ = nullptr;
    engine::MenuItemImage* replay_ = nullptr;
    engine::MenuItemImage* save_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::Sprite* photo_ = nullptr;
    exitMenu* exitPanel_ = nullptr;
};
