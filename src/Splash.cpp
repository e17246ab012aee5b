#include "Splash.h"

#include "PlaceholderScreen.h"

engine::Scene* Splash::createScene() { return PlaceholderScreen::createScene("Splash", 0); }
