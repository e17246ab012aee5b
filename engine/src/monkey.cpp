#include "engine/monkey.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/director.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/script.h"

namespace engine {

namespace {
constexpr int kTouchId = 0;
}

Monkey::Monkey(uint64_t seed) : gen_(seed) {}

Vec2 Monkey::target() {
    Director* d = Director::getInstance();
    const Rect area = d->getVisibleRect();  // what a finger can reach
    if (unit() < 0.5) {
        std::vector<Node*> nodes = d->eventDispatcher().touchNodes();
        if (!nodes.empty()) {
            const Vec2 c = nodeCentre(nodes[static_cast<size_t>(range(0, static_cast<int>(nodes.size()) - 1))]);
            // A little off the centre, as a finger is.
            const Vec2 p = c + Vec2(static_cast<float>(unit() * 30 - 15), static_cast<float>(unit() * 30 - 15));
            if (area.containsPoint(p)) return p;
        }
    }
    return {area.minX() + static_cast<float>(unit() * area.size.width),
            area.minY() + static_cast<float>(unit() * area.size.height)};
}

void Monkey::back() {
    EventDispatcher& e = Director::getInstance()->eventDispatcher();
    e.dispatchKey(KeyCode::Back, true);
    e.dispatchKey(KeyCode::Back, false);
    ++backs_;
}

void Monkey::start() {
    const double r = unit();
    from_ = target();
    step_ = 0;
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
    Director::getInstance()->eventDispatcher().dispatchTouch(TouchPhase::Began, kTouchId, from_);
    down_ = true;
}

void Monkey::watch() {
    Director* d = Director::getInstance();
    const std::string name = sceneLayerName(d->getRunningScene());
    const unsigned long claims = d->eventDispatcher().claimCount();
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
    if (++step_ < steps_) {
        Vec2 p = from_;
        const float k = static_cast<float>(step_) / static_cast<float>(steps_);
        if (kind_ == Kind::Drag) p = from_ + (to_ - from_) * k;
        if (kind_ == Kind::Rub) {
            const double ang = step_ * (2 * M_PI / 8);
            p = from_ + Vec2(static_cast<float>(12 * std::cos(ang)), static_cast<float>(12 * std::sin(ang)));
        }
        if (kind_ != Kind::Tap) e.dispatchTouch(TouchPhase::Moved, kTouchId, p);
        return;
    }
    e.dispatchTouch(TouchPhase::Ended, kTouchId, kind_ == Kind::Drag ? to_ : from_);
    down_ = false;
    kind_ = Kind::None;
    pause_ = unit() < 0.2 ? unit() * 2 : unit() * 0.3;
}

std::string Monkey::summary() const {
    char buf[256];
    snprintf(buf, sizeof buf, "%.0f s of game time: %lu taps, %lu drags, %lu rubs, %lu back keys; %zu screens; "
             "longest silence %.1f s",
             now_, taps_, drags_, rubs_, backs_, screens_.size(), longestSilence_);
    std::string s = buf;
    for (const std::string& n : screens_) s += " " + n;
    return s;
}

}  // namespace engine
