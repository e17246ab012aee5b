#pragma once
// A monkey for testers: taps, drags, rubs and back keys, seeded so that a run can be
// played again.
//
// Step by step, at each gesture: half of the time, when the game has said through its
// MonkeyGuide what it asks for now (the target a step has armed, the item to drag to
// its marker, the place to rub, the keys of a question), it plays one of those asks,
// picked by the seed; the rest of the time it plays anything: half its touches land
// on something that listens for touches, half anywhere on the design area. Now and
// then a second finger rests on the screen through a gesture, as a palm does.
//
// It watches for a screen that answers no touch (no listener claims one) for 30 s of
// game time while a back key, pressed then, brings back nothing that answers either:
// such a screen is stuck. Its summary counts the gestures, the screens and the
// milestones the guide names among the trace's events (a finished room, a panel ...).
//
// It does not know any game: what is asked and what counts come from the guide.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

struct TraceEvent;

// Exit code of a monkey run that found a stuck screen.
constexpr int kMonkeyStuck = 5;

// One thing the game asks of the player, in design points.
struct MonkeyAsk {
    enum class Kind { Tap, Drag, Rub };
    Kind kind = Kind::Tap;
    Vec2 at;                  // the tap; where a drag or a rub picks its thing up
    Vec2 to;                  // a drag's drop (the finger's); a rub's middle
    std::vector<Vec2> spots;  // a rub over several places in turn (else circles round `to`)
};

// The game's side of the monkey; either part may be unset.
struct MonkeyGuide {
    std::function<std::vector<MonkeyAsk>()> asks;                // what the game asks now
    std::function<std::vector<std::string>(const TraceEvent&)> milestones;  // those the event marks
};

// The guide the program's monkey gets (the game sets it before runApp).
void setMonkeyGuide(MonkeyGuide guide);
const MonkeyGuide& monkeyGuide();

class Monkey {
public:
    static constexpr double kShutFor = 30;    // game seconds without an answer
    static constexpr double kBackGrace = 5;   // after the back key, before it counts as stuck
    static constexpr double kGuidedShare = 0.5;
    static constexpr double kPalmShare = 0.05;  // gestures with a second finger resting

    explicit Monkey(uint64_t seed, MonkeyGuide guide = {});
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // One frame of dt game seconds: plays the gesture under way or starts one.
    void tick(double dt);
    bool stuck() const { return stuck_; }
    const std::string& stuckScreen() const { return stuckScreen_; }
    // One line: gestures played (guided ones among them), screens seen, the longest
    // silence, then each milestone reached with its count.
    std::string summary() const;
    size_t screensSeen() const { return screens_.size(); }
    unsigned long gestures() const { return taps_ + drags_ + rubs_ + backs_; }
    unsigned long guided() const { return guided_; }
    unsigned long palms() const { return palms_; }
    const std::map<std::string, unsigned long>& milestones() const { return milestones_; }

private:
    enum class Kind { None, Tap, Drag, Rub };
    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    Vec2 target();
    Vec2 anywhere();
    void start();
    void startAsked(const std::vector<MonkeyAsk>& asks);
    void begin();
    Vec2 pointAt(int step) const;
    void back();
    void watch();

    std::mt19937_64 gen_;
    MonkeyGuide guide_;
    double now_ = 0;
    double pause_ = 0;  // seconds until the next gesture
    Kind kind_ = Kind::None;
    Vec2 from_, to_;
    std::vector<Vec2> spots_;
    int step_ = 0, steps_ = 0;
    int lead_ = 0;          // a guided rub's first moves, from the tool to the place
    int movesPerFrame_ = 1;
    bool palm_ = false;     // a second finger is down
    Vec2 palmAt_;

    unsigned long claimsSeen_ = 0;
    double lastAnswer_ = 0;
    double backAt_ = -1;  // when the watch pressed back on a silent screen
    double longestSilence_ = 0;
    std::string screen_;
    std::set<std::string> screens_;
    bool stuck_ = false;
    std::string stuckScreen_;
    unsigned long taps_ = 0, drags_ = 0, rubs_ = 0, backs_ = 0, guided_ = 0, palms_ = 0;
    std::map<std::string, unsigned long> milestones_;
};

}  // namespace engine
