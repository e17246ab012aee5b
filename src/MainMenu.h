#pragma once
// The title screen (for now a plain card).
namespace engine {
class Scene;
}

class MainMenu {
public:
    static engine::Scene* createScene();
};
