/*
 * Gives a scene a quit panel that the back key opens and closes, and keeps the banner, the scene's
 * touch gate and the host's menu in step with it. init builds an ExitPanel and hands it callbacks,
 * so back and close taps inside the panel end in the same onKeyReleased and closePanel as the key.
 * Opening shuts the gate and disables the menu; closing enables the menu at once and the gate half
 * a second later.
 */
#include "ads/exitMenu.h"

#include "NDKHelper.h"
#include "StoreKeys.h"
#include "ads/ExitPanel.h"
#include "ads/Promotion.h"
#include "engine/menu.h"
#include "engine/store.h"

using namespace engine;

exitMenu* exitMenu::createExitMenu(Menu* menu, Node* layer) { return createLayer<exitMenu>(menu, layer); }

exitMenu* exitMenu::attach(Node* layer, Menu* menu) {
    exitMenu* panel = createExitMenu(menu, layer);
    if (panel && layer) {
        panel->setGlobalZOrder(10);
        layer->addChild(panel, 30);
    }
    return panel;
}

exitMenu::~exitMenu() = default;

bool exitMenu::init(Menu* menu, Node* layer) {
    if (!Layer::init()) return false;
    menu_ = menu;
    layer_ = layer;
    Store& st = Store::get();
    loading_ = st.getBool(keys::kIsOnLoading, false);
    hasExitPicture_ = st.getBool(keys::kDownloadExitImageComplete, false);

    listenForTouches(true);
    Promotion::instance()->callForLinks();

    SendMessageWithParams("showAd");
    setSceneScale(layer_);
    if (loading_) {
        SendMessageWithParams("hideAd");
        if (layer_) layer_->setScaleY(1);
    }

    ExitPanel::Owner owner;
    owner.onBack = [this] { onKeyReleased(KeyCode::Back, nullptr); };
    owner.onClose = [this](ExitPanel::Choice) { closePanel(); };
    owner.takesTaps = [this] { return !busy_; };
    // A finished layout lets the panel take taps at once, even before kBusyTime is over; the
    // scene's touch gate still waits for the timer below.
    owner.onLaidOut = [this](bool) { busy_ = false; };
    panel_ = ExitPanel::attach(this, std::move(owner), "exitMenu");

    // The panel ignores taps while the screen settles in.
    busy_ = true;
    disableSceneTouch();
    after(kBusyTime, [this] {
        busy_ = false;
        // An open panel keeps the gate closed until it is closed.
        if (!isOpen()) enableSceneTouch();
    });

    if (hasExitPicture_)
        panel_->requestRules();
    else
        loadDefault();
    return true;
}

void exitMenu::loadDefault() {
    if (panel_) panel_->layOutPlain();
}

void exitMenu::loadRich() {
    if (panel_) panel_->layOutRich();
}

bool exitMenu::isOpen() const { return panel_ && panel_->isOpen(); }

void exitMenu::reapplyBanner() {
    // Read afresh, because the loading state may have changed since init.
    loading_ = Store::get().getBool(keys::kIsOnLoading, false);
    SendMessageWithParams("showAd");
    setSceneScale(layer_);
    if (loading_) {
        SendMessageWithParams("hideAd");
        if (layer_) layer_->setScaleY(1);
    }
}

void exitMenu::onKeyReleased(KeyCode key, Event*) {
    // Once quitting has begun the key does nothing, so the panel is not closed or opened again on
    // the way out.
    if (!panel_ || !ExitPanel::isBackKey(key) || panel_->isQuitting()) return;
    if (panel_->isOpen())
        closePanel();
    else
        openPanel();
}

void exitMenu::openPanel() {
    if (!panel_) return;
    panel_->open();
    SendMessageWithParams("hideAd");
    if (layer_) layer_->setScaleY(1);
    disableSceneTouch();
    if (menu_) menu_->setEnabled(false);
}

void exitMenu::closePanel() {
    if (!panel_) return;
    panel_->close();
    reapplyBanner();
    if (menu_) menu_->setEnabled(true);
    after(0.5f, [this] {
        // Back can reopen the panel within the half second; the gate must then stay shut.
        if (!isOpen()) enableSceneTouch();
    });
}
