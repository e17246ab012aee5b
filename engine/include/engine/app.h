#pragma once
// The program's outer loop: the command line, the writable folder, the trace
// sink, the optional script, and the frame loop (real time in a window, fixed
// 1/30 s steps as fast as possible when headless).
#include <functional>
#include <string>

namespace engine {

class Scene;

struct AppOptions {
    bool headless = false;
    std::string script;     // file of script lines
    std::string trace;      // file, or "-" for stdout
    std::string dataDir;    // writable folder; default: the user's data folder
    std::string assetsDir;  // default: "assets" beside the program, else the source tree's
    std::string promoUrl;   // base address of the promotion server (none: offline)
    std::string privacyUrl; // the privacy page the main menu's modal links to (none: no page)
    int width = 960, height = 640;
    bool noAds = false;
    bool parentalGate = false;  // a grown-ups' question before anything leaves the game
    bool asOriginal = false;    // none of the game's later extras (idle help, music under voices, stars)
    bool help = false;
    long seed = -1;         // -1: not seeded
    double maxSeconds = 0;  // headless without a script: stop after this much game time
    bool monkey = false;    // headless: random input (engine/monkey.h), seeded by monkeySeed
    unsigned long monkeySeed = 0;
};

// Game seconds a monkey run lasts when --seconds does not say.
constexpr double kMonkeySeconds = 600;

// Parses argv; on a bad argument returns false and fills error.
bool parseCommandLine(int argc, char** argv, AppOptions& out, std::string& error);
std::string usageText(const char* program);

// Settings the game reads (set from the command line before the first scene).
const AppOptions& appOptions();

// What the program does when it goes to the background (the window minimised, the
// phone's home key) and when it comes back. Unset, the frame loop just stops and
// restarts (Director::stopAnimation / startAnimation).
struct AppCallbacks {
    std::function<void()> didEnterBackground;
    std::function<void()> willEnterForeground;
};

// Runs the program: sets up files, store, trace, the window (or the offscreen one
// when headless), then calls makeFirstScene once the engine is ready and loops
// until the director ends or the window is closed. Returns the exit code.
int runApp(const AppOptions& opts, const std::function<Scene*()>& makeFirstScene,
           const AppCallbacks& callbacks = {});

}  // namespace engine
