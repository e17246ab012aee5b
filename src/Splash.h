#pragma once
// The splash screen (for now a plain card that leads on after a moment).
namespace engine {
class Scene;
}

class Splash {
public:
    static engine::Scene* createScene();
};
