// The pointing glove of the table-cleaning and dish-washing hints: a 140 x 170 picture
// whose finger tip is at (98, 34) from its bottom-left corner, the glove itself filling
// (30, 34) to (108, 140).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/node.h"

namespace glove {

inline engine::Vec2 tip(const engine::Node* g) { return g->convertToWorldSpace({98, 34}); }

// The finger tip on (or within `margin` of) the target's box, and every corner of the
// glove on the screen.
inline void expectPointsAt(const engine::Node* g, const engine::Node* target, float margin,
                           const std::string& what) {
    const engine::Vec2 t = tip(g);
    const engine::Rect b = target->getBoundingBox();
    const engine::AffineTransform m = target->getParent()->nodeToWorldTransform();
    const engine::Vec2 lo = m.apply({b.minX(), b.minY()}), hi = m.apply({b.maxX(), b.maxY()});
    EXPECT_TRUE(t.x >= lo.x - margin && t.x <= hi.x + margin && t.y >= lo.y - margin && t.y <= hi.y + margin)
        << "the finger tip (" << t.x << ", " << t.y << ") is away from " << what;
    for (engine::Vec2 c : {engine::Vec2(30, 34), engine::Vec2(108, 34), engine::Vec2(30, 140), engine::Vec2(108, 140)}) {
        const engine::Vec2 w = g->convertToWorldSpace(c);
        EXPECT_TRUE(w.x >= 0 && w.x <= 960 && w.y >= 0 && w.y <= 640)
            << "the glove's corner (" << w.x << ", " << w.y << ") is off the screen, pointing at " << what;
    }
}

}  // namespace glove
