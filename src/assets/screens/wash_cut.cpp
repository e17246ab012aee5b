/*
 * Builds the wash-and-cut load table from the activity's definition and steps, then adds further
 * animations and nodes and sets the family's animation lists. The sink and board panels are
 * appended as scene files of their own, with their nodes and animations spelled out here. Window
 * frames and sounds go in last.
 */
#include "assets/screens/wash_cut.h"

#include "activities/GamePlaySceneWashCut.h"
#include "activities/kit/AssetNames.h"
#include "assets/shared.h"

namespace assets::wash_cut {

// The rows and the definition name most of it; the rest is what the activity's own
// moments use, and the two panels' files.
ScreenAssets washCutAssets() {
    ScreenAssets t = kit::tableOf(GamePlaySceneWashCut::definition());
    kit::addSteps(t, GamePlaySceneWashCut::steps());
    for (const char* n : {kWashingBack, kBoardCome, kPTBack}) kit::addAnimation(t, n);
    for (const char* n : kCutAnim) kit::addAnimation(t, n);
    for (const char* n : {kWindow, kWashWindow, kHandP1, kHandBasket, kFruitInBasket, kPiecesInBasket,
                          kVegetablesInBasket, kAfterCutting, kTomatoBtn, kPotatoBtn, "/wash", "/PT"})
        kit::addNode(t, n);
    for (const char* n : kDirtyFruits) kit::addNode(t, n);
    for (const char* n : kCleanFruits) kit::addNode(t, n);
    for (const char* n : kPieces) kit::addNode(t, n);
    // Replaces the animation lists of the three family files; other files keep theirs, and no node
    // list is touched.
    for (auto& use : t.sceneFiles)
        if (use.file == kGirl2File) use.animations = {kBreaking, kGesture};
        else if (use.file == kMomFile || use.file == kGirl1File) use.animations = {kBreathing, kGesture};
    // Names are relative to the panel's own file: "sponge" here is "wash/sponge" from the kitchen.
    std::vector<std::string> wash = {"window", "sponge", "bubble", "nullButton", "handP0", "handP1"}, washAnims;
    // One index ties the five fruit arrays together, so their order must match: i = 0 adds "apple"
    // with "appleCome", "appleGo", "spongeAni0" and "nullW0". Six turns bring the lists to 12
    // nodes and 24 animations.
    for (int i = 0; i < 6; ++i) {
        wash.push_back(kFruits[i]);
        washAnims.insert(washAnims.end(), {kFruitCome[i], kFruitGo[i], kSpongeAni[i], kRinse[i]});
    }
    t.sceneFiles.push_back({kWashFile, wash, washAnims});
    t.sceneFiles.push_back({kPTFile,
                            {"potato", "coverRemover", "tomato", "knife"},
                            {kPotatoAni, kPotatoCome, kPeelerAni, kPeelerCome, kPeeling, kPotatoBack, kTomatoAni,
                             kTomatoCome, kKnifeHint, kKnifeCut, kGather}});
    for (int i = 0; i < 9; ++i) {
        t.pictures.push_back(kWindowFrames + std::to_string(i) + ".png");
        t.pictures.push_back(kWashWindowFrames + std::to_string(i) + ".png");
    }
    // kStarParticles is a sound file in spite of its name.
    for (const char* s : {kWashDoneVoice, kInBasketVoice, kWater, kCutterSound, shared::kCompletion,
                          shared::kStarParticles})
        kit::addSound(t, s);
    return t;
}

}  // namespace assets::wash_cut
