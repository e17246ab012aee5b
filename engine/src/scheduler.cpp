/*
 * Drives what happens to nodes over time, once a frame: hooks run first, then actions, then
 * per-node updates, then timers. Callbacks may add, remove or pause entries while the lists are
 * being walked, so a removal in mid-frame marks or empties a slot, and a sweep after the walk
 * drops it. Ordered lists give the running order, and maps keyed by node address find one node's
 * entries; the two must stay in step. The keys are plain pointers, so a node has to be withdrawn
 * before it is destroyed.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/node.h"

namespace engine {

// ---------------------------------------------------------------- actions
//
// While the manager is updating, removed actions are only emptied out of their
// slots (the action itself waits in the graveyard) so that indices stay valid and
// an action that stops itself is not freed under its own feet. Actions added
// during an update are first stepped in the next frame: they get only the time
// that passes after they were started.

ActionManager::~ActionManager() {
    for (auto& [n, e] : targets_)
        for (auto& a : e.actions)
            if (a) a->stop();
}

// Leaves the slot null but in place, even outside an update; compact() removes it at the end of
// the next one.
void ActionManager::discard(std::unique_ptr<Action>& slot) {
    if (!slot) return;
    slot->stop();
    if (updating_)
        graveyard_.push_back(std::move(slot));
    else
        slot.reset();
}

void ActionManager::addAction(std::unique_ptr<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    // The paused argument counts only for a target without an entry. An existing entry keeps its
    // own state, so an action added to a paused target waits with the others.
    auto [it, fresh] = targets_.try_emplace(target);
    if (fresh) {
        it->second.paused = paused;
        it->second.serial = nextSerial_++;
        order_.push_back({target, it->second.serial});
    }
    action->startWithTarget(target);
    if (updating_) {
        fresh_.insert(action.get());
    }
    it->second.actions.push_back(std::move(action));
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& a : it->second.actions) discard(a);
    // In mid-update the entry stays with its slots emptied, because update() may be walking it;
    // compact() drops it afterwards.
    if (!updating_) erase(it);
}

void ActionManager::forgetTarget(Node* target) {
    removeAllActionsFromTarget(target);
    // The node is going away: its entry must not outlive it even mid-update, or a
    // new node at the same address would inherit it.
    auto it = targets_.find(target);
    if (it != targets_.end()) erase(it);
    ++generation_;
}

void ActionManager::erase(std::unordered_map<Node*, Entry>::iterator it) {
    // Its row in order_ goes stale (the serial no longer matches) and goes at compact().
    targets_.erase(it);
}

// The serial tells apart two entries made for the same address. If a node's entry 5 is erased and
// a later one gets 9, the row with 5 is stale and only the row with 9 is stepped, so nothing
// advances twice.
bool ActionManager::isLive(const OrderRow& row) const {
    auto it = targets_.find(row.node);
    return it != targets_.end() && it->second.serial == row.serial;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& [n, e] : targets_)
        for (auto& a : e.actions)
            if (a.get() == action) {
                discard(a);
                return;
            }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& a : it->second.actions)
        if (a && a->getTag() == tag) {
            discard(a);
            return;
        }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = targets_.find(const_cast<Node*>(target));
    if (it == targets_.end()) return nullptr;
    for (auto& a : it->second.actions)
        if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    auto it = targets_.find(const_cast<Node*>(target));
    if (it == targets_.end()) return 0;
    return static_cast<size_t>(
        std::count_if(it->second.actions.begin(), it->second.actions.end(), [](auto& a) { return a != nullptr; }));
}

// Does nothing for a target without an entry: pausing first does not hold back an action added
// later, which goes by the argument of addAction().
void ActionManager::pauseTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

void ActionManager::update(double dt) {
    updating_ = true;
    // A copy, since actions started during the walk append to order_ and may move its storage.
    // Targets that first appear now are not in it and wait for the next frame.
    const std::vector<OrderRow> snapshot = order_;
    for (const OrderRow& row : snapshot) {
        Node* node = row.node;
        const unsigned long gen = generation_;
        auto it = targets_.find(node);
        if (it == targets_.end() || it->second.serial != row.serial || it->second.paused) continue;
        // Keep the node alive while its own actions run (one may remove it).
        RefPtr<Node> hold(node);
        for (size_t i = 0;; ++i) {
            if (generation_ != gen) {
                // Some node was destroyed meanwhile; make sure it was not this one.
                it = targets_.find(node);
                if (it == targets_.end()) break;
            }
            // Looked up again for every slot: the last advance() may have added a target and
            // rehashed the map, grown this vector, or paused or erased the entry.
            it = targets_.find(node);
            if (it == targets_.end() || it->second.paused || i >= it->second.actions.size()) break;
            Action* a = it->second.actions[i].get();
            if (!a || fresh_.count(a)) continue;
            a->advance(dt);
            if (a->isDone()) {
                it = targets_.find(node);
                // The action may have removed itself in advance(). It is still readable then, as
                // the graveyard holds it, but its slot is empty and must not be discarded again.
                if (it != targets_.end() && i < it->second.actions.size() && it->second.actions[i].get() == a)
                    discard(it->second.actions[i]);
            }
        }
    }
    updating_ = false;
    // Cleared before the graveyard frees its actions, so that no freed address is left here to
    // match a new action.
    fresh_.clear();
    graveyard_.clear();
    compact();
}

// Works inwards out: empty slots, then entries left without actions, then the order rows, which
// isLive() judges by the entries that remain. A dropped entry takes its paused state with it.
void ActionManager::compact() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        auto& v = it->second.actions;
        v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
        it = v.empty() ? targets_.erase(it) : std::next(it);
    }
    order_.erase(std::remove_if(order_.begin(), order_.end(), [this](const OrderRow& r) { return !isLive(r); }),
                 order_.end());
}

// ---------------------------------------------------------------- timers

void Scheduler::schedule(Callback fn, Node* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    // One live timer per key and target: the earlier one is marked dead, and the new one starts
    // from zero at the back of the list.
    unschedule(key, target);
    auto t = std::make_unique<Timer>();
    t->fn = std::move(fn);
    t->target = target;
    t->key = key;
    t->interval = interval;
    t->delay = delay;
    t->repeat = repeat;
    t->paused = paused;
    t->fresh = updating_;
    // The index borrows the pointer and timers_ owns the timer. Growing timers_ moves only the
    // owners, so the pointer stays valid until the sweep in update().
    timersOf_[target].push_back(t.get());
    timers_.push_back(std::move(t));
}

void Scheduler::forgetTimer(const Timer* t) {
    auto it = timersOf_.find(t->target);
    if (it == timersOf_.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), t), v.end());
    if (v.empty()) timersOf_.erase(it);
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    auto it = timersOf_.find(target);
    if (it == timersOf_.end()) return;
    for (Timer* t : it->second)
        if (!t->dead && t->key == key) t->dead = true;
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    auto it = timersOf_.find(target);
    if (it == timersOf_.end()) return;
    for (Timer* t : it->second) t->dead = true;
    // The dead timers wait in timers_ for the end of the frame; the target may be gone
    // by then, and a new node at its address must not find them.
    timersOf_.erase(it);
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    if (updaterOf_.count(target)) return;
    // The position holds until the sweep in update(), because rows are only appended before then.
    // A node unscheduled and scheduled again in one frame has a dead row and a new one, and the
    // map points at the new one.
    updaterOf_[target] = updaters_.size();
    updaters_.push_back({target, paused, false, updating_});
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto it = updaterOf_.find(target);
    if (it == updaterOf_.end()) return;
    updaters_[it->second].dead = true;
    updaterOf_.erase(it);
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    auto it = timersOf_.find(const_cast<Node*>(target));
    if (it == timersOf_.end()) return false;
    for (const Timer* t : it->second)
        if (!t->dead && t->key == key) return true;
    return false;
}

void Scheduler::pauseTarget(Node* target) {
    if (auto it = timersOf_.find(target); it != timersOf_.end())
        for (Timer* t : it->second) t->paused = true;
    if (auto it = updaterOf_.find(target); it != updaterOf_.end()) updaters_[it->second].paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    if (auto it = timersOf_.find(target); it != timersOf_.end())
        for (Timer* t : it->second) t->paused = false;
    if (auto it = updaterOf_.find(target); it != updaterOf_.end()) updaters_[it->second].paused = false;
}

int Scheduler::addFrameHook(std::function<void(double)> fn) {
    hooks_.emplace_back(nextHook_, std::move(fn));
    return nextHook_++;
}

void Scheduler::removeFrameHook(int id) {
    // Only empties the hook, so the index loop in update() keeps its place; the row is erased
    // after that loop.
    for (auto& h : hooks_)
        if (h.first == id) h.second = nullptr;
}

void Scheduler::update(double dt) {
    updating_ = true;
    // Engine hooks first: answers from the network arrive before the frame's game work.
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].second) {
            auto fn = hooks_[i].second;  // a hook may remove itself
            fn(dt);
        }
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](auto& h) { return !h.second; }), hooks_.end());

    actions_.update(dt);

    for (size_t i = 0; i < updaters_.size(); ++i) {
        // A copy, because the node's update() may schedule another updater and move the vector's
        // storage.
        Updater u = updaters_[i];
        if (u.dead || u.paused || u.fresh) continue;
        RefPtr<Node> hold(u.target);
        u.target->update(static_cast<float>(dt));
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->paused || t->fresh) continue;
        t->elapsed += dt;
        // The first call waits for the delay if there is one, later calls for the interval: delay
        // 2 and interval 0.5 come due at 2, 2.5 and 3 seconds.
        const double need = t->first ? (t->delay > 0 ? t->delay : t->interval) : t->interval;
        if (t->elapsed + kTimeEpsilon < need) continue;
        const float passed = static_cast<float>(t->interval > 0 || t->first ? need : t->elapsed);
        // The surplus counts towards the next call, but a timer fires at most once a frame: with
        // interval 0.1 and 0.25 elapsed it fires once and keeps 0.15. The floor at zero covers a
        // call let through early by the epsilon.
        t->elapsed = std::max(0.0, t->elapsed - need);
        if (need <= 0) t->elapsed = 0;
        t->first = false;
        ++t->fired;
        // Repeat counts the calls after the first: 0 fires once, 2 fires three times. Marked
        // before the callback runs, so isScheduled() already says no during the last call.
        if (t->repeat != kRepeatForever && t->fired > t->repeat) t->dead = true;
        RefPtr<Node> hold(t->target);
        auto fn = t->fn;  // the callback may unschedule (and so free) its own timer
        fn(passed);
    }
    updating_ = false;
    for (auto& t : timers_) t->fresh = false;
    for (auto& u : updaters_) u.fresh = false;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [this](auto& t) {
                                     // Taken out of the index while the timer still exists, as its
                                     // target is read to find the list.
                                     if (t->dead) forgetTimer(t.get());
                                     return t->dead;
                                 }),
                  timers_.end());
    const size_t before = updaters_.size();
    updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), [](auto& u) { return u.dead; }),
                    updaters_.end());
    // Erasing shifts the rows behind, so the stored positions are rebuilt; with nothing erased
    // they still hold.
    if (updaters_.size() != before) {
        updaterOf_.clear();
        for (size_t i = 0; i < updaters_.size(); ++i) updaterOf_[updaters_[i].target] = i;
    }
}

}  // namespace engine
