#pragma once
// Two boxes on the screen overlap; meeting at an edge is not overlapping (a quarter point
// of slack for rounding).
#include "engine/math.h"

inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
    const float e = 0.25f;
    return a.minX() + e < b.maxX() && b.minX() + e < a.maxX() && a.minY() + e < b.maxY() &&
           b.minY() + e < a.maxY();
}
