#pragma once
// The photo taken at the very end of the morning, over the whole screen, with a
// pulsing home and replay button. With the photos kept (extras::keptPhotos), the newest
// of the album's photos lie in a strip along the bottom, the one shown large marked; a
// tap on one shows it large ("photo" {op: "show", path}).
#include <string>
#include <vector>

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
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    engine::Sprite* photo() const { return photo_; }
    // The strip's photos, oldest first, as files; and the one shown large.
    const std::vector<std::string>& stripFiles() const { return stripFiles_; }
    const std::string& shownFile() const { return shownFile_; }
    static constexpr size_t kStripLength = 6;

private:
    engine::MenuItemImage* home_ = nullptr;
    engine::MenuItemImage* replay_ = nullptr;
    engine::MenuItemImage* save_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::Sprite* photo_ = nullptr;
    exitMenu* exitPanel_ = nullptr;

    void addStrip();
    void show(size_t i);  // the strip's i-th photo, large
    void mark(size_t shown);  // the one shown larger and brighter in the strip
    static constexpr float kThumbShare = 0.14f;  // of the window, each way
    void fitToWindow(engine::Sprite* s, float share) const;
    void placeWholeScreen(engine::Sprite* s) const;
    std::vector<std::string> stripFiles_;
    std::vector<engine::Sprite*> thumbs_;
    std::string shownFile_;
};
