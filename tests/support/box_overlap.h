#pragma once
// Boxes on the screen: a node's, through every parent's move, scale and turn, and whether
// two overlap (meeting at an edge is not overlapping: a quarter point of slack for rounding).
#include <algorithm>

#include "engine/math.h"
#include "engine/node.h"

inline engine::Rect screenBox(const engine::Node* n) {
    using engine::Vec2;
    const engine::Size s = n->getContentSize();
    const engine::AffineTransform t = n->nodeToWorldTransform();
    Vec2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (Vec2 c : {Vec2(0, 0), Vec2(s.width, 0), Vec2(0, s.height), Vec2(s.width, s.height)}) {
        const Vec2 w = t.apply(c);
        lo = Vec2(std::min(lo.x, w.x), std::min(lo.y, w.y));
        hi = Vec2(std::max(hi.x, w.x), std::max(hi.y, w.y));
    }
    return engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
    const float e = 0.25f;
    return a.minX() + e < b.maxX() && b.minX() + e < a.maxX() && a.minY() + e < b.maxY() &&
           b.minY() + e < a.maxY();
}
