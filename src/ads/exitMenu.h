#pragma once
// The exit panel every scene after the main menu carries: hidden until the back
// key, then it slides in and asks whether to quit. With the exit rules and the
// exit picture at hand it also offers rate-us and two tiles of the maker's apps.
#include <array>
#include <string>

#include "engine/ref.h"
#include "engine/timeline.h"
#include "loadAd.h"

namespace engine {
class Menu;
class Sprite;
struct HttpResponse;
}  // namespace engine

class exitMenu : public loadAd {
public:
    // menu may be null (activities pass none); layer is the owning scene layer.
    static exitMenu* createExitMenu(engine::Menu* menu, engine::Node* layer);
    static exitMenu* create(engine::Menu* menu, engine::Node* layer) { return createExitMenu(menu, layer); }
    bool init(engine::Menu* menu, engine::Node* layer);

    void loadDefault();  // the plain layout: "yes" and "no" only
    void loadRich();     // "exitMenuLand.csb": rate-us and the two app tiles

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void openPanel();
    void closePanel();

    // ---- for the screens and tests
    bool isOpen() const { return open_; }
    bool isBusy() const { return busy_; }
    bool isRich() const { return rich_; }
    int tileChoice() const { return tileChoice_; }
    const std::array<std::string, 4>& exitIds() const { return exitIds_; }
    engine::Node* panel() const { return panel_; }
    engine::Timeline* timeline() const { return timeline_.get(); }

    static constexpr const char* kOwnPackage = "com.mellowickstudio.Wobblebee";

    exitMenu() = default;
    ~exitMenu() override;

private:
    void onExitRules(const engine::HttpResponse& response);
    bool buildPanel(const std::string& file);
    void refreshBanner();

    engine::Menu* menu_ = nullptr;
    engine::Node* layer_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::RefPtr<engine::Timeline> timeline_;
    engine::Node* text_ = nullptr;
    engine::Node* yes_ = nullptr;
    engine::Node* no_ = nullptr;
    engine::Node* rateus_ = nullptr;
    engine::Sprite* tile0_ = nullptr;
    engine::Sprite* tile1_ = nullptr;

    bool open_ = false;
    bool busy_ = false;
    bool loading_ = false;
    bool hasExitPicture_ = false;
    bool rich_ = false;
    bool keysBound_ = false;
    int tileChoice_ = 0;
    int rulesRequest_ = 0;       // 0: none pending
    std::array<std::string, 4> exitIds_;
};
