/*
 * Fades between two scenes by running progress from 0 to 1 with an action and drawing a coloured
 * rectangle over the visible area. Entering turns event dispatch off, tells the outgoing scene
 * that its exit has begun, then enters the incoming one. When the action ends, the incoming scene
 * is handed to the director.
 */
#include "engine/transition.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/render.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* in, Scene* out, Color3B color) {
    auto* t = new TransitionFade(duration, in, out, color);
    t->init();
    return static_cast<TransitionFade*>(t->autorelease());
}

TransitionFade::TransitionFade(float duration, Scene* in, Scene* out, Color3B color)
    : duration_(duration), in_(in), out_(out), color_(color) {}

TransitionFade::~TransitionFade() = default;

void TransitionFade::onEnter() {
    Node::onEnter();
    Director::getInstance()->eventDispatcher().setEnabled(false);
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
    runAction(Sequence::create(ActionTween::create(duration_, 0, 1, [this](float p) { progress_ = p; }),
                               CallFunc::create([this] { finish(); })));
}

void TransitionFade::finish() {
    // The director must be told once only, so repeat calls stop here.
    if (finished_) return;
    finished_ = true;
    progress_ = 1;
    Director::getInstance()->finishTransition(in_.get());
}

void TransitionFade::drawOverlay(RenderBackend& r) const {
    // Opaque at the middle of the fade, clear at both ends.
    const float a = progress_ < 0.5f ? progress_ * 2 : (1 - progress_) * 2;
    // The whole visible area (the design area in exact fit).
    const Rect s = Director::getInstance()->getVisibleRect();
    const Color4B c(color_.r, color_.g, color_.b, static_cast<uint8_t>(a * 255));
    Vertex v[4] = {{s.minX(), s.minY(), c, 0, 0},
                   {s.maxX(), s.minY(), c, 0, 0},
                   {s.maxX(), s.maxY(), c, 0, 0},
                   {s.minX(), s.maxY(), c, 0, 0}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.drawTriangles(nullptr, v, 4, idx, 6, BlendMode::Normal);
}

}  // namespace engine
