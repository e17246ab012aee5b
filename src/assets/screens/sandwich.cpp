#include "assets/screens/sandwich.h"

#include <string>

#include "assets/shared.h"

namespace assets::sandwich {

ScreenAssets sandwichAssets() {
    ScreenAssets t;
    t.screen = "GamePlaySceneSandwich";
    std::vector<std::string> kitchen = {kWindow, kMom, kGirl1, kSinkNull, kBowl, kStoveBtn, kStoveOnBtn,
                                        kFire, kSteam, kPlatePotato, kSpoon, kBlackSalt, kSalt, kBread0,
                                        kMayonnaiseSpoon, kSandwichBread, kOil, kEgg, kSpatula, kYolk,
                                        kHandP0, kHandP1, kHandP2, kHandSandwich};
    std::vector<std::string> anims = {kBownInSink, kBowlFill, kBowlAni, kBowlW, kPotatoAni, kPotatoW,
                                      kSpoonAni, kSpoonW, kBlackSaltAni, kBlackSaltW, kSaltAni, kSaltW,
                                      kToasterCome, kBread0Ani, kBreadW, kBreadBack, kMayonnaiseAni,
                                      kMayonnaiseW, kEggCome, kOilAni, kOilWorking, kEggAni, kEggWorking,
                                      kEggSpoonAni, kEggSpoonW};
    for (const Topping& tp : kToppings) {
        kitchen.push_back(tp.node);
        kitchen.push_back(std::string(kSandwichBread) + "/" + tp.onSandwich);
        anims.push_back(tp.hint);
    }
    t.sceneFiles = {
        {kScene, kitchen, anims},
        {kMomFile, {"mainBone", "bodyBone"}, {kBreathing, kGesture}},
        {kGirl1File, {"mainBone", "bodyBone"}, {kBreathing, kGesture}},
    };
    t.pictures = {shared::kCamera};
    for (int i = 0; i < kWindowFrameCount; ++i)
        t.pictures.push_back(std::string(kWindowFrames) + std::to_string(i) + ".png");
    t.sounds = {kStartVoice, kBoilPotatoes, kApplyCheese, kVegetables1, kVegetables2, kVegetables3, kToastMaker,
                shared::kPouringLiquid, kStove, kAddSalt, kToasting, kOilDrop, kEggIn, kFryEgg,
                shared::kSelection, shared::kCompletion, shared::kStarParticles};
    t.particles = {shared::kClick, shared::kMoveParticle, shared::kCompletionParticle, shared::kPizzaParticle,
                   shared::kEndScene, shared::kSceneEndMini, shared::kEndMiniExplosion, shared::kHeartFall,
                   shared::kChange, "particles/sandwichFire.plist", "particles/sandwichSteam.plist"};
    return t;
}

}  // namespace assets::sandwich
