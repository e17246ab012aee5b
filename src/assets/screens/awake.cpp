/*
 * Builds the wake-up activity's table from its definition and steps, then adds the names used
 * outside them. The kit calls come first, because the loop over the scene files only amends
 * entries already there.
 */
#include "assets/screens/awake.h"

#include "activities/GamePlaySceneAwake.h"
#include "activities/kit/AssetNames.h"
#include "assets/shared.h"

namespace assets::awake {

// The rows and the definition name most of it; the rest is what the activity's own
// moments use.
ScreenAssets awakeAssets() {
    ScreenAssets t = kit::tableOf(GamePlaySceneAwake::definition());
    kit::addSteps(t, GamePlaySceneAwake::steps());
    for (const char* n : {kBtnCome, kKidsAwake, kGirlCome, kGirl2Come, kGirl2Back}) kit::addAnimation(t, n);
    for (const char* n : {kHandP1, kPastePath, kGeometry, kBag}) kit::addNode(t, n);
    for (auto& use : t.sceneFiles)
        if (use.file == kBoyFile || use.file == kGirl1File || use.file == kGirl2File) {
            // Assignment replaces the node names gathered so far for this file, while the
            // animations are added to those present.
            use.nodes = {"mainBone", "faceBone"};
            use.animations.insert(use.animations.end(), {kAwake, kIdle});
        } else if (use.file == kMomFile) {
            use.animations.push_back(kBreathing);
        }
    std::vector<std::string> box = {kOpen, kClose}, bag = {kClose};
    // Each thing is paired with its place: the box list runs "open", "close", "sharpner", "0",
    // "scale", "1" and so on. The loop bounds must match the lengths of the item arrays.
    for (int i = 0; i < 5; ++i) {
        box.push_back(kGeometryItems[i]);
        box.push_back(std::to_string(i));
    }
    for (int i = 0; i < 4; ++i) {
        bag.push_back(kBagItems[i]);
        bag.push_back(std::to_string(i));
    }
    t.sceneFiles.push_back({kGeometryFile, box, {"ani0", "ani1", "ani2", "ani3", "ani4"}});
    t.sceneFiles.push_back({kBagFile, bag, {"ani0", "ani1", "ani2", "ani3"}});
    for (const char* s : {kVoice1, kVoice2, kVoice3, kClockTick, kItemsDragged, shared::kCompletion,
                          shared::kStarParticles})
        kit::addSound(t, s);
    return t;
}

}  // namespace assets::awake
