/*
 * Keeps the tree of nodes: who owns whom, in what order children stand, where they lie and when
 * they run. A parent retains its children, and entering or leaving the stage passes from it down
 * to them. Actions, timers and listeners live in the director's managers under the node's address;
 * they start paused on a node that is not running and are resumed by onEnter. Transforms are
 * cached per node behind a dirty flag, and path lookups in one cache for all trees, so changes to
 * names, order or parentage must be announced through treeChanged.
 */
#include "engine/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <unordered_map>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scheduler.h"

namespace engine {

namespace {
// One counter for all parents, which gives children of equal z a fixed order.
unsigned g_arrival = 0;
}

Node* Node::create() { return makeNode<Node>(); }

Node::~Node() {
    // The path cache holds bare pointers, so a dying node has to be announced, as does its
    // departure from the managers below.
    treeChanged();
    Director* d = Director::getInstance();
    d->actionManager().forgetTarget(this);
    d->scheduler().unscheduleAllForTarget(this);
    d->scheduler().unscheduleUpdate(this);
    d->eventDispatcher().removeEventListenersForTarget(this);
    for (Node* c : children_) {
        // A child that someone else still holds lives on and must not point at a dead parent.
        c->parent_ = nullptr;
        c->release();
    }
}

// ---------------------------------------------------------------- hierarchy

void Node::insertChild(Node* child, int localZ) {
    if (!child) {
        WB_LOGW("node", "addChild: null child ignored (parent %s)", name_.c_str());
        return;
    }
    // A child is never moved from one parent to another here; it has to be removed from the old
    // one first.
    if (child->parent_) {
        WB_LOGW("node", "addChild: %s already has a parent", child->name_.c_str());
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    childrenDirty_ = true;
    treeChanged();
    // Done last, when the links are complete, because these callbacks may look at or change the
    // tree. A child joining a running parent gets both calls at once, as no transition will bring
    // the second.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child) { insertChild(child, child ? child->localZ_ : 0); }
void Node::addChild(Node* child, int localZ) { insertChild(child, localZ); }
void Node::addChild(Node* child, int localZ, int tag) {
    // Set first so that the child's onEnter can already read it; it stays set even if the child is
    // then refused.
    if (child) child->tag_ = tag;
    insertChild(child, localZ);
}
void Node::addChild(Node* child, int localZ, const std::string& name) {
    if (child) child->name_ = name;  // insertChild tells of the change
    insertChild(child, localZ);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // The exit calls and cleanup run while the child still knows its parent. The release stands at
    // the end because it may destroy the child.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and timers stay, paused by onExit, and go on when the child is
    // added to a running parent again.
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<long>(index));
    treeChanged();
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    // A node that is not a direct child is ignored without a message.
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

Node* Node::getChildByName(std::string_view name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::findDescendant(std::string_view name) const {
    // Searches depth first: everything below the first child comes before the second child, so a
    // deep match can win over a later sibling.
    for (Node* c : children_) {
        if (c->name_ == name) return c;
        if (Node* f = c->findDescendant(name)) return f;
    }
    return nullptr;
}

namespace {
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        // Empty pieces are dropped, so "/a//b" gives a and b. The pieces are views into the
        // caller's path and live no longer than it does.
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// The ancestors of n up to (not including) top match parts[0..last) from the end.
bool ancestorsMatch(const Node* n, const Node* top, const std::vector<std::string_view>& parts, size_t last) {
    const Node* a = n->getParent();
    size_t want = last;
    // Names in between may be left out: "a/c" finds c in a, b, c, because b is passed over and a
    // then brings want to 0. A null top lets the walk go on to the root.
    while (want > 0 && a && a != top) {
        if (a->getName() == parts[want - 1]) --want;
        a = a->getParent();
    }
    return want == 0;
}

const Node* findMatching(const Node* n, const Node* top, const std::vector<std::string_view>& parts) {
    for (Node* c : n->getChildren()) {
        // Each child is tested before its own descendants, so of several matches the first in
        // child order from the top is returned.
        if (c->getName() == parts.back() && ancestorsMatch(c, top, parts, parts.size() - 1)) return c;
        if (const Node* f = findMatching(c, top, parts)) return f;
    }
    return nullptr;
}
}  // namespace

namespace {
// Games ask for the same few names every frame (a rub looks up its tool and spots on
// every finger move); the whole tree is searched only when it has changed since.
struct PathAnswers {
    unsigned long generation = ~0ul;
    std::unordered_map<std::string, Node*> found;  // the root's address, then the path
};
}  // namespace

Node* Node::findByPath(std::string_view path) const {
    static PathAnswers answers;
    // Any tree change since the last lookup empties the whole cache, because a stored pointer may
    // be dead or no longer the right answer. The size limit stops made-up paths from filling
    // memory while the tree stands still.
    if (answers.generation != generation_ || answers.found.size() > 4096) {
        answers.found.clear();
        answers.generation = generation_;
    }
    const Node* self = this;
    // The address bytes have a fixed length, so the same path asked from two roots gives two
    // different keys.
    std::string key(reinterpret_cast<const char*>(&self), sizeof(self));
    key.append(path);
    if (auto it = answers.found.find(key); it != answers.found.end()) return it->second;
    // A path that is empty or only slashes has no parts and gives null; findMatching needs at
    // least one. Failed searches are stored as well.
    auto parts = splitPath(path);
    // The search root itself may supply the outermost names.
    Node* n = parts.empty() ? nullptr : const_cast<Node*>(findMatching(this, nullptr, parts));
    answers.found.emplace(std::move(key), n);
    return n;
}

// ---------------------------------------------------------------- ordering

void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    localZ_ = z;
    // Only marks the order as stale, so many z changes cost one sort at the next sortChildren.
    if (parent_) parent_->childrenDirty_ = true;
    treeChanged();
}

void Node::sortChildren() {
    if (!childrenDirty_) return;
    // Lower z comes first, then earlier arrival: z values 0, 1, 0 arriving as 5, 6, 7 end up in
    // the order 5, 7, 6.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
    // Where names repeat, the order of children decides which one a path finds, so stored answers
    // no longer hold.
    treeChanged();
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(Vec2 p) {
    position_ = p;
    // Only this node's own matrix goes stale. World transforms are multiplied up afresh on each
    // call, so descendants need no mark.
    transformDirty_ = true;
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    transformDirty_ = true;
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
    // The anchor is a fraction of the size, so a new size shifts the node's origin within its
    // parent.
    transformDirty_ = true;
    onTransformChanged();
}
void Node::setScaleX(float s) {
    scaleX_ = s;
    transformDirty_ = true;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
    transformDirty_ = true;
}
void Node::setRotation(float deg) {
    rotation_ = deg;
    transformDirty_ = true;
}

AffineTransform Node::nodeToParentTransform() const {
    if (transformDirty_) {
        const Vec2 ap(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
        // The rightmost step applies first: anchor to origin, scale, rotate, then move. With size
        // 100 by 50, anchor 0.5, scale 2, no rotation and position (200, 100), the corner (0, 0)
        // goes to (-50, -25), (-100, -50) and finally (100, 50).
        toParent_ = AffineTransform::translation(position_.x, position_.y) * AffineTransform::rotation(rotation_) *
                    AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(-ap.x, -ap.y);
        transformDirty_ = false;
    }
    return toParent_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each parent is multiplied in on the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    Vec2 p = convertToNodeSpace(world);
    // Measures from the anchor instead of the lower left corner: in a 100 by 50 node with anchor
    // 0.5, the local point (50, 25) becomes (0, 0).
    return p - Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height));
}

Vec2 Node::convertTouchToNodeSpace(const Touch* t) const { return convertToNodeSpace(t->getLocation()); }
Vec2 Node::convertTouchToNodeSpaceAR(const Touch* t) const { return convertToNodeSpaceAR(t->getLocation()); }

Rect Node::getBoundingBox() const {
    // The box is in the parent's space, and grows around a rotated node to take in all its
    // corners.
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---------------------------------------------------------------- look

uint8_t Node::getDisplayedOpacity() const {
    unsigned o = opacity_;
    // Goes up only while the next parent cascades; one that does not shuts out everything above
    // it. Own opacity 128 under a cascading parent of 128 gives 128 * 128 / 255 = 64.
    for (const Node* n = this; n->parent_ && n->parent_->cascadeOpacity_; n = n->parent_)
        o = o * n->parent_->opacity_ / 255;
    return static_cast<uint8_t>(o);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    // The same walk for colour, led by its own flag, so a parent may pass on its tint without its
    // opacity or the reverse.
    for (const Node* n = this; n->parent_ && n->parent_->cascadeColor_; n = n->parent_) {
        r = r * n->parent_->color_.r / 255;
        g = g * n->parent_->color_.g / 255;
        b = b * n->parent_->color_.b / 255;
    }
    return Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// ---------------------------------------------------------------- actions, timers

Action* Node::runAction(ActionPtr action) {
    if (!action) return nullptr;
    // Taken before the move empties the pointer. The result does not own the action, so callers
    // must not keep it beyond the action's life.
    Action* raw = action.get();
    // The last argument adds it paused while this node is off stage; the resume in onEnter sets it
    // going.
    Director::getInstance()->actionManager().addAction(std::move(action), this, !running_);
    return raw;
}

void Node::stopAllActions() { Director::getInstance()->actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* a) { Director::getInstance()->actionManager().removeAction(a); }
void Node::stopActionByTag(int tag) { Director::getInstance()->actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Director::getInstance()->actionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->actionManager().numberOfRunningActions(this);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // Interval and repeat count are both 0, so just the delay counts and the function runs a
    // single time.
    Director::getInstance()->scheduler().schedule(std::move(fn), this, 0, 0, delay, !running_, key);
}
void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    Director::getInstance()->scheduler().schedule(std::move(fn), this, interval, Scheduler::kRepeatForever, 0,
                                                  !running_, key);
}
void Node::unschedule(const std::string& key) { Director::getInstance()->scheduler().unschedule(key, this); }
void Node::unscheduleAllCallbacks() { Director::getInstance()->scheduler().unscheduleAllForTarget(this); }
void Node::scheduleUpdate() { Director::getInstance()->scheduler().scheduleUpdate(this, !running_); }
void Node::unscheduleUpdate() { Director::getInstance()->scheduler().unscheduleUpdate(this); }

void Node::pause() {
    Director::getInstance()->scheduler().pauseTarget(this);
    Director::getInstance()->actionManager().pauseTarget(this);
}
void Node::resume() {
    Director::getInstance()->scheduler().resumeTarget(this);
    Director::getInstance()->actionManager().resumeTarget(this);
}

// ---------------------------------------------------------------- lifecycle

void Node::onEnter() {
    // Set before any child is entered, so that a child added by one of these callbacks is entered
    // by insertChild at once.
    running_ = true;
    resume();
    // Children may be added or removed by their own callbacks: walk a snapshot.
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    // The tests skip kids removed since the snapshot and kids that are already running, which
    // would otherwise enter twice.
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a child added by one of their callbacks is not entered
    // into a node on its way out.
    running_ = false;
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    // Drops actions and timers for the whole subtree, running or not. Event listeners are not
    // touched here; the destructor removes those.
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids) c->cleanup();
}

void Node::setPhysicsBody(PhysicsBody* body) { physicsBody_ = body; }
// The cast holds because setPhysicsBody, which takes a PhysicsBody, fills this field.
PhysicsBody* Node::getPhysicsBody() const { return static_cast<PhysicsBody*>(physicsBody_.get()); }

std::string Node::className() const {
    int status = 0;
    // The demangled name is allocated with malloc, hence the free once it is copied; on failure
    // the raw name is used and freeing null does nothing.
    char* dem = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string n = (status == 0 && dem) ? dem : typeid(*this).name();
    free(dem);
    const size_t colon = n.rfind("::");
    // Keeps what follows the last "::", so "engine::LayerColor" becomes "LayerColor".
    return colon == std::string::npos ? n : n.substr(colon + 2);
}

std::string Node::describe() const { return className() + "(" + name_ + ")"; }

// ---------------------------------------------------------------- layers, scenes

Layer* Layer::create() { return makeNode<Layer>(); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(Color4B c) {
    Size s = Director::getInstance()->getWinSize();
    return create(c, s.width, s.height);
}

LayerColor* LayerColor::create(Color4B c, float w, float h) {
    LayerColor* l = makeNode<LayerColor>();
    if (!l) return nullptr;
    l->setContentSize(Size(w, h));
    // Colour and alpha are stored apart, as draw needs them: each is mixed with the parents'
    // values under its own cascade flag.
    l->setColor(Color3B(c.r, c.g, c.b));
    l->setOpacity(c.a);
    return l;
}

void LayerColor::draw(RenderBackend& r, const AffineTransform& world) {
    const Size s = getContentSize();
    const Color3B c = getDisplayedColor();
    const Color4B col(c.r, c.g, c.b, getDisplayedOpacity());
    const Vec2 p[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({s.width, s.height}),
                       world.apply({0, s.height})};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = Vertex{p[i].x, p[i].y, col, 0, 0};
    // The corners run around the rectangle, so these two triangles share the diagonal from corner
    // 0 to corner 2 and cover it without overlap.
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.drawTriangles(nullptr, v, 4, idx, 6, BlendMode::Normal);
}

Scene* Scene::create() { return makeNode<Scene>(); }

Scene* Scene::createWithPhysics() {
    Scene* s = create();
    // Set after create has returned, so init runs before the flag is on.
    if (s) s->physics_ = true;
    return s;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
