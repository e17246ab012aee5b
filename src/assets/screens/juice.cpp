/*
 * Builds the juice activity's asset table. The definition and steps give the starting entries,
 * more animations and nodes are added by name, and the tea and biscuit panels are appended as
 * scene files of their own with their node and animation lists written out here.
 */
#include "assets/screens/juice.h"

#include "activities/GamePlaySceneJuiceMaking.h"
#include "activities/kit/AssetNames.h"
#include "assets/shared.h"

namespace assets::juice {

// The rows and the definition name most of it; the rest is what the activity's own
// moments and its two panels use.
ScreenAssets juiceAssets() {
    ScreenAssets t = kit::tableOf(GamePlaySceneJuiceMaking::definition());
    kit::addSteps(t, GamePlaySceneJuiceMaking::steps());
    for (const char* n : {kAppleMove, kMangoMove, kPearMove, kCuttedFruitInPlate, kJuiceRelatedCome, kJugCome,
                          kTeaMakingCome, kBiscuitCome, kBiscuitBack, kAllCome})
        kit::addAnimation(t, n);
    for (const char* n : {kMachineBtnOn, kTeaNode, kBiscuitNode, kFamily, kStoveBtnOn, kFire})
        kit::addNode(t, n);
    // Replaces mom's list instead of extending it, so a further animation of hers must join these
    // two to stay in the table.
    for (auto& use : t.sceneFiles)
        if (use.file == kMomFile) use.animations = {kBreathing, kCheer};
    t.sceneFiles.push_back({kTeaFile,
                            {"milkBtn", "sugarBtn", "waterBottle", "stoveBtn", "stoveBtnOn", "ParticleFire",
                             "kattle", "cookieBtn", "handP0", "mom"},
                            {kTeaMilkAni, kTeaMilkW, kTeaSugarAni, kTeaSugarW, kWaterAni, kWaterW, kKattleAni,
                             kKattleW, kCookiesAni}});
    SceneFileUse plate{kBiscuitFile, {}, {}};
    // Each round adds two nodes and one animation: i = 2 gives "b2", "2" and kBiscuitHints[2].
    // That array needs at least four entries, as the index isn't checked.
    for (int i = 0; i < 4; ++i) {
        plate.nodes.push_back("b" + std::to_string(i));
        plate.nodes.push_back(std::to_string(i));
        plate.animations.push_back(kBiscuitHints[i]);
    }
    t.sceneFiles.push_back(plate);
    for (const char* s : {kCutter, kAddMilk, kTwoSpoons, kAddIce, kMilk, kSugar, kPutFruits1, kPutFruits2, kBlender,
                          kPouring, kStove, shared::kCompletion, shared::kStarParticles})
        kit::addSound(t, s);
    return t;
}

}  // namespace assets::juice
