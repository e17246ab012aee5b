/*
 * Builds the cleaning activity's table from its definition and steps, then adds the nodes,
 * animations, pictures and voices named apart from them. The loop over the scene files adjusts
 * entries the earlier calls made, so it has to follow them.
 */
#include "assets/screens/cleaning.h"

#include "activities/GamePlaySceneCleaning.h"
#include "activities/kit/AssetNames.h"
#include "assets/shared.h"

namespace assets::cleaning {

ScreenAssets cleaningAssets() {
    ScreenAssets t = kit::tableOf(GamePlaySceneCleaning::definition());
    kit::addSteps(t, GamePlaySceneCleaning::steps());
    for (const char* n : kSwatches) kit::addNode(t, n);
    for (const char* n : kSheets) kit::addNode(t, n);
    for (const char* n : {kDirtFinal, kTablePicture, kTick, kHand, kMom, kIndication, kAc}) kit::addNode(t, n);
    for (const char* a : {kBtnCome, kPutDirt, kDustBinBack, kGridBack}) kit::addAnimation(t, a);
    for (auto& use : t.sceneFiles) {
        // Added to the animations already listed, whereas the indication file below has both its
        // lists replaced.
        if (use.file == kMomFile) use.animations.push_back(kMomPleased);
        if (use.file == kIndicationFile) {
            use.nodes = {kHand};
            // Five dirt hints and four for water, spider, plate and glass: nine animations the
            // file must have.
            use.animations = {kDirtHints[0], kDirtHints[1], kDirtHints[2], kDirtHints[3], kDirtHints[4],
                              kWaterIndi,    kSpiderIndi,   kPlateIndi,    kGlassIndi};
        }
    }
    for (const char* p : kBinPictures) t.pictures.push_back(p);
    for (const char* p : kCloths) t.pictures.push_back(p);
    for (const char* s : kVoices) kit::addSound(t, s);
    for (const char* s : kClothVoices) kit::addSound(t, s);
    for (const char* s : {kTakeAll, kBinSound, shared::kCompletion, shared::kCompletion2, shared::kStarParticles})
        kit::addSound(t, s);
    return t;
}

}  // namespace assets::cleaning
