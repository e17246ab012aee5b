/*
 * Fits a design area, with y pointing up, into a frame of pixels, with y pointing down.
 * computeView picks the scales and the visible part of the design, and the View methods convert
 * points and rectangles from those numbers. Exact fit stretches each axis by itself; otherwise one
 * scale serves both and the design is centred below the top inset.
 */
#include "engine/view.h"

#include <algorithm>

namespace engine {

View computeView(ViewPolicy policy, Size frame, Size design, float topInset) {
    View v;
    v.policy = policy;
    v.design = Size(design.width > 0 ? design.width : 960, design.height > 0 ? design.height : 640);
    v.frame = Size(frame.width > 0 ? frame.width : v.design.width, frame.height > 0 ? frame.height : v.design.height);
    if (policy == ViewPolicy::ExactFit) {
        v.scaleX = v.frame.width / v.design.width;
        v.scaleY = v.frame.height / v.design.height;
        v.visible = Rect(0, 0, v.design.width, v.design.height);
        return v;
    }
    // A banner that would leave less than half the screen is not made room for.
    v.topInset = topInset > 0 && topInset * 2 < v.frame.height ? topInset : 0;
    const float below = v.frame.height - v.topInset;
    // The smaller ratio keeps the whole design in the frame: 1920x1080 over 960x640 without an
    // inset gives min(2, 1.6875), so about 1138 design units fit across before the cap.
    const float s = std::min(v.frame.width / v.design.width, below / v.design.height);
    v.scaleX = v.scaleY = s;
    const float w = std::min(v.frame.width / s, kMostVisibleWidth);
    const float h = std::min(below / s, kMostVisibleHeight);
    v.visible = Rect(v.design.width / 2 - w / 2, v.design.height / 2 - h / 2, w, h);
    return v;
}

Vec2 View::toPixels(Vec2 p) const {
    if (policy == ViewPolicy::ExactFit) return {p.x * scaleX, (design.height - p.y) * scaleY};
    const float midY = topInset + (frame.height - topInset) / 2;
    return {frame.width / 2 + (p.x - design.width / 2) * scaleX, midY - (p.y - design.height / 2) * scaleY};
}

Vec2 View::toDesign(Vec2 px) const {
    if (policy == ViewPolicy::ExactFit)
        return {px.x * (design.width / frame.width), (frame.height - px.y) * (design.height / frame.height)};
    const float midY = topInset + (frame.height - topInset) / 2;
    return {design.width / 2 + (px.x - frame.width / 2) / scaleX, design.height / 2 - (px.y - midY) / scaleY};
}

Rect View::screen() const {
    const Vec2 topLeft = toDesign({0, 0});
    const Vec2 bottomRight = toDesign({frame.width, frame.height});
    return Rect(topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y);
}

Rect View::visiblePixels() const {
    const Vec2 topLeft = toPixels({visible.minX(), visible.maxY()});
    const Vec2 bottomRight = toPixels({visible.maxX(), visible.minY()});
    return Rect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
}

Vec2 View::pinned(Vec2 p) const {
    // Keeps a point's distance to the nearer side. With a design 960 wide and a visible range of
    // -80 to 1040, x = 50 becomes -30 and x = 900 becomes 980.
    const float dx = p.x < design.width / 2 ? visible.minX() : visible.maxX() - design.width;
    const float dy = p.y < design.height / 2 ? visible.minY() : visible.maxY() - design.height;
    return {p.x + dx, p.y + dy};
}

const char* viewPolicyName(ViewPolicy p) { return p == ViewPolicy::KeepShapes ? "keep-shapes" : "exact-fit"; }

}  // namespace engine
