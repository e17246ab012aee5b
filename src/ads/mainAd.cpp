#include "ads/mainAd.h"

#include "NDKHelper.h"
#include "StoreKeys.h"
#include "ads/Promotion.h"
#include "assets/screens/exit_menu.h"
#include "assets/screens/main_ad.h"
#include "engine/action.h"
#include "engine/app.h"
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
namespace names = assets::main_ad;
namespace panel = assets::exit_menu;

namespace {

constexpr const char* kTag = "mainAd";
constexpr int kThumbAction = 0x7e1;


bool shown(const Node* node) { return node && node->isVisible(); }
// "ad" takes taps only once it has fully come in.
bool opaque(const Node* node) { return node && node->isVisible() && node->getOpacity() >= 251; }

bool isBackKey(KeyCode k) { return k == KeyCode::Back || k == KeyCode::Escape || k == KeyCode::Backspace; }

bool nothingStored(const std::string& s) { return s.empty() || s == keys::kNothing; }

void openStorePage(const std::string& id) {
    if (id.empty()) {
        WB_LOGI(kTag, "no store id for this picture; nothing opened");
        return;
    }
    openURL(Promotion::storeLink(id));
}

void setShown(Node* node, bool on) {
    if (node) node->setVisible(on);
}

}  // namespace

mainAd* mainAd::createmainAd(Menu* menu, Node* layer) { return createLayer<mainAd>(menu, layer); }

mainAd::~mainAd() = default;

bool mainAd::init(Menu* menu, Node* layer) {
    if (!Layer::init()) return false;
    menu_ = menu;
    layer_ = layer;
    privacyUrl_ = appOptions().privacyUrl;
    Store& st = Store::get();
    onMain_ = st.getBool(keys::kIsOnMain, false);
    hasExitPicture_ = st.getBool(keys::kDownloadExitImageComplete, false);
    hasPromoPicture_ = st.getBool(keys::kDownloadAdImageComplete, false);
    hasThumbSheet_ = st.getBool(keys::kDownloadThumbImageComplete, false);
    listenForTouches(true);
    st.setBool(keys::kIsAdShowing, false);

    root_ = SceneFile::createNode(names::kOverlay);
    if (root_) {
        root_->setPosition(480, 320);
        root_->setGlobalZOrder(20);
        addChild(root_, 0);
        timeline_ = SceneFile::createTimeline(names::kOverlay);
        if (timeline_) {
            timeline_->runOn(root_);
            timeline_->gotoFrameAndPause(0);
        }
        ad_ = dynamic_cast<Sprite*>(root_->findByPath(names::kAd));
        adCross_ = root_->findByPath(names::kAdCross);
        newImg_ = dynamic_cast<Sprite*>(root_->findByPath(names::kNewImg));
        newAppImages_ = root_->findByPath(names::kNewAppImages);
        privacyBtn_ = root_->findByPath(names::kPrivacyBtn);
        modal_ = root_->findByPath(names::kModal);
        modalCross_ = root_->findByPath(names::kModalCross);
        link_ = root_->findByPath(names::kLink);
        btnOk_ = root_->findByPath(names::kOk);
        if (link_) link_->setPositionX(link_->getPositionX() + 6);
    } else {
        WB_LOGW(kTag, "%s missing: the menu shows no promotion", names::kOverlay);
    }

    if (!hasPromoPicture_ && ad_) {
        ad_->setVisible(false);
        ad_->setOpacity(0);
    }
    if (!hasThumbSheet_ && newImg_) {
        newImg_->setVisible(false);
        newImg_->setOpacity(0);
    }

    // The overlay settles in before anything on the menu takes a tap.
    busy_ = true;
    disableSceneTouch();
    later(kBusyTime, [this] {
        busy_ = false;
        enableSceneTouch();
    });

    // Without stored rules there is nothing to promote: no request, no pictures.
    if (nothingStored(st.getString(keys::kRulesMeta, keys::kNothing)))
        plainStart();
    else
        startRequest_ = requestRules(Promotion::kStartRulesPath, &mainAd::onStartRules);

    if (hasExitPicture_)
        exitRequest_ = requestRules(Promotion::kExitRulesPath, &mainAd::onExitRules);
    else
        loadDefault2();
    return true;
}

// ---------------------------------------------------------------- the rules

int mainAd::requestRules(const char* path, void (mainAd::*answer)(const HttpResponse&)) {
    const std::string& base = Promotion::instance()->serverBase();
    if (base.empty()) {
        WB_LOGI(kTag, "no promotion server set: working offline");
        (this->*answer)(HttpResponse{});
        return 0;
    }
    // The answer may come after the menu is gone: it is then dropped.
    WeakRef<mainAd> self(this);
    rulesClient_ = HttpClient::getInstance();
    return rulesClient_->get(base + path, "Get Response", 4.0, [self, answer](const HttpResponse& r) {
        if (mainAd* overlay = self.get()) (overlay->*answer)(r);
    });
}

void mainAd::enableTouchUnlessBusy() {
    // During the busy time the gate stays closed (the menu's play button waits);
    // the busy timer opens it.
    if (!busy_) enableSceneTouch();
}

void mainAd::plainStart() {
    if (newImg_) newImg_->setOpacity(0);
    setShown(privacyBtn_, true);
    enableTouchUnlessBusy();
    setScaleY(1);
    Store::get().setBool(keys::kIsAdShowing, false);
    modalShown_ = false;
}

void mainAd::onStartRules(const HttpResponse& response) {
    startRequest_ = 0;
    if (!response.responded || response.status != 200) {
        plainStart();
        return;
    }
    Store& st = Store::get();
    const auto rules = Promotion::parseStartRules(st.getString(keys::kRulesMeta, keys::kNothing));
    if (!rules) {
        WB_LOGI(kTag, "no start rules stored: nothing to promote");
        plainStart();
        return;
    }
    switchA_ = rules->switchA;
    switchB_ = rules->switchB;
    st.setInt(keys::kUseCase, rules->useCase);
    st.setInt(keys::kLoad, rules->load);
    st.setInt(keys::kShow, rules->show);
    thumbIds_ = rules->thumbIds;  // ids that are not store package names are blank
    promoId_ = rules->promoId;

    const std::string sheet = st.getString(keys::kNewImagePath, keys::kNothing);
    if (hasThumbSheet_ && newImg_ && !nothingStored(sheet)) {
        if (newImg_->setTexture(sheet)) {
            showThumbCell(2);
            newImg_->setVisible(true);
            newImg_->setOpacity(255);
            if (newAppImages_) {
                newAppImages_->setPosition(75.9f, 85.76f);
                newAppImages_->setVisible(true);
                newAppImages_->setOpacity(255);
            }
            animateNewApps();
        } else {
            WB_LOGW(kTag, "thumbnail sheet %s cannot be shown", sheet.c_str());
        }
    }

    if (!(switchA_ && switchB_)) setShown(privacyBtn_, true);

    const std::string picture = st.getString(keys::kAdImagePath, keys::kNothing);
    if (!hasPromoPicture_ || !ad_ || nothingStored(picture)) return;
    if (!ad_->setTexture(picture)) {
        WB_LOGW(kTag, "promotion picture %s cannot be shown", picture.c_str());
        return;
    }
    enableTouchUnlessBusy();
    later(0.1f, [this] {
        // "isAdShowing" goes up only with a picture or card actually coming in: the
        // menu ignores every tap while it is up.
        if (!switchA_ && switchB_) {
            openModal();
        } else if (!switchA_ || !switchB_) {
            if (promoId_.empty()) {
                WB_LOGI(kTag, "the promotion picture has no store id: not shown");
                return;
            }
            if (timeline_) timeline_->play(names::kAdIncoming, false);
            Store::get().setBool(keys::kIsAdShowing, true);
        }
    });
}

void mainAd::onExitRules(const HttpResponse& response) {
    exitRequest_ = 0;
    if (exitRoot_) return;
    if (response.responded && response.status == 200)
        loadExitRich();
    else
        loadDefault2();
}

// ---------------------------------------------------------------- the thumbnails

void mainAd::showThumbCell(int cell) {
    cellShown_ = cell;
    if (newImg_) newImg_->setTextureRect(Rect((cell % 2) * kCell, (cell / 2) * kCell, kCell, kCell));
}

void mainAd::animateNewApps() {
    stopActionByTag(kThumbAction);
    auto cycle = RepeatForever::create(Sequence::create(DelayTime::create(0.7), CallFunc::create([this] {
        counter_ = (counter_ + 1) % 4;
        showThumbCell(counter_);
    })));
    cycle->setTag(kThumbAction);
    runAction(std::move(cycle));
}

// ---------------------------------------------------------------- the exit panel

bool mainAd::buildExitPanel(const char* file) {
    exitRoot_ = SceneFile::createNode(file);
    if (!exitRoot_) {
        WB_LOGW(kTag, "%s missing: the menu has no exit panel", file);
        return false;
    }
    exitRoot_->setPosition(480, 320);
    exitRoot_->setAnchorPoint({0.5f, 0.5f});
    exitRoot_->setGlobalZOrder(20);
    addChild(exitRoot_, 0);
    exitTimeline_ = SceneFile::createTimeline(file);
    if (exitTimeline_) {
        exitTimeline_->runOn(exitRoot_);
        exitTimeline_->gotoFrameAndPause(0);
    }
    text_ = exitRoot_->findDescendant(panel::kPanel);
    if (!text_) WB_LOGW(kTag, "%s has no \"%s\": the exit panel has no buttons", file, panel::kPanel);
    return true;
}

void mainAd::dropExitPanel() {
    if (exitRoot_) exitRoot_->removeFromParent();
    exitRoot_ = nullptr;
    exitTimeline_.reset();
    text_ = yes_ = no_ = rateus_ = nullptr;
    tile0_ = tile1_ = nullptr;
    exitRich_ = false;
}

void mainAd::exitPanelBuilt() {
    bindKeys();
    setShown(privacyBtn_, true);
    setScaleY(1);
    Store::get().setBool(keys::kIsAdShowing, false);
    modalShown_ = false;
}

void mainAd::loadDefault2() {
    dropExitPanel();
    plainPanel_ = false;
    if (buildExitPanel(panel::kPlain) && text_) {
        if (Node* question = text_->findDescendant(panel::kQuestion))
            question->setPositionY(question->getPositionY() + 80);
        yes_ = text_->findDescendant(panel::kYes);
        no_ = text_->findDescendant(panel::kNo);
    }
    exitPanelBuilt();
}

void mainAd::loadExitRich() {
    dropExitPanel();
    const auto rules = Promotion::parseExitRules(Store::get().getString(keys::kRulesExitMeta, keys::kNothing));
    exitIds_ = rules ? rules->ids : std::array<std::string, 4>{};
    const std::string picture = Store::get().getString(keys::kExitImagePath, keys::kNothing);
    if (nothingStored(picture)) {
        WB_LOGI(kTag, "no exit picture stored: the plain exit panel shows");
        loadDefault2();
        return;
    }
    if (!buildExitPanel(panel::kRich) || !text_) {
        exitPanelBuilt();
        return;
    }
    rateus_ = text_->findDescendant(panel::kRateUs);
    yes_ = text_->findDescendant(panel::kYes);
    no_ = text_->findDescendant(panel::kNo);
    tile0_ = dynamic_cast<Sprite*>(text_->findDescendant(panel::kTile0));
    tile1_ = dynamic_cast<Sprite*>(text_->findDescendant(panel::kTile1));
    if (!(tile0_ && tile1_ && tile0_->setTexture(picture) && tile1_->setTexture(picture))) {
        WB_LOGW(kTag, "exit picture %s cannot be shown: the plain exit panel shows", picture.c_str());
        loadDefault2();
        return;
    }
    exitRich_ = true;
    exitPanelBuilt();
}

void mainAd::drawTiles() {
    if (!exitRich_ || !tile0_ || !tile1_) return;
    tileChoice_ = Random::get().range(0, 1);
    const float row = tileChoice_ == 0 ? 0.f : 200.f;
    tile0_->setTextureRect(Rect(0, row, 200, 200));
    tile1_->setTextureRect(Rect(200, row, 200, 200));
}

void mainAd::bindKeys() {
    if (keys_) return;
    keys_ = EventListenerKeyboard::create();
    WeakRef<mainAd> self(this);
    keys_->onKeyReleased = [self](KeyCode k, Event* e) {
        if (mainAd* overlay = self.get()) overlay->onKeyReleased(k, e);
    };
    Director::getInstance()->eventDispatcher().addEventListenerWithFixedPriority(keys_, 3);
}

void mainAd::unbindKeys() {
    if (!keys_) return;
    Director::getInstance()->eventDispatcher().removeEventListener(keys_);
    keys_.reset();
}

void mainAd::onEnter() {
    loadAd::onEnter();
    if (exitRoot_) bindKeys();
    if (exitDropped_ && !exitRoot_) loadDefault2();
    if (startDropped_) plainStart();
    exitDropped_ = startDropped_ = false;
}

void mainAd::onExit() {
    // A fixed-priority listener is not tied to the overlay: it goes with the stage,
    // and so do rule answers still on the way.
    unbindKeys();
    const bool sameClient = (startRequest_ || exitRequest_) && HttpClient::getInstance() == rulesClient_;
    if (startRequest_) {
        if (sameClient) rulesClient_->cancel(startRequest_);
        startRequest_ = 0;
        startDropped_ = true;
    }
    if (exitRequest_) {
        if (sameClient) rulesClient_->cancel(exitRequest_);
        exitRequest_ = 0;
        exitDropped_ = true;
    }
    loadAd::onExit();
}

void mainAd::later(float seconds, std::function<void()> fn) {
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(fn))));
}

// ---------------------------------------------------------------- closing things

void mainAd::closePromotion(bool openStore) {
    disableSceneTouch();
    if (timeline_) timeline_->play(names::kAdOutGoing, false);
    later(0.5f, [this, openStore] {
        enableSceneTouch();
        exitOpen_ = false;
        if (openStore) openStorePage(promoId_);
        Store::get().setBool(keys::kIsAdShowing, false);
        if (menu_) menu_->setEnabled(true);
    });
}

void mainAd::openModal() {
    setShown(privacyBtn_, false);
    setShown(link_, true);
    if (timeline_) timeline_->play(names::kPolicyInComing, false);
    Store::get().setBool(keys::kIsAdShowing, true);
    modalShown_ = true;
}

void mainAd::closeModal() {
    disableSceneTouch();
    setShown(privacyBtn_, true);
    setShown(link_, false);
    modalShown_ = false;
    if (timeline_) timeline_->play(names::kPolicyOutGoing, false);
    later(0.5f, [this] {
        enableSceneTouch();
        Store::get().setBool(keys::kIsAdShowing, false);
        if (menu_) menu_->setEnabled(true);
    });
}

// A tap on the panel always keeps the banner away; the back key only on the main
// menu or while the loading overlay is up.
void mainAd::closeExit(bool alwaysHideBanner) {
    exitOpen_ = false;
    loading_ = Store::get().getBool(keys::kIsOnLoading, false);
    if (alwaysHideBanner || onMain_ || loading_) {
        SendMessageWithParams("hideAd");
        if (layer_) layer_->setScaleY(1);
    }
    if (exitTimeline_) exitTimeline_->play(panel::kOut, false);
    later(0.5f, [this] {
        enableSceneTouch();
        if (menu_) menu_->setEnabled(true);
        Store::get().setBool(keys::kIsAdShowing, false);
    });
}

// ---------------------------------------------------------------- input

bool mainAd::onTouchBegan(Touch* touch, Event*) {
    if (busy_ || quitting_ || !touch) return false;
    WB_LOGD(kTag, "inside promotion classs touch");
    const Vec2 p = touch->getLocation();
    if (!isSceneTouchEnable()) {
        exitTouch(p);
        return false;
    }
    // Opacity first: before it has come in "ad" may be scaled to nothing.
    if (opaque(ad_) && hitsWorld(adCross_, p)) {
        closePromotion(false);
    } else if (opaque(ad_) && hitsWorld(ad_, p)) {
        closePromotion(true);
    } else if (exitOpen_) {
        exitTouch(p);
    } else if (shown(newImg_) && !modalShown_ && hitsWorld(newImg_, p)) {
        openStorePage(thumbIds_[cellShown_]);
        later(0.5f, [this] {
            enableSceneTouch();
            if (menu_) menu_->setEnabled(true);
        });
    } else if (shown(privacyBtn_) && hitsWorld(privacyBtn_, p)) {
        disableSceneTouch();
        openModal();
        later(0.5f, [this] {
            enableSceneTouch();
            if (menu_) menu_->setEnabled(true);
        });
    } else if (!shown(privacyBtn_) && (hitsWorld(modalCross_, p) || hitsWorld(btnOk_, p))) {
        closeModal();
    } else if (shown(link_) && !shown(privacyBtn_) && hitsWorld(link_, p)) {
        setShown(link_, false);
        WB_LOGD(kTag, "current opacity = %d", link_->getOpacity());
        disableSceneTouch();
        WB_LOGD(kTag, "me clicked");
        if (privacyUrl_.empty())
            WB_LOGI(kTag, "no privacy page set; nothing opened");
        else
            openURL(privacyUrl_);
        modalShown_ = false;
        if (timeline_) timeline_->play(names::kPolicyOutGoing, false);
        setShown(privacyBtn_, true);
        later(0.2f, [this] {
            enableSceneTouch();
            if (menu_) menu_->setEnabled(true);
            Store::get().setBool(keys::kIsAdShowing, false);
        });
    } else {
        exitTouch(p);
    }
    return false;
}

void mainAd::exitTouch(Vec2 p) {
    WB_LOGD(kTag, "inside exit touch");
    // Closed, the panel's buttons are off screen.
    if (!exitOpen_) return;
    const int r = tileChoice_;
    if (hitsWorld(no_, p)) {
        closeExit(true);
    } else if (hitsWorld(rateus_, p)) {
        closeExit(true);
        openStorePage(kOwnPackage);
    } else if (hitsWorld(tile0_, p)) {
        closeExit(true);
        openStorePage(exitIds_[r == 0 ? 0 : 2]);
    } else if (hitsWorld(tile1_, p)) {
        closeExit(true);
        openStorePage(exitIds_[r == 0 ? 1 : 3]);
    } else if (hitsWorld(yes_, p)) {
        // Every store write is committed when it is made, so nothing is left to save.
        quitting_ = true;
        WB_LOGI(kTag, "quitting");
        Director::getInstance()->end(0);
    }
}

void mainAd::onKeyReleased(KeyCode key, Event*) {
    if (!isBackKey(key) || quitting_) return;
    const bool anyPicture = hasPromoPicture_ || hasThumbSheet_;
    if (opaque(ad_) && anyPicture) {
        closePromotion(false);
    } else if (!shown(privacyBtn_) && !anyPicture && !firstBack_) {
        firstBack_ = true;
        closeModal();
    } else if (!shown(privacyBtn_) && !anyPicture && plainPanel_) {
        plainPanel_ = false;
        closeModal();
    } else if (!exitOpen_) {
        drawTiles();
        if (modalShown_) {
            // Back on the privacy card takes the card away instead of opening the panel.
            closeModal();
        } else {
            if (exitTimeline_) exitTimeline_->play(panel::kIn, false);
            exitOpen_ = true;
            Store::get().setBool(keys::kIsAdShowing, true);
            SendMessageWithParams("hideAd");
            if (layer_) layer_->setScaleY(1);
            setShown(privacyBtn_, true);
            if (menu_) menu_->setEnabled(false);
        }
    } else {
        closeExit(false);
    }
}
