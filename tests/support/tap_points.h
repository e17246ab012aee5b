#pragma once
// Where to tap a thing so that the tap is its own: a point on what it draws that nothing
// drawn above it covers and that the caller does not rule out.
#include <functional>
#include <vector>

#include "engine/math.h"

namespace engine {
class Node;
}

// The point nearest the middle of a 9 x 9 grid over the node's drawing (its parts
// included) outside every node of `above` and where `avoid` is false; (-1, -1) when
// there is none.
engine::Vec2 uncoveredPointOn(const engine::Node* node, const std::vector<const engine::Node*>& above,
                              const std::function<bool(engine::Vec2)>& avoid = nullptr);
