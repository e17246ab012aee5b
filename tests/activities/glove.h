// The pointing gloves of the hints. Cleaning's and dish washing's: a 140 x 170 picture
// whose finger tip is at (98, 34) from its bottom-left corner, the glove itself filling
// (30, 34) to (108, 140). The rooms' small one ("map/hand.png"): 64 x 84, its finger tip
// at (27, 4).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/node.h"

namespace glove {

inline engine::Vec2 tip(const engine::Node* g) { return g->convertToWorldSpace({98, 34}); }
inline engine::Vec2 smallTip(const engine::Node* g) { return g->convertToWorldSpace({27, 4}); }

// The world point within `margin` of the node's box.
inline bool near(engine::Vec2 p, const engine::Node* n, float margin) {
    const engine::Rect b = n->getBoundingBox();
    const engine::AffineTransform m = n->getParent()->nodeToWorldTransform();
    const engine::Vec2 lo = m.apply({b.minX(), b.minY()}), hi = m.apply({b.maxX(), b.maxY()});
    return p.x >= lo.x - margin && p.x <= hi.x + margin && p.y >= lo.y - margin && p.y <= hi.y + margin;
}

// The finger tip on (or within `margin` of) the target's box, and every corner of the
// glove on the screen.
inline void expectPointsAt(const engine::Node* g, const engine::Node* target, float margin,
                           const std::string& what) {
    const engine::Vec2 t = tip(g);
    EXPECT_TRUE(near(t, target, margin)) << "the finger tip (" << t.x << ", " << t.y << ") is away from " << what;
    for (engine::Vec2 c : {engine::Vec2(30, 34), engine::Vec2(108, 34), engine::Vec2(30, 140), engine::Vec2(108, 140)}) {
        const engine::Vec2 w = g->convertToWorldSpace(c);
        EXPECT_TRUE(w.x >= 0 && w.x <= 960 && w.y >= 0 && w.y <= 640)
            << "the glove's corner (" << w.x << ", " << w.y << ") is off the screen, pointing at " << what;
    }
}

}  // namespace glove
