/*
 * Makes autoreleased box bodies and reports the rectangle they cover.
 */
#include "engine/physics.h"

#include "engine/node.h"

namespace engine {

PhysicsBody* PhysicsBody::createEdgeBox(Size size, PhysicsMaterial material, float border, Vec2 offset) {
    auto* b = new PhysicsBody(size, material, border, offset);
    b->autorelease();
    return b;
}

// The rectangle is centred on the owner's position plus the offset, or on the offset alone without
// an owner.
Rect PhysicsBody::bounds(const Node* owner) const {
    const Vec2 c = (owner ? owner->getPosition() : Vec2()) + offset_;
    return Rect(c.x - size_.width / 2, c.y - size_.height / 2, size_.width, size_.height);
}

}  // namespace engine
