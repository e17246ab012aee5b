#pragma once
// Test harness: a fresh engine per test, with a temporary writable folder, a seeded
// random source and the trace kept in memory. Time moves only when the test says.
//
//   engine::testing::Harness h;
//   h.run(MyScreen::createScene());
//   h.advance(1.0);
//   h.tap("playBtn");
//   EXPECT_TRUE(h.saw("scene", "layer", "GamePlaySceneSelection"));
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/script.h"
#include "engine/store.h"
#include "engine/trace.h"

namespace engine {
class SdlDisplay;
}

namespace engine::testing {

struct HarnessOptions {
    std::string assetRoot;                 // default: the project's assets/ folder
    std::vector<std::string> searchPaths;  // appended after the root
    uint64_t seed = 1;
    std::string dataDir;                   // default: a new temporary folder, removed at the end
    // Draw every frame into an offscreen SDL renderer of width x height pixels (the
    // frame size). Without it nothing is drawn, except that a capture opens that
    // renderer and draws the frame it photographs, which keeps scenario tests fast.
    bool render = false;
    int width = 960, height = 640;
};

class Harness {
public:
    explicit Harness(HarnessOptions opts = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    static constexpr double kFrame = 1.0 / 30;

    void run(Scene* scene);  // runs it and steps one frame so it has entered
    void advance(double seconds);
    void frames(int n);
    double now() const;

    // Lookups in the running scene (null when nothing matches).
    Node* find(const std::string& path) const;
    template <class T> T* find(const std::string& path) const { return dynamic_cast<T*>(find(path)); }
    Vec2 pointOf(const std::string& path) const;
    Scene* scene() const;
    std::string sceneName() const;

    // Input. Named gestures run through the same code as script lines, so a test
    // and a script behave alike; they return false when a name matches nothing.
    void pressAt(Vec2 p, int id = 0);
    void moveAt(Vec2 p, int id = 0);
    void releaseAt(Vec2 p, int id = 0);
    void cancelAt(Vec2 p, int id = 0);
    void tapAt(Vec2 p);  // press, a frame, release, a frame
    bool tap(const std::string& path);
    // finger is the touch id (0 to 9): a second finger lands, moves and lifts while the
    // first one holds, as the script line `finger N press|move|release` does.
    bool press(const std::string& path, int finger = 0);
    bool move(const std::string& path, int finger = 0);
    bool release(int finger = 0);  // where that finger is; false when it is not down
    bool drag(const std::string& from, const std::string& to, double seconds = 0.5);
    bool rub(const std::string& from, const std::string& onto, int moves);
    void key(KeyCode code);  // pressed and released
    // Photographs the current frame now (no time passes) into file (a bare name goes
    // into the writable folder); returns what the capture reported.
    bool capture(const std::string& file, std::string* fullPath = nullptr);
    // The offscreen display, opened on first need (null when SDL cannot open one).
    SdlDisplay* display();
    // Runs script text to its end (frames advance as it waits); false on a fault. Each
    // call is a runner of its own: a `release` line lifts only a finger pressed in the
    // same text (release(N) lifts one pressed before).
    bool script(const std::string& text);
    const std::string& scriptError() const { return scriptError_; }

    // Trace and store.
    const std::vector<TraceEvent>& trace() const { return Trace::get().events(); }
    std::vector<TraceEvent> events(const std::string& ev) const { return Trace::get().eventsOf(ev); }
    // Events of a kind whose string field equals value.
    std::vector<TraceEvent> events(const std::string& ev, const char* field, const std::string& value) const;
    bool saw(const std::string& ev, const char* field, const std::string& value) const {
        return !events(ev, field, value).empty();
    }
    // First time (game seconds) of such an event, or -1.
    double firstTime(const std::string& ev, const char* field, const std::string& value) const;
    void clearTrace() { Trace::get().clear(); }
    Store& store() const { return Store::get(); }
    const std::string& dataDir() const { return dataDir_; }
    Director& director() const { return *Director::getInstance(); }

private:
    // One frame of the director, then the drawing a capture waits for.
    void step();
    void drawPendingCaptures();

    std::unique_ptr<SdlDisplay> display_;
    bool render_ = false;
    int width_ = 960, height_ = 640;
    std::string dataDir_;
    bool ownsData_ = false;
    std::string scriptError_;
};

// The project's source folder (for assets and fixtures).
std::string sourceDir();

}  // namespace engine::testing
