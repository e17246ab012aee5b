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
bool keepsShapes() { return g_wanted && !g_original; }

void apply() {
    Director* d = Director::getInstance();
    auto policy = [] { return keepsShapes() ? ViewPolicy::KeepShapes : ViewPolicy::ExactFit; };
    d->setViewPolicy(policy());
    d->scheduler().addFrameHook([d, policy](double) {
        if (d->viewPolicy() != policy()) d->setViewPolicy(policy());
    });
}

}  // namespace screenView
