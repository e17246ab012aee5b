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
    };
    void discard(std::unique_ptr<Action>& slot);
    void compact();
    std::unordered_map<Node*, Entry> targets_;
    std::vector<Node*> order_;  // targets in the order they first got an action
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
    ActionManager actions_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<Updater> updaters_;
    std::vector<std::pair<int, std::function<void(double)>>> hooks_;
    int nextHook_ = 1;
    bool updating_ = false;
};

}  // namespace engine
