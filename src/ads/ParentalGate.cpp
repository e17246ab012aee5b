#include "ads/ParentalGate.h"

#include "Animations.h"
#include "ads/ExitPanel.h"
#include "assets/screens/parental_gate.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/trace.h"

using namespace engine;

namespace {

namespace gate_names = assets::parental_gate;
constexpr const char* kGateTag = "gate";
// Above every screen, panel and advert stand-in of the game.
constexpr int kGlobalZ = 60;
// Asked before every screen's listeners, which then hear nothing while it is up.
constexpr int kPriority = -50;

bool g_on = false;
// Weak: a screen torn down with its gate up takes the gate with it.
WeakRef<ParentalGate> g_showing;

Sprite* place(Node* parent, const std::string& file, Vec2 at, const char* name = nullptr) {
    Sprite* s = Sprite::create(file);
    if (!s) {
        WB_LOGW(kGateTag, "%s missing", file.c_str());
        return nullptr;
    }
    s->setPosition(at);
    s->setGlobalZOrder(kGlobalZ);
    if (name) s->setName(name);
    parent->addChild(s);
    return s;
}

// Where key d sits: 1 to 5 on the top row, 6 to 9 and 0 below.
Vec2 keyPoint(int d) {
    const int slot = d == 0 ? 9 : d - 1;
    return {480.f + static_cast<float>(slot % 5 - 2) * 106.f, slot < 5 ? 300.f : 188.f};
}

}  // namespace

bool ParentalGate::isOn() { return g_on; }
void ParentalGate::setOn(bool on) { g_on = on; }
ParentalGate* ParentalGate::showing() { return g_showing.get(); }

void ParentalGate::guard(const std::string& way, std::function<void()> pass) {
    if (!g_on) {
        if (pass) pass();
        return;
    }
    if (g_showing.get()) return;  // one question at a time
    Scene* screen = Director::getInstance()->getRunningScene();
    if (!screen) {
        WB_LOGW(kGateTag, "no screen to show the gate on: %s stays closed", way.c_str());
        return;
    }
    if (auto* gate = makeNode<ParentalGate>(way, std::move(pass))) screen->addChild(gate, 1000);
}

ParentalGate::ParentalGate(std::string way, std::function<void()> pass) : way_(std::move(way)), pass_(std::move(pass)) {}

bool ParentalGate::init() {
    setName(kName);
    setGlobalZOrder(kGlobalZ);
    for (int i = 0; i < kDigits; ++i) answer_ += static_cast<char>('0' + Random::get().range(0, 9));

    // The screen behind goes dim: this is not part of the game.
    // As wide and tall as the widest view shows (the exact fit's screen is inside it).
    if (Sprite* dim = place(this, gate_names::kDim, {480, 320}, "dim")) dim->setScale(kMostVisibleWidth / 96);
    board_ = place(this, gate_names::kBoard, {480, 320}, "board");
    place(this, gate_names::kAsk, {480, 528});
    for (int i = 0; i < kDigits; ++i)
        place(this, gate_names::word(answer_[static_cast<size_t>(i)] - '0'), {300.f + 180.f * static_cast<float>(i), 456});
    for (int i = 0; i < kDigits; ++i)
        dots_.push_back(place(this, gate_names::kDot, {444.f + 36.f * static_cast<float>(i), 386}));
    for (int d = 0; d <= 9; ++d) keys_.push_back(place(this, gate_names::key(d), keyPoint(d), std::to_string(d).c_str()));
    cross_ = place(this, gate_names::kClose, {800, 562}, "cross");

    EventDispatcher& events = Director::getInstance()->eventDispatcher();
    WeakRef<ParentalGate> self(this);
    touches_ = EventListenerTouchOneByOne::create();
    touches_->setSwallowTouches(true);
    touches_->onTouchBegan = [self](Touch* t, Event* e) {
        ParentalGate* g = self.get();
        if (!g || !t) return false;
        // Also the tap that takes the gate away goes no further.
        if (e) e->stopPropagation();
        return g->onTouch(t->getLocation());
    };
    events.addEventListenerWithFixedPriority(touches_, kPriority);
    backKey_ = EventListenerKeyboard::create();
    backKey_->onKeyReleased = [self](KeyCode k, Event* e) {
        ParentalGate* g = self.get();
        if (!g || g->done_ || !ExitPanel::isBackKey(k)) return;
        if (e) e->stopPropagation();  // the back key closes the gate, nothing behind it
        g->finish("closed", "back");
    };
    events.addEventListenerWithFixedPriority(backKey_, kPriority);

    g_showing = WeakRef<ParentalGate>(this);
    Json f = Json::object();
    f.set("state", "shown").set("way", way_).set("answer", answer_);
    Trace::get().emit("gate", f);
    return true;
}

void ParentalGate::onExit() {
    EventDispatcher& events = Director::getInstance()->eventDispatcher();
    if (touches_) events.removeEventListener(touches_);
    if (backKey_) events.removeEventListener(backKey_);
    touches_.reset();
    backKey_.reset();
    if (g_showing.get() == this) g_showing = {};
    Node::onExit();
}

bool ParentalGate::onTouch(Vec2 p) {
    if (done_) return true;
    if (Animations::hitsWorld(cross_, p)) {
        finish("closed", "cross");
        return true;
    }
    for (int d = 0; d <= 9; ++d)
        if (Animations::hitsWorld(keys_[static_cast<size_t>(d)], p)) {
            press(d);
            break;
        }
    return true;  // up, the gate is all there is
}

void ParentalGate::press(int digit) {
    Audio::get().playEffect(gate_names::kTap);
    if (Node* key = keys_[static_cast<size_t>(digit)]) {
        key->stopAllActions();
        key->setScale(1);
        key->runAction(Sequence::create(ScaleTo::create(0.08, 0.85f), ScaleTo::create(0.08, 1.0f)));
    }
    entered_ += static_cast<char>('0' + digit);
    showEntered();
    if (static_cast<int>(entered_.size()) < kDigits) return;
    if (entered_ == answer_) {
        finish("passed", nullptr);
        return;
    }
    ++wrong_;
    WB_LOGI(kGateTag, "wrong answer %d of %d", wrong_, kTries);
    entered_.clear();
    if (wrong_ >= kTries) {
        finish("closed", "wrong");
        return;
    }
    if (board_) board_->runAction(Sequence::create(MoveBy::create(0.05, Vec2(-12, 0)), MoveBy::create(0.1, Vec2(24, 0)),
                                                   MoveBy::create(0.05, Vec2(-12, 0))));
    // The dots empty a moment after the last one filled, so the try is seen.
    Animations::after(this, 0.3f, [this] { showEntered(); });
}

void ParentalGate::showEntered() {
    for (size_t i = 0; i < dots_.size(); ++i)
        if (dots_[i]) dots_[i]->setTexture(i < entered_.size() ? gate_names::kDotFull : gate_names::kDot);
}

void ParentalGate::finish(const char* state, const char* why) {
    done_ = true;
    Json f = Json::object();
    f.set("state", state).set("way", way_).set("answer", answer_);
    if (why) f.set("why", why);
    Trace::get().emit("gate", f);
    // Off the screen first: what the way out does may change the screen.
    std::function<void()> pass = *state == 'p' ? std::move(pass_) : nullptr;
    RefPtr<Node> keep(this);
    if (g_showing.get() == this) g_showing = {};
    removeFromParent();
    if (pass) pass();
}
