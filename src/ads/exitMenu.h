#pragma once
// The exit panel every scene after the main menu carries: hidden until the back
// key, then it slides in and asks whether to quit. With the exit rules and the
// exit picture at hand it also offers rate-us and two tiles of the maker's apps.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/ref.h"
#include "engine/timeline.h"
#include "loadAd.h"

namespace engine {
class EventListenerKeyboard;
class HttpClient;
class Menu;
class Sprite;
struct HttpResponse;
}  // namespace engine

class exitMenu : public loadAd {
public:
    // menu may be null (activities pass none); layer is the owning scene layer. The
    // caller gives the panel global z-order 10 and adds it at z-order 30.
    static exitMenu* createExitMenu(engine::Menu* menu, engine::Node* layer);
    static exitMenu* create(engine::Menu* menu, engine::Node* layer) { return createExitMenu(menu, layer); }
    bool init(engine::Menu* menu, engine::Node* layer);

    void loadDefault();  // the plain layout: "yes" and "no" only
    void loadRich();     // "exitMenuLand.csb": rate-us and the two app tiles

    // Never claims a touch: the screen underneath sees every touch too.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onEnter() override;
    void onExit() override;

    void openPanel();
    void closePanel();

    // ---- for the screens and tests
    bool isOpen() const { return open_; }
    bool isBusy() const { return busy_; }
    bool isRich() const { return rich_; }
    bool isLaidOut() const { return panel_ != nullptr; }
    bool isWaitingForRules() const { return rulesRequest_ != 0; }
    int tileChoice() const { return tileChoice_; }
    const std::array<std::string, 4>& exitIds() const { return exitIds_; }
    engine::Node* panel() const { return panel_; }
    engine::Timeline* timeline() const { return timeline_.get(); }

    static constexpr const char* kOwnPackage = "com.mellowickstudio.Wobblebee";
    static constexpr float kBusyTime = 3;

    exitMenu() = default;
    ~exitMenu() override;

private:
    void requestExitRules();
    void onExitRules(const engine::HttpResponse& response);
    bool buildPanel(const char* file);
    void dropPanel();
    void bindKeys();
    void unbindKeys();
    void reapplyBanner();
    void later(float seconds, std::function<void()> fn);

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
    std::shared_ptr<engine::EventListenerKeyboard> keys_;

    bool open_ = false;
    bool busy_ = false;
    bool loading_ = false;
    bool hasExitPicture_ = false;
    bool rich_ = false;
    bool quitting_ = false;
    int tileChoice_ = 0;
    int rulesRequest_ = 0;                     // 0: none pending
    engine::HttpClient* rulesClient_ = nullptr;  // the client that holds that request
    bool rulesDropped_ = false;                // left the stage while waiting
    std::array<std::string, 4> exitIds_;
};
