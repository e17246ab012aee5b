#pragma once
#include "engine/node.h"

namespace engine {

// Fades the old scene out to a colour, then the new one in. The old scene gets
// "exit transition started" at once and "exit" at the end; the new one "enter" at
// once and "enter transition finished" at the end. Input is off meanwhile.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* in, Scene* out, Color3B color);
    TransitionFade(float duration, Scene* in, Scene* out, Color3B color);
    void onEnter() override;
    // Ends the fade now: the new scene takes over at once.
    void finish();

    Scene* inScene() const { return in_.get(); }
    Scene* outScene() const { return out_.get(); }
    float progress() const { return progress_; }
    Color3B color() const { return color_; }
    float duration() const { return duration_; }
    void drawOverlay(RenderBackend& r) const;

protected:
    ~TransitionFade() override;

private:
    float duration_;
    RefPtr<Scene> in_, out_;
    Color3B color_;
    float progress_ = 0;
    bool finished_ = false;
};

}  // namespace engine
