/*
 * Builds the dish-washing activity's asset table: the activity's definition and steps supply the
 * base, and further nodes, animations, pictures and sounds are then added by name.
 */
#include "assets/screens/dish_washing.h"

#include "activities/GamePlaySceneDishWashing.h"
#include "activities/kit/AssetNames.h"
#include "assets/shared.h"

namespace assets::dish_washing {

ScreenAssets dishWashingAssets() {
    ScreenAssets t = kit::tableOf(GamePlaySceneDishWashing::definition());
    kit::addSteps(t, GamePlaySceneDishWashing::steps());
    for (const char* n : kCabinetPlates) kit::addNode(t, n);
    for (const char* n : {kWater, kCleanPlate, kMom, kIndication}) kit::addNode(t, n);
    kit::addAnimation(t, kByeBye);
    for (auto& use : t.sceneFiles) {
        // Mom's entry keeps the animations already in the table and gains one, while the hand's
        // list is replaced outright, so an animation collected earlier for the hand survives only
        // if it is named here.
        if (use.file == kMomFile) use.animations.push_back(kMomPleased);
        if (use.file == kIndicationFile) use.animations = {kIndiPile, kIndiRub, kIndiTap, kIndiRack, kIndiLowerPile};
    }
    for (const char* p : kCleanPictures) t.pictures.push_back(p);
    t.pictures.push_back(kPlateOneCopy);
    for (size_t i = 1; i < std::size(kPlacing); ++i) kit::addSound(t, kPlacing[i]);
    for (const char* s : {kPickThings, kSoapDrops, kWaterTap, kFinalized, shared::kCompletion,
                          shared::kStarParticles})
        kit::addSound(t, s);
    return t;
}

}  // namespace assets::dish_washing
