#pragma once
// Progress bars: a sprite shown in part. The bar type shows a rectangle of the
// sprite that grows with the percentage: from the midpoint (0 … 1 on each axis;
// (0, y) grows from the left edge, (1, y) from the right, (0.5, y) from the
// middle) along the axes whose bar change rate is 1 (a rate of 0 keeps that axis
// whole; between 0 and 1 starts that axis part-shown). Drawn by clipping the
// sprite's quad and its texture coordinates alike, so the picture is not squashed.
#include "engine/action.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { Bar, Radial };

    // Null (and a log line) without a sprite.
    static ProgressTimer* create(Sprite* sprite);

    void setType(Type t);
    Type getType() const { return type_; }
    void setMidpoint(Vec2 m);
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r);
    Vec2 getBarChangeRate() const { return rate_; }
    // 0 … 100, clamped.
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* s);

    // The part shown, as fractions of the sprite (origin bottom-left).
    Rect visibleFraction() const;

    void draw(RenderBackend& r, const AffineTransform& world) override;

    ProgressTimer() = default;

private:
    Type type_ = Type::Bar;
    RefPtr<Sprite> sprite_;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

// Moves a progress bar's percentage to a value.
class ProgressTo : public ActionInterval {
public:
    static std::unique_ptr<ProgressTo> create(double d, float percent) { return std::make_unique<ProgressTo>(d, percent); }
    ProgressTo(double d, float percent) : ActionInterval(d), to_(percent) {}
    void startWithTarget(Node* t) override;
    void update(double p) override;
    ActionPtr clone() const override { return create(duration_, to_); }

private:
    float to_, from_ = 0;
};

// From one percentage to another.
class ProgressFromTo : public ActionInterval {
public:
    static std::unique_ptr<ProgressFromTo> create(double d, float from, float to) {
        return std::make_unique<ProgressFromTo>(d, from, to);
    }
    ProgressFromTo(double d, float from, float to) : ActionInterval(d), from_(from), to_(to) {}
    void update(double p) override;
    ActionPtr clone() const override { return create(duration_, from_, to_); }

private:
    float from_, to_;
};

}  // namespace engine
