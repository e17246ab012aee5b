/*
 * Samples a grid across the node's on-screen box, drops covered or avoided points and keeps the
 * most central one left.
 */
#include "tap_points.h"

#include <cmath>

#include "Reactions.h"

using namespace engine;

Vec2 uncoveredPointOn(const Node* node, const std::vector<const Node*>& above, const std::function<bool(Vec2)>& avoid) {
    const Rect r = reactions::drawnBoxOnScreen(node);
    Vec2 best(-1, -1);
    int bestDist = 1 << 30;
    if (r.size.width <= 0 || r.size.height <= 0) return best;
    // Tenths 1 to 9 keep samples off the box's edges.
    for (int i = 1; i < 10; ++i)
        for (int j = 1; j < 10; ++j) {
            const Vec2 p(r.minX() + r.size.width * static_cast<float>(i) / 10,
                         r.minY() + r.size.height * static_cast<float>(j) / 10);
            bool covered = avoid && avoid(p);
            for (const Node* a : above) covered = covered || (a && reactions::drawnBoxOnScreen(a).containsPoint(p));
            // Grid steps from the middle (5, 5), so i=3, j=6 gives 3; on a tie the earlier point
            // stays.
            const int d = std::abs(i - 5) + std::abs(j - 5);
            if (!covered && d < bestDist) best = p, bestDist = d;
        }
    return best;
}
