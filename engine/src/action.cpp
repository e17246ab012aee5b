/*
 * Runs timed changes on a node: moves, scales, turns, fades and tints, calls made at a moment, and
 * the containers that order, overlap, repeat or ease them. An action is first bound with
 * startWithTarget(), which also records the starting values it needs; time then comes in through
 * advance(), which turns seconds into a progress p and passes it to update(). Sequence, Spawn,
 * Repeat and EaseAction share out their own p to their children through update(), so the
 * children's elapsed time plays no part there, while RepeatForever, having no end, feeds its child
 * through advance(). What advance() returns is the time left over, which is how a looping action
 * stays on its exact beat. Running an action can clear target_, so the loops test it again before
 * they go on.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    original_ = target;
}

// ---------------------------------------------------------------- interval, instant

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

// Returns the part of dt that was not needed: 0 while still running, all of it once done. With a
// duration of 1.0, 0.9 elapsed and a dt of 0.25, the action ends and returns 0.15.
double ActionInterval::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // The tolerance ends an action whose summed frame times fall a rounding error short of the
    // duration, instead of running it for one more frame. In that case the difference is negative,
    // hence the max with 0.
    if (elapsed_ >= duration_ - kTimeEpsilon) {
        // Taken before elapsed_ is cut back to duration_, after which the excess would be lost.
        const double left = std::max(0.0, elapsed_ - duration_);
        elapsed_ = duration_;
        done_ = true;
        update(1.0);
        return left;
    }
    update(duration_ > 0 ? elapsed_ / duration_ : 1.0);
    return 0;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
    executed_ = false;
}

// Takes no time, so the whole dt goes back to the caller.
double ActionInstant::advance(double dt) {
    update(1.0);
    return dt;
}

// Containers may drive this through update() alone, and more than once; executed_ holds the effect
// to one run for each start. Without a target the action still counts as done, but execute() is
// not called.
void ActionInstant::update(double) {
    if (executed_) return;
    executed_ = true;
    done_ = true;
    if (target_) execute();
}

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> fn) { return std::make_unique<CallFunc>(std::move(fn)); }

void CallFunc::execute() {
    if (fn_) fn_();
}

// target_ can be used unchecked here because ActionInstant::update() calls execute() only when it
// is set.
void RemoveSelf::execute() { target_->removeFromParent(cleanup_); }

// ---------------------------------------------------------------- sequence

std::unique_ptr<Sequence> Sequence::create(std::vector<FiniteActionPtr> steps) {
    return std::make_unique<Sequence>(std::move(steps));
}

namespace {
// The null check serves Repeat and EaseAction, whose inner action may be missing; Sequence and
// Spawn drop nulls before they measure.
double stepDuration(const FiniteActionPtr& a) { return a ? a->duration() : 0; }

std::vector<FiniteActionPtr> withoutNulls(std::vector<FiniteActionPtr> v) {
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    return v;
}
}  // namespace

// ends_[i] is the time at which step i ends, counted from the start of the sequence. Steps of 1 s,
// 0 s and 2 s give ends_ of 1, 1, 3 and a duration of 3.
Sequence::Sequence(std::vector<FiniteActionPtr> steps) : ActionInterval(0), steps_(withoutNulls(std::move(steps))) {
    double t = 0;
    for (auto& s : steps_) {
        t += stepDuration(s);
        ends_.push_back(t);
    }
    duration_ = t;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Finishes every step whose end has been passed, then updates the one in progress. With steps of 1
// s, 0 s and 2 s and p = 0.5, T is 1.5: the first two each get update(1.0), and the third starts
// and gets (1.5 - 1) / 2 = 0.25. No step is skipped, however long the frame.
void Sequence::update(double p) {
    const double T = p * duration_;
    while (current_ < steps_.size() && target_) {
        FiniteTimeAction* s = steps_[current_].get();
        if (!currentStarted_) {
            // A step is started only when its turn comes, so it reads its starting values from the
            // node as the previous steps left it.
            s->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = current_ == 0 ? 0 : ends_[current_ - 1];
        const double end = ends_[current_];
        if (T >= end - kTimeEpsilon) {
            s->update(1.0);
            ++current_;
            currentStarted_ = false;
            continue;
        }
        const double len = end - start;
        // An ease around the sequence can bring T back before this step's start; the step is then
        // held at 0, and steps already finished are not run backwards.
        s->update(len > 0 ? std::max(0.0, (T - start) / len) : 1.0);
        return;
    }
}

// Only the step in progress is stopped: later ones have not started, and earlier ones have ended.
void Sequence::stop() {
    if (current_ < steps_.size() && currentStarted_) steps_[current_]->stop();
    ActionInterval::stop();
}

ActionPtr Sequence::clone() const {
    std::vector<FiniteActionPtr> v;
    // clone() hands back a base pointer; the cast relies on the clone of a finite action being
    // finite too. The copies carry the set-up, not the progress.
    for (auto& s : steps_) v.emplace_back(static_cast<FiniteTimeAction*>(s->clone().release()));
    return std::make_unique<Sequence>(std::move(v));
}

// ---------------------------------------------------------------- spawn

std::unique_ptr<Spawn> Spawn::create(std::vector<FiniteActionPtr> parts) {
    return std::make_unique<Spawn>(std::move(parts));
}

// Lasts as long as its longest part.
Spawn::Spawn(std::vector<FiniteActionPtr> parts) : ActionInterval(0), parts_(withoutNulls(std::move(parts))) {
    double d = 0;
    for (auto& p : parts_) d = std::max(d, stepDuration(p));
    duration_ = d;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(parts_.size(), false);
    for (auto& p : parts_) p->startWithTarget(target);
}

// Each part runs on its own duration. With parts of 1 s and 3 s and p = 0.5, T is 1.5: the first
// gets its final 1.0 and is left alone afterwards, the second gets 0.5.
void Spawn::update(double p) {
    const double T = p * duration_;
    for (size_t i = 0; i < parts_.size() && target_; ++i) {
        if (finished_[i]) continue;
        const double d = parts_[i]->duration();
        if (T >= d - kTimeEpsilon) {
            // Marked before the update, so that a stop() reached from inside it passes over this
            // part.
            finished_[i] = true;
            parts_[i]->update(1.0);
        } else {
            parts_[i]->update(d > 0 ? T / d : 1.0);
        }
    }
}

void Spawn::stop() {
    // finished_ is empty until the first start, so the size check keeps a stop() before that from
    // reading past its end.
    for (size_t i = 0; i < parts_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) parts_[i]->stop();
    ActionInterval::stop();
}

ActionPtr Spawn::clone() const {
    std::vector<FiniteActionPtr> v;
    for (auto& s : parts_) v.emplace_back(static_cast<FiniteTimeAction*>(s->clone().release()));
    return std::make_unique<Spawn>(std::move(v));
}

// ---------------------------------------------------------------- repeat

std::unique_ptr<Repeat> Repeat::create(FiniteActionPtr inner, unsigned times) {
    return std::make_unique<Repeat>(std::move(inner), times);
}

// The base is initialised first, so the duration is read from inner before it is moved into
// inner_.
Repeat::Repeat(FiniteActionPtr inner, unsigned times)
    : ActionInterval(stepDuration(inner) * times), inner_(std::move(inner)), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finishedCycles_ = 0;
    if (inner_ && times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(double p) {
    if (!inner_ || times_ == 0) return;
    const double d = inner_->duration();
    // Instant inner actions: run every cycle now, within reason.
    if (d <= 0) {
        // With no duration there is no time to divide by, so the cycles are counted instead: 3
        // times means three runs in this one update, while 20000 stops at 10000. Later updates
        // find the count reached and do nothing.
        const unsigned cap = std::min(times_, 10000u);
        while (finishedCycles_ < cap && target_) {
            inner_->update(1.0);
            ++finishedCycles_;
            if (finishedCycles_ < cap) inner_->startWithTarget(target_);
        }
        return;
    }
    const double T = p * duration_;
    // Whole cycles ended by time T, with the tolerance counting one that is a rounding error
    // short. For d = 0.5, 4 times and p = 0.6, T is 1.2 and two cycles are done; the third then
    // gets (1.2 - 1.0) / 0.5 = 0.4.
    double cyclesDone = std::floor(T / d + kTimeEpsilon / d);
    if (cyclesDone > times_) cyclesDone = times_;
    while (finishedCycles_ < static_cast<unsigned>(cyclesDone) && target_) {
        inner_->update(1.0);
        ++finishedCycles_;
        // The restart is what lets the next cycle act: an instant action would otherwise stay
        // marked as executed, and a relative move would begin again from its old start. After the
        // last cycle it is left out.
        if (finishedCycles_ < times_ && target_) inner_->startWithTarget(target_);
    }
    if (finishedCycles_ < times_ && target_)
        inner_->update(std::clamp((T - finishedCycles_ * d) / d, 0.0, 1.0));
}

void Repeat::stop() {
    if (inner_ && finishedCycles_ < times_) inner_->stop();
    ActionInterval::stop();
}

ActionPtr Repeat::clone() const {
    return std::make_unique<Repeat>(FiniteActionPtr(static_cast<FiniteTimeAction*>(inner_->clone().release())),
                                    times_);
}

std::unique_ptr<RepeatForever> RepeatForever::create(FiniteActionPtr inner) {
    return std::make_unique<RepeatForever>(std::move(inner));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

// Returns 0 because an endless action has no time to pass on. With an inner action of 0.4 s and a
// dt of 1.0, two cycles complete and the third is advanced by 0.2. At most 1000 cycles run in one
// call.
double RepeatForever::advance(double dt) {
    if (!inner_) return 0;
    double left = dt;
    // A cycle that ends inside this frame starts the next one with the time left,
    // so cycle boundaries stay on their exact times.
    for (int guard = 0; guard < 1000 && target_; ++guard) {
        left = inner_->advance(left);
        if (!target_ || !inner_->isDone()) break;
        inner_->stop();
        inner_->startWithTarget(target_);
        // An inner action of practically no length never uses up the time left, so it runs once a
        // call instead of spinning to the guard.
        if (left <= 0 || inner_->duration() <= kTimeEpsilon) break;
    }
    return 0;
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

ActionPtr RepeatForever::clone() const {
    return std::make_unique<RepeatForever>(FiniteActionPtr(static_cast<FiniteTimeAction*>(inner_->clone().release())));
}

double RepeatForever::duration() const { return std::numeric_limits<double>::infinity(); }

// ---------------------------------------------------------------- property actions

void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getPosition();
}
void MoveTo::update(double p) {
    if (!target_) return;
    // Sets to_ itself, so the end position carries no rounding from the interpolation.
    if (p >= 1.0) {
        target_->setPosition(to_);
        return;
    }
    const float f = static_cast<float>(p);
    target_->setPosition(from_ + (to_ - from_) * f);
}

void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = previous_ = t->getPosition();
}
// Adds its movement to whatever else moves the node, so several can run together. Moving by 10
// from 0, it sets 5 at p = 0.5; if something then shifts the node to 8, start_ becomes 3 and p =
// 0.6 gives 9.
void MoveBy::update(double p) {
    if (!target_) return;
    const Vec2 cur = target_->getPosition();
    start_ += cur - previous_;  // someone else moved the node meanwhile
    const Vec2 next = p >= 1.0 ? start_ + by_ : start_ + by_ * static_cast<float>(p);
    target_->setPosition(next);
    previous_ = next;
}

void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
void ScaleTo::update(double p) {
    if (!target_) return;
    const float f = static_cast<float>(p);
    target_->setScaleX(p >= 1.0 ? toX_ : fromX_ + (toX_ - fromX_) * f);
    target_->setScaleY(p >= 1.0 ? toY_ : fromY_ + (toY_ - fromY_) * f);
}

void ScaleBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
void ScaleBy::update(double p) {
    if (!target_) return;
    const float f = static_cast<float>(p);
    // The factors apply to the scale at the start: from 2 by 1.5 the goal is 3, and halfway is
    // 2.5.
    const float tx = fromX_ * byX_, ty = fromY_ * byY_;
    target_->setScaleX(p >= 1.0 ? tx : fromX_ + (tx - fromX_) * f);
    target_->setScaleY(p >= 1.0 ? ty : fromY_ + (ty - fromY_) * f);
}

void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Brings the angle within one turn, then picks the shorter way round. From 350 to 10 the
    // difference of -340 becomes 20, so the node ends at 370, which looks the same as 10. One
    // correction is enough for a to_ between -180 and 180.
    from_ = std::fmod(t->getRotation(), 360.0f);
    diff_ = to_ - from_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(double p) {
    if (target_) target_->setRotation(from_ + diff_ * static_cast<float>(p));
}

void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getRotation();
}
void RotateBy::update(double p) {
    if (target_) target_->setRotation(from_ + by_ * static_cast<float>(p));
}

void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getOpacity();
}
void FadeTo::update(double p) {
    if (!target_) return;
    const double o = from_ + (static_cast<double>(to_) - from_) * p;
    // Eased progress can leave 0 to 1, so the value is clamped before it is narrowed to a byte:
    // from 200 to 255 at p = 1.1 gives 260.5, held at 255.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(o, 0.0, 255.0))));
}

void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getColor();
}
void TintTo::update(double p) {
    if (!target_) return;
    auto mix = [p](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(std::clamp(a + (static_cast<double>(b) - a) * p, 0.0, 255.0)));
    };
    target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

std::unique_ptr<ActionTween> ActionTween::create(double d, float from, float to, std::function<void(float)> apply) {
    return std::make_unique<ActionTween>(d, from, to, std::move(apply));
}

// ---------------------------------------------------------------- eases

namespace {
// Four parabolas of equal curvature that meet at 1. Since 7.5625 is 2.75 squared, the first
// reaches 1 at t = 1 / 2.75; the others are shifted to dip to 0.75, 0.9375 and 0.984375 before
// rising to 1 again.
double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}
double powIn(double t, double k) { return std::pow(t, k); }
double powOut(double t, double k) { return 1 - std::pow(1 - t, k); }
double powInOut(double t, double k) {
    return t < 0.5 ? std::pow(2 * t, k) / 2 : 1 - std::pow(2 * (1 - t), k) / 2;
}
constexpr double kBack = 1.70158;
}  // namespace

// Maps linear progress to eased progress. A rate of 0 or less selects the default; it is the
// exponent for In, Out and InOut and the period for the elastic curves, and the others ignore it.
// Back and elastic curves go outside 0 to 1 on the way: BackIn at 0.5 gives about -0.088.
double easeValue(Ease e, double t, double rate) {
    // Pins both ends, which some formulas miss: ExpoIn would give 0.999 at t = 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::In: return powIn(t, rate > 0 ? rate : 2);
        // The inverse power, not the mirrored curve of QuadOut: at t = 0.25 with rate 2 this gives
        // 0.5, where QuadOut gives 0.4375.
        case Ease::Out: return std::pow(t, 1 / (rate > 0 ? rate : 2));
        case Ease::InOut: return powInOut(t, rate > 0 ? rate : 2);
        case Ease::SineIn: return 1 - std::cos(t * M_PI / 2);
        case Ease::SineOut: return std::sin(t * M_PI / 2);
        case Ease::SineInOut: return -(std::cos(M_PI * t) - 1) / 2;
        case Ease::QuadIn: return powIn(t, 2);
        case Ease::QuadOut: return powOut(t, 2);
        case Ease::QuadInOut: return powInOut(t, 2);
        case Ease::CubicIn: return powIn(t, 3);
        case Ease::CubicOut: return powOut(t, 3);
        case Ease::CubicInOut: return powInOut(t, 3);
        case Ease::QuartIn: return powIn(t, 4);
        case Ease::QuartOut: return powOut(t, 4);
        case Ease::QuartInOut: return powInOut(t, 4);
        case Ease::ExpoIn: return std::pow(2, 10 * (t - 1)) - 0.001;
        case Ease::ExpoOut: return 1 - std::pow(2, -10 * t);
        case Ease::ExpoInOut:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::CircIn: return 1 - std::sqrt(1 - t * t);
        case Ease::CircOut: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::CircInOut:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
        case Ease::BackIn: return t * t * ((kBack + 1) * t - kBack);
        case Ease::BackOut: {
            const double u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::BackInOut: {
            const double s = kBack * 1.525;
            if (t < 0.5) return (std::pow(2 * t, 2) * ((s + 1) * 2 * t - s)) / 2;
            return (std::pow(2 * t - 2, 2) * ((s + 1) * (t * 2 - 2) + s) + 2) / 2;
        }
        case Ease::BounceIn: return 1 - bounceOut(1 - t);
        case Ease::BounceOut: return bounceOut(t);
        case Ease::BounceInOut: return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
        case Ease::ElasticIn:
        case Ease::ElasticOut:
        case Ease::ElasticInOut: {
            const double period = rate > 0 ? rate : 0.3;
            const double s = period / 4;
            if (e == Ease::ElasticIn) {
                const double u = t - 1;
                return -std::pow(2, 10 * u) * std::sin((u - s) * 2 * M_PI / period);
            }
            if (e == Ease::ElasticOut) return std::pow(2, -10 * t) * std::sin((t - s) * 2 * M_PI / period) + 1;
            const double u = t * 2 - 1;
            // The two-sided curve swings with a period half as long again, 0.45 for the default
            // 0.3.
            const double p2 = period * 1.5, s2 = p2 / 4;
            if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin((u - s2) * 2 * M_PI / p2);
            return std::pow(2, -10 * u) * std::sin((u - s2) * 2 * M_PI / p2) * 0.5 + 1;
        }
    }
    return t;
}

std::unique_ptr<EaseAction> EaseAction::create(FiniteActionPtr inner, Ease e, double rate) {
    return std::make_unique<EaseAction>(std::move(inner), e, rate);
}

EaseAction::EaseAction(FiniteActionPtr inner, Ease e, double rate)
    : ActionInterval(stepDuration(inner)), inner_(std::move(inner)), ease_(e), rate_(rate) {}

void EaseAction::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    if (inner_) inner_->startWithTarget(t);
}

void EaseAction::update(double p) {
    // The end bypasses the curve, so the inner action receives exactly 1.0 and can finish.
    if (inner_ && target_) inner_->update(p >= 1.0 ? 1.0 : easeValue(ease_, p, rate_));
}

void EaseAction::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

ActionPtr EaseAction::clone() const {
    return std::make_unique<EaseAction>(FiniteActionPtr(static_cast<FiniteTimeAction*>(inner_->clone().release())),
                                        ease_, rate_);
}

}  // namespace engine
