#pragma once
// The morning's activities by number (1 = wake-up, then in the morning's order up to
// dish washing, the last), as the map, the frame's next button, the level-up panel and
// the snapshot start them: one registry row each. The registry is the one place that
// knows how many there are and which is last; everything else asks it.
#include <functional>
#include <string>

#include "activities/kit/ActivityDef.h"

namespace engine {
class Scene;
}

// How many activities the morning has (they are numbered 1 … activityCount()).
int activityCount();
// The number names one of them.
bool isActivity(int number);
// The morning's last activity (its photo leads to the snapshot; it has no next one).
int lastActivity();
bool isLastActivity(int number);

// The activity's screen; a number that names none yields none (and a log line).
engine::Scene* activityScene(int number);
// The layer class each activity plays in ("GamePlaySceneAwake" …); "" out of range.
const char* activityClassName(int number);
// The activity's definition (activity 1's for a number out of range, with a log line).
const ActivityDef& activityDef(int number);

// Replaces how activity `number` is made (tests put a fixture activity in; an empty
// function puts the game's own back).
void setActivitySceneFactory(int number, std::function<engine::Scene*()> make);
