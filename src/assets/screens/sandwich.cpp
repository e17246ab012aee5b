/*
 * Builds the sandwich activity's table in layers. The definition starts it and the step rows add
 * to it; then come the animations, nodes, pictures and sounds that the toppings and special
 * moments need. The characters' entries are rewritten once the scene files are in place.
 */
#include "assets/screens/sandwich.h"

#include <string>

#include "activities/GamePlaySceneSandwich.h"
#include "activities/kit/AssetNames.h"
#include "assets/shared.h"

namespace assets::sandwich {

// The rows and the definition name most of it; the rest is what the activity's own
// moments use.
ScreenAssets sandwichAssets() {
    ScreenAssets t = kit::tableOf(GamePlaySceneSandwich::definition());
    kit::addSteps(t, GamePlaySceneSandwich::steps());
    for (const char* n : {kBownInSink, kToasterCome, kBreadBack, kEggCome}) kit::addAnimation(t, n);
    for (const char* n : {kWindow, kStoveOnBtn, kFire, kSteam, kYolk, kHandP2}) kit::addNode(t, n);
    for (const Topping& tp : kToppings) {
        kit::addAnimation(t, tp.hint);
        // The path leads to the picture on the sandwich, such as "sandwichBread/cheese"; plain
        // "cheese" is also the name of the topping on the counter.
        kit::addNode(t, (std::string(kSandwichBread) + "/" + tp.onSandwich).c_str());
        kit::addSound(t, tp.voice);
    }
    // Assignment replaces both lists of a matching entry, and a file with no entry gets none here.
    for (auto& use : t.sceneFiles)
        if (use.file == kMomFile || use.file == kGirl1File) {
            use.nodes = {"mainBone", "bodyBone"};
            use.animations = {kBreathing, kGesture};
        }
    for (int i = 0; i < kWindowFrameCount; ++i)
        t.pictures.push_back(std::string(kWindowFrames) + std::to_string(i) + ".png");
    for (const char* s : {kBoilPotatoes, kToastMaker, kStove, kOilDrop, kFryEgg, shared::kCompletion,
                          shared::kStarParticles})
        kit::addSound(t, s);
    return t;
}

}  // namespace assets::sandwich
