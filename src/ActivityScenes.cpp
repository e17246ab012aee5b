#include "ActivityScenes.h"

#include "GamePlaySceneSelection.h"
#include "PlaceholderScreen.h"
#include "activities/GamePlaySceneAwake.h"
#include "engine/log.h"

namespace {
const char* const kClasses[kActivityCount] = {
    "GamePlaySceneAwake",    "GamePlaySceneShopping", "GamePlaySceneSpaAndMakeUp", "GamePlaySceneDressUp",
    "GamePlaySceneWashCut",  "GamePlaySceneSandwich", "GamePlaySceneJuiceMaking",  "GamePlaySceneCleaning",
    "GamePlaySceneEating",   "GamePlaySceneDishWashing"};

std::function<engine::Scene*()>& factory(int number) {
    static std::function<engine::Scene*()> made[kActivityCount];
    return made[number - 1];
}
}  // namespace

void setActivitySceneFactory(int number, std::function<engine::Scene*()> make) {
    if (number >= 1 && number <= kActivityCount) factory(number) = std::move(make);
}

const char* activityClassName(int number) {
    return number >= 1 && number <= kActivityCount ? kClasses[number - 1] : "";
}

engine::Scene* activityScene(int number) {
    if (number < 1 || number > kActivityCount) {
        WB_LOGW("activities", "no activity %d", number);
        return nullptr;
    }
    if (auto& make = factory(number)) return make();
    if (number == 1) return GamePlaySceneAwake::createScene();
    // Activities still to come: a numbered card that leads home to the map.
    return PlaceholderScreen::createScene(kClasses[number - 1], number,
                                          [] { return GamePlaySceneSelection::createScene(); });
}
