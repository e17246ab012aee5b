#pragma once
// The program's outer loop: the command line, the writable folder, the trace
// sink, the optional script, and the frame loop (real time in a window, fixed
// 1/30 s steps as fast as possible when headless).
//
// Step by step, a game's main():
//   1. parseCommandLine takes the engine's flags and hands back the rest, which the
//      game parses, documents and checks itself (usageText joins both lists);
//   2. runApp(identity, options, makeFirstScene) with the game's AppIdentity: who
//      it is (the user's data folder, the window's title, the HTTP User-Agent) and
//      which folder marks its assets.
// It does not know any game: nothing of one is written here.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Who the game is, given by the game (as a window toolkit's app description is).
struct AppIdentity {
    std::string organisation;  // with name: the user's data folder, SDL_GetPrefPath(organisation, name)
    std::string name;
    std::string windowTitle;
    std::string userAgent;     // of every HTTP request and download ("" sends none)
    // An assets folder is the game's when its markerFolder holds a file ending in
    // markerExtension; any other is a mistyped --assets.
    std::string markerFolder;
    std::string markerExtension;
};

struct AppOptions {
    bool headless = false;
    std::string script;     // file of script lines
    std::string trace;      // file, or "-" for stdout
    std::string dataDir;    // writable folder; default: the user's data folder
    std::string assetsDir;  // default: "assets" beside the program, else the source tree's
    int width = 960, height = 640;
    bool help = false;
    long seed = -1;         // -1: not seeded
    double maxSeconds = 0;  // headless without a script: stop after this much game time
    bool monkey = false;    // headless: random input (engine/monkey.h), seeded by monkeySeed
    unsigned long monkeySeed = 0;
};

// Game seconds a monkey run lasts when --seconds does not say.
constexpr double kMonkeySeconds = 600;

// Takes the engine's flags from argv; every other argument goes to gameArgs, in its
// order, for the game to parse. On a bad value of the engine's own returns false and
// fills error.
bool parseCommandLine(int argc, char** argv, AppOptions& out, std::vector<std::string>& gameArgs,
                      std::string& error);
// The usage lines: the engine's flags, then the game's (already written as
// "[--flag VALUE] ...").
std::string usageText(const char* program, const std::string& gameFlags);

// The engine's settings and the game's identity, as runApp was given them.
const AppOptions& appOptions();
const AppIdentity& appIdentity();

// What the program does when it goes to the background (the window minimised, the
// phone's home key) and when it comes back. Unset, the frame loop just stops and
// restarts (Director::stopAnimation / startAnimation).
struct AppCallbacks {
    std::function<void()> didEnterBackground;
    std::function<void()> willEnterForeground;
};

// Runs the program: checks the assets folder by the identity's marker, sets up
// files, store, trace, the window (or the offscreen one when headless), then calls
// makeFirstScene once the engine is ready and loops until the director ends or the
// window is closed. Returns the exit code.
int runApp(const AppIdentity& identity, const AppOptions& opts, const std::function<Scene*()>& makeFirstScene,
           const AppCallbacks& callbacks = {});

}  // namespace engine
