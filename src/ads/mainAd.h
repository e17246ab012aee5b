#pragma once
// The main menu's extra layer: the maker's large promotion picture, a cycling
// thumbnail of new apps, the privacy button and its modal, and the menu's own
// exit panel. Everything comes from what Promotion stored; missing rules or
// pictures give a plainer overlay.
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

class mainAd : public loadAd {
public:
    static mainAd* createmainAd(engine::Menu* menu, engine::Node* layer);
    static mainAd* create(engine::Menu* menu, engine::Node* layer) { return createmainAd(menu, layer); }
    bool init(engine::Menu* menu, engine::Node* layer);

    void animateNewApps();
    void loadDefault() {}  // kept for the callers the panel once had; nothing to do
    void loadDefault2();   // the plain exit panel
    void loadExitRich();   // the exit panel with rate-us and the two tiles
    void exitEventHandler(engine::Node*) {}

    // Never claims a touch: the main menu underneath sees every touch too.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onEnter() override;
    void onExit() override;

    // The privacy page the modal's link opens; starts as the --privacy-url setting.
    // Empty: the link only logs.
    void setPrivacyUrl(const std::string& url) { privacyUrl_ = url; }
    const std::string& privacyUrl() const { return privacyUrl_; }

    // ---- for the main menu and tests
    bool isBusy() const { return busy_; }
    bool isExitOpen() const { return exitOpen_; }
    bool isModalShown() const { return modalShown_; }
    bool isExitRich() const { return exitRich_; }
    bool switchA() const { return switchA_; }
    bool switchB() const { return switchB_; }
    int thumbCounter() const { return counter_; }
    int thumbCellShown() const { return cellShown_; }  // the sheet cell "newImg" shows
    int tileChoice() const { return tileChoice_; }
    const std::array<std::string, 4>& thumbIds() const { return thumbIds_; }
    const std::string& promoId() const { return promoId_; }
    const std::array<std::string, 4>& exitIds() const { return exitIds_; }
    engine::Node* overlay() const { return root_; }
    engine::Timeline* timeline() const { return timeline_.get(); }
    engine::Node* exitPanel() const { return exitRoot_; }
    engine::Timeline* exitTimeline() const { return exitTimeline_.get(); }

    static constexpr float kCell = 150;
    static constexpr float kBusyTime = 4;
    static constexpr const char* kOwnPackage = "com.mellowickstudio.Wobblebee";

    mainAd() = default;
    ~mainAd() override;

private:
    int requestRules(const char* path, void (mainAd::*answer)(const engine::HttpResponse&));
    void onStartRules(const engine::HttpResponse& response);
    void onExitRules(const engine::HttpResponse& response);
    void plainStart();
    bool buildExitPanel(const char* file);
    void dropExitPanel();
    void exitPanelBuilt();
    void showThumbCell(int cell);
    void exitTouch(engine::Vec2 p);
    void closeExit(bool alwaysHideBanner);
    void closePromotion(bool openStore);
    void closeModal();
    void openModal();
    void drawTiles();
    void bindKeys();
    void unbindKeys();
    void enableTouchUnlessBusy();
    void later(float seconds, std::function<void()> fn);

    engine::Menu* menu_ = nullptr;
    engine::Node* layer_ = nullptr;
    engine::Node* root_ = nullptr;
    engine::RefPtr<engine::Timeline> timeline_;
    engine::Sprite* ad_ = nullptr;
    engine::Node* adCross_ = nullptr;
    engine::Sprite* newImg_ = nullptr;
    engine::Node* newAppImages_ = nullptr;
    engine::Node* privacyBtn_ = nullptr;
    engine::Node* modal_ = nullptr;
    engine::Node* modalCross_ = nullptr;
    engine::Node* link_ = nullptr;
    engine::Node* btnOk_ = nullptr;

    engine::Node* exitRoot_ = nullptr;
    engine::RefPtr<engine::Timeline> exitTimeline_;
    engine::Node* text_ = nullptr;
    engine::Node* yes_ = nullptr;
    engine::Node* no_ = nullptr;
    engine::Node* rateus_ = nullptr;
    engine::Sprite* tile0_ = nullptr;
    engine::Sprite* tile1_ = nullptr;

    bool onMain_ = false;
    bool hasExitPicture_ = false;
    bool hasPromoPicture_ = false;
    bool hasThumbSheet_ = false;
    bool switchA_ = false, switchB_ = false;
    bool busy_ = false;
    bool exitOpen_ = false;
    bool modalShown_ = false;
    bool firstBack_ = false;
    bool plainPanel_ = true;
    bool exitRich_ = false;
    bool loading_ = false;
    bool quitting_ = false;
    bool startDropped_ = false, exitDropped_ = false;  // left the stage while waiting
    int counter_ = 0;
    int cellShown_ = 0;
    int tileChoice_ = 0;
    int startRequest_ = 0, exitRequest_ = 0;  // 0: none pending
    engine::HttpClient* rulesClient_ = nullptr;  // the client that holds them
    std::shared_ptr<engine::EventListenerKeyboard> keys_;
    std::string privacyUrl_;
    std::array<std::string, 4> thumbIds_;
    std::string promoId_;
    std::array<std::string, 4> exitIds_;
};
