#pragma once
// Input events. Touch listeners are one-by-one: a listener claims a touch by
// returning true from its began handler and then receives that touch's moves, end
// and cancel. Listeners bound to a node are asked in the order the node is seen,
// top-most first (global z, then drawing order); fixed-priority ones before (< 0)
// or after (> 0) them, lowest number first.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"

namespace engine {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;       // design points
    Vec2 startLocation;
    Vec2 previousLocation;
    Vec2 getLocation() const { return location; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

struct Event {
    bool stopped = false;
    void stopPropagation() { stopped = true; }
};

enum class KeyCode { None, Back, Escape, Backspace, Enter, Space, Other };

struct Acceleration {
    double x = 0, y = 0, z = 0, timestamp = 0;
};

class EventListener {
public:
    enum class Type { Touch, Keyboard, Acceleration };
    virtual ~EventListener() = default;
    Type type() const { return type_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    Node* node() const { return node_; }
    int fixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type t) : type_(t) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned serial_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static std::shared_ptr<EventListenerTouchOneByOne> create();
    EventListenerTouchOneByOne() : EventListener(Type::Touch) {}
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::set<int> claimed_;
};

class EventListenerKeyboard : public EventListener {
public:
    static std::shared_ptr<EventListenerKeyboard> create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

class EventListenerAcceleration : public EventListener {
public:
    static std::shared_ptr<EventListenerAcceleration> create(std::function<void(Acceleration*, Event*)> fn);
    EventListenerAcceleration() : EventListener(Type::Acceleration) {}
    std::function<void(Acceleration*, Event*)> onAcceleration;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> l, Node* node);
    // priority must not be 0 (0 is the scene graph's place).
    void addEventListenerWithFixedPriority(std::shared_ptr<EventListener> l, int priority);
    void removeEventListener(const std::shared_ptr<EventListener>& l);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    size_t listenerCount() const { return listeners_.size(); }

    // While disabled (during scene transitions) input is dropped.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // Input held by something drawn over the game that is no part of it (the host's
    // full-screen advert): no touch or key reaches a listener while held, whatever
    // listeners the game adds or removes meanwhile; touches under way are cancelled.
    void holdInput(bool on);
    bool isInputHeld() const { return held_; }
    // Ends every touch under way as cancelled (something came over the game that the
    // fingers were not meant for): their listeners see the cancel, and the fingers'
    // later moves and lifts reach no one. Returns how many there were.
    size_t cancelTouches();

    void dispatchTouch(TouchPhase phase, int id, Vec2 designPoint);
    void dispatchKey(KeyCode code, bool pressed);
    void dispatchAcceleration(const Acceleration& a);
    // The active touch with this id, if any (tests).
    const Touch* activeTouch(int id) const;
    // Touches some listener has claimed since the start: a screen that answers.
    unsigned long claimCount() const { return claims_; }
    // The nodes whose touch listeners would be asked now, top-most first (the monkey).
    std::vector<Node*> touchNodes() const;

private:
    std::vector<std::shared_ptr<EventListener>> ordered(EventListener::Type type) const;
    bool listening(const EventListener& l) const;

    // Each node's place in the drawing order of the running scene and the overlay,
    // kept until the tree or the scene changes (a rub asks on every finger move).
    const std::unordered_map<const Node*, size_t>& ranks() const;
    mutable std::unordered_map<const Node*, size_t> rank_;
    mutable unsigned long rankedAt_ = ~0ul;
    mutable const Node* rankedScene_ = nullptr;
    mutable const Node* rankedOverlay_ = nullptr;

    std::vector<std::shared_ptr<EventListener>> listeners_;
    std::vector<Touch> touches_;
    unsigned serial_ = 0;
    unsigned long claims_ = 0;
    bool enabled_ = true;
    bool held_ = false;
};

// Nodes of a tree in the order they are drawn: children with negative local z,
// the node, the other children; then stably sorted by global z. Hidden subtrees are
// kept when includeHidden is set (touch order ignores visibility).
std::vector<Node*> drawOrder(Node* root, bool includeHidden);

}  // namespace engine
