/*
 * Keeps the input listeners and hands them touches, keys and accelerations, top-most drawn node
 * first. Each dispatch asks ordered() for its own list of the listeners of one type that can hear
 * now; ranks() places those tied to a node, from a cached map rebuilt when the tree, the scene or
 * the overlay changes. Touches carry state between calls: touches_ holds the fingers that are
 * down, and a listener's claimed_ set holds the ids it took at Began, which decide who hears the
 * rest. Handlers may remove listeners meanwhile, so registered_ is checked again as the loop
 * reaches each one.
 */
#include "engine/event.h"

#include <algorithm>
#include <unordered_map>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"

namespace engine {

std::shared_ptr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return std::make_shared<EventListenerTouchOneByOne>();
}
std::shared_ptr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return std::make_shared<EventListenerKeyboard>();
}
std::shared_ptr<EventListenerAcceleration> EventListenerAcceleration::create(
    std::function<void(Acceleration*, Event*)> fn) {
    auto l = std::make_shared<EventListenerAcceleration>();
    l->onAcceleration = std::move(fn);
    return l;
}

namespace {
// Children with a negative local z-order go before their parent and the rest after it: with
// children at -1 and 2 the result is child -1, parent, child 2. This relies on the children being
// sorted first, as the first loop stops at the first one that is not negative.
void visitOrder(Node* n, bool includeHidden, std::vector<Node*>& out) {
    if (!includeHidden && !n->isVisible()) return;
    n->sortChildren();
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visitOrder(kids[i], includeHidden, out);
    out.push_back(n);
    for (; i < kids.size(); ++i) visitOrder(kids[i], includeHidden, out);
}
}  // namespace

std::vector<Node*> drawOrder(Node* root, bool includeHidden) {
    std::vector<Node*> out;
    if (!root) return out;
    visitOrder(root, includeHidden, out);
    // Global z-order outranks the tree; the stable sort leaves nodes of equal global z in tree
    // order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
    return out;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> l, Node* node) {
    if (!l || !node || l->registered_) {
        WB_LOGW("events", "listener not added (null, no node, or added twice)");
        return;
    }
    l->node_ = node;
    // Priority 0 is how ordered() recognises a listener tied to a node, which is why the
    // fixed-priority call refuses it.
    l->fixedPriority_ = 0;
    l->registered_ = true;
    l->serial_ = ++serial_;
    listeners_.push_back(std::move(l));
}

void EventDispatcher::addEventListenerWithFixedPriority(std::shared_ptr<EventListener> l, int priority) {
    if (!l || priority == 0 || l->registered_) {
        WB_LOGW("events", "fixed-priority listener not added (null, priority 0, or added twice)");
        return;
    }
    l->node_ = nullptr;
    l->fixedPriority_ = priority;
    l->registered_ = true;
    l->serial_ = ++serial_;
    listeners_.push_back(std::move(l));
}

void EventDispatcher::removeEventListener(const std::shared_ptr<EventListener>& l) {
    if (!l) return;
    // A dispatch under way may still hold this listener in its own list; the cleared flag makes it
    // pass over it. It also lets the listener be added again.
    l->registered_ = false;
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    for (auto& l : listeners_)
        if (l->node_ == node) {
            l->registered_ = false;
            l->node_ = nullptr;
        }
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](auto& l) { return !l->registered_; }),
                     listeners_.end());
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    listeners_.clear();
}

bool EventDispatcher::listening(const EventListener& l) const {
    if (!l.registered_ || !l.enabled_) return false;
    return l.node_ == nullptr || l.node_->isRunning();
}

const std::unordered_map<const Node*, size_t>& EventDispatcher::ranks() const {
    Director* d = Director::getInstance();
    Node* root = d->getRunningScene();
    Node* overlay = d->getOverlayNode();
    // Ranking walks the whole tree, so the map is reused while the tree generation, the scene and
    // the overlay all match those it was built from.
    if (rankedAt_ == Node::treeGeneration() && rankedScene_ == root && rankedOverlay_ == overlay) return rank_;
    auto order = drawOrder(root, true);
    // The overlay is drawn last, so it is asked first.
    auto over = drawOrder(overlay, true);
    order.insert(order.end(), over.begin(), over.end());
    rank_.clear();
    // A larger rank means drawn later: a scene of two nodes gets 0 and 1, a one-node overlay 2,
    // and ordered() puts the 2 first. Hidden nodes are ranked too, so being invisible does not by
    // itself silence a listener.
    for (size_t i = 0; i < order.size(); ++i) rank_[order[i]] = i;
    // Taken after drawOrder, whose sorting of children counts as a change.
    rankedAt_ = Node::treeGeneration();
    rankedScene_ = root;
    rankedOverlay_ = overlay;
    return rank_;
}

// Negative fixed priorities come first, then the listeners of nodes, then positive priorities. The
// shared pointers returned keep the listeners alive through a dispatch, even if a handler removes
// them.
std::vector<std::shared_ptr<EventListener>> EventDispatcher::ordered(EventListener::Type type) const {
    std::vector<std::shared_ptr<EventListener>> before, graph, after;
    // Scene-graph listeners: rank their nodes by the running scene's drawing order.
    const std::unordered_map<const Node*, size_t>* rank = nullptr;
    for (auto& l : listeners_) {
        if (l->type() != type || !listening(*l)) continue;
        if (l->fixedPriority_ < 0)
            before.push_back(l);
        else if (l->fixedPriority_ > 0)
            after.push_back(l);
        else {
            if (!rank) rank = &ranks();
            if (rank->count(l->node_)) graph.push_back(l);  // nodes off the running scene hear nothing
        }
    }
    // Lower numbers go first, and listeners of equal priority in the order they were added.
    auto byPriority = [](auto& a, auto& b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->serial_ < b->serial_;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // Top-most first; among listeners of one node, the newest first.
    std::stable_sort(graph.begin(), graph.end(), [&](auto& a, auto& b) {
        const size_t ra = rank->at(a->node_), rb = rank->at(b->node_);
        if (ra != rb) return ra > rb;
        return a->serial_ > b->serial_;
    });
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

std::vector<Node*> EventDispatcher::touchNodes() const {
    std::vector<Node*> out;
    if (!enabled_ || held_) return out;
    for (auto& l : ordered(EventListener::Type::Touch))
        if (l->node_) out.push_back(l->node_);
    return out;
}

const Touch* EventDispatcher::activeTouch(int id) const {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

size_t EventDispatcher::cancelTouches() {
    // Walks a copy, since each Cancelled takes its touch out of touches_.
    const std::vector<Touch> under = touches_;
    for (const Touch& t : under) dispatchTouch(TouchPhase::Cancelled, t.id, t.location);
    return under.size();
}

void EventDispatcher::holdInput(bool on) {
    if (on == held_) return;
    // The game sees its touches end, as a phone's view does when covered.
    if (on) cancelTouches();
    // Set only after the cancelling: with held_ on, dispatchTouch drops the touch without telling
    // the listeners.
    held_ = on;
}

// Brings the record of the touch up to date, then asks the listeners. One claims the id by
// returning true at Began, and only claimants hear of it afterwards: if A lies above B and only B
// claims, a later move goes to B alone.
void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 p) {
    if (held_) {
        // The id is forgotten while input is held, so the rest of that press is ignored even after
        // the hold ends.
        touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [id](auto& t) { return t.id == id; }),
                       touches_.end());
        return;
    }
    Touch* touch = nullptr;
    for (auto& t : touches_)
        if (t.id == id) touch = &t;
    if (phase == TouchPhase::Began) {
        if (touch) {
            // A new press with an id still down: end the old one first.
            dispatchTouch(TouchPhase::Cancelled, id, touch->location);
        }
        touch = nullptr;
        // push_back may move the stored touches, so the pointer is taken anew from back().
        touches_.push_back(Touch{id, p, p, p});
        touch = &touches_.back();
    } else {
        if (!touch) return;  // moves without a press (mouse hover) mean nothing
        touch->previousLocation = touch->location;
        touch->location = p;
    }
    Touch copy = *touch;  // handlers may cause more touches to be added
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [id](auto& t) { return t.id == id; }),
                       touches_.end());

    if (!enabled_) {
        // A press begun while disabled is not remembered, so its later moves are ignored even if
        // dispatching is enabled by then.
        if (phase == TouchPhase::Began) touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                                                      [id](auto& t) { return t.id == id; }),
                                                       touches_.end());
        return;
    }

    auto list = ordered(EventListener::Type::Touch);
    Event ev;
    for (auto& base : list) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base.get());
        if (!l->registered_) continue;  // removed by an earlier handler
        // Keeps the node alive for the length of the handler, which may drop the last other
        // reference to it.
        RefPtr<Node> hold(l->node_);
        if (phase == TouchPhase::Began) {
            if (!listening(*l)) continue;
            const bool claimed = l->onTouchBegan && l->onTouchBegan(&copy, &ev);
            // A handler that removed its own listener gets no claim, whatever it returned.
            if (claimed && l->registered_) {
                l->claimed_.insert(id);
                ++claims_;
                if (l->swallow_) break;
            }
        } else {
            if (!l->claimed_.count(id)) continue;
            if (phase == TouchPhase::Moved) {
                if (l->onTouchMoved && listening(*l)) l->onTouchMoved(&copy, &ev);
            } else {
                // The claim ends before the handler runs, and even if the listener can no longer
                // hear, so the id is free for a new press.
                l->claimed_.erase(id);
                auto& fn = phase == TouchPhase::Ended ? l->onTouchEnded : l->onTouchCancelled;
                if (fn && listening(*l)) fn(&copy, &ev);
            }
            if (l->swallow_) break;
        }
        if (ev.stopped) break;
    }
    // Listeners removed during dispatch must not keep a stale claim.
    for (auto& base : list)
        if (!base->registered_ && base->type() == EventListener::Type::Touch)
            static_cast<EventListenerTouchOneByOne*>(base.get())->claimed_.erase(id);
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (!enabled_ || held_) return;
    auto list = ordered(EventListener::Type::Keyboard);
    Event ev;
    for (auto& base : list) {
        auto* l = static_cast<EventListenerKeyboard*>(base.get());
        // ordered() checked this already, but an earlier handler may since have removed or
        // disabled the listener.
        if (!l->registered_ || !listening(*l)) continue;
        RefPtr<Node> hold(l->node_);
        auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn) fn(code, &ev);
        if (ev.stopped) break;
    }
}

void EventDispatcher::dispatchAcceleration(const Acceleration& a) {
    if (!enabled_) return;
    auto list = ordered(EventListener::Type::Acceleration);
    Event ev;
    // Handlers get a pointer they can write through: the copy shields the caller's value, and what
    // one handler changes the next one sees.
    Acceleration copy = a;
    for (auto& base : list) {
        auto* l = static_cast<EventListenerAcceleration*>(base.get());
        if (!l->registered_ || !listening(*l)) continue;
        RefPtr<Node> hold(l->node_);
        if (l->onAcceleration) l->onAcceleration(&copy, &ev);
        if (ev.stopped) break;
    }
}

}  // namespace engine
