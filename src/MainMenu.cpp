#include "MainMenu.h"

engine::Scene* MainMenu::createScene() { return createSceneWith<MainMenu>("MainMenu", 1, nullptr); }
