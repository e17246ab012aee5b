/*
 * Plays a row of textures on a sprite as a timed action. create() builds the numbered file names
 * and loads what it can, the constructor drops empty entries and works out the duration, and
 * update() turns progress into a frame index. The texture is set only when that index changes.
 */
#include "engine/frame_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace engine {

// With count 3 the numbers run 0, 1, 2, or 2, 1, 0 when reversed.
std::vector<std::string> frameAnimationFiles(const std::string& prefix, int count, bool reverse) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const int n = reverse ? count - 1 - i : i;
        names.push_back(prefix + std::to_string(n) + ".png");
    }
    return names;
}

std::unique_ptr<FrameAnimation> FrameAnimation::create(const std::string& prefix, int count, double delay,
                                                       unsigned times, bool reverse) {
    if (count < 0) {
        WB_LOGW("frames", "frame animation %s: count %d below 0", prefix.c_str(), count);
        count = 0;
    }
    std::vector<RefPtr<Texture>> frames;
    TextureCache& cache = Director::getInstance()->textureCache();
    for (const std::string& name : frameAnimationFiles(prefix, count, reverse)) {
        if (Texture* t = cache.addImage(name))
            frames.emplace_back(t);
        else
            WB_LOGW("frames", "frame animation %s: frame %s is missing; skipped", prefix.c_str(), name.c_str());
    }
    if (frames.empty() && count > 0) WB_LOGW("frames", "frame animation %s: no frame could be loaded", prefix.c_str());
    return std::make_unique<FrameAnimation>(std::move(frames), delay, times);
}

std::unique_ptr<FrameAnimation> FrameAnimation::createWithTextures(std::vector<RefPtr<Texture>> frames, double delay,
                                                                   unsigned times) {
    return std::make_unique<FrameAnimation>(std::move(frames), delay, times);
}

FrameAnimation::FrameAnimation(std::vector<RefPtr<Texture>> frames, double delay, unsigned times)
    : ActionInterval(0), frames_(std::move(frames)), delay_(delay > 0 ? delay : 0), times_(times) {
    frames_.erase(std::remove_if(frames_.begin(), frames_.end(), [](auto& t) { return !t; }), frames_.end());
    // Counted after empty frames are gone, so a missing picture shortens the run instead of
    // leaving a gap. Four frames at 0.1 s played twice last 0.8 s.
    duration_ = static_cast<double>(frames_.size()) * delay_ * times_;
}

void FrameAnimation::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 matches no frame, so a restarted action sets its first picture even if it showed the same
    // one before.
    shown_ = -1;
    if (target && !dynamic_cast<Sprite*>(target))
        WB_LOGW("frames", "frame animation on %s, which is not a sprite; nothing shows", target->getName().c_str());
    else
        update(0);  // the first picture shows at once
}

void FrameAnimation::update(double p) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || frames_.empty() || times_ == 0) return;
    const size_t n = frames_.size();
    int index;
    // Handled apart because the modulo below would wrap at the end: four frames played twice give
    // k = 8, which is frame 0. It also keeps a zero delay out of the division.
    if (p >= 1.0 || delay_ <= 0) {
        index = static_cast<int>(n) - 1;  // the last picture stays
    } else {
        // Whole frames elapsed, allowing for the rounding of summed frame times.
        const double t = p * duration_;
        // Without the small allowance, a time a hair under 0.3 at a delay of 0.1 would floor to
        // frame 2 instead of 3.
        const double k = std::floor(t / delay_ + kTimeEpsilon / delay_);
        index = static_cast<int>(std::fmod(k, static_cast<double>(n)));
    }
    if (index == shown_) return;
    shown_ = index;
    sprite->setTexture(frames_[static_cast<size_t>(index)].get());
}

ActionPtr FrameAnimation::clone() const { return std::make_unique<FrameAnimation>(frames_, delay_, times_); }

}  // namespace engine
