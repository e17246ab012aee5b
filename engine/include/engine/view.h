#pragma once
// How the design area (960 x 640 points, y up) meets the screen.
//
// Exact fit: the design area fills the screen, each axis stretched on its own.
// Keep shapes: one scale for both axes, the largest at which the whole design area is
// seen below the host's banner (min(W / 960, (H - banner) / 640)); the screen shows more
// of the room around it, centred, up to 1440 x 720 points; beyond that a plain band.
//
// Step by step, computeView:
//   1. exact fit: scale W / 960 and H / 640, the visible area is the design area;
//   2. keep shapes: the scale above; the design centre goes to the middle of the screen
//      below the banner; the visible area is what that shows, at most 1440 x 720.
// It does not: draw the bands (the renderer clips to the visible area) or move nodes
// (nodes pinned to the screen's corners follow the view: Director::pinToScreen).
#include <string>

#include "engine/math.h"

namespace engine {

enum class ViewPolicy { ExactFit, KeepShapes };

// Design points the keep-shapes view shows at most: 20:9 across, 4:3 up.
constexpr float kMostVisibleWidth = 1440, kMostVisibleHeight = 720;

struct View {
    ViewPolicy policy = ViewPolicy::ExactFit;
    float scaleX = 1, scaleY = 1;  // pixels per design point
    Rect visible{0, 0, 960, 640};  // the design points the child sees
    Size design{960, 640};
    Size frame{960, 640};  // the screen in pixels
    float topInset = 0;    // pixels the host's banner takes at the top (keep shapes)

    // A design point (y up) to screen pixels (from the top-left corner).
    Vec2 toPixels(Vec2 design) const;
    // Screen pixels (from the top-left corner) to a design point.
    Vec2 toDesign(Vec2 pixels) const;
    // The whole screen, banner and bands included, in design points.
    Rect screen() const;
    // The visible area in pixels (x, y from the top-left corner, width, height).
    Rect visiblePixels() const;
    // A point laid out for the design area moved with its nearest corner of the visible
    // area (the same point in exact fit).
    Vec2 pinned(Vec2 designPos) const;
    bool operator==(const View&) const = default;
};

View computeView(ViewPolicy policy, Size frame, Size design, float topInsetPixels = 0);

// "exact-fit" or "keep-shapes".
const char* viewPolicyName(ViewPolicy p);

}  // namespace engine
