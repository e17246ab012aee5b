#pragma once
// Just enough physics for screens that set up a world: static edge boxes. Nothing
// in the game moves under physics, so the world records its bodies and steps
// nothing.
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Node;

struct PhysicsMaterial {
    float density = 0.1f, restitution = 0.5f, friction = 0.5f;
};

class PhysicsBody : public Ref {
public:
    // A hollow box of the given size centred on its node (plus offset).
    static PhysicsBody* createEdgeBox(Size size, PhysicsMaterial material = {}, float border = 1,
                                      Vec2 offset = Vec2());
    bool isDynamic() const { return false; }
    Size size() const { return size_; }
    float border() const { return border_; }
    Vec2 offset() const { return offset_; }
    const PhysicsMaterial& material() const { return material_; }
    // The box's edges in its node's parent space.
    Rect bounds(const Node* owner) const;

private:
    PhysicsBody(Size s, PhysicsMaterial m, float b, Vec2 o) : size_(s), border_(b), offset_(o), material_(m) {}
    Size size_;
    float border_;
    Vec2 offset_;
    PhysicsMaterial material_;
};

}  // namespace engine
