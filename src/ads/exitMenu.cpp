#include "ads/exitMenu.h"

#include "NDKHelper.h"
#include "StoreKeys.h"
#include "ads/Promotion.h"
#include "assets/screens/exit_menu.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/http.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/random.h"
#include "engine/scene_file.h"
#include "engine/sprite.h"
#include "engine/store.h"

using namespace engine;
namespace names = assets::exit_menu;

namespace {

constexpr const char* kTag = "exitMenu";


bool isBackKey(KeyCode k) { return k == KeyCode::Back || k == KeyCode::Escape || k == KeyCode::Backspace; }

bool nothingStored(const std::string& s) { return s.empty() || s == keys::kNothing; }

// The store page of one of the maker's apps; an id the rules did not give as a
// store package name opens nothing.
void openStorePage(const std::string& id) {
    if (id.empty()) {
        WB_LOGI(kTag, "no store id for this tile; nothing opened");
        return;
    }
    openURL(Promotion::storeLink(id));
}

}  // namespace

exitMenu* exitMenu::createExitMenu(Menu* menu, Node* layer) { return createLayer<exitMenu>(menu, layer); }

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

    // The panel ignores taps while the screen settles in.
    busy_ = true;
    disableSceneTouch();
    later(kBusyTime, [this] {
        busy_ = false;
        enableSceneTouch();
    });

    if (hasExitPicture_)
        requestExitRules();
    else
        loadDefault();
    return true;
}

void exitMenu::requestExitRules() {
    const std::string& base = Promotion::instance()->serverBase();
    if (base.empty()) {
        WB_LOGI(kTag, "no promotion server set: the plain exit panel shows");
        loadDefault();
        return;
    }
    // The answer may come after this panel is gone: it is then dropped.
    WeakRef<exitMenu> self(this);
    rulesClient_ = HttpClient::getInstance();
    rulesRequest_ = rulesClient_->get(base + Promotion::kExitRulesPath, "Get Response", 4.0,
                                      [self](const HttpResponse& r) {
                                          exitMenu* panel = self.get();
                                          if (!panel) return;
                                          panel->onExitRules(r);
                                      });
}

void exitMenu::onExitRules(const HttpResponse& response) {
    rulesRequest_ = 0;
    rulesClient_ = nullptr;
    if (panel_) return;  // already laid out (a dropped request was replaced by the plain one)
    if (response.responded && response.status == 200)
        loadRich();
    else
        loadDefault();
}

bool exitMenu::buildPanel(const char* file) {
    panel_ = SceneFile::createNode(file);
    if (!panel_) {
        WB_LOGW(kTag, "%s missing: no exit panel", file);
        return false;
    }
    panel_->setPosition(480, 320);
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setGlobalZOrder(20);
    addChild(panel_, 0);
    timeline_ = SceneFile::createTimeline(file);
    if (timeline_) {
        timeline_->runOn(panel_);
        timeline_->gotoFrameAndPause(0);  // the panel waits off screen
    }
    text_ = panel_->findDescendant(names::kPanel);
    if (!text_) WB_LOGW(kTag, "%s has no \"%s\": the panel has no buttons", file, names::kPanel);
    return true;
}

void exitMenu::dropPanel() {
    if (panel_) panel_->removeFromParent();
    panel_ = nullptr;
    timeline_.reset();
    text_ = yes_ = no_ = rateus_ = nullptr;
    tile0_ = tile1_ = nullptr;
    rich_ = false;
}

void exitMenu::loadDefault() {
    dropPanel();
    busy_ = false;
    open_ = false;
    bindKeys();
    if (!buildPanel(names::kPlain) || !text_) return;
    if (Node* question = text_->findDescendant(names::kQuestion))
        question->setPositionY(question->getPositionY() + 80);
    yes_ = text_->findDescendant(names::kYes);
    no_ = text_->findDescendant(names::kNo);
}

void exitMenu::loadRich() {
    dropPanel();
    const auto rules = Promotion::parseExitRules(Store::get().getString(keys::kRulesExitMeta, keys::kNothing));
    exitIds_ = rules ? rules->ids : std::array<std::string, 4>{};
    const std::string picture = Store::get().getString(keys::kExitImagePath, keys::kNothing);
    if (nothingStored(picture)) {
        WB_LOGI(kTag, "no exit picture stored: the plain exit panel shows");
        loadDefault();
        return;
    }
    busy_ = false;
    bindKeys();
    if (!buildPanel(names::kRich) || !text_) return;
    rateus_ = text_->findDescendant(names::kRateUs);
    yes_ = text_->findDescendant(names::kYes);
    no_ = text_->findDescendant(names::kNo);
    tile0_ = dynamic_cast<Sprite*>(text_->findDescendant(names::kTile0));
    tile1_ = dynamic_cast<Sprite*>(text_->findDescendant(names::kTile1));
    const bool pictured = tile0_ && tile1_ && tile0_->setTexture(picture) && tile1_->setTexture(picture);
    if (!pictured) {
        WB_LOGW(kTag, "exit picture %s cannot be shown: the plain exit panel shows", picture.c_str());
        loadDefault();
        return;
    }
    rich_ = true;
}

void exitMenu::bindKeys() {
    if (keys_) return;
    keys_ = EventListenerKeyboard::create();
    WeakRef<exitMenu> self(this);
    keys_->onKeyReleased = [self](KeyCode k, Event* e) {
        if (exitMenu* panel = self.get()) panel->onKeyReleased(k, e);
    };
    Director::getInstance()->eventDispatcher().addEventListenerWithFixedPriority(keys_, 3);
}

void exitMenu::unbindKeys() {
    if (!keys_) return;
    Director::getInstance()->eventDispatcher().removeEventListener(keys_);
    keys_.reset();
}

void exitMenu::onEnter() {
    loadAd::onEnter();
    if (panel_) bindKeys();
    if (rulesDropped_ && !panel_) {
        rulesDropped_ = false;
        loadDefault();
    }
}

void exitMenu::onExit() {
    // A fixed-priority listener is not tied to the panel: it goes with the stage.
    unbindKeys();
    if (rulesRequest_ != 0) {
        if (HttpClient::getInstance() == rulesClient_) rulesClient_->cancel(rulesRequest_);
        rulesRequest_ = 0;
        rulesClient_ = nullptr;
        rulesDropped_ = true;
    }
    loadAd::onExit();
}

void exitMenu::later(float seconds, std::function<void()> fn) {
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(fn))));
}

void exitMenu::reapplyBanner() {
    loading_ = Store::get().getBool(keys::kIsOnLoading, false);
    SendMessageWithParams("showAd");
    setSceneScale(layer_);
    if (loading_) {
        SendMessageWithParams("hideAd");
        if (layer_) layer_->setScaleY(1);
    }
}

void exitMenu::onKeyReleased(KeyCode key, Event*) {
    if (!isBackKey(key) || quitting_) return;
    if (open_)
        closePanel();
    else
        openPanel();
}

void exitMenu::openPanel() {
    if (rich_ && tile0_ && tile1_) {
        tileChoice_ = Random::get().range(0, 1);
        const float row = tileChoice_ == 0 ? 0.f : 200.f;
        tile0_->setTextureRect(Rect(0, row, 200, 200));
        tile1_->setTextureRect(Rect(200, row, 200, 200));
    }
    open_ = true;
    SendMessageWithParams("hideAd");
    if (layer_) layer_->setScaleY(1);
    disableSceneTouch();
    if (timeline_) timeline_->play(names::kIn, false);
    if (menu_) menu_->setEnabled(false);
}

void exitMenu::closePanel() {
    open_ = false;
    reapplyBanner();
    if (timeline_) timeline_->play(names::kOut, false);
    if (menu_) menu_->setEnabled(true);
    later(0.5f, [] { enableSceneTouch(); });
}

bool exitMenu::onTouchBegan(Touch* touch, Event*) {
    // Closed, the panel's buttons are off screen; a tap then belongs to the screen.
    if (busy_ || !open_ || quitting_ || !touch) return false;
    const Vec2 p = touch->getLocation();
    const int r = tileChoice_;
    if (hitsWorld(no_, p)) {
        closePanel();
    } else if (hitsWorld(rateus_, p)) {
        closePanel();
        openStorePage(kOwnPackage);
    } else if (hitsWorld(tile0_, p)) {
        closePanel();
        openStorePage(exitIds_[r == 0 ? 0 : 2]);
    } else if (hitsWorld(tile1_, p)) {
        closePanel();
        openStorePage(exitIds_[r == 0 ? 1 : 3]);
    } else if (hitsWorld(yes_, p)) {
        // Every store write is committed when it is made, so nothing is left to save.
        quitting_ = true;
        WB_LOGI(kTag, "quitting");
        Director::getInstance()->end(0);
    }
    return false;
}
