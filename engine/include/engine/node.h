#pragma once
// The scene graph. A parent owns (retains) its children. Positions are in the
// parent's space; the anchor point is a fraction of the content size.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Action;
class PhysicsBody;
class RenderBackend;
struct Touch;
using ActionPtr = std::unique_ptr<Action>;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }

    // ---- hierarchy
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    void addChild(Node* child, int localZ, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }

    Node* getChildByName(std::string_view name) const;  // direct children only
    Node* getChildByTag(int tag) const;
    // First node, depth-first below this one, with the given name.
    Node* findDescendant(std::string_view name) const;
    // "a/b/c": the first node depth-first named "c" whose ancestors include a "b",
    // and above that an "a" (nearest first). A single name is findDescendant.
    // Answers are remembered until the tree next changes (treeGeneration).
    Node* findByPath(std::string_view path) const;
    template <class T> T* getChildByName(std::string_view name) const { return dynamic_cast<T*>(getChildByName(name)); }

    const std::string& getName() const { return name_; }
    void setName(const std::string& n) {
        name_ = n;
        treeChanged();
    }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // ---- ordering
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) {
        if (z == globalZ_) return;
        globalZ_ = z;
        treeChanged();
    }
    float getGlobalZOrder() const { return globalZ_; }
    // Children in drawing order: local z, then order of insertion.
    void sortChildren();
    // A count that moves on whenever any node anywhere is added, removed, renamed,
    // reordered or freed: what was found by name or ranked by drawing order while it
    // stays the same is still right.
    static unsigned long treeGeneration() { return generation_; }

    // ---- geometry
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float deg);
    float getRotation() const { return rotation_; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The same, with the anchor point as origin.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    Vec2 convertTouchToNodeSpace(const Touch* t) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* t) const;
    // The content rectangle in the parent's space. Hidden nodes have one too.
    Rect getBoundingBox() const;

    // ---- look
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Held out of the drawing: neither it nor its children are drawn, whatever their
    // visibility, which stays the game's own (a photo leaves the hints out this way for
    // the frame it is taken in, while their timelines go on showing and hiding them).
    void setHeldOutOfDrawing(bool on) { heldOut_ = on; }
    bool isHeldOutOfDrawing() const { return heldOut_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    // Opacity and colour multiply down the tree unless a node turns cascading off.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // ---- actions and timers (they advance only while the node is running)
    Action* runAction(ActionPtr action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    void scheduleUpdate();  // calls update(dt) every frame
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // Pausing keeps actions, timers and listeners but stops them advancing.
    void pause();
    void resume();

    // ---- lifecycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- physics (static bodies only)
    void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const;

    // ---- drawing
    virtual void draw(RenderBackend& /*r*/, const AffineTransform& /*world*/) {}

    // The class name of the object, without namespaces ("Sprite", "MainMenu").
    std::string className() const;
    virtual std::string describe() const;

public:
    Node() = default;

protected:
    ~Node() override;
    virtual void onTransformChanged() {}

private:
    friend class Director;
    static void treeChanged() { ++generation_; }
    inline static unsigned long generation_ = 0;
    void insertChild(Node* child, int localZ);
    void detachChild(Node* child, size_t index, bool cleanup);

    std::string name_;
    int tag_ = -1;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool childrenDirty_ = false;
    int localZ_ = 0;
    unsigned arrival_ = 0;  // insertion order among siblings with equal z
    float globalZ_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    mutable AffineTransform toParent_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    bool heldOut_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;

    bool running_ = false;
    RefPtr<Ref> physicsBody_;  // a PhysicsBody; held as a Ref so this header needs no physics
};

// A plain container with the whole design area as its size.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    Layer() = default;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float w, float h);
    void draw(RenderBackend& r, const AffineTransform& world) override;

    LayerColor() = default;
};

class Scene : public Node {
public:
    static Scene* create();
    // A scene whose world holds static physics bodies (edge boxes); nothing moves.
    static Scene* createWithPhysics();
    bool hasPhysicsWorld() const { return physics_; }
    bool init() override;

private:
    bool physics_ = false;

public:

    Scene() = default;
};

// Helpers to make create() factories in one line: allocate, init, autorelease.
template <class T, class... Args>
T* makeNode(Args&&... args) {
    T* n = new T(std::forward<Args>(args)...);
    if (n->init()) {
        n->autorelease();
        return n;
    }
    n->release();
    return nullptr;
}

}  // namespace engine
