#include "MainMenu.h"

#include "PlaceholderScreen.h"

engine::Scene* MainMenu::createScene() { return PlaceholderScreen::createScene("MainMenu", 1); }
