#pragma once
// The ten activities by number (1 = wake-up … 10 = dish washing), as the map, the
// frame's next button and the level-up panel start them: one registry row each.
#include <functional>
#include <string>

#include "activities/kit/ActivityDef.h"

namespace engine {
class Scene;
}

constexpr int kActivityCount = 10;

// The activity's screen; a number outside 1 … 10 yields none (and a log line).
engine::Scene* activityScene(int number);
// The layer class each activity plays in ("GamePlaySceneAwake" …); "" out of range.
const char* activityClassName(int number);
// The activity's definition (activity 1's for a number out of range, with a log line).
const ActivityDef& activityDef(int number);

// Replaces how activity `number` is made (tests put a fixture activity in; an empty
// function puts the game's own back).
void setActivitySceneFactory(int number, std::function<engine::Scene*()> make);
