/*
 * Builds and inverts 2D affine transforms and finds the upright box around a transformed
 * rectangle.
 */
#include "engine/math.h"

#include <algorithm>

namespace engine {

AffineTransform AffineTransform::rotation(float deg) {
    // Clockwise: screen y is up, so a positive angle turns towards -y.
    const double r = -static_cast<double>(deg) * M_PI / 180.0;
    const float cs = static_cast<float>(std::cos(r));
    const float sn = static_cast<float>(std::sin(r));
    // Check with 90 degrees: cs is about 0 and sn is -1, so the point (1, 0) lands on (0, -1).
    return {cs, sn, -sn, cs, 0, 0};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // A scale of 0 on either axis gets here; the caller receives a default transform and no sign
    // of failure.
    if (det == 0) return {};
    const float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // Once rotated, different corners can hold the extremes, so all four are compared.
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                       apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
