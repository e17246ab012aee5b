#include "assets/screens/awake.h"

#include "assets/shared.h"

namespace assets::awake {

ScreenAssets awakeAssets() {
    ScreenAssets t;
    t.screen = "GamePlaySceneAwake";
    std::vector<std::string> room = {kClock, kHandP0, kHandP1, kBtn0, kTubePaste, kBrushW,
                                     kBrushShelf, kPastePath, kCombW, kComb, kFaceShinerW,
                                     kSkinShiner, kRect, kBtn3, kBtn4, kBoy, kGirl1, kGirl2,
                                     kMom, kGeometry, kBag};
    for (const char* kid : {kBoy, kGirl2})
        for (const char* n : {kDirt0, kDirt1, kDirt2, kTeethParticle})
            room.push_back(std::string(kid) + "/mainBone/faceBone/" + n);
    for (const char* n : {kCombHair, kPowder0, kPowder1})
        room.push_back(std::string(kGirl1) + "/mainBone/faceBone/" + n);
    std::vector<std::string> box = {kOpen, kClose}, bag = {kClose};
    for (int i = 0; i < 5; ++i) {
        box.push_back(kGeometryItems[i]);
        box.push_back(std::to_string(i));
        room.push_back(std::string(kGeometry) + "/" + kGeometryItems[i]);
    }
    for (int i = 0; i < 4; ++i) {
        bag.push_back(kBagItems[i]);
        bag.push_back(std::to_string(i));
        room.push_back(std::string(kBag) + "/" + kBagItems[i]);
    }
    t.sceneFiles = {
        {kScene, room,
         {kBtnCome, kAlarmAni, kKidsAwake, kBtn0Ani, kBrushPasteCome, kTubeAni, kTubeW,
          kBrushBoyAni, kGirlCome, kTubeAni2, kTubeW2, kBrushGirlAni, kGirl2Come, kCombAni,
          kFaceShinerAni, kGirl2Back, kGeometeryAni, kBagAni}},
        {kBoyFile, {"mainBone", "faceBone"}, {kSleeping, kAwake, kIdle}},
        {kGirl1File, {"mainBone", "faceBone"}, {kSleeping, kAwake, kIdle}},
        {kGirl2File, {"mainBone", "faceBone"}, {kSleeping, kAwake, kIdle}},
        {kMomFile, {}, {kIdle, kBreathing}},
        {kGeometryFile, box, {"ani0", "ani1", "ani2", "ani3", "ani4"}},
        {kBagFile, bag, {"ani0", "ani1", "ani2", "ani3"}},
    };
    t.pictures = {shared::kCapture};
    t.sounds = {kStartVoice, kVoice0,       kVoice1,      kVoice2,   kVoice3,
                kClockTick,  kTeethBrush,   kCombing,     kPasteApply, kItemsDragged,
                shared::kSelection, shared::kCompletion, shared::kStarParticles};
    t.particles = {kTouchEmitter, kMoveParticle, kItemApply, kEndEmitter};
    return t;
}

}  // namespace assets::awake
