#pragma once
// The main menu's extra layer: the maker's large promotion picture, a cycling
// thumbnail of new apps, the privacy button and its modal, and the menu's own
// exit panel. Everything comes from what Promotion stored; missing rules or
// pictures give a plainer overlay.
#include <array>
#include <functional>
#include <string>

#include "engine/ref.h"
#include "engine/timeline.h"
#include "loadAd.h"

#include "ads/Promotion.h"

namespace engine {
class Menu;
class Sprite;
struct HttpResponse;
}  // namespace engine

class ExitPanel;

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
    bool isExitOpen() const;
    bool isModalShown() const { return modalShown_; }
    bool switchA() const { return switchA_; }
    bool switchB() const { return switchB_; }
    int thumbCounter() const { return counter_; }
    int thumbCellShown() const { return cellShown_; }  // the sheet cell "newImg" shows
    const std::array<std::string, 4>& thumbIds() const { return thumbIds_; }
    const std::string& promoId() const { return promoId_; }
    engine::Node* overlay() const { return root_; }
    engine::Timeline* timeline() const { return timeline_.get(); }
    ExitPanel* quitPanel() const { return exit_; }  // the exit panel: layouts, tiles, rules

    static constexpr float kCell = 150;
    static constexpr float kBusyTime = 4;

    mainAd() = default;
    ~mainAd() override;

private:
    void onStartRules(const engine::HttpResponse& response);
    // A downloaded picture shown once it is decoded (off the frame); `show` runs then.
    void whenDecoded(const std::string& picture, void (mainAd::*show)(const std::string&));
    void showThumbSheet(const std::string& sheet);
    void showPromotionPicture(const std::string& picture);
    void plainStart();
    void exitPanelBuilt(bool rich);
    void showThumbCell(int cell);
    void openExit();
    void closeExit(bool alwaysHideBanner);
    void closePromotion(bool openStore);
    void closeModal();
    void openPrivacyPage();
    void openModal();
    void enableTouchUnlessBusy();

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
    ExitPanel* exit_ = nullptr;

    bool onMain_ = false;
    bool hasExitPicture_ = false;
    bool hasPromoPicture_ = false;
    bool hasThumbSheet_ = false;
    bool switchA_ = false, switchB_ = false;
    bool busy_ = false;
    bool modalShown_ = false;
    bool firstBack_ = false;
    bool plainPanel_ = true;
    bool loading_ = false;
    bool startDropped_ = false;  // left the stage while the start rules were on their way
    int counter_ = 0;
    int cellShown_ = 0;
    Promotion::RulesRequest startRequest_;
    std::string privacyUrl_;
    std::array<std::string, 4> thumbIds_;
    std::string promoId_;
};
