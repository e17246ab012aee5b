#pragma once
// The title screen (for now a plain card with its name).
#include "PlaceholderScreen.h"

class MainMenu : public PlaceholderScreen {
public:
    static engine::Scene* createScene();
};
