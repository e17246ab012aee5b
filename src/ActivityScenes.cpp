/*
 * Maps activity numbers, counted from 1, to a table of definition and scene functions. The count
 * and the last number come from the table's size, so they follow it when rows change. A scene
 * request tries the replaceable factory for that number first and then the table row, while
 * definitions come from the table alone.
 */
#include "ActivityScenes.h"

#include <iterator>

#include "activities/GamePlaySceneAwake.h"
#include "activities/GamePlaySceneCleaning.h"
#include "activities/GamePlaySceneDishWashing.h"
#include "activities/GamePlaySceneDressUp.h"
#include "activities/GamePlaySceneShopping.h"
#include "activities/GamePlaySceneEating.h"
#include "activities/GamePlaySceneWashCut.h"
#include "activities/GamePlaySceneJuiceMaking.h"
#include "activities/GamePlaySceneSpaAndMakeUp.h"
#include "activities/GamePlaySceneSandwich.h"
#include "engine/log.h"

namespace {

// One row an activity: its definition and how its screen is made.
struct ActivityEntry {
    const ActivityDef& (*def)();
    engine::Scene* (*create)();
};

// Row order is the numbering: the first row is activity 1, so inserting or moving a row renumbers
// the ones after it.
const ActivityEntry kActivities[] = {
    {&GamePlaySceneAwake::definition, &GamePlaySceneAwake::createScene},
    {&GamePlaySceneShopping::definition, &GamePlaySceneShopping::createScene},
    {&GamePlaySceneSpaAndMakeUp::definition, &GamePlaySceneSpaAndMakeUp::createScene},
    {&GamePlaySceneDressUp::definition, &GamePlaySceneDressUp::createScene},
    {&GamePlaySceneWashCut::definition, &GamePlaySceneWashCut::createScene},
    {&GamePlaySceneSandwich::definition, &GamePlaySceneSandwich::createScene},
    {&GamePlaySceneJuiceMaking::definition, &GamePlaySceneJuiceMaking::createScene},
    {&GamePlaySceneCleaning::definition, &GamePlaySceneCleaning::createScene},
    {&GamePlaySceneEating::definition, &GamePlaySceneEating::createScene},
    {&GamePlaySceneDishWashing::definition, &GamePlaySceneDishWashing::createScene},
};

constexpr int kCount = static_cast<int>(std::size(kActivities));

// Slots start empty and live as long as the program. The index is not checked here, so callers
// must pass isActivity first.
std::function<engine::Scene*()>& factory(int number) {
    static std::function<engine::Scene*()> made[kCount];
    return made[number - 1];
}

}  // namespace

int activityCount() { return kCount; }
bool isActivity(int number) { return number >= 1 && number <= kCount; }
int lastActivity() { return kCount; }
bool isLastActivity(int number) { return number == kCount; }

void setActivitySceneFactory(int number, std::function<engine::Scene*()> make) {
    if (isActivity(number)) factory(number) = std::move(make);
}

const ActivityDef& activityDef(int number) {
    if (!isActivity(number)) {
        WB_LOGW("activities", "no activity %d; using the first one's definition", number);
        return kActivities[0].def();
    }
    return kActivities[number - 1].def();
}

// The range check comes first because activityDef would answer a bad number with the first
// activity's definition, and so its name.
const char* activityClassName(int number) { return isActivity(number) ? activityDef(number).className : ""; }

engine::Scene* activityScene(int number) {
    if (!isActivity(number)) {
        WB_LOGW("activities", "no activity %d", number);
        return nullptr;
    }
    // An empty function tests false, which is how clearing a replacement brings the table's own
    // scene back.
    if (auto& make = factory(number)) return make();
    return kActivities[number - 1].create();
}
