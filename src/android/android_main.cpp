// The game's entry on Android. SDL's activity (WobblebeeActivity) loads this library
// and runs SDL_main on SDL's own thread, which becomes the game's thread; its
// arguments are the command line's (--assets, --data, --promo-url, --privacy-url).
#include <SDL.h>
#include <SDL_main.h>

#include <string>

#include "AppDelegate.h"
#include "android/jni_bridge.h"
#include "engine/app.h"
#include "engine/log.h"

int main(int argc, char** argv) {
    // The back key belongs to the game (its exit panel), not to the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    engine::AppOptions opts;
    std::string error;
    if (!engine::parseCommandLine(argc, argv, opts, error)) {
        WB_LOGE("main", "bad arguments from the activity: %s", error.c_str());
        return 2;
    }
    if (opts.dataDir.empty()) {
        if (const char* internal = SDL_AndroidGetInternalStoragePath()) opts.dataDir = std::string(internal) + "/data";
    }
    AppDelegate* app = wobblebeeAppInit();
    app->initGLContextAttrs();
    engine::AppCallbacks callbacks;
    // The activity's pause and resume arrive as SDL's background and foreground events.
    callbacks.didEnterBackground = [app] { app->applicationDidEnterBackground(); };
    callbacks.willEnterForeground = [app] { app->applicationWillEnterForeground(); };
    return engine::runApp(
        opts,
        [&]() -> engine::Scene* {
            app->applicationDidFinishLaunching();
            installReplyPump();
            return nullptr;
        },
        callbacks);
}
