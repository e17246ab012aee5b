#pragma once
// The application object: the engine calls it when the view is about to be made,
// when launching has finished, and when the app goes to the background and back.
class AppDelegate {
public:
    AppDelegate();
    virtual ~AppDelegate();
    static AppDelegate* instance();

    void initGLContextAttrs();
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
};

// The native entry point the host calls once when it loads the game.
AppDelegate* wobblebeeAppInit();
