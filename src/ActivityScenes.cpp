#include "ActivityScenes.h"

#include "GamePlaySceneSelection.h"
#include "PlaceholderScreen.h"
#include "activities/GamePlaySceneAwake.h"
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

// Definitions of the activities still to come (each moves into its own file when
// it is written): the map, the panel and the frame's tests need their numbers and
// corner buttons already.
ActivityDef toCome(int number, const char* className, const char* sceneFile, int highlight, int next,
                   engine::Vec2 home, engine::Vec2 nextBtn, engine::Vec2 photo, engine::Vec2 sound,
                   AdSetup ads = AdSetup::AtEnter) {
    ActivityDef d = defaultActivityDef();
    d.number = number;
    d.className = className;
    d.sceneFile = sceneFile;
    d.highlight = highlight;
    d.nextActivity = next;
    d.home = home;
    d.next = nextBtn;
    d.photo = photo;
    d.sound = sound;
    d.adSetup = ads;
    return d;
}

const ActivityDef& cleaningToCome() {
    static const ActivityDef d = toCome(8, "GamePlaySceneCleaning", "cleaning.csb", 7, 9, {911, 570}, {850, 510},
                                        {850, 570}, {911, 510});
    return d;
}

// One row an activity: its definition and how its screen is made (nullptr: still to
// come, a numbered card that leads home to the map).
struct ActivityEntry {
    const ActivityDef& (*def)();
    engine::Scene* (*create)();
};

const ActivityEntry kActivities[kActivityCount] = {
    {&GamePlaySceneAwake::definition, &GamePlaySceneAwake::createScene},

    {&GamePlaySceneShopping::definition, &GamePlaySceneShopping::createScene},

    {&GamePlaySceneSpaAndMakeUp::definition, &GamePlaySceneSpaAndMakeUp::createScene},

    {&GamePlaySceneDressUp::definition, &GamePlaySceneDressUp::createScene},

    {&GamePlaySceneWashCut::definition, &GamePlaySceneWashCut::createScene},

    {&GamePlaySceneSandwich::definition, &GamePlaySceneSandwich::createScene},

    {&GamePlaySceneJuiceMaking::definition, &GamePlaySceneJuiceMaking::createScene},

    {&cleaningToCome, nullptr},

    {&GamePlaySceneEating::definition, &GamePlaySceneEating::createScene},

    {&GamePlaySceneDishWashing::definition, &GamePlaySceneDishWashing::createScene},
};

std::function<engine::Scene*()>& factory(int number) {
    static std::function<engine::Scene*()> made[kActivityCount];
    return made[number - 1];
}

bool inRange(int number) { return number >= 1 && number <= kActivityCount; }

}  // namespace

void setActivitySceneFactory(int number, std::function<engine::Scene*()> make) {
    if (inRange(number)) factory(number) = std::move(make);
}

const ActivityDef& activityDef(int number) {
    if (!inRange(number)) {
        WB_LOGW("activities", "no activity %d; using the first one's definition", number);
        return kActivities[0].def();
    }
    return kActivities[number - 1].def();
}

const char* activityClassName(int number) { return inRange(number) ? activityDef(number).className : ""; }

engine::Scene* activityScene(int number) {
    if (!inRange(number)) {
        WB_LOGW("activities", "no activity %d", number);
        return nullptr;
    }
    if (auto& make = factory(number)) return make();
    const ActivityEntry& e = kActivities[number - 1];
    if (e.create) return e.create();
    return PlaceholderScreen::createScene(e.def().className, number,
                                          [] { return GamePlaySceneSelection::createScene(); });
}
