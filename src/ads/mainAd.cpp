/*
 * Runs the main menu's overlay: a promotion picture, a cycling thumbnail, a privacy card and the
 * exit panel. init() takes the parts from the scene file, keeps the scene's touch gate closed for
 * the busy time and asks for the start rules; onStartRules() then has the stored pictures decoded
 * and shown. Taps enter through onTouchBegan() and the back key through onKeyReleased(). Showing
 * something raises kIsAdShowing in the Store, and closing it opens the gate, enables the menu and
 * lowers that flag from a delayed callback. Store pages and the privacy page opened from here wait
 * behind ParentalGate::guard().
 */
#include "ads/mainAd.h"

#include "GameOptions.h"
#include "NDKHelper.h"
#include "StoreKeys.h"
#include "ads/ExitPanel.h"
#include "ads/ParentalGate.h"
#include "ads/Promotion.h"
#include "assets/screens/main_ad.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/http.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/picture_decoder.h"
#include "engine/random.h"
#include "engine/scene_file.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/texture.h"

using namespace engine;
namespace ad_names = assets::main_ad;

namespace {

constexpr const char* kAdTag = "mainAd";
constexpr int kThumbAction = 0x7e1;


// A missing node counts as not shown, so !shown(privacyBtn_) is also true when the scene file has
// no such button.
bool shown(const Node* node) { return node && node->isVisible(); }
// "ad" takes taps only once it has fully come in.
bool opaque(const Node* node) { return node && node->isVisible() && node->getOpacity() >= 251; }

bool isNothingStored(const std::string& s) { return s.empty() || s == keys::kNothing; }

void openStorePage(const std::string& id) {
    if (id.empty()) {
        WB_LOGI(kAdTag, "no store id for this picture; nothing opened");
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

// A missing overlay scene is no failure: the parts stay null, later code tests for that, and the
// exit panel is still attached. False comes back only when the layer itself cannot start.
bool mainAd::init(Menu* menu, Node* layer) {
    if (!Layer::init()) return false;
    menu_ = menu;
    layer_ = layer;
    privacyUrl_ = gameOptions().privacyUrl;
    Store& st = Store::get();
    // These marks are read once, here. A change made to them while this overlay is up is not seen
    // by it.
    onMain_ = st.getBool(keys::kIsOnMain, false);
    hasExitPicture_ = st.getBool(keys::kDownloadExitImageComplete, false);
    hasPromoPicture_ = st.getBool(keys::kDownloadAdImageComplete, false);
    hasThumbSheet_ = st.getBool(keys::kDownloadThumbImageComplete, false);
    listenForTouches(true);
    st.setBool(keys::kIsAdShowing, false);

    root_ = SceneFile::createNode(ad_names::kOverlay);
    if (root_) {
        root_->setPosition(480, 320);
        root_->setGlobalZOrder(20);
        addChild(root_, 0);
        timeline_ = SceneFile::createTimeline(ad_names::kOverlay);
        if (timeline_) {
            timeline_->runOn(root_);
            timeline_->gotoFrameAndPause(0);
        }
        ad_ = dynamic_cast<Sprite*>(root_->findByPath(ad_names::kAd));
        adCross_ = root_->findByPath(ad_names::kAdCross);
        newImg_ = dynamic_cast<Sprite*>(root_->findByPath(ad_names::kNewImg));
        newAppImages_ = root_->findByPath(ad_names::kNewAppImages);
        privacyBtn_ = root_->findByPath(ad_names::kPrivacyBtn);
        modal_ = root_->findByPath(ad_names::kModal);
        modalCross_ = root_->findByPath(ad_names::kModalCross);
        link_ = root_->findByPath(ad_names::kLink);
        btnOk_ = root_->findByPath(ad_names::kOk);
        if (link_) link_->setPositionX(link_->getPositionX() + 6);
        // The thumbnail and the privacy button keep to the screen's corners (the root's
        // space is the design area's).
        for (Node* corner : {static_cast<Node*>(newImg_), privacyBtn_})
            if (corner) Director::getInstance()->pinToScreen(corner, corner->getPosition());
    } else {
        WB_LOGW(kAdTag, "%s missing: the menu shows no promotion", ad_names::kOverlay);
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
    after(kBusyTime, [this] {
        busy_ = false;
        // An open exit panel keeps the gate closed until it is closed.
        if (!isExitOpen()) enableSceneTouch();
    });

    ExitPanel::Owner owner;
    // The panel's back key goes through the overlay's own handler; the event is null there, which
    // works as the handler does not read it.
    owner.onBack = [this] { onKeyReleased(KeyCode::Back, nullptr); };
    owner.onClose = [this](ExitPanel::Choice) { closeExit(true); };
    owner.takesTaps = [this] { return !busy_; };
    owner.onLaidOut = [this](bool rich) { exitPanelBuilt(rich); };
    exit_ = ExitPanel::attach(this, std::move(owner), kAdTag);

    // Without stored rules there is nothing to promote: no request, no pictures.
    if (isNothingStored(st.getString(keys::kRulesMeta, keys::kNothing))) {
        plainStart();
    } else {
        WeakRef<mainAd> self(this);
        // Offline the answer arrives inside this call: onStartRules() runs first, and the empty
        // request is assigned after it. On the network it may come after the overlay is gone,
        // hence the weak reference.
        startRequest_ = Promotion::instance()->requestRulesFile(Promotion::kStartRulesPath, [self](const HttpResponse& r) {
            if (mainAd* overlay = self.get()) overlay->onStartRules(r);
        });
    }

    if (hasExitPicture_)
        exit_->requestRules();
    else
        loadDefault2();
    return true;
}

bool mainAd::isExitOpen() const { return exit_ && exit_->isOpen(); }

// ---------------------------------------------------------------- the rules

void mainAd::enableTouchUnlessBusy() {
    // During the busy time the gate stays closed (the menu's play button waits);
    // the busy timer opens it.
    if (!busy_) enableSceneTouch();
}

// The resting state with nothing to promote: thumbnail transparent, privacy button out, flag down.
// It serves missing rules, a failed answer and a return to the stage after a dropped request, and
// can be repeated because it only sets values.
void mainAd::plainStart() {
    if (newImg_) newImg_->setOpacity(0);
    setShown(privacyBtn_, true);
    enableTouchUnlessBusy();
    setScaleY(1);
    Store::get().setBool(keys::kIsAdShowing, false);
    modalShown_ = false;
}

// Only the status of the answer counts here. The rules are read from the Store, where
// Promotion::onHttpRequestCompleted2() puts them, and not from this body.
void mainAd::onStartRules(const HttpResponse& response) {
    // Cleared first: otherwise onExit() would take the finished request for a pending one and note
    // it as dropped.
    startRequest_ = {};
    if (!response.responded || response.status != 200) {
        plainStart();
        return;
    }
    Store& st = Store::get();
    const auto rules = Promotion::parseStartRules(st.getString(keys::kRulesMeta, keys::kNothing));
    if (!rules) {
        WB_LOGI(kAdTag, "no start rules stored: nothing to promote");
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
    if (hasThumbSheet_ && newImg_ && !isNothingStored(sheet)) whenDecoded(sheet, &mainAd::showThumbSheet);

    if (!(switchA_ && switchB_)) setShown(privacyBtn_, true);

    const std::string picture = st.getString(keys::kAdImagePath, keys::kNothing);
    if (!hasPromoPicture_ || !ad_ || isNothingStored(picture)) return;
    whenDecoded(picture, &mainAd::showPromotionPicture);
}

// A picture already decoded is shown before this returns; otherwise show runs later, from the
// decoder's callback. The weak reference guards only the showing: a failed picture is dropped even
// if the overlay has gone.
void mainAd::whenDecoded(const std::string& picture, void (mainAd::*show)(const std::string&)) {
    if (PictureDecoder::isDecoded(Director::getInstance()->textureCache(), picture)) {
        (this->*show)(picture);
        return;
    }
    WeakRef<mainAd> self(this);
    PictureDecoder::get().decode(picture, Promotion::pictureLimits(), [self, show, picture](bool ok) {
        // A picture that failed is dropped, as a failed download: the menu stays plain.
        if (!ok) Promotion::instance()->pictureDropped(picture);
        if (mainAd* overlay = self.get(); overlay && ok) (overlay->*show)(picture);
    });
}

void mainAd::showThumbSheet(const std::string& sheet) {
    if (!newImg_->setTexture(sheet)) {
        WB_LOGW(kAdTag, "thumbnail sheet %s cannot be shown", sheet.c_str());
        return;
    }
    showThumbCell(2);
    newImg_->setVisible(true);
    newImg_->setOpacity(255);
    if (newAppImages_) {
        newAppImages_->setPosition(75.9f, 85.76f);
        newAppImages_->setVisible(true);
        newAppImages_->setOpacity(255);
    }
    animateNewApps();
}

void mainAd::showPromotionPicture(const std::string& picture) {
    if (!ad_->setTexture(picture)) {
        WB_LOGW(kAdTag, "promotion picture %s cannot be shown", picture.c_str());
        return;
    }
    enableTouchUnlessBusy();
    // The switches choose what comes in. A off and B on gives the privacy card; both off, or A on
    // and B off, gives the promotion picture; both on gives nothing.
    after(0.1f, [this] {
        // "isAdShowing" goes up only with a picture or card actually coming in: the
        // menu ignores every tap while it is up.
        if (!switchA_ && switchB_) {
            openModal();
        } else if (!switchA_ || !switchB_) {
            if (promoId_.empty()) {
                WB_LOGI(kAdTag, "the promotion picture has no store id: not shown");
                return;
            }
            if (timeline_) timeline_->play(ad_names::kAdIncoming, false);
            Store::get().setBool(keys::kIsAdShowing, true);
        }
    });
}

// ---------------------------------------------------------------- the thumbnails

void mainAd::showThumbCell(int cell) {
    cellShown_ = cell;
    // Four cells in two columns, filled row by row: cell 2 is column 0, row 1 and cell 3 is column
    // 1, row 1. Valid cells are 0 to 3.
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

void mainAd::exitPanelBuilt(bool) {
    if (isExitOpen()) return;  // laid out by the back key that opens it
    setShown(privacyBtn_, true);
    setScaleY(1);
    Store::get().setBool(keys::kIsAdShowing, false);
    modalShown_ = false;
}

void mainAd::loadDefault2() {
    plainPanel_ = false;
    if (exit_) exit_->layOutPlain();
}

void mainAd::loadExitRich() {
    if (exit_) exit_->layOutRich();
}

void mainAd::onEnter() {
    loadAd::onEnter();
    // A request cancelled in onExit() does not call back, so the plain start it might have led to
    // is made up for here.
    if (startDropped_) plainStart();
    startDropped_ = false;
}

void mainAd::onExit() {
    // Rule answers still on the way go with the stage.
    if (startRequest_.pending()) {
        startRequest_.cancel();
        startDropped_ = true;
    }
    loadAd::onExit();
}

// ---------------------------------------------------------------- closing things

void mainAd::closePromotion(bool openStore) {
    // The gate stays closed for half a second while the picture goes out, so a second tap cannot
    // start this again. The store page opens after that wait too, not at the tap.
    disableSceneTouch();
    if (timeline_) timeline_->play(ad_names::kAdOutGoing, false);
    after(0.5f, [this, openStore] {
        enableSceneTouch();
        if (openStore) openStorePage(promoId_);
        Store::get().setBool(keys::kIsAdShowing, false);
        if (menu_) menu_->setEnabled(true);
    });
}

// Hiding the privacy button is more than looks: onTouchBegan() takes a hidden button as the sign
// that the card is up, and only then reacts to the card's cross, its OK and its link.
void mainAd::openModal() {
    setShown(privacyBtn_, false);
    setShown(link_, true);
    if (timeline_) timeline_->play(ad_names::kPolicyInComing, false);
    Store::get().setBool(keys::kIsAdShowing, true);
    modalShown_ = true;
}

// The reverse of openModal(). The button returns at once, so the card stops taking taps before its
// animation ends; the flag and the menu follow half a second later.
void mainAd::closeModal() {
    disableSceneTouch();
    setShown(privacyBtn_, true);
    setShown(link_, false);
    modalShown_ = false;
    if (timeline_) timeline_->play(ad_names::kPolicyOutGoing, false);
    after(0.5f, [this] {
        enableSceneTouch();
        Store::get().setBool(keys::kIsAdShowing, false);
        if (menu_) menu_->setEnabled(true);
    });
}

// A tap on the panel always keeps the banner away; the back key only on the main
// menu or while the loading overlay is up.
void mainAd::closeExit(bool alwaysHideBanner) {
    if (exit_) exit_->close();
    loading_ = Store::get().getBool(keys::kIsOnLoading, false);
    if (alwaysHideBanner || onMain_ || loading_) {
        SendMessageWithParams("hideAd");
        if (layer_) layer_->setScaleY(1);
    }
    after(0.5f, [this] {
        // openExit() has then disabled the menu and raised the flag again; going on would undo
        // both.
        if (isExitOpen()) return;  // opened again meanwhile
        enableSceneTouch();
        if (menu_) menu_->setEnabled(true);
        Store::get().setBool(keys::kIsAdShowing, false);
    });
}

void mainAd::openExit() {
    if (!exit_) return;
    exit_->open();
    Store::get().setBool(keys::kIsAdShowing, true);
    SendMessageWithParams("hideAd");
    if (layer_) layer_->setScaleY(1);
    setShown(privacyBtn_, true);
    if (menu_) menu_->setEnabled(false);
}

// ---------------------------------------------------------------- input

bool mainAd::onTouchBegan(Touch* touch, Event*) {
    // An open exit panel takes its taps before they come here.
    if (busy_ || !touch || !isSceneTouchEnable()) return false;
    WB_LOGD(kAdTag, "inside promotion classs touch");
    // The first branch that fits wins. The cross is tested before the picture, since a tap where
    // the two overlap would otherwise ask for the store page.
    const Vec2 p = touch->getLocation();
    // Opacity first: before it has come in "ad" may be scaled to nothing.
    if (opaque(ad_) && hitsWorld(adCross_, p)) {
        closePromotion(false);
    } else if (opaque(ad_) && hitsWorld(ad_, p)) {
        // The gate can be answered long after the tap, when the overlay may be gone; then nothing
        // happens. With the gate off the function runs at once.
        WeakRef<mainAd> self(this);
        ParentalGate::guard("ad", [self] {
            if (mainAd* m = self.get()) m->closePromotion(true);
        });
    } else if (shown(newImg_) && !modalShown_ && hitsWorld(newImg_, p)) {
        WeakRef<mainAd> self(this);
        // The id is copied at the tap because the thumbnail moves on every 0.7 seconds: read
        // later, it could belong to another cell.
        ParentalGate::guard("newImg", [self, id = thumbIds_[cellShown_]] {
            mainAd* m = self.get();
            if (!m) return;
            openStorePage(id);
            m->after(0.5f, [m] {
                enableSceneTouch();
                if (m->menu_) m->menu_->setEnabled(true);
            });
        });
    } else if (shown(privacyBtn_) && hitsWorld(privacyBtn_, p)) {
        disableSceneTouch();
        openModal();
        after(0.5f, [this] {
            enableSceneTouch();
            if (menu_) menu_->setEnabled(true);
        });
    } else if (!shown(privacyBtn_) && (hitsWorld(modalCross_, p) || hitsWorld(btnOk_, p))) {
        closeModal();
    } else if (shown(link_) && !shown(privacyBtn_) && hitsWorld(link_, p)) {
        WeakRef<mainAd> self(this);
        ParentalGate::guard("link", [self] {
            if (mainAd* m = self.get()) m->openPrivacyPage();
        });
    }
    return false;
}

void mainAd::openPrivacyPage() {
    // The card is closed here rather than through closeModal(), with a shorter wait of 0.2
    // seconds. With no address set it goes away all the same.
    setShown(link_, false);
    WB_LOGD(kAdTag, "current opacity = %d", link_ ? link_->getOpacity() : 0);
    disableSceneTouch();
    WB_LOGD(kAdTag, "me clicked");
    if (privacyUrl_.empty())
        WB_LOGI(kAdTag, "no privacy page set; nothing opened");
    else
        openURL(privacyUrl_);
    modalShown_ = false;
    if (timeline_) timeline_->play(ad_names::kPolicyOutGoing, false);
    setShown(privacyBtn_, true);
    after(0.2f, [this] {
        enableSceneTouch();
        if (menu_) menu_->setEnabled(true);
        Store::get().setBool(keys::kIsAdShowing, false);
    });
}

// The order of the tests gives one result per press: a fully shown promotion picture is closed
// before anything else, and an open privacy card goes away before the exit panel opens.
void mainAd::onKeyReleased(KeyCode key, Event*) {
    if (!ExitPanel::isBackKey(key) || !exit_ || exit_->isQuitting()) return;
    const bool anyPicture = hasPromoPicture_ || hasThumbSheet_;
    if (opaque(ad_) && anyPicture) {
        closePromotion(false);
    } else if (!shown(privacyBtn_) && !anyPicture && !firstBack_) {
        // This branch runs once per overlay; a later press in the same state goes on to the tests
        // below.
        firstBack_ = true;
        closeModal();
    } else if (!shown(privacyBtn_) && !anyPicture && plainPanel_) {
        plainPanel_ = false;
        closeModal();
    } else if (!isExitOpen()) {
        if (modalShown_) {
            // Back on the privacy card takes the card away instead of opening the panel.
            closeModal();
        } else {
            openExit();
        }
    } else {
        closeExit(false);
    }
}
