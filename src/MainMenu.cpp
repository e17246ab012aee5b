#include "MainMenu.h"

engine::Scene* MainMenu::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (auto* l = createLayer<MainMenu>("MainMenu", 1, nullptr)) scene->addChild(l);
    return scene;
}
