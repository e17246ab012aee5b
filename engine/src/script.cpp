/*
 * Turns a text script into commands and plays them against a running game as touches, key presses,
 * screenshots and scene checks. parseScript checks the whole text first and hands over a command
 * list or one error. ScriptRunner then takes one command at a time: tick calls expand to turn it
 * into small steps, drains that queue until a wait stops it, and asks nextMove for more while a
 * drag or rub is under way. What the steps do to the game goes through ScriptHost, so the runner
 * itself touches no scene. Node names are looked up when a command is reached, not when it is
 * parsed.
 */
#include "engine/script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"

namespace engine {

namespace {
// The script's own frame, in seconds: the gap between the moves of a gesture, and between a tap's
// press and its release.
constexpr double kFrame = 1.0 / 30;
// The largest numbers a line may give: a day of game time, a million rub circles,
// points a million design points out. Beyond them a line is a fault, not a test.
constexpr double kMostScriptSeconds = 86400;
constexpr double kMostCount = 1e6;
constexpr double kMostCoordinate = 1e6;

// Finite numbers only: "inf" and "nan" read as numbers but mean nothing here.
bool isNumber(const std::string& s, double* out) {
    // Without this an empty string would pass as 0, since strtod stops at once on the terminating
    // zero.
    if (s.empty()) return false;
    char* end = nullptr;
    const double v = strtod(s.c_str(), &end);
    // The whole token must be used up: "12abc" is no number. A value too large for a double, such
    // as "1e999", comes back infinite and fails here too. The output is written only on success.
    if (*end != '\0' || !std::isfinite(v)) return false;
    if (out) *out = v;
    return true;
}

// The output pointer must not be null here: the range check reads it after isNumber has filled it.
bool isSeconds(const std::string& s, double* out) { return isNumber(s, out) && *out >= 0 && *out <= kMostScriptSeconds; }

// A target is a name, or two numbers.
bool takeTarget(const std::vector<std::string>& tok, size_t& i, ScriptTarget& t) {
    // On success the index moves past what was taken, so calls can be chained: for "drag 10 20
    // door 2" it goes 1, 3, 4 and leaves the seconds at 4. On failure it stays put.
    if (i >= tok.size()) return false;
    double x, y;
    if (isNumber(tok[i], &x)) {
        // A first number commits the target to being a point, so a node whose whole name reads as
        // a number can't be named here.
        if (i + 1 >= tok.size() || !isNumber(tok[i + 1], &y)) return false;
        if (std::fabs(x) > kMostCoordinate || std::fabs(y) > kMostCoordinate) return false;
        t.point = Vec2(static_cast<float>(x), static_cast<float>(y));
        i += 2;
        return true;
    }
    // "nan" or "inf" is a number the line got wrong, not a node's name.
    char* end = nullptr;
    strtod(tok[i].c_str(), &end);
    if (*end == '\0') return false;
    t.name = tok[i++];
    return true;
}
}  // namespace

// Stops at the first bad line and returns nothing, even if earlier lines were good; the error
// text, if asked for, gives the line number and the raw line. Text with only blanks and comments
// gives an empty list, which is a success.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, std::string* error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto bad = [&](const std::string& why) {
        if (error) *error = "script line " + std::to_string(lineNo) + ": " + why + ": " + raw;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A '#' cuts the line wherever it stands, even inside a word. With none, find gives npos
        // and substr keeps the whole line.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream ls(line);
        std::vector<std::string> tok;
        for (std::string w; ls >> w;) tok.push_back(w);
        // Blank lines are skipped after being counted, so line numbers match the text.
        if (tok.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        const std::string& op = tok[0];
        size_t i = 1;
        double num = 0;
        using K = ScriptCommand::Kind;
        if (op == "wait") {
            if (tok.size() != 2 || !isSeconds(tok[1], &num)) return bad("wait needs seconds (0 to a day)");
            c.kind = K::Wait;
            c.seconds = num;
        } else if (op == "tap" || op == "press" || op == "move") {
            c.kind = op == "tap" ? K::Tap : op == "press" ? K::Press : K::Move;
            if (!takeTarget(tok, i, c.a) || i != tok.size()) return bad(op + " needs a name or x y");
        } else if (op == "release") {
            if (tok.size() != 1) return bad("release takes nothing");
            c.kind = K::Release;
            // With no target, expand lifts the finger at the point it last touched.
            c.hasTarget = false;
        } else if (op == "finger") {
            // The floor test turns away fractions such as 1.5, and the range test keeps the number
            // a valid index for the runner's finger table.
            if (tok.size() < 3 || !isNumber(tok[1], &num) || num != std::floor(num) || num < 0 ||
                num >= kScriptFingers)
                return bad("finger needs a number (0 to 9) and press, move or release");
            c.finger = static_cast<int>(num);
            const std::string& what = tok[2];
            i = 3;
            if (what == "press" || what == "move") {
                c.kind = what == "press" ? K::Press : K::Move;
                if (!takeTarget(tok, i, c.a) || i != tok.size()) return bad("finger " + what + " needs a name or x y");
            } else if (what == "release") {
                c.kind = K::Release;
                c.hasTarget = i < tok.size();
                if (c.hasTarget && (!takeTarget(tok, i, c.a) || i != tok.size()))
                    return bad("finger release takes a name, x y or nothing");
            } else {
                return bad("a finger can press, move or release");
            }
        } else if (op == "drag") {
            c.kind = K::Drag;
            // The time a drag takes when the line gives none.
            c.seconds = 0.5;
            if (!takeTarget(tok, i, c.a) || !takeTarget(tok, i, c.b)) return bad("drag needs two targets");
            if (i < tok.size()) {
                if (!isSeconds(tok[i], &num) || i + 1 != tok.size()) return bad("drag seconds (0 to a day)");
                c.seconds = num;
            }
        } else if (op == "rub") {
            c.kind = K::Rub;
            if (!takeTarget(tok, i, c.a) || !takeTarget(tok, i, c.b)) return bad("rub needs two targets");
            if (i + 1 != tok.size() || !isNumber(tok[i], &num) || num < 0 || num > kMostCount)
                return bad("rub needs a count (0 to a million)");
            c.count = static_cast<int>(num);
        } else if (op == "key") {
            if (tok.size() != 2 || tok[1] != "back") return bad("only 'key back' is known");
            c.kind = K::Key;
            c.text = tok[1];
        } else if (op == "shot") {
            if (tok.size() != 2) return bad("shot needs a file");
            c.kind = K::Shot;
            c.text = tok[1];
        } else if (op == "expect-scene") {
            if (tok.size() != 2) return bad("expect-scene needs a class name");
            c.kind = K::ExpectScene;
            c.text = tok[1];
        } else if (op == "quit") {
            c.kind = K::Quit;
        } else {
            return bad("unknown command");
        }
        out.push_back(std::move(c));
    }
    return out;
}

// ---------------------------------------------------------------- default host

Node* ScriptHost::findNode(const std::string& path) {
    // With no scene running there is no match, which resolve reports as a failed script.
    Scene* s = Director::getInstance()->getRunningScene();
    return s ? s->findByPath(path) : nullptr;
}

void ScriptHost::touch(TouchPhase phase, Vec2 point, int finger) {
    Director::getInstance()->eventDispatcher().dispatchTouch(phase, finger, point);
}

// Sends the press and the release in the same call, with no frame between them.
void ScriptHost::key(KeyCode code) {
    Director::getInstance()->eventDispatcher().dispatchKey(code, true);
    Director::getInstance()->eventDispatcher().dispatchKey(code, false);
}

void ScriptHost::shot(const std::string& file) { WB_LOGW("script", "no renderer: shot %s not taken", file.c_str()); }

std::string ScriptHost::sceneName() { return sceneLayerName(Director::getInstance()->getRunningScene()); }

void ScriptHost::quit(int code) { Director::getInstance()->end(code); }

// Takes the middle of the node's own box into world space: a 100 by 40 node is touched at its
// local (50, 20), wherever its parents put it.
Vec2 nodeCentre(const Node* n) {
    const Size s = n->getContentSize();
    return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

// ---------------------------------------------------------------- runner

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost& host)
    : commands_(std::move(commands)), host_(host) {}

// Clearing the finished flag lets a runner that had reached its end go on with the new commands,
// because the next index then stands at the first of them. The error and failed flags are kept.
void ScriptRunner::append(std::vector<ScriptCommand> more) {
    for (auto& c : more) commands_.push_back(std::move(c));
    finished_ = false;
}

// Ends the script for good reasons or bad in one place: queued steps, the current gesture and the
// remaining commands are all dropped, so a later tick can't go on past the failure. The host is
// told at once, not on the next tick as with a normal quit.
void ScriptRunner::fail(int code, const std::string& msg) {
    WB_LOGE("script", "%s", msg.c_str());
    error_ = msg;
    failed_ = true;
    finished_ = true;
    steps_.clear();
    gesture_.active = false;
    next_ = commands_.size();
    host_.quit(code);
}

// An empty name means the target is a point. A name that matches nothing fails the whole script,
// so callers only have to stop when they get no value.
std::optional<Vec2> ScriptRunner::resolve(const ScriptTarget& t, int line) {
    if (t.name.empty()) return t.point;
    Node* n = host_.findNode(t.name);
    if (!n) {
        fail(kScriptNoSuchNode, "script line " + std::to_string(line) + ": no node matches '" + t.name + "'");
        return std::nullopt;
    }
    return nodeCentre(n);
}

// Called only when the step queue is empty, so the steps of earlier commands have already run and
// finger positions are up to date. False tells tick to stop for this frame.
bool ScriptRunner::expand(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    using S = Step::Kind;
    auto touch = [&](TouchPhase ph, Vec2 p) {
        steps_.push_back({S::Touch, ph, p, 0, KeyCode::None, "", c.line});
        steps_.back().finger = c.finger;
    };
    auto wait = [&](double s) { steps_.push_back({S::Wait, TouchPhase::Began, {}, s, KeyCode::None, "", c.line}); };
    switch (c.kind) {
        case K::Wait:
            wait(c.seconds);
            // Marks a wait the script asked for, as against the frame gaps that gestures put in;
            // tick passes the mark on.
            steps_.back().fromScript = true;
            break;
        case K::Tap: {
            auto p = resolve(c.a, c.line);
            if (!p) return false;
            touch(TouchPhase::Began, *p);
            // The gap puts the press and the release in different ticks, so the game gets to run
            // between them.
            wait(kFrame);
            touch(TouchPhase::Ended, *p);
            wait(kFrame);
            break;
        }
        case K::Press: {
            auto p = resolve(c.a, c.line);
            if (!p) return false;
            touch(TouchPhase::Began, *p);
            break;
        }
        case K::Move: {
            auto p = resolve(c.a, c.line);
            if (!p) return false;
            touch(TouchPhase::Moved, *p);
            break;
        }
        case K::Release: {
            std::optional<Vec2> p = fingers_[c.finger].last;
            if (c.hasTarget) p = resolve(c.a, c.line);
            if (!p) return false;
            touch(TouchPhase::Ended, *p);
            break;
        }
        case K::Drag:
        case K::Rub: {
            auto a = resolve(c.a, c.line);
            if (!a) return false;
            auto b = resolve(c.b, c.line);
            if (!b) return false;
            // The moves are made one a frame as the gesture plays (nextMove), so a
            // long gesture costs no memory up front.
            gesture_ = Gesture{};
            gesture_.rub = c.kind == K::Rub;
            gesture_.a = *a;
            gesture_.b = *b;
            // A drag gets one move per script frame: 0.5 seconds gives 15. Zero seconds still
            // gives one move, so the finger reaches the end. For a rub, the count adds single
            // moves after the approach, and eight of them make a full turn.
            gesture_.moves = gesture_.rub ? Gesture::kApproach + c.count
                                          : std::max(1, static_cast<int>(std::lround(c.seconds / kFrame)));
            gesture_.line = c.line;
            gesture_.active = true;
            touch(TouchPhase::Began, *a);
            break;
        }
        case K::Key: steps_.push_back({S::Key, TouchPhase::Began, {}, 0, KeyCode::Back, "", c.line}); break;
        case K::Shot: steps_.push_back({S::Shot, TouchPhase::Began, {}, 0, KeyCode::None, c.text, c.line}); break;
        case K::ExpectScene:
            steps_.push_back({S::Expect, TouchPhase::Began, {}, 0, KeyCode::None, c.text, c.line});
            break;
        case K::Quit: steps_.push_back({S::Quit, TouchPhase::Began, {}, 0, KeyCode::None, "", c.line}); break;
    }
    return true;
}

// Queues one move of the gesture, or its end. tick calls it whenever the queue runs dry while a
// gesture is active, so only a few steps exist at a time.
void ScriptRunner::nextMove() {
    Gesture& g = gesture_;
    auto push = [&](Step::Kind k, TouchPhase ph, Vec2 p, double s) {
        steps_.push_back({k, ph, p, s, KeyCode::None, "", g.line});
    };
    // The wait goes before the touch, which keeps each move a frame after the one before it, and
    // the first a frame after the press.
    push(Step::Kind::Wait, TouchPhase::Began, {}, kFrame);
    if (g.done >= g.moves) {
        push(Step::Kind::Touch, TouchPhase::Ended, g.b, 0);
        push(Step::Kind::Wait, TouchPhase::Began, {}, kFrame);
        g.active = false;
        return;
    }
    // Counting from 1 means the last move of a drag lands on its end point: with 15 moves the
    // first goes a fifteenth of the way and the last all of it.
    const int i = ++g.done;
    Vec2 p;
    if (!g.rub) {
        p = g.a + (g.b - g.a) * (static_cast<float>(i) / g.moves);
    } else if (i <= Gesture::kApproach) {
        p = g.a + (g.b - g.a) * (static_cast<float>(i) / Gesture::kApproach);
    } else {
        // Small circles round the centre, one move a frame.
        const double ang = (i - Gesture::kApproach - 1) * (2 * M_PI / 8);
        // The circle has a radius of 6 and its first move is at angle 0, so it starts at 6 to the
        // right of the centre.
        p = g.b + Vec2(static_cast<float>(6 * std::cos(ang)), static_cast<float>(6 * std::sin(ang)));
    }
    push(Step::Kind::Touch, TouchPhase::Moved, p, 0);
}

void ScriptRunner::tick(double dt) {
    // A quit noted on an earlier tick is handed to the host now, before the finished check, which
    // would otherwise swallow it.
    if (pendingQuit_ >= 0) {
        const int code = pendingQuit_;
        pendingQuit_ = -1;
        host_.quit(code);
        return;
    }
    if (finished_) return;
    waitLeft_ -= dt;
    // The small margin absorbs rounding, so a wait of one frame ends after one tick of that length
    // rather than two.
    if (waitLeft_ > 1e-9) return;
    // Time left over is dropped, not carried on: a tick of 0.1 seconds ends one wait of a
    // thirtieth, and the next wait starts in full.
    waitLeft_ = 0;
    for (;;) {
        // Comes before the next command is fetched, so a gesture plays to its end first.
        if (steps_.empty() && gesture_.active) {
            nextMove();
            continue;
        }
        if (steps_.empty()) {
            if (next_ >= commands_.size()) {
                // Without this flag the runner stays idle but unfinished, ready for appended
                // commands.
                if (quitAtEnd_) {
                    finished_ = true;
                    pendingQuit_ = 0;
                }
                return;
            }
            if (!expand(commands_[next_++])) return;
            continue;
        }
        // A copy, because the step leaves the queue here and fail clears the queue while the
        // step's text is still needed.
        Step s = steps_.front();
        steps_.pop_front();
        switch (s.kind) {
            case Step::Kind::Wait:
                waitLeft_ = s.seconds;
                waitFromScript_ = s.fromScript;
                // A wait of zero doesn't end the tick; the next step runs right away.
                if (waitLeft_ > 1e-9) return;
                break;
            case Step::Kind::Touch: {
                Finger& f = fingers_[s.finger];
                if (s.phase == TouchPhase::Began) f.down = true;
                // Lifting a finger that isn't down sends nothing and leaves its last point as it
                // was.
                if (s.phase == TouchPhase::Ended && !f.down) break;
                if (s.phase == TouchPhase::Ended) f.down = false;
                // Kept for a later release that names no target.
                f.last = s.point;
                host_.touch(s.phase, s.point, s.finger);
                break;
            }
            case Step::Kind::Key: host_.key(s.code); break;
            case Step::Kind::Shot:
                // The photo is drawn at the end of this frame: what follows waits for the
                // next one, so the picture shows the moment the line stands at.
                host_.shot(s.text);
                return;
            case Step::Kind::Expect: {
                const std::string now = host_.sceneName();
                if (now != s.text) {
                    fail(kScriptExpectFailed, "script line " + std::to_string(s.line) + ": expected scene " + s.text +
                                                  ", running is " + now);
                    return;
                }
                break;
            }
            case Step::Kind::Quit:
                finished_ = true;
                steps_.clear();
                gesture_.active = false;
                next_ = commands_.size();
                // The host hears of the quit on the next tick, with code 0.
                pendingQuit_ = 0;
                return;
        }
    }
}

}  // namespace engine
