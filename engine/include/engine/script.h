#pragma once
// Scripted input, one command a line ('#' starts a comment):
//   wait S | tap NAME|X Y | press NAME|X Y | move NAME|X Y | release
//   drag A B [S] | rub A B N | key back | shot FILE | expect-scene CLASS | quit
//   finger N press|move NAME|X Y | finger N release [NAME|X Y]
// NAME is a node name or a path of names ("bag/pencil"), looked up depth-first in
// the running scene; its point is the centre of its bounding box in design points.
// Multi-frame gestures spread their steps over frames of the director.
// Every other line uses finger 0; `finger N` (0 to 9) presses, moves and lifts finger
// N, a touch of its own, so a second finger can land while the first one holds.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"

namespace engine {

class Node;

// Exit codes of a script that stopped on a fault.
constexpr int kScriptNoSuchNode = 3;
constexpr int kScriptExpectFailed = 4;
constexpr int kScriptBadLine = 2;
// Fingers a script can put down at once (`finger 0` ... `finger 9`).
constexpr int kScriptFingers = 10;

struct ScriptTarget {
    std::string name;  // empty: use point
    Vec2 point;
};

struct ScriptCommand {
    enum class Kind { Wait, Tap, Press, Move, Release, Drag, Rub, Key, Shot, ExpectScene, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;
    int count = 0;
    ScriptTarget a, b;
    bool hasTarget = true;  // false: a release where the finger is
    int finger = 0;         // the touch id of press, move and release
    std::string text;  // key name, file, class
};

// Parses a whole script; on a bad line returns nothing and sets error.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, std::string* error);

// What a script acts on. The default one drives the director.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual Node* findNode(const std::string& path);
    virtual void touch(TouchPhase phase, Vec2 point, int finger);
    virtual void key(KeyCode code);
    virtual void shot(const std::string& file);
    virtual std::string sceneName();
    virtual void quit(int code);
};

// The centre of a node's bounding box in world (design) points.
Vec2 nodeCentre(const Node* n);

class ScriptRunner {
public:
    ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost& host);
    // Runs everything that is due at the start of this frame.
    void tick(double dt);
    bool finished() const { return finished_; }
    // Nothing left to do: no step, no gesture, no command and no `wait` line still running
    // (the frame a tap or key leaves after itself is not waited out here).
    bool idle() const {
        return steps_.empty() && !gesture_.active && next_ >= commands_.size() &&
               (waitLeft_ <= 1e-9 || !waitFromScript_);
    }
    // Adds more commands at the end (the test harness feeds lines one by one).
    void append(std::vector<ScriptCommand> more);
    bool failed() const { return failed_; }
    // Steps made and not yet played (a long gesture keeps this short).
    size_t queuedSteps() const { return steps_.size(); }
    const std::string& error() const { return error_; }
    void setQuitAtEnd(bool q) { quitAtEnd_ = q; }

private:
    struct Step {
        enum class Kind { Touch, Key, Shot, Expect, Quit, Wait } kind;
        TouchPhase phase = TouchPhase::Began;
        Vec2 point;
        double seconds = 0;
        KeyCode code = KeyCode::None;
        std::string text;
        int line = 0;
        bool fromScript = false;  // a `wait` line, not the frame between a gesture's touches
        int finger = 0;
    };
    // A drag or a rub under way: its moves are made as it plays.
    struct Gesture {
        static constexpr int kApproach = 5;  // a rub's moves from its start to its centre
        bool active = false;
        bool rub = false;
        Vec2 a, b;
        int moves = 0, done = 0;
        int line = 0;
    };
    bool expand(const ScriptCommand& c);
    void nextMove();
    std::optional<Vec2> resolve(const ScriptTarget& t, int line);
    void fail(int code, const std::string& msg);

    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    std::deque<Step> steps_;
    Gesture gesture_;
    ScriptHost& host_;
    double waitLeft_ = 0;
    bool waitFromScript_ = false;
    struct Finger {
        Vec2 last;
        bool down = false;
    };
    Finger fingers_[kScriptFingers];
    bool finished_ = false;
    bool failed_ = false;
    bool quitAtEnd_ = true;
    int pendingQuit_ = -1;  // a quit waits one frame so that the frame's photos are taken first
    std::string error_;
};

}  // namespace engine
