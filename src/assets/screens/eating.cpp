/*
 * Builds the eating activity's asset table from its definition and steps, then adds the timelines,
 * overlay contents and sounds named here.
 */
#include "assets/screens/eating.h"

#include "activities/GamePlaySceneEating.h"
#include "activities/kit/AssetNames.h"
#include "assets/shared.h"

namespace assets::eating {

ScreenAssets eatingAssets() {
    ScreenAssets t = kit::tableOf(GamePlaySceneEating::definition());
    kit::addSteps(t, GamePlaySceneEating::steps());
    for (int n = 0; n < 9; ++n) {
        kit::addAnimation(t, ("ani" + std::to_string(n)).c_str());
        kit::addAnimation(t, ("working" + std::to_string(n)).c_str());
    }
    // The girl's and the boy's entries keep what they hold and gain animations; the box's and the
    // bottle's lists are replaced, so whatever is used from those two files must be named here.
    for (auto& use : t.sceneFiles) {
        if (use.file == kGirl2File) use.animations.insert(use.animations.end(), {kEating, kAni0, kAni1});
        if (use.file == kBoyFile) use.animations.insert(use.animations.end(), {kEating, kAni0});
        if (use.file == kBoxFile) {
            // Names here start at the box file's own root, so "box" is the inner node that the
            // scene reaches as box/box, and ani0 to ani2 bounce foods, not dishes.
            use.nodes = {"box", "0", "1", "2"};
            for (const char* p : {"bread0", "bread1", "bread2", "egg0", "egg1", "biscuit0", "biscuit1", "biscuit2"})
                use.nodes.push_back(p);
            use.animations = {kOpenBox, "ani0", "ani1", "ani2", "working0", "working1", "working2"};
        }
        if (use.file == kBottleFile) {
            use.nodes = {"bottle"};
            use.animations = {kBottleAni, kBottleW};
        }
    }
    for (const char* n : {kBox, kBottle, kBottleTap}) kit::addNode(t, n);
    for (const char* s : kVoices) kit::addSound(t, s);
    for (const char* s : {kStartVoice, kWhileEating0, kWhileEating1, kWhileEating2, kEat, shared::kMilk,
                          shared::kCompletion, shared::kStarParticles})
        kit::addSound(t, s);
    return t;
}

}  // namespace assets::eating
