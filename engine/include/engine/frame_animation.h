#pragma once
// A sprite shown through numbered picture files, one after the other: the
// pictures named by "%s%d.png" with a prefix and the numbers 0 … count-1
// (descending from count-1 when reversed), `delay` seconds each, the whole run
// repeated `times` times. The count is unsigned: -1 is 4294967295, in practice
// forever. Frames whose file is missing are logged and left out.
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/texture.h"

namespace engine {

class FrameAnimation : public ActionInterval {
public:
    static std::unique_ptr<FrameAnimation> create(const std::string& prefix, int count, double delay, unsigned times,
                                                  bool reverse = false);
    // From pictures already at hand (one entry a frame).
    static std::unique_ptr<FrameAnimation> createWithTextures(std::vector<RefPtr<Texture>> frames, double delay,
                                                              unsigned times);
    FrameAnimation(std::vector<RefPtr<Texture>> frames, double delay, unsigned times);

    void startWithTarget(Node* target) override;
    void update(double p) override;
    ActionPtr clone() const override;

    size_t frameCount() const { return frames_.size(); }
    unsigned times() const { return times_; }
    double delay() const { return delay_; }
    // Index (into the loaded frames) of the picture shown last, -1 before the first.
    int currentFrame() const { return shown_; }

private:
    std::vector<RefPtr<Texture>> frames_;
    double delay_;
    unsigned times_;
    int shown_ = -1;
};

// The picture names the animation would use, in order.
std::vector<std::string> frameAnimationFiles(const std::string& prefix, int count, bool reverse);

}  // namespace engine
