#include "ads/ExitPanel.h"

#include "Animations.h"
#include "StoreKeys.h"
#include "ads/ParentalGate.h"
#include "assets/screens/exit_menu.h"
#include "engine/director.h"
#include "engine/http.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/picture_decoder.h"
#include "engine/random.h"
#include "engine/scene_file.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/texture.h"

using namespace engine;
namespace names = assets::exit_menu;

namespace {
bool nothingStored(const std::string& s) { return s.empty() || s == keys::kNothing; }
}  // namespace

bool ExitPanel::isBackKey(KeyCode k) { return k == KeyCode::Back || k == KeyCode::Escape || k == KeyCode::Backspace; }

ExitPanel* ExitPanel::attach(Node* owner, Owner callbacks, const char* tag) {
    auto* panel = makeNode<ExitPanel>(std::move(callbacks), tag);
    if (!panel) return nullptr;
    if (owner) owner->addChild(panel);
    return panel;
}

bool ExitPanel::init() {
    setName("exitPanel");
    // Above every screen, panel and button, so that it is asked first for a touch.
    setGlobalZOrder(20);
    listen();
    return true;
}

void ExitPanel::listen() {
    EventDispatcher& events = Director::getInstance()->eventDispatcher();
    WeakRef<ExitPanel> self(this);
    if (!keys_ || !keys_->isRegistered()) {
        // A fixed-priority listener is not tied to a node: onExit takes it away.
        keys_ = EventListenerKeyboard::create();
        keys_->onKeyReleased = [self](KeyCode k, Event*) {
            ExitPanel* p = self.get();
            if (!p || !isBackKey(k) || p->quitting_) return;
            if (p->owner_.onBack) p->owner_.onBack();
        };
        events.addEventListenerWithFixedPriority(keys_, 3);
    }
    if (!touches_ || !touches_->isRegistered()) {
        touches_ = EventListenerTouchOneByOne::create();
        touches_->setSwallowTouches(true);
        touches_->onTouchBegan = [self](Touch* t, Event*) {
            ExitPanel* p = self.get();
            return p && p->onTouch(t);
        };
        events.addEventListenerWithSceneGraphPriority(touches_, this);
    }
}

void ExitPanel::onEnter() {
    Node::onEnter();
    listen();
    // Rules dropped on the way out are not asked again: the plain panel will do.
    if (rulesDropped_ && !root_) layOutPlain();
    rulesDropped_ = false;
}

void ExitPanel::onExit() {
    if (keys_) Director::getInstance()->eventDispatcher().removeEventListener(keys_);
    keys_.reset();
    if (rules_.pending()) {
        rules_.cancel();
        rulesDropped_ = true;
    }
    Node::onExit();
}

// ---------------------------------------------------------------- layouts

bool ExitPanel::build(const char* file) {
    drop();
    root_ = SceneFile::createNode(file);
    if (!root_) {
        WB_LOGW(tag_, "%s missing: no exit panel", file);
        return false;
    }
    root_->setPosition(480, 320);
    root_->setAnchorPoint({0.5f, 0.5f});
    root_->setGlobalZOrder(20);
    addChild(root_, 0);
    timeline_ = SceneFile::createTimeline(file);
    if (timeline_) {
        timeline_->runOn(root_);
        timeline_->gotoFrameAndPause(0);  // the panel waits off screen
    }
    text_ = root_->findDescendant(names::kPanel);
    if (!text_) WB_LOGW(tag_, "%s has no \"%s\": the panel has no buttons", file, names::kPanel);
    return text_ != nullptr;
}

void ExitPanel::drop() {
    if (root_) root_->removeFromParent();
    root_ = nullptr;
    timeline_.reset();
    text_ = yes_ = no_ = rateus_ = nullptr;
    tile0_ = tile1_ = nullptr;
    rich_ = false;
}

void ExitPanel::layOutPlain() {
    if (build(names::kPlain)) {
        if (Node* question = text_->findDescendant(names::kQuestion))
            question->setPositionY(question->getPositionY() + 80);
        yes_ = text_->findDescendant(names::kYes);
        no_ = text_->findDescendant(names::kNo);
    }
    if (owner_.onLaidOut) owner_.onLaidOut(false);
}

void ExitPanel::layOutRich() {
    const auto rules = Promotion::parseExitRules(Store::get().getString(keys::kRulesExitMeta, keys::kNothing));
    exitIds_ = rules ? rules->ids : std::array<std::string, 4>{};
    const std::string picture = Store::get().getString(keys::kExitImagePath, keys::kNothing);
    if (nothingStored(picture)) {
        WB_LOGI(tag_, "no exit picture stored: the plain exit panel shows");
        layOutPlain();
        return;
    }
    // A downloaded picture is decoded off the frame: the plain panel until it is ready.
    if (!PictureDecoder::isDecoded(Director::getInstance()->textureCache(), picture)) {
        if (!root_) layOutPlain();
        WeakRef<ExitPanel> self(this);
        PictureDecoder::get().decode(picture, Promotion::pictureLimits(), [self, picture](bool ok) {
            if (!ok) Promotion::instance()->pictureDropped(picture);  // the plain panel stays
            ExitPanel* p = self.get();
            if (!p || !ok) return;
            if (p->open_)
                p->richWaiting_ = true;  // never under the child's finger
            else
                p->layOutRich();
        });
        return;
    }
    if (!build(names::kRich)) {
        if (owner_.onLaidOut) owner_.onLaidOut(false);
        return;
    }
    rateus_ = text_->findDescendant(names::kRateUs);
    yes_ = text_->findDescendant(names::kYes);
    no_ = text_->findDescendant(names::kNo);
    tile0_ = dynamic_cast<Sprite*>(text_->findDescendant(names::kTile0));
    tile1_ = dynamic_cast<Sprite*>(text_->findDescendant(names::kTile1));
    if (!(tile0_ && tile1_ && tile0_->setTexture(picture) && tile1_->setTexture(picture))) {
        WB_LOGW(tag_, "exit picture %s cannot be shown: the plain exit panel shows", picture.c_str());
        layOutPlain();
        return;
    }
    rich_ = true;
    WB_LOGI(tag_, "the exit panel offers rate-us and two of the maker's apps");
    if (owner_.onLaidOut) owner_.onLaidOut(true);
}

void ExitPanel::requestRules() {
    rules_.cancel();
    // The answer may come after this panel is gone: it is then dropped.
    WeakRef<ExitPanel> self(this);
    rules_ = Promotion::instance()->requestRulesFile(Promotion::kExitRulesPath, [self](const HttpResponse& r) {
        if (ExitPanel* p = self.get()) p->onRules(r);
    });
}

void ExitPanel::onRules(const HttpResponse& response) {
    rules_ = {};
    const bool good = response.responded && response.status == 200;
    if (open_) {
        WB_LOGI(tag_, "exit rules came while the panel is open: they wait until it has gone");
        richWaiting_ = good;
        return;
    }
    if (good)
        layOutRich();
    else if (!root_)
        layOutPlain();
}

// ---------------------------------------------------------------- open and close

void ExitPanel::open() {
    // The rules have not come yet: the plain panel now, at once. They may still
    // bring the rich one for the next time.
    if (!root_) layOutPlain();
    if (rich_) {
        tileChoice_ = Random::get().range(0, 1);
        const float row = tileChoice_ == 0 ? 0.f : 200.f;
        tile0_->setTextureRect(Rect(0, row, 200, 200));
        tile1_->setTextureRect(Rect(200, row, 200, 200));
    }
    open_ = true;
    // A finger still down under the panel (an item carried, a tool rubbing) lets go:
    // the screen sees its touch cancelled, and that finger's moves reach nothing more.
    if (const size_t held = Director::getInstance()->eventDispatcher().cancelTouches())
        WB_LOGI(tag_, "%zu touch(es) under way let go as the panel came in", held);
    if (timeline_) timeline_->play(names::kIn, false);
}

void ExitPanel::close() {
    open_ = false;
    if (timeline_) timeline_->play(names::kOut, false);
    if (!richWaiting_) return;
    // Once it has slid out of sight.
    Animations::after(this, kOutTime, [this] {
        if (open_ || !richWaiting_) return;
        richWaiting_ = false;
        layOutRich();
    });
}

// ---------------------------------------------------------------- taps

bool ExitPanel::onTouch(Touch* touch) {
    // Closed, the buttons are off screen and the tap is the screen's.
    if (!open_ || !touch) return false;
    if (quitting_ || (owner_.takesTaps && !owner_.takesTaps())) return true;
    WB_LOGD(tag_, "inside exit touch");
    const Vec2 p = touch->getLocation();
    if (Animations::hitsWorld(no_, p))
        choose(Choice::No);
    else if (Animations::hitsWorld(rateus_, p))
        choose(Choice::RateUs);
    else if (Animations::hitsWorld(tile0_, p))
        choose(Choice::Tile0);
    else if (Animations::hitsWorld(tile1_, p))
        choose(Choice::Tile1);
    else if (Animations::hitsWorld(yes_, p))
        choose(Choice::Yes);
    return true;  // open, the panel is all there is
}

void ExitPanel::choose(Choice c) {
    if (c == Choice::Yes) {
        // Every store write is committed when it is made, so nothing is left to save.
        quitting_ = true;
        WB_LOGI(tag_, "quitting");
        Director::getInstance()->end(0);
        return;
    }
    if (c == Choice::No) {
        if (owner_.onClose) owner_.onClose(c);
        return;
    }
    // Each of the others leaves the game: the panel stays open under the gate
    // until a grown-up has answered it.
    const int r = tileChoice_;
    const char* way = c == Choice::RateUs ? "rateus" : c == Choice::Tile0 ? "exitAd_0" : "exitAd_1";
    WeakRef<ExitPanel> self(this);
    ParentalGate::guard(way, [self, c, r] {
        ExitPanel* p = self.get();
        if (!p) return;
        if (p->owner_.onClose) p->owner_.onClose(c);
        if (c == Choice::RateUs) p->openStorePage(kOwnPackage);
        if (c == Choice::Tile0) p->openStorePage(p->exitIds_[r == 0 ? 0 : 2]);
        if (c == Choice::Tile1) p->openStorePage(p->exitIds_[r == 0 ? 1 : 3]);
    });
}

// An id the rules did not give as a store package name opens nothing.
void ExitPanel::openStorePage(const std::string& id) const {
    if (id.empty()) {
        WB_LOGI(tag_, "no store id for this tile; nothing opened");
        return;
    }
    openURL(Promotion::storeLink(id));
}
