#pragma once
// Per-frame work: the action manager, update() calls and timers. Everything is
// keyed by its target node and stops advancing while the target is paused.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/action.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();
    void addAction(std::unique_ptr<Action> action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    // The node is being destroyed: drop its entry at once.
    void forgetTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(double dt);
    size_t targetCount() const { return targets_.size(); }

private:
    struct Entry {
        std::vector<std::unique_ptr<Action>> actions;
        bool paused = false;
        unsigned long serial = 0;  // which of order_'s rows for this node is the live one
    };
    struct OrderRow {
        Node* node;
        unsigned long serial;
    };
    void discard(std::unique_ptr<Action>& slot);
    void erase(std::unordered_map<Node*, Entry>::iterator it);
    void compact();
    bool isLive(const OrderRow& row) const;
    std::unordered_map<Node*, Entry> targets_;
    // Targets in the order they first got an action. A removed target's row stays until
    // the next compact(), which drops every stale row in one pass (removing rows one by
    // one made taking a large tree down quadratic); the serial tells a stale row from a
    // new target at the same address.
    std::vector<OrderRow> order_;
    unsigned long nextSerial_ = 1;
    std::vector<std::unique_ptr<Action>> graveyard_;
    std::unordered_set<const Action*> fresh_;  // added during the running update
    unsigned long generation_ = 0;
    bool updating_ = false;
};

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // Runs fn every interval seconds (0: every frame), `repeat` more times after the
    // first (kRepeatForever: endless), the first time after `delay`.
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void schedule(Callback fn, Node* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, Node* target);
    void unscheduleAllForTarget(Node* target);
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Engine-wide work that belongs to no node (network polling, scripts).
    int addFrameHook(std::function<void(double)> fn);
    void removeFrameHook(int id);

    ActionManager& actions() { return actions_; }
    void update(double dt);

private:
    struct Timer {
        Callback fn;
        Node* target;
        std::string key;
        double interval, delay, elapsed = 0;
        unsigned repeat, fired = 0;
        bool paused, dead = false, first = true, fresh = false;
    };
    struct Updater {
        Node* target;
        bool paused, dead = false, fresh = false;
    };
    void forgetTimer(const Timer* t);
    ActionManager actions_;
    std::vector<std::unique_ptr<Timer>> timers_;  // in the order they fire
    // A target's live timers, so that a node going away finds its own without a scan.
    std::unordered_map<Node*, std::vector<Timer*>> timersOf_;
    std::vector<Updater> updaters_;
    std::unordered_map<Node*, size_t> updaterOf_;  // a target's live row in updaters_
    std::vector<std::pair<int, std::function<void(double)>>> hooks_;
    int nextHook_ = 1;
    bool updating_ = false;
};

}  // namespace engine
