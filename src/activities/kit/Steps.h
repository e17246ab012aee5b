#pragma once
// An activity's task sequence as a table of rows, run by one step runner.
//
// Step by step: arm(id) arms a row: its hint animation loops on the scene timeline,
// its pointing hand shows and its onArm hook runs. Only the armed row answers
// touches: a tap on its `tap` node, a rub with its RubDef or a drag of its current
// DragDef completes it (a row with none of them is completed by the activity
// calling complete()). On completion the row is disarmed at once, its hand hides,
// its done animation plays, its onDone hook runs, then the tap's sound and its done
// sound play (so the hook's "stop all effects" never silences them), and its beats run
// at their times after the completion. A row with several items is armed again for
// the next item `itemNextAt` seconds later; after its last item, `next` is armed
// `nextAt` seconds after the completion.
//
//   const std::vector<StepRow<GamePlaySceneX>>& GamePlaySceneX::steps() {
//       static const std::vector<StepRow<GamePlaySceneX>> rows = {
//           {.id = S::List, .hand = "handP0", .tap = "rect0", .doneAnim = "bookListCome",
//            .then = {{1, [](GamePlaySceneX& a) { a.play("penCome"); }}}, .nextAt = 2},
//           {.id = S::Pen, .hint = "pen0Ani", .tap = "pen", .nextAt = 5.17f}, ...
//       };
//       return rows;
//   }
//
// Hooks are plain functions taking the activity (captureless lambdas), so the rows
// are static data that the asset table reads too. An activity with rows is written on
// StepActivity<X> (at the end of this file), which runs X::steps() for it.
//
// Every row the child performs (a tap, a rub, a drag) has its request: the voice line
// that asks for just that step, naming what to do with what (`prompt`, or item i's
// `prompts[i]`); request() answers it for the armed row, for whoever asks the child
// again. Help when stuck (with extras::idleHelp() on): while such a row waits 15 s (no
// touch reaching the steps), the request is said again, the hint plays from the start
// and the hand nods: the row's `hand`, its rub's hint hand, or for a drag the frame's
// help hand on the item to be dragged. At most three times a step; every touch starts
// the wait again. Traced as "help" {step, item, n, voice}.
//
// A wrong try is guided (with extras::guidedTries() on): a touch off the armed target
// that made a thing of the room react (the frame says which) makes the target pulse
// with its pointing hand on it; the second wrong try in a row says the step's request
// again; the third counts as being stuck, and the help comes at once (within its three
// times a step; past them a try gets the pulse and the hand). A touch on the target
// starts the count again. Traced as "wrong-try" {step, item, n, node}.
//
// It does not: shake hands (onArm does, when the activity wants it), own any timed
// step that is not in a row, or arm two rows at once.
#include <set>
#include <initializer_list>
#include <string>
#include <vector>

#include "Animations.h"
#include "Extras.h"
#include "activities/ActivityFrame.h"
#include "activities/kit/DragTask.h"
#include "activities/kit/RubTask.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/timeline.h"
#include "engine/trace.h"

inline constexpr int kNoStep = 0;         // nothing armed
inline constexpr int kFollowingRow = -1;  // `next`: the row after this one
inline constexpr float kIdleHelpAfter = 15;  // seconds a step waits before its prompt comes again
inline constexpr int kIdleHelpTimes = 3;     // at most, per step (and per item of a row)
inline constexpr int kStuckAfterWrongTries = 3;  // wrong tries in a row that bring the help at once
inline constexpr int kTargetPulseTag = 0x9a15e;  // the armed target's pulse after a wrong try


template <class T>
struct Beat {
    float at = 0;  // seconds after the completion
    void (*run)(T&) = nullptr;
};

template <class T>
struct StepRow {
    int id = kNoStep;       // the activity's step (an enum value); ids are unique
    const char* hint = "";  // scene-timeline animation looped while armed ("" none)
    const char* hand = "";  // pointing hand shown while armed, hidden when done ("" none)
    const char* prompt = "";  // the voice line that asks for it (every row a child performs has one)
    const std::vector<const char*>* prompts = nullptr;  // item i's own request, instead of prompt
    void (*onArm)(T&, int item) = nullptr;   // also when a let-go tool or item is back home
    void (*onHold)(T&, int item) = nullptr;   // a tool or item is picked up
    void (*onLetGo)(T&, int item) = nullptr;  // let go before it was done (it glides home)
    void (*onRubbed)(T&, int item) = nullptr; // a counted move of the row's rub
    // What completes the row (at most one; none: the activity calls complete()).
    const char* tap = "";                         // a touch beginning on this node
    const std::vector<const char*>* taps = nullptr;  // item i: a touch beginning on taps[i]
    const RubDef* rub = nullptr;                  // the tool rubbed until done
    const std::vector<DragDef>* drags = nullptr;  // item i dragged onto its marker
    int items = 1;                                // armed once per item (drags, taps: their count)
    float itemNextAt = 0;                         // seconds from an item's completion to the next item
    const char* tapSound = "";                    // played on the completing tap, after onDone
    const char* doneSound = "";                   // played on completion, after onDone
    const char* doneAnim = "";                    // scene-timeline animation played once on completion
    void (*onDone)(T&, int item) = nullptr;
    std::vector<Beat<T>> then;  // after the last item, timed from its completion
    float nextAt = 0;           // seconds from the last completion to arming `next`
    int next = kFollowingRow;   // the row armed then; kNoStep: the beats take over
};

// A row the child performs: a tap, a row of taps, a rub or a drag completes it.
template <class T>
bool isPerformed(const StepRow<T>& r) {
    return *r.tap || r.taps || r.rub || r.drags;
}

// The voice line that asks for item `item` of the row ("" none).
template <class T>
const char* requestOf(const StepRow<T>& r, int item) {
    if (r.prompts) return item >= 0 && item < static_cast<int>(r.prompts->size()) ? (*r.prompts)[static_cast<size_t>(item)] : "";
    return r.prompt;
}

// Made with the activity (a member of it, or of its StepActivity base), it takes the
// frame's touches from then on. It keeps the frame, and reaches the activity T only
// when a hook runs, so it may be made while T itself is still being made.
template <class T>
class StepRunner : public StepTouches {
public:
    StepRunner(ActivityFrame& frame, const std::vector<StepRow<T>>& rows)
        : frame_(frame), rows_(rows), rub_(frame), drag_(frame) {
        rub_.onBackHome = [this] { replayHint(); };
        drag_.onBackHome = [this] { replayHint(); };
        drag_.onResumed = [this] { held(); };
        rub_.onResumed = [this] { held(); };
        rub_.onCounted = [this] {
            if (row_ && row_->onRubbed) row_->onRubbed(owner(), item_);
        };
        frame.runSteps(*this);
    }
    StepRunner(const StepRunner&) = delete;
    StepRunner& operator=(const StepRunner&) = delete;

    int armed() const { return row_ ? row_->id : kNoStep; }
    int item() const { return item_; }
    const StepRow<T>* row() const { return row_; }
    RubTask& rub() { return rub_; }
    const RubTask& rub() const { return rub_; }
    DragTask& drag() { return drag_; }
    const DragTask& drag() const { return drag_; }
    bool isHeld() const { return rub_.isHeld() || drag_.isHeld(); }

    void arm(int id, int item = 0) {
        const StepRow<T>* r = find(id);
        if (!r) {
            WB_LOGW("activity", "no step %d to arm", id);
            return;
        }
        row_ = r;
        item_ = item;
        rub_.arm(r->rub);
        drag_.arm(r->drags && item < static_cast<int>(r->drags->size()) ? &(*r->drags)[static_cast<size_t>(item)]
                                                                        : nullptr);
        playHint();
        if (engine::Node* hand = node(r->hand)) hand->setVisible(true);
        helpGiven_ = 0;
        wrongTries_ = 0;
        if (r->onArm) r->onArm(owner(), item);
        if (row_ == r) waitForChild();
    }
    // The armed row's request for its armed item ("" when nothing is armed, or the row
    // is one the activity completes itself).
    const char* request() const override { return row_ ? requestOf(*row_, item_) : ""; }
    void armStep(int id, int item) override { arm(id, item); }
    void disarm() {
        row_ = nullptr;
        rub_.arm(nullptr);
        drag_.arm(nullptr);
        frame_.stopActionByTag(kIdleTag);
    }
    int helpGiven() const { return helpGiven_; }

    // The armed row is done: its reactions, then the next item or row in time. The
    // row's own sounds (the completing tap's, then its done sound) start after its
    // onDone hook, so a hook that stops every effect (the loop the step ends, as the
    // alarm's ticking) never silences the very tap that ended it.
    void complete() { complete(""); }
    void complete(const char* tapSound) {
        if (!row_) return;
        const StepRow<T>* r = row_;
        const int item = item_;
        disarm();
        if (engine::Node* hand = node(r->hand)) hand->setVisible(false);
        if (*r->doneAnim) play(r->doneAnim, false);
        if (r->onDone) r->onDone(owner(), item);
        if (*tapSound) frame_.playEffect(tapSound);
        if (*r->doneSound) frame_.playEffect(r->doneSound);
        const int items = r->drags ? static_cast<int>(r->drags->size())
                          : r->taps ? static_cast<int>(r->taps->size())
                                    : r->items;
        if (item + 1 < items) {
            frame_.after(r->itemNextAt, [this, r, item] { arm(r->id, item + 1); });
            return;
        }
        for (const Beat<T>& b : r->then)
            frame_.after(b.at, [this, run = b.run] { run(owner()); });
        int next = r->next;
        if (next == kFollowingRow) {
            const size_t i = static_cast<size_t>(r - rows_.data()) + 1;
            next = i < rows_.size() ? rows_[i].id : kNoStep;
        }
        if (next != kNoStep) frame_.after(r->nextAt, [this, next] { arm(next); });
    }

    // The frame's touch hooks hand their touches on here, every finger's. The finger
    // that picked a tool or an item up holds it until it lifts (the tasks see to that);
    // and once it is let go, a finger that was already down then (a palm resting on the
    // tablet) does not carry it on with its moves: only one that lands afterwards does.
    void touchBegan(int finger, engine::Vec2 p) override {
        down_.insert(finger);
        if (!row_) return;
        waitForChild();
        const char* tap = tapTarget();
        if (*tap) {
            if (!frame_.hits(node(tap), p)) return;
            wrongTries_ = 0;
            complete(row_->tapSound);
            return;
        }
        if (row_->rub ? rub_.touchBegan(finger, p) : drag_.touchBegan(finger, p)) held();
    }
    void touchMoved(int finger, engine::Vec2 p) override {
        if (!row_ || (!isHeld() && downAtLetGo_.count(finger))) return;
        if (row_->rub ? rub_.touchMoved(finger, p) : drag_.touchMoved(finger, p)) complete();
    }
    void touchEnded(int finger) override {
        down_.erase(finger);
        downAtLetGo_.erase(finger);
        if (!row_) return;
        const bool wasHeld = isHeld();
        if (row_->rub) rub_.touchEnded(finger);
        else drag_.touchEnded(finger);
        if (wasHeld && !isHeld()) {
            downAtLetGo_ = down_;
            if (row_->onLetGo) row_->onLetGo(owner(), item_);
        }
        waitForChild();
    }

    StepAsk asked() const override {
        if (!row_) return {};
        return {node(tapTarget()), drag_.def(), rub_.def()};
    }
    bool isOnTarget(engine::Vec2 p) const override {
        if (!row_ || !performedByChild()) return false;
        const char* tap = tapTarget();
        if (*tap) return frame_.hits(node(tap), p);
        auto onAny = [this, p](std::initializer_list<const char*> names) {
            for (const char* n : names)
                if (frame_.hits(node(n), p)) return true;
            return false;
        };
        if (const RubDef* r = row_->rub) {
            // Let go, a move begun anywhere carries the tool on.
            if (rub_.carriesOnAtAMove() || onAny({r->tool, r->toolAtRest, r->area})) return true;
            for (const RubSpot& spot : r->spots)
                if (frame_.hits(node(spot.node), p)) return true;
            return false;
        }
        if (const DragDef* d = drag_.def())
            return drag_.carriesOnAtAMove() || onAny({d->grip, d->moves.empty() ? "" : d->moves.front().node, d->marker});
        return false;
    }
    void wrongTry(engine::Node* thing) override {
        if (!row_ || !performedByChild() || isHeld() || !extras::guidedTries()) return;
        ++wrongTries_;
        engine::Json f = engine::Json::object();
        f.set("step", row_->id).set("item", item_).set("n", wrongTries_).set("node", thing ? thing->getName() : "");
        engine::Trace::get().emit("wrong-try", f);
        // Stuck: the help at once, within its three times a step (a child hammering the
        // wrong thing gets the pulse and the hand, not the request over and over).
        if (wrongTries_ >= kStuckAfterWrongTries) {
            wrongTries_ = 0;
            if (helpGiven_ < kIdleHelpTimes) {
                giveHelp();
                return;
            }
        }
        pulseTarget();
        pointHand();
        if (wrongTries_ == 2 && *request()) frame_.say(request());
    }
    int wrongTries() const { return wrongTries_; }
    int armedStep() const override { return armed(); }

    // Every row's step id, for tests and the asset table.
    const std::vector<StepRow<T>>& rows() const { return rows_; }

private:
    const char* tapTarget() const {
        if (row_->taps) return item_ < static_cast<int>(row_->taps->size()) ? (*row_->taps)[static_cast<size_t>(item_)] : "";
        return row_->tap;
    }
    const StepRow<T>* find(int id) const {
        for (const StepRow<T>& r : rows_)
            if (r.id == id) return &r;
        return nullptr;
    }
    engine::Node* node(const char* path) const { return path && *path ? frame_.sceneChild(path) : nullptr; }
    // A tool or item is in the finger, picked up or carried on.
    void held() {
        wrongTries_ = 0;
        pauseHint();
        if (row_ && row_->onHold) row_->onHold(owner(), item_);
    }
    void play(const char* anim, bool loop) {
        if (engine::Timeline* t = frame_.sceneTimeline()) t->play(anim, loop);
    }
    void playHint() {
        if (row_ && *row_->hint) play(row_->hint, true);
    }
    // A held tool or item leaves its resting place: the hint that points there stops.
    void pauseHint() {
        if (!row_ || !*row_->hint) return;
        if (engine::Timeline* t = frame_.sceneTimeline()) t->pause();
    }
    void replayHint() {
        playHint();
        if (row_ && row_->onArm) row_->onArm(owner(), item_);
    }

    // A row the child performs: a tap, a rub or a drag (not one the activity completes).
    bool performedByChild() const { return row_ && (*row_->tap || row_->taps || row_->rub || row_->drags); }
    // What the child should touch: the tap's node, the tool, or the item's grip.
    engine::Node* targetNode() const {
        if (!row_) return nullptr;
        if (*tapTarget()) return node(tapTarget());
        if (row_->rub) return node(*row_->rub->toolAtRest ? row_->rub->toolAtRest : row_->rub->tool);
        if (const DragDef* d = drag_.def()) return node(*d->grip ? d->grip : d->moves.empty() ? "" : d->moves.front().node);
        return nullptr;
    }
    void pulseTarget() {
        engine::Node* t = targetNode();
        if (!t || t->getActionByTag(kTargetPulseTag)) return;
        engine::Action* a = t->runAction(engine::Sequence::create(
            engine::ScaleBy::create(0.15, 1.2f), engine::ScaleBy::create(0.15, 1 / 1.2f),
            engine::ScaleBy::create(0.15, 1.2f), engine::ScaleBy::create(0.15, 1 / 1.2f)));
        if (a) a->setTag(kTargetPulseTag);
    }
    // The row's pointing hand shown, nodding.
    void pointHand() {
        const char* handName = *row_->hand ? row_->hand : row_->rub ? row_->rub->hintHand : "";
        if (engine::Node* hand = node(handName)) {
            hand->setVisible(true);
            hand->runAction(engine::Sequence::create(engine::ScaleBy::create(0.2, 1.3f), engine::ScaleBy::create(0.2, 1 / 1.3f),
                                                     engine::ScaleBy::create(0.2, 1.3f), engine::ScaleBy::create(0.2, 1 / 1.3f)));
        } else if (const DragDef* d = drag_.def()) {
            // A drag has no hand of its own at rest: the frame's points at the item.
            frame_.pointAt(node(*d->grip ? d->grip : d->moves.empty() ? "" : d->moves.front().node));
        }
    }

    // ---- help when stuck
    static constexpr int kIdleTag = 0x1d1e;
    void waitForChild() {
        frame_.stopActionByTag(kIdleTag);
        // Only a step the child performs: one the activity completes itself (the end,
        // its own moments) waits for no one.
        if (!extras::idleHelp() || !row_ || helpGiven_ >= kIdleHelpTimes) return;
        if (!performedByChild()) return;
        frame_.after(kIdleHelpAfter, [this] { giveHelp(); }, kIdleTag);
    }
    void giveHelp() {
        // In the middle of a rub or a drag, or with the screen not taking taps (a panel,
        // the photo), the child is not stuck: the wait starts again.
        if (!row_ || isHeld() || frame_.isLocked() || !Animations::isSceneTouchEnable()) {
            waitForChild();
            return;
        }
        ++helpGiven_;
        const char* requested = request();
        engine::Json f = engine::Json::object();
        f.set("step", row_->id).set("item", item_).set("n", helpGiven_).set("voice", requested);
        engine::Trace::get().emit("help", f);
        if (*requested) {
            frame_.say(requested);
        } else {
            WB_LOGW("activity", "step %d asks for nothing: its row has no request", row_->id);
        }
        playHint();
        pointHand();
        waitForChild();
    }

    T& owner() { return static_cast<T&>(frame_); }

    ActivityFrame& frame_;
    const std::vector<StepRow<T>>& rows_;
    int helpGiven_ = 0;
    int wrongTries_ = 0;  // in a row, on the armed row
    const StepRow<T>* row_ = nullptr;
    int item_ = 0;
    std::set<int> down_;         // the fingers down now
    std::set<int> downAtLetGo_;  // of those, the ones already down at the last let-go
    RubTask rub_;
    DragTask drag_;
};

// An activity that runs its step rows, written `class X : public StepActivity<X>` with
// X::definition() and X::steps(): the frame made from the definition, the runner on the
// rows (steps_), resetTasks() disarming them, createScene(), and what the tests read of
// it: the armed step (as X::Step) and item, whether a thing is held, the rub's count.
template <class A>
class StepActivity : public ActivityFrame {
public:
    static engine::Scene* createScene() { return createSceneWith<A>(); }
    auto step() const { return static_cast<typename A::Step>(steps_.armed()); }
    int item() const { return steps_.item(); }
    bool isHeld() const { return steps_.isHeld(); }
    int rubCount() const { return steps_.rub().count(); }

protected:
    StepActivity() : ActivityFrame(A::definition()), steps_(*this, A::steps()) {}
    void resetTasks() override { steps_.disarm(); }

    StepRunner<A> steps_;
};
