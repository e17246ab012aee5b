/*
 * Declares the tree of time-driven changes that nodes run: leaves alter one property or call a
 * function, while composites own other actions and steer them. The runner of an action binds it to
 * a node with startWithTarget(), feeds it advance(dt) until isDone(), and uses stop() to let the
 * node go. Finite actions can also be placed at a progress by a parent, which is how sequences and
 * eases drive them. An object carries its own running state, so one instance serves one node at a
 * time and clone() supplies another. Ownership passes by unique_ptr into the composite that
 * receives an action.
 */
#pragma once
// Actions change a node over time. Every interval action is defined by update(p)
// for progress p in [0, 1]; advance(dt) turns time into progress and hands back
// the time it did not use, so that a sequence starts its next step in the same
// frame and repeated cycles never drift.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"

namespace engine {

// Declared ahead so that ActionPtr can be named inside Action itself, whose clone() returns one.
class Action;
using ActionPtr = std::unique_ptr<Action>;

class Action {
public:
    // Has to be virtual: actions are deleted through ActionPtr and FiniteActionPtr, which know
    // only the base type.
    virtual ~Action() = default;
    virtual void startWithTarget(Node* target);
    // Clears target_ alone, so getOriginalTarget() still answers with the earlier node afterwards.
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds; returns the part of dt left over once the action is done.
    virtual double advance(double dt) = 0;
    virtual bool isDone() const = 0;
    // Gives back the base pointer even for finite actions, so a clone must be cast before it can
    // go into a Sequence, Spawn, Repeat or ease, which take FiniteActionPtr.
    virtual ActionPtr clone() const = 0;
    // Total time in seconds (0 for instant actions, infinite for endless ones).
    virtual double duration() const { return 0; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return original_; }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    // Plain pointers that own nothing: the action neither deletes the node nor keeps it alive, so
    // the node must last until stop().
    Node* target_ = nullptr;
    Node* original_ = nullptr;
    // -1 until setTag(). The clones written in this header build a new object from its settings,
    // so they start at -1 again and do not carry the tag over.
    int tag_ = -1;
};

// Time comparisons allow for the rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-6;

// ---------------------------------------------------------------- finite time

class FiniteTimeAction : public Action {
public:
    // Sets the action to progress p (0..1); used by sequences and eases.
    virtual void update(double p) = 0;
};

// Holds the clock for actions with a length; a subclass supplies update(p), and startWithTarget()
// too when it has start values to note.
class ActionInterval : public FiniteTimeAction {
public:
    // A negative length becomes 0, so -2 is stored as 0 and duration() never reports less than
    // nothing.
    explicit ActionInterval(double d) : duration_(d < 0 ? 0 : d) {}
    // Overrides still need this step, because the target and the clock live in the base classes
    // and not in the subclass.
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return done_; }
    double duration() const override { return duration_; }
    double elapsed() const { return elapsed_; }

protected:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// Instant actions do their work once, taking no time.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    // Since no time is used, a frame of 0.033 s passes on whole to whatever follows.
    double advance(double dt) override;
    bool isDone() const override { return done_; }
    void update(double p) override;
    virtual void execute() = 0;

private:
    bool done_ = false;
    // Kept apart from done_, which is what isDone() reports: an instant can be driven by advance()
    // on its own or by update(p) as a step of something else.
    bool executed_ = false;
};

using FiniteActionPtr = std::unique_ptr<FiniteTimeAction>;

// ---------------------------------------------------------------- instant

class CallFunc : public ActionInstant {
public:
    static std::unique_ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;
    // Copies the function object: values it captured are duplicated, but captured pointers and
    // references still lead to the same things and must outlive every clone.
    ActionPtr clone() const override { return std::make_unique<CallFunc>(fn_); }

private:
    std::function<void()> fn_;
};

class Show : public ActionInstant {
public:
    static std::unique_ptr<Show> create() { return std::make_unique<Show>(); }
    // Uses target_ directly, so the action must have been started and not yet stopped; the same
    // holds for Hide and Place.
    void execute() override { target_->setVisible(true); }
    ActionPtr clone() const override { return create(); }
};

class Hide : public ActionInstant {
public:
    static std::unique_ptr<Hide> create() { return std::make_unique<Hide>(); }
    void execute() override { target_->setVisible(false); }
    ActionPtr clone() const override { return create(); }
};

class Place : public ActionInstant {
public:
    static std::unique_ptr<Place> create(Vec2 p) { return std::make_unique<Place>(p); }
    explicit Place(Vec2 p) : p_(p) {}
    void execute() override { target_->setPosition(p_); }
    ActionPtr clone() const override { return create(p_); }

private:
    Vec2 p_;
};

class RemoveSelf : public ActionInstant {
public:
    static std::unique_ptr<RemoveSelf> create(bool cleanup = true) { return std::make_unique<RemoveSelf>(cleanup); }
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void execute() override;
    // Passes the flag on explicitly; a bare create() would turn a stored false back into the
    // default true.
    ActionPtr clone() const override { return create(cleanup_); }

private:
    bool cleanup_;
};

// ---------------------------------------------------------------- composition

class Sequence : public ActionInterval {
public:
    static std::unique_ptr<Sequence> create(std::vector<FiniteActionPtr> steps);
    // Takes separate pointers because a braced list cannot fill a vector of move-only unique_ptr.
    // The fold pushes them in argument order, converting each to FiniteActionPtr, and the final
    // call picks the vector overload, since a vector cannot match unique_ptr<A>. A RepeatForever
    // is refused at compile time, as it is no FiniteTimeAction.
    template <class... A>
    static std::unique_ptr<Sequence> create(std::unique_ptr<A>... steps) {
        std::vector<FiniteActionPtr> v;
        (v.push_back(std::move(steps)), ...);
        return create(std::move(v));
    }
    explicit Sequence(std::vector<FiniteActionPtr> steps);
    void startWithTarget(Node* target) override;
    void update(double p) override;
    // Overridden because each step holds a target_ of its own, which the base stop() does not
    // reach.
    void stop() override;
    // The steps are uniquely owned, so a copy of the sequence needs a clone of each step and
    // cannot share them.
    ActionPtr clone() const override;

private:
    std::vector<FiniteActionPtr> steps_;
    // Steps of 0.5, 0 and 1.5 s give 0.5, 0.5 and 2.0: an instant step ends where the one before
    // it does.
    std::vector<double> ends_;  // cumulative end time of each step
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Is itself a finite action, so a group running together can stand as a single step of a Sequence
// or be eased as a whole.
class Spawn : public ActionInterval {
public:
    static std::unique_ptr<Spawn> create(std::vector<FiniteActionPtr> parts);
    template <class... A>
    static std::unique_ptr<Spawn> create(std::unique_ptr<A>... parts) {
        std::vector<FiniteActionPtr> v;
        (v.push_back(std::move(parts)), ...);
        return create(std::move(v));
    }
    explicit Spawn(std::vector<FiniteActionPtr> parts);
    void startWithTarget(Node* target) override;
    void update(double p) override;
    void stop() override;
    ActionPtr clone() const override;

private:
    std::vector<FiniteActionPtr> parts_;
    // One flag for each part, as parts of different lengths do not finish together.
    std::vector<bool> finished_;
};

// Runs the inner action `times` times. The count is unsigned: -1 is 4294967295.
class Repeat : public ActionInterval {
public:
    static std::unique_ptr<Repeat> create(FiniteActionPtr inner, unsigned times);
    Repeat(FiniteActionPtr inner, unsigned times);
    void startWithTarget(Node* target) override;
    void update(double p) override;
    void stop() override;
    ActionPtr clone() const override;
    unsigned times() const { return times_; }

private:
    FiniteActionPtr inner_;
    unsigned times_;
    // Unsigned like times_, so the two compare without a sign conversion right up to 4294967295.
    unsigned finishedCycles_ = 0;
};

// Derives from Action directly: without an end there is no progress from 0 to 1, hence no
// update(p). As isDone() is always false, it runs until someone stops it.
class RepeatForever : public Action {
public:
    static std::unique_ptr<RepeatForever> create(FiniteActionPtr inner);
    explicit RepeatForever(FiniteActionPtr inner) : inner_(std::move(inner)) {}
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    ActionPtr clone() const override;
    double duration() const override;

private:
    FiniteActionPtr inner_;
};

class DelayTime : public ActionInterval {
public:
    static std::unique_ptr<DelayTime> create(double d) { return std::make_unique<DelayTime>(d); }
    explicit DelayTime(double d) : ActionInterval(d) {}
    // Nothing to apply; the waiting itself is the base class counting through duration_.
    void update(double) override {}
    ActionPtr clone() const override { return create(duration_); }
};

// ---------------------------------------------------------------- properties

class MoveTo : public ActionInterval {
public:
    static std::unique_ptr<MoveTo> create(double d, Vec2 to) { return std::make_unique<MoveTo>(d, to); }
    MoveTo(double d, Vec2 to) : ActionInterval(d), to_(to) {}
    void startWithTarget(Node* t) override;
    void update(double p) override;
    ActionPtr clone() const override { return create(duration_, to_); }

private:
    // Only to_ comes from the caller. clone() leaves from_ out, so a copy is not tied to where
    // this one began.
    Vec2 to_, from_;
};

// Moves by an offset; other moves of the same node made meanwhile add up.
class MoveBy : public ActionInterval {
public:
    static std::unique_ptr<MoveBy> create(double d, Vec2 by) { return std::make_unique<MoveBy>(d, by); }
    MoveBy(double d, Vec2 by) : ActionInterval(d), by_(by) {}
    void startWithTarget(Node* t) override;
    void update(double p) override;
    ActionPtr clone() const override { return create(duration_, by_); }

private:
    // previous_ is kept beside start_ so that a shift made by another move since the last update
    // can be told from this action's own and kept.
    Vec2 by_, start_, previous_;
};

class ScaleTo : public ActionInterval {
public:
    // One factor serves both axes; the clone always goes through the two-factor form, so unequal
    // factors survive.
    static std::unique_ptr<ScaleTo> create(double d, float s) { return std::make_unique<ScaleTo>(d, s, s); }
    static std::unique_ptr<ScaleTo> create(double d, float sx, float sy) { return std::make_unique<ScaleTo>(d, sx, sy); }
    ScaleTo(double d, float sx, float sy) : ActionInterval(d), toX_(sx), toY_(sy) {}
    void startWithTarget(Node* t) override;
    void update(double p) override;
    ActionPtr clone() const override { return create(duration_, toX_, toY_); }

private:
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

class ScaleBy : public ActionInterval {
public:
    static std::unique_ptr<ScaleBy> create(double d, float s) { return std::make_unique<ScaleBy>(d, s, s); }
    static std::unique_ptr<ScaleBy> create(double d, float sx, float sy) { return std::make_unique<ScaleBy>(d, sx, sy); }
    ScaleBy(double d, float sx, float sy) : ActionInterval(d), byX_(sx), byY_(sy) {}
    void startWithTarget(Node* t) override;
    void update(double p) override;
    ActionPtr clone() const override { return create(duration_, byX_, byY_); }

private:
    float byX_, byY_, fromX_ = 1, fromY_ = 1;
};

// Turns the short way round to an angle.
class RotateTo : public ActionInterval {
public:
    static std::unique_ptr<RotateTo> create(double d, float deg) { return std::make_unique<RotateTo>(d, deg); }
    RotateTo(double d, float deg) : ActionInterval(d), to_(deg) {}
    void startWithTarget(Node* t) override;
    void update(double p) override;
    ActionPtr clone() const override { return create(duration_, to_); }

private:
    // diff_ is the signed turn after taking the short way: from 350 to 10 degrees it is 20, not
    // -340.
    float to_, from_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static std::unique_ptr<RotateBy> create(double d, float deg) { return std::make_unique<RotateBy>(d, deg); }
    RotateBy(double d, float deg) : ActionInterval(d), by_(deg) {}
    void startWithTarget(Node* t) override;
    void update(double p) override;
    ActionPtr clone() const override { return create(duration_, by_); }

private:
    float by_, from_ = 0;
};

class FadeTo : public ActionInterval {
public:
    // The goal is a byte, so a larger integer wraps when converted: 256 arrives as 0.
    static std::unique_ptr<FadeTo> create(double d, uint8_t o) { return std::make_unique<FadeTo>(d, o); }
    FadeTo(double d, uint8_t o) : ActionInterval(d), to_(o) {}
    void startWithTarget(Node* t) override;
    void update(double p) override;
    ActionPtr clone() const override { return create(duration_, to_); }

protected:
    uint8_t to_, from_ = 255;
};

// Fixes only the goal, 255, and inherits start and stepping from FadeTo; it adds no step that
// first sets the node to 0.
class FadeIn : public FadeTo {
public:
    static std::unique_ptr<FadeIn> create(double d) { return std::make_unique<FadeIn>(d); }
    explicit FadeIn(double d) : FadeTo(d, 255) {}
    // Without this override a copy would come back as a plain FadeTo. The one-argument create()
    // here hides the two-argument one of FadeTo.
    ActionPtr clone() const override { return create(duration_); }
};

class FadeOut : public FadeTo {
public:
    static std::unique_ptr<FadeOut> create(double d) { return std::make_unique<FadeOut>(d); }
    explicit FadeOut(double d) : FadeTo(d, 0) {}
    ActionPtr clone() const override { return create(duration_); }
};

class TintTo : public ActionInterval {
public:
    static std::unique_ptr<TintTo> create(double d, Color3B c) { return std::make_unique<TintTo>(d, c); }
    static std::unique_ptr<TintTo> create(double d, uint8_t r, uint8_t g, uint8_t b) {
        return std::make_unique<TintTo>(d, Color3B(r, g, b));
    }
    TintTo(double d, Color3B c) : ActionInterval(d), to_(c) {}
    void startWithTarget(Node* t) override;
    void update(double p) override;
    ActionPtr clone() const override { return create(duration_, to_); }

private:
    Color3B to_, from_;
};

// Calls a function with the progress each frame (progress bars, custom tweens).
class ActionTween : public ActionInterval {
public:
    static std::unique_ptr<ActionTween> create(double d, float from, float to, std::function<void(float)> apply);
    ActionTween(double d, float from, float to, std::function<void(float)> apply)
        : ActionInterval(d), from_(from), to_(to), apply_(std::move(apply)) {}
    // Going from 20 to 80, p = 0.25 calls apply_ with 35. A p beyond 1, as an overshooting ease
    // can send, extrapolates: 1.1 gives 86. The node is not touched, and an empty apply_ would
    // throw std::bad_function_call.
    void update(double p) override { apply_(static_cast<float>(from_ + (to_ - from_) * p)); }
    ActionPtr clone() const override { return create(duration_, from_, to_, apply_); }

private:
    float from_, to_;
    std::function<void(float)> apply_;
};

// ---------------------------------------------------------------- eases

enum class Ease {
    Linear,
    // These need a rate from the caller: with 2, In turns p = 0.5 into 0.25.
    In, Out, InOut,  // power eases with a rate
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    // Back and elastic curves leave the range 0 to 1 on their way, so the wrapped action must cope
    // with a progress slightly outside it.
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
    ElasticIn, ElasticOut, ElasticInOut,
};

// The eased progress for p in [0, 1]. rate: the power of In/Out/InOut, the period
// of the elastic eases (0 takes 0.3).
double easeValue(Ease e, double p, double rate = 0);

// Reshapes the progress before handing it to the inner action's update(), so a whole Sequence or
// Spawn can be bent by one curve.
class EaseAction : public ActionInterval {
public:
    static std::unique_ptr<EaseAction> create(FiniteActionPtr inner, Ease e, double rate = 0);
    EaseAction(FiniteActionPtr inner, Ease e, double rate);
    void startWithTarget(Node* t) override;
    void update(double p) override;
    void stop() override;
    ActionPtr clone() const override;

private:
    FiniteActionPtr inner_;
    Ease ease_;
    double rate_;
};

// Shorthands: ease(Ease::CubicIn, MoveTo::create(...)).
inline std::unique_ptr<EaseAction> ease(Ease e, FiniteActionPtr inner, double rate = 0) {
    // The pointer has to be moved, so the caller's inner action is empty afterwards and the ease
    // owns it.
    return EaseAction::create(std::move(inner), e, rate);
}

}  // namespace engine
