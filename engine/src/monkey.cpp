/*
 * Plays the game by itself with seeded random taps, drags, rubs and back keys, and ends the run
 * when a screen stops answering. Each tick first lets watch() look for signs of life, then either
 * counts down a pause or moves the gesture under way one or more steps. start() picks a gesture,
 * sometimes one the guide asks for, and begin() puts the finger down; pointAt() gives its path
 * until tick() lifts it. Touches go through the event dispatcher, whose count of claims is what
 * watch() takes as an answer.
 */
#include "engine/monkey.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/director.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/script.h"
#include "engine/trace.h"

namespace engine {

namespace {
constexpr int kTouchId = 0;
// The palm needs an id of its own: a second press with the finger's id would cancel the finger's
// touch.
constexpr int kPalmId = 1;
constexpr int kGuidedRubMovesPerFrame = 3;  // a quick finger: a rub asks for hundreds of moves

MonkeyGuide& theGuide() {
    static MonkeyGuide guide;
    return guide;
}
}  // namespace

void setMonkeyGuide(MonkeyGuide guide) { theGuide() = std::move(guide); }
const MonkeyGuide& monkeyGuide() { return theGuide(); }

Monkey::Monkey(uint64_t seed, MonkeyGuide guide) : gen_(seed), guide_(std::move(guide)) {
    // The listener captures this, so the monkey must stay where it is in memory until its
    // destructor takes the listener off.
    if (guide_.milestones)
        Trace::get().setListener([this](const TraceEvent& e) {
            for (const std::string& m : guide_.milestones(e)) ++milestones_[m];
        });
}

Monkey::~Monkey() {
    if (guide_.milestones) Trace::get().setListener(nullptr);
}

Vec2 Monkey::anywhere() {
    const Rect area = Director::getInstance()->getVisibleRect();  // what a finger can reach
    return {area.minX() + static_cast<float>(unit() * area.size.width),
            area.minY() + static_cast<float>(unit() * area.size.height)};
}

// Half the draws aim at a node that listens for touches, the rest anywhere. With no such node, or
// a point outside the visible area, it falls back to anywhere(). The factor keeps off the node's
// edges: on a width of 200, x lies between 20 and 180.
Vec2 Monkey::target() {
    Director* d = Director::getInstance();
    const Rect area = d->getVisibleRect();  // what a finger can reach
    if (unit() < 0.5) {
        std::vector<Node*> nodes = d->eventDispatcher().touchNodes();
        if (!nodes.empty()) {
            // Anywhere on it, not at its middle: a listening layer as large as the screen
            // would otherwise draw every touch to whatever lies at the screen's centre.
            const Node* n = nodes[static_cast<size_t>(range(0, static_cast<int>(nodes.size()) - 1))];
            const Size s = n->getContentSize();
            const Vec2 p = s.width > 0 && s.height > 0
                               ? n->convertToWorldSpace(Vec2(static_cast<float>((0.1 + 0.8 * unit()) * s.width),
                                                             static_cast<float>((0.1 + 0.8 * unit()) * s.height)))
                               : nodeCentre(n);
            if (area.containsPoint(p)) return p;
        }
    }
    return anywhere();
}

void Monkey::back() {
    EventDispatcher& e = Director::getInstance()->eventDispatcher();
    e.dispatchKey(KeyCode::Back, true);
    e.dispatchKey(KeyCode::Back, false);
    ++backs_;
}

// One of the game's asks, picked by the seed.
void Monkey::startAsked(const std::vector<MonkeyAsk>& asks) {
    const MonkeyAsk& a = asks[static_cast<size_t>(range(0, static_cast<int>(asks.size()) - 1))];
    from_ = a.at;
    to_ = a.to;
    spots_ = a.spots;
    step_ = 0;
    lead_ = 0;
    movesPerFrame_ = 1;
    switch (a.kind) {
    case MonkeyAsk::Kind::Tap:
        kind_ = Kind::Tap;
        steps_ = range(1, 3);
        to_ = from_;
        ++taps_;
        break;
    case MonkeyAsk::Kind::Drag:
        kind_ = Kind::Drag;
        steps_ = range(15, 30);
        ++drags_;
        break;
    case MonkeyAsk::Kind::Rub:
        kind_ = Kind::Rub;
        // Eight steps to reach the first spot; a lead above zero also tells pointAt() that this
        // rub was asked for. With 208 to 508 steps at three a frame it lasts about 70 to 170
        // frames.
        lead_ = 8;
        steps_ = lead_ + range(200, 500);
        movesPerFrame_ = kGuidedRubMovesPerFrame;
        ++rubs_;
        break;
    }
    ++guided_;
}

void Monkey::start() {
    const std::vector<MonkeyAsk> asks = guide_.asks ? guide_.asks() : std::vector<MonkeyAsk>{};
    const bool guided = unit() < kGuidedShare;
    if (guided && !asks.empty()) {
        startAsked(asks);
        begin();
        return;
    }
    const double r = unit();
    from_ = target();
    spots_.clear();
    step_ = 0;
    lead_ = 0;
    movesPerFrame_ = 1;
    // One draw decides: half are taps, 28 in 100 drags, 18 rubs, and the last 4 a back key, which
    // puts no finger down and so skips begin().
    if (r < 0.5) {
        kind_ = Kind::Tap;
        steps_ = range(1, 4);
        to_ = from_;
        ++taps_;
    } else if (r < 0.78) {
        kind_ = Kind::Drag;
        steps_ = range(3, 45);
        to_ = target();
        ++drags_;
    } else if (r < 0.96) {
        kind_ = Kind::Rub;
        steps_ = range(10, 90);
        to_ = from_;
        ++rubs_;
    } else {
        kind_ = Kind::None;
        back();
        pause_ = unit();
        return;
    }
    begin();
}

void Monkey::begin() {
    EventDispatcher& e = Director::getInstance()->eventDispatcher();
    // A resting palm goes down just before the finger, and up after it.
    palm_ = unit() < kPalmShare;
    if (palm_) {
        palmAt_ = anywhere();
        e.dispatchTouch(TouchPhase::Began, kPalmId, palmAt_);
        ++palms_;
    }
    e.dispatchTouch(TouchPhase::Began, kTouchId, from_);
}

// Where the finger is at this step of the gesture under way.
Vec2 Monkey::pointAt(int step) const {
    switch (kind_) {
    case Kind::Drag: {
        // Straight to the drop, the last fifth of the way in small circles round it
        // (the thing carried may sit a little off the finger).
        const int straight = std::max(1, steps_ * 4 / 5);
        // With 30 steps the finger reaches the drop at step 24, then circles it at 10 points'
        // distance, 60 degrees a step. The floor of 1 keeps the division from meeting zero.
        if (step <= straight) return from_ + (to_ - from_) * (static_cast<float>(step) / static_cast<float>(straight));
        const double ang = (step - straight) * (2 * M_PI / 6);
        return to_ + Vec2(static_cast<float>(10 * std::cos(ang)), static_cast<float>(10 * std::sin(ang)));
    }
    case Kind::Rub: {
        if (lead_ == 0) {
            const double ang = step * (2 * M_PI / 8);
            return from_ + Vec2(static_cast<float>(12 * std::cos(ang)), static_cast<float>(12 * std::sin(ang)));
        }
        const Vec2 first = spots_.empty() ? to_ : spots_.front();
        if (step <= lead_) return from_ + (first - from_) * (static_cast<float>(step) / static_cast<float>(lead_));
        const int n = step - lead_;
        // Six steps on each spot, then the next, starting over after the last: with three spots, n
        // from 6 to 11 is on the second and n = 18 is back on the first. Without spots the finger
        // circles to_ more widely.
        const Vec2 middle = spots_.empty() ? to_ : spots_[static_cast<size_t>(n / 6) % spots_.size()];
        const double ang = n * (2 * M_PI / 8);
        const float radius = spots_.empty() ? 14.f : 6.f;
        return middle + Vec2(static_cast<float>(radius * std::cos(ang)), static_cast<float>(radius * std::sin(ang)));
    }
    default:
        return from_;
    }
}

void Monkey::watch() {
    Director* d = Director::getInstance();
    const std::string name = sceneLayerName(d->getRunningScene());
    const unsigned long claims = d->eventDispatcher().claimCount();
    // A new screen or a newly claimed press counts as an answer: it restarts the silence and, with
    // backAt_ at -1, allows the back key to be tried again.
    if (name != screen_ || claims != claimsSeen_) {
        if (name != screen_ && !d->isInTransition()) screens_.insert(name);
        screen_ = name;
        claimsSeen_ = claims;
        lastAnswer_ = now_;
        backAt_ = -1;
        return;
    }
    const double silent = now_ - lastAnswer_;
    longestSilence_ = std::max(longestSilence_, silent);
    if (silent < kShutFor) return;
    // Silence is met in two stages: the back key is pressed once, and only if kBackGrace then
    // passes without an answer is the screen called stuck and the run ended.
    if (backAt_ < 0) {
        WB_LOGW("monkey", "screen %s answered no touch for %.0f s; pressing back", name.c_str(), silent);
        back();
        backAt_ = now_;
    } else if (now_ - backAt_ >= kBackGrace && !stuck_) {
        stuck_ = true;
        stuckScreen_ = name;
        WB_LOGE("monkey", "screen %s is stuck: no touch answered for %.0f s, and the back key brought nothing back",
                name.c_str(), silent);
        d->end(kMonkeyStuck);
    }
}

void Monkey::tick(double dt) {
    now_ += dt;
    watch();
    if (stuck_) return;
    EventDispatcher& e = Director::getInstance()->eventDispatcher();
    if (kind_ == Kind::None) {
        pause_ -= dt;
        if (pause_ <= 0) start();
        return;
    }
    for (int m = 0; m < movesPerFrame_; ++m) {
        if (++step_ < steps_) {
            // A tap sends no moves; its steps only set how many ticks the finger stays down.
            if (kind_ != Kind::Tap) e.dispatchTouch(TouchPhase::Moved, kTouchId, pointAt(step_));
            continue;
        }
        e.dispatchTouch(TouchPhase::Ended, kTouchId, kind_ == Kind::Tap ? from_ : pointAt(step_));
        if (palm_) e.dispatchTouch(TouchPhase::Ended, kPalmId, palmAt_);
        palm_ = false;
        kind_ = Kind::None;
        // One pause in five may last up to 2 seconds, the others up to 0.3.
        pause_ = unit() < 0.2 ? unit() * 2 : unit() * 0.3;
        // Leaves any moves remaining in this frame unused, as the gesture is over.
        return;
    }
}

std::string Monkey::summary() const {
    // The fixed buffer holds only the numbers; screen names and milestones, whose length is open,
    // are appended to the string.
    char buf[320];
    snprintf(buf, sizeof buf,
             "%.0f s of game time: %lu taps, %lu drags, %lu rubs, %lu back keys (%lu as asked, %lu with a palm); "
             "%zu screens; longest silence %.1f s",
             now_, taps_, drags_, rubs_, backs_, guided_, palms_, screens_.size(), longestSilence_);
    std::string s = buf;
    for (const std::string& n : screens_) s += " " + n;
    if (!milestones_.empty()) {
        s += "; reached:";
        bool first = true;
        for (const auto& [name, n] : milestones_) {
            s += (first ? " " : ", ") + name + " " + std::to_string(n);
            first = false;
        }
    }
    return s;
}

}  // namespace engine
