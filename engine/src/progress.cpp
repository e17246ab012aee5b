/*
 * Draws the part of a sprite's picture that a percentage uncovers, and animates that percentage.
 * The setters clamp what they store, visibleFraction turns percentage, midpoint and change rate
 * into a rectangle in 0..1 units, and draw maps that one rectangle to both world positions and
 * texture coordinates. The two actions write through setPercentage, so its clamp holds for them
 * too.
 */
#include "engine/progress.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/texture.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        WB_LOGW("progress", "progress bar without a sprite; none made");
        return nullptr;
    }
    auto* p = makeNode<ProgressTimer>();
    if (!p) return nullptr;
    p->setAnchorPoint({0.5f, 0.5f});
    p->setSprite(sprite);
    return p;
}

// The content size is copied here and draw scales the quad by it, so a sprite resized later shows
// at the old size until it is set again.
void ProgressTimer::setSprite(Sprite* s) {
    sprite_ = s;
    setContentSize(s ? s->getContentSize() : Size());
}

void ProgressTimer::setType(Type t) {
    if (t == Type::Radial) {
        WB_LOGW("progress", "radial progress is not drawn by this engine; the bar type stays");
        return;
    }
    type_ = t;
}

void ProgressTimer::setMidpoint(Vec2 m) { midpoint_ = {std::clamp(m.x, 0.f, 1.f), std::clamp(m.y, 0.f, 1.f)}; }
void ProgressTimer::setBarChangeRate(Vec2 r) { rate_ = {std::clamp(r.x, 0.f, 1.f), std::clamp(r.y, 0.f, 1.f)}; }
void ProgressTimer::setPercentage(float p) { percentage_ = std::clamp(p, 0.f, 100.f); }

Rect ProgressTimer::visibleFraction() const {
    const float p = percentage_ / 100.f;
    // Along each axis the shown length is (1 - rate) + rate * p, placed so that
    // it grows out of the midpoint.
    const float ex = (1 - rate_.x) + rate_.x * p, ey = (1 - rate_.y) + rate_.y * p;
    // With midpoint 0.5, rate 1 and 25 percent, ex is 0.25 and x0 is 0.375, so 0.375 to 0.625
    // shows. A rate of 0 gives ex 1 and x0 0: that axis stays whole.
    const float x0 = midpoint_.x * (1 - ex), y0 = midpoint_.y * (1 - ey);
    return Rect(x0, y0, ex, ey);
}

void ProgressTimer::draw(RenderBackend& r, const AffineTransform& world) {
    Sprite* s = sprite_.get();
    Texture* tex = s ? s->getTexture() : nullptr;
    if (!tex || tex->width() == 0 || tex->height() == 0) return;
    const Rect f = visibleFraction();
    if (f.size.width <= 0 || f.size.height <= 0) return;
    const Size size = getContentSize();
    const Color3B mine = getDisplayedColor(), own = s->getColor();
    const Color4B col(static_cast<uint8_t>(mine.r * own.r / 255), static_cast<uint8_t>(mine.g * own.g / 255),
                      static_cast<uint8_t>(mine.b * own.b / 255),
                      static_cast<uint8_t>(getDisplayedOpacity() * s->getOpacity() / 255));
    if (col.a == 0) return;
    // The sprite's rectangle in texture coordinates; image rows run top-down.
    const Rect tr = s->getTextureRect();
    const float u0 = tr.minX() / tex->width(), u1 = tr.maxX() / tex->width();
    const float vTop = tr.minY() / tex->height(), vBottom = tr.maxY() / tex->height();
    // The same fraction picks the position and the texel, so the picture is cropped and not
    // squeezed. fy grows upwards while v grows downwards, hence fy 0 takes vBottom.
    auto corner = [&](float fx, float fy) {
        const Vec2 p = world.apply({fx * size.width, fy * size.height});
        return Vertex{p.x, p.y, col, u0 + (u1 - u0) * fx, vBottom + (vTop - vBottom) * fy};
    };
    Vertex v[4] = {corner(f.minX(), f.minY()), corner(f.maxX(), f.minY()), corner(f.maxX(), f.maxY()),
                   corner(f.minX(), f.maxY())};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.drawTriangles(tex, v, 4, idx, 6, s->getBlendMode());
}

// from_ is read when the action starts, not when it is made, so the bar moves on from what it
// shows then.
void ProgressTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    if (auto* p = dynamic_cast<ProgressTimer*>(t))
        from_ = p->getPercentage();
    else if (t)
        WB_LOGW("progress", "progress action on %s, which is not a progress bar", t->getName().c_str());
}

void ProgressTo::update(double p) {
    if (auto* bar = dynamic_cast<ProgressTimer*>(target_)) bar->setPercentage(static_cast<float>(from_ + (to_ - from_) * p));
}

void ProgressFromTo::update(double p) {
    if (auto* bar = dynamic_cast<ProgressTimer*>(target_)) bar->setPercentage(static_cast<float>(from_ + (to_ - from_) * p));
}

}  // namespace engine
