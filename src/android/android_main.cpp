// The game's entry on Android. SDL's activity (WobblebeeActivity) loads this library
// and runs SDL_main on SDL's own thread, which becomes the game's thread; its
// arguments are the command line's (--assets, --data, --promo-url, --privacy-url).
#include <SDL.h>
#include <SDL_main.h>
#include <android/log.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "AppDelegate.h"
#include "Extras.h"
#include "GameOptions.h"
#include "ScreenView.h"
#include "android/jni_bridge.h"
#include "engine/app.h"
#include "engine/log.h"

namespace {

// The engine's lines start "[warn][tag] ...": logcat gets them at that priority.
int priorityOf(const std::string& line) {
    if (line.rfind("[error]", 0) == 0) return ANDROID_LOG_ERROR;
    if (line.rfind("[warn]", 0) == 0 || line.rfind("error:", 0) == 0) return ANDROID_LOG_WARN;
    if (line.rfind("[debug]", 0) == 0) return ANDROID_LOG_DEBUG;
    return ANDROID_LOG_INFO;
}

void* copyLines(void* arg) {
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(arg));
    std::string pending;
    char buf[1024];
    for (ssize_t n = read(fd, buf, sizeof buf); n > 0; n = read(fd, buf, sizeof buf)) {
        pending.append(buf, static_cast<size_t>(n));
        for (size_t nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
            const std::string line = pending.substr(0, nl);
            __android_log_write(priorityOf(line), "Wobblebee", line.c_str());
            pending.erase(0, nl + 1);
        }
    }
    return nullptr;
}

// An app's standard output and error go nowhere on Android: the engine's log lines and
// the bridge's parse errors are copied to logcat instead, once per process.
void logOutputToLogcat() {
    static bool done = false;
    if (done) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    setvbuf(stdout, nullptr, _IOLBF, 0);
    setvbuf(stderr, nullptr, _IONBF, 0);
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[1]);
    pthread_t reader;
    if (pthread_create(&reader, nullptr, copyLines, reinterpret_cast<void*>(static_cast<intptr_t>(fds[0]))) == 0)
        pthread_detach(reader);
    done = true;
}

}  // namespace

int main(int argc, char** argv) {
    logOutputToLogcat();
    // The back key belongs to the game (its exit panel), not to the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    engine::AppOptions opts;
    GameOptions game;
    std::vector<std::string> gameArgs;
    std::string error;
    if (!engine::parseCommandLine(argc, argv, opts, gameArgs, error) || !parseGameOptions(gameArgs, game, error)) {
        WB_LOGE("main", "bad arguments from the activity: %s", error.c_str());
        return 2;
    }
    if (opts.dataDir.empty()) {
        if (const char* internal = SDL_AndroidGetInternalStoragePath()) opts.dataDir = std::string(internal) + "/data";
    }
    // Help when stuck, music under voices, stars on the map: on in the app unless the
    // activity passes --as-original. (The grown-ups' gate is set when the library loads.)
    setGameOptions(game);
    extras::switchAll(!game.asOriginal);
    screenView::keepOriginal(game.asOriginal);  // the app keeps shapes unless the host says not
    AppDelegate* app = wobblebeeAppInit();
    app->initGLContextAttrs();
    engine::AppCallbacks callbacks;
    // The activity's pause and resume arrive as SDL's background and foreground events.
    callbacks.didEnterBackground = [app] { app->applicationDidEnterBackground(); };
    callbacks.willEnterForeground = [app] { app->applicationWillEnterForeground(); };
    return engine::runApp(
        gameIdentity(), opts,
        [&]() -> engine::Scene* {
            app->applicationDidFinishLaunching();
            installReplyPump();
            return nullptr;
        },
        callbacks);
}
