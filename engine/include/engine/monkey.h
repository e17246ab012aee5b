#pragma once
// A monkey for testers: random taps, drags, rubs and back keys, seeded so that a run
// can be played again. Half its touches land anywhere on the design area, half on
// something that listens for touches. It watches for a screen that answers no touch
// (no listener claims one) for 30 s of game time while a back key, pressed then,
// brings back nothing that answers either: such a screen is stuck.
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "engine/math.h"

namespace engine {

// Exit code of a monkey run that found a stuck screen.
constexpr int kMonkeyStuck = 5;

class Monkey {
public:
    static constexpr double kShutFor = 30;    // game seconds without an answer
    static constexpr double kBackGrace = 5;   // after the back key, before it counts as stuck

    explicit Monkey(uint64_t seed);
    // One frame of dt game seconds: plays the gesture under way or starts one.
    void tick(double dt);
    bool stuck() const { return stuck_; }
    const std::string& stuckScreen() const { return stuckScreen_; }
    // One line: gestures played, screens seen, the longest silence.
    std::string summary() const;
    size_t screensSeen() const { return screens_.size(); }
    unsigned long gestures() const { return taps_ + drags_ + rubs_ + backs_; }

private:
    enum class Kind { None, Tap, Drag, Rub };
    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    Vec2 target();
    void start();
    void back();
    void watch();

    std::mt19937_64 gen_;
    double now_ = 0;
    double pause_ = 0;  // seconds until the next gesture
    Kind kind_ = Kind::None;
    Vec2 from_, to_;
    int step_ = 0, steps_ = 0;
    bool down_ = false;

    unsigned long claimsSeen_ = 0;
    double lastAnswer_ = 0;
    double backAt_ = -1;  // when the watch pressed back on a silent screen
    double longestSilence_ = 0;
    std::string screen_;
    std::set<std::string> screens_;
    bool stuck_ = false;
    std::string stuckScreen_;
    unsigned long taps_ = 0, drags_ = 0, rubs_ = 0, backs_ = 0;
};

}  // namespace engine
