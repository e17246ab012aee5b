/*
 * Combines two flags into one view policy and keeps the director in step with it. The setters only
 * write atomics; the director is touched by apply() and the callbacks it installs, so a choice
 * made later takes effect through a check run each frame. A second callback recolours the bands
 * whenever the scene changes.
 */
#include "ScreenView.h"

#include <atomic>

#include "engine/director.h"

using namespace engine;

namespace screenView {

namespace {
// The host may choose from its own thread before or after the game starts.
std::atomic<bool> g_wanted{false};
std::atomic<bool> g_original{false};
}  // namespace

void choose(bool keepShapes) { g_wanted = keepShapes; }
void keepOriginal(bool original) { g_original = original; }
// The original wins in whichever order the two were set: choose(true) with keepOriginal(true)
// gives false.
bool keepsShapes() { return g_wanted && !g_original; }

engine::Color3B bandColor(const std::string& screen) {
    struct Band {
        const char* screen;
        Color3B color;
    };
    // From the backdrops in tools/art/misc/*/bg.svg, at their sides.
    static const Band kBands[] = {
        {"Splash", Color3B(0xff, 0xc6, 0x5c)},
        {"MainMenu", Color3B(0x6c, 0xc8, 0xff)},
        {"GamePlaySceneSelection", Color3B(0x6c, 0xc8, 0xff)},
        {"GamePlaySceneAwake", Color3B(0xcd, 0xeb, 0xf7)},
        {"GamePlaySceneShopping", Color3B(0xff, 0xf3, 0xc9)},
        {"GamePlaySceneSpaAndMakeUp", Color3B(0xa9, 0xe8, 0xdc)},
        {"GamePlaySceneDressUp", Color3B(0xff, 0xd6, 0xe8)},
        {"GamePlaySceneWashCut", Color3B(0xff, 0xe9, 0xa8)},
        {"GamePlaySceneSandwich", Color3B(0xff, 0xe7, 0xa6)},
        {"GamePlaySceneJuiceMaking", Color3B(0xff, 0xe9, 0xa8)},
        {"GamePlaySceneCleaning", Color3B(0xc8, 0xec, 0xc0)},
        {"GamePlaySceneEating", Color3B(0xff, 0xe7, 0xb3)},
        {"GamePlaySceneDishWashing", Color3B(0xe0, 0xf4, 0xff)},
        {"GamePlaySceneSnapShot", Color3B(0xe0, 0xf4, 0xff)},  // the last room's photo
    };
    // The name must match exactly, case included, so a renamed layer class falls through to black
    // until its row is renamed too.
    for (const Band& b : kBands)
        if (screen == b.screen) return b.color;
    return Color3B::black();
}

void apply() {
    Director* d = Director::getInstance();
    // Reads the flags anew at each call; a policy worked out once here would miss later choices.
    auto policy = [] { return keepsShapes() ? ViewPolicy::KeepShapes : ViewPolicy::ExactFit; };
    d->setViewPolicy(policy());
    d->setSceneChangedCallback([d](Scene* s) { d->setBandColor(bandColor(sceneLayerName(s))); });
    // Comparing first means the policy is set only in a frame that finds it changed, not in every
    // frame.
    d->scheduler().addFrameHook([d, policy](double) {
        if (d->viewPolicy() != policy()) d->setViewPolicy(policy());
    });
}

}  // namespace screenView
