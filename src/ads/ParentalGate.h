#pragma once
// The grown-ups' gate in front of every way out of the game (store pages, the
// maker's other apps, the privacy page). It asks for three digits written as words
// ("seven, two, five") on a keypad of digits: an adult reads and taps them in a few
// seconds, a small child tapping about hits them one time in a thousand. Three
// wrong answers, the close button or the back key take it away and nothing leaves
// the game.
//
// Off, guard() runs the way out at once, so the screens behave as they always did.
// On in the Android app, off on the desktop unless asked for (--parental-gate).
//
// Trace: "gate" {state: "shown" | "passed" | "closed", way, answer, why (closed:
// "cross", "wrong", "back")}. The keys are the gate's children "0" ... "9", the
// close button "cross": a script passes it with `tap parentalGate/7` and so on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/node.h"

namespace engine {
class Sprite;
}

class ParentalGate : public engine::Node {
public:
    static bool isOn();
    static void setOn(bool on);

    // Off: runs `pass` now. On: shows the gate over the running screen and runs
    // `pass` once it has been answered. `way` names the way out in the trace.
    static void guard(const std::string& way, std::function<void()> pass);
    // The gate on screen, if one is.
    static ParentalGate* showing();

    static constexpr int kDigits = 3;
    static constexpr int kTries = 3;
    static constexpr const char* kName = "parentalGate";

    const std::string& answer() const { return answer_; }
    const std::string& entered() const { return entered_; }
    int wrongTries() const { return wrong_; }

    ParentalGate(std::string way, std::function<void()> pass);
    bool init() override;
    void onExit() override;

private:
    bool onTouch(engine::Vec2 p);
    void press(int digit);
    void finish(const char* state, const char* why);
    void showEntered();

    std::string way_;
    std::function<void()> pass_;
    std::string answer_;
    std::string entered_;
    int wrong_ = 0;
    bool done_ = false;
    engine::Node* board_ = nullptr;
    engine::Node* cross_ = nullptr;
    std::vector<engine::Node*> keys_;           // by digit
    std::vector<engine::Sprite*> dots_;         // one per digit to enter
    std::shared_ptr<engine::EventListenerTouchOneByOne> touches_;
    std::shared_ptr<engine::EventListenerKeyboard> backKey_;
};
