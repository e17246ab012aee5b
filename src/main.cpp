// The desktop program: the game in a window (or headless), with a stand-in for the
// Android host that answers the game's advert messages.
#include <cstdio>

#include "AppDelegate.h"
#include "Extras.h"
#include "GameOptions.h"
#include "MonkeyGuide.h"
#include "ScreenView.h"
#include "ads/ParentalGate.h"
#include "desktop/DesktopHost.h"
#include "engine/app.h"

int main(int argc, char** argv) {
    engine::AppOptions opts;
    GameOptions game;
    std::vector<std::string> gameArgs;
    std::string error;
    if (!engine::parseCommandLine(argc, argv, opts, gameArgs, error) || !parseGameOptions(gameArgs, game, error)) {
        fprintf(stderr, "%s\n%s", error.c_str(), engine::usageText(argv[0], gameFlagsUsage()).c_str());
        return 2;
    }
    if (opts.help) {
        fputs(engine::usageText(argv[0], gameFlagsUsage()).c_str(), stdout);
        return 0;
    }
    setGameOptions(game);
    if (opts.monkey) installMonkeyGuide();
    ParentalGate::setOn(game.parentalGate);  // off on the desktop unless asked for
    extras::switchAll(!game.asOriginal);
    screenView::choose(game.keepShapes);  // exact fit on the desktop unless asked for
    screenView::keepOriginal(game.asOriginal);
    AppDelegate* app = wobblebeeAppInit();
    app->initGLContextAttrs();
    engine::AppCallbacks callbacks;
    callbacks.didEnterBackground = [app] { app->applicationDidEnterBackground(); };
    callbacks.willEnterForeground = [app] { app->applicationWillEnterForeground(); };
    const int code = engine::runApp(
        gameIdentity(), opts,
        [&]() -> engine::Scene* {
            app->applicationDidFinishLaunching();
            DesktopHost::install(game.noAds);
            return nullptr;
        },
        callbacks);
    DesktopHost::uninstall();
    delete app;
    return code;
}
