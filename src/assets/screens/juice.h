#pragma once
// What the juice, tea and biscuits activity loads. GamePlaySceneJuiceMaking's code uses
// these names, so its table lists exactly what the activity asks for. Positions are
// design points.
#include "assets/manifest.h"

namespace assets::juice {

// The kitchen ("juiceMaking.csb"). The kitchen and both panels hold nodes of the same
// names ("milkBtn", "sugarBtn", "handP0", "mom"), so the code names every node from the
// room down: "/knife" is the kitchen's own, "/teaMaking/milkBtn" the tea corner's.
//   "/mom" stands at the left (108, 56); "/knife" lies right of the board (730, 178);
//     the apple, the mango and the pear roll onto the board at (500, 222) in turn.
//   "/cuttedPiece" (the plate of chunks) pops up at (222, 170) once the pear is cut;
//     "juiceRelatedCome" raises "/iceCubeBtn" (345, 188), the jug (460, 240), "/sugarBtn"
//     (572, 186), the blender with "/machineBtn" (690, 196) and "/milkBtn" (815, 232).
//   "/machineBtnOn" (the lit switch) lies on "/machineBtn", hidden; "/handP0" (hidden)
//     points at the switch from the right.
//   "/teaMaking" waits above the screen at (0, 800), "/biscuitArranging" below at
//     (0, -800), "/juiceTeaCookie" (the family at the table) above at (0, 760); their
//     animations bring each to (0, 0) and away.
inline constexpr const char* kScene = "juiceMaking.csb";
inline constexpr const char* kKnife = "/knife";
inline constexpr const char* kCuttedPiece = "/cuttedPiece";
inline constexpr const char* kMilkBtn = "/milkBtn";
inline constexpr const char* kSugarBtn = "/sugarBtn";
inline constexpr const char* kIceCubeBtn = "/iceCubeBtn";
inline constexpr const char* kMachineBtn = "/machineBtn";
inline constexpr const char* kMachineBtnOn = "/machineBtnOn";
inline constexpr const char* kHandP0 = "/handP0";
inline constexpr const char* kTeaNode = "/teaMaking";
inline constexpr const char* kBiscuitNode = "/biscuitArranging";
inline constexpr const char* kFamily = "/juiceTeaCookie";
inline constexpr const char* kMom = "/mom";
inline constexpr const char* kFamilyMom = "/juiceTeaCookie/mom";

// The scene timeline, in the order the morning goes (60 frames a second; each working
// animation is over before the step's follow-up).
inline constexpr const char* kAppleMove = "appleMove";
inline constexpr const char* kKnifeHints[] = {"knife0Ani", "knife1Ani", "knife2Ani"};
inline constexpr const char* kCuttings[] = {"appleCutting", "mangoCutting", "pearCutting"};
inline constexpr const char* kMangoMove = "mangoMove";
inline constexpr const char* kPearMove = "pearMove";
inline constexpr const char* kCuttedFruitInPlate = "cuttedFruitInPlate";
inline constexpr const char* kJuiceRelatedCome = "juiceRelatedCome";
inline constexpr const char* kFruitAni = "fruitAni";
inline constexpr const char* kFruitWork = "fruitWork";
inline constexpr const char* kMilkAni = "milkAni";
inline constexpr const char* kMilkW = "milkW";
inline constexpr const char* kSugarAni = "sugarAni";
inline constexpr const char* kSugarWork = "sugarWork";
inline constexpr const char* kIceCubeAni = "iceCubeAni";
inline constexpr const char* kIceCubeW = "iceCubeW";
inline constexpr const char* kJugCome = "jugCome";
inline constexpr const char* kMachineW = "machineW";
inline constexpr const char* kJugFull = "jugFull";
inline constexpr const char* kTeaMakingCome = "teaMakingCome";
inline constexpr const char* kTeaMakingBack = "teaMakingBack";
inline constexpr const char* kBiscuitCome = "biscuitCome";
inline constexpr const char* kBiscuitBack = "biscuitBack";
inline constexpr const char* kAllCome = "allCome";

// The tea corner ("teaMaking.csb", the ref "teaMaking"): the kettle on the stove
// (470, 350), its knob "stoveBtn" (470, 150) with the lit "stoveBtnOn" (hidden) on it,
// the flame "ParticleFire" (hidden) under the kettle, "handP0" (hidden) over the knob;
// "milkBtn" (650, 306), "sugarBtn" (748, 272), "waterBottle" (830, 308), the cup
// (300, 262), the biscuit jar "cookieBtn" (262, 112), "mom" at the left.
inline constexpr const char* kTeaFile = "teaMaking.csb";
inline constexpr const char* kTeaMilkBtn = "/teaMaking/milkBtn";
inline constexpr const char* kTeaSugarBtn = "/teaMaking/sugarBtn";
inline constexpr const char* kWaterBottle = "/teaMaking/waterBottle";
inline constexpr const char* kStoveBtn = "/teaMaking/stoveBtn";
inline constexpr const char* kStoveBtnOn = "/teaMaking/stoveBtnOn";
inline constexpr const char* kFire = "/teaMaking/ParticleFire";
inline constexpr const char* kKattle = "/teaMaking/kattle";
inline constexpr const char* kCookieBtn = "/teaMaking/cookieBtn";
inline constexpr const char* kTeaHandP0 = "/teaMaking/handP0";
inline constexpr const char* kTeaMom = "/teaMaking/mom";
// Its timeline.
inline constexpr const char* kTeaMilkAni = "milkAni";
inline constexpr const char* kTeaMilkW = "milkW";
inline constexpr const char* kTeaSugarAni = "sugarAni";
inline constexpr const char* kTeaSugarW = "sugarW";
inline constexpr const char* kWaterAni = "waterAni";
inline constexpr const char* kWaterW = "waterW";
inline constexpr const char* kKattleAni = "kattleAni";
inline constexpr const char* kKattleW = "kattleW";
inline constexpr const char* kCookiesAni = "cookiesAni";

// The biscuit table ("biscuitArranging.csb", the ref "biscuitArranging"): biscuits
// "b0" … "b3" in a column at their homes (below), their places "0" … "3" (hidden) on the
// plate at (555, 385), (665, 385), (555, 275), (665, 275). "ani0" … "ani3": biscuit i
// hops and wiggles (1 s loops).
inline constexpr const char* kBiscuitFile = "biscuitArranging.csb";
inline constexpr const char* kBiscuits[] = {"/biscuitArranging/b0", "/biscuitArranging/b1",
                                            "/biscuitArranging/b2", "/biscuitArranging/b3"};
inline constexpr const char* kPlaces[] = {"/biscuitArranging/0", "/biscuitArranging/1", "/biscuitArranging/2",
                                          "/biscuitArranging/3"};
inline constexpr const char* kBiscuitHints[] = {"ani0", "ani1", "ani2", "ani3"};

// The mothers' file: "breathing" (a 1 s loop) and "ani0" (a cheer, 1.7 s).
inline constexpr const char* kMomFile = "juiceMakingMom.csb";
inline constexpr const char* kBreathing = "breathing";
inline constexpr const char* kCheer = "ani0";

inline constexpr const char* kStartVoice = "sounds/juice-making-scene/speaking/start.mp3";
inline constexpr const char* kAddMilk = "sounds/juice-making-scene/speaking/add-milk.mp3";
inline constexpr const char* kTwoSpoons = "sounds/juice-making-scene/speaking/2-spoon-suger.mp3";
inline constexpr const char* kAddIce = "sounds/juice-making-scene/speaking/add-some-ice.mp3";
inline constexpr const char* kCutter = "sounds/juice-making-scene/cutter-sound.mp3";  // 1 s loop
inline constexpr const char* kMilk = "sounds/juice-making-scene/milk.mp3";
inline constexpr const char* kSugar = "sounds/juice-making-scene/suger.mp3";
inline constexpr const char* kPutFruits1 = "sounds/juice-making-scene/put-fruits (1).mp3";
inline constexpr const char* kPutFruits2 = "sounds/juice-making-scene/put-fruits (2).mp3";
inline constexpr const char* kBlender = "sounds/juice-making-scene/grander.mp3";  // 2 s loop
inline constexpr const char* kPouring = "sounds/sandwich-making/pouring-liquid.mp3";
inline constexpr const char* kStove = "sounds/sandwich-making/stove-2.mp3";

ScreenAssets juiceAssets();

// What the help when stuck says for each step: its request (speaking/ask/).
namespace ask {
inline constexpr const char* kCutApple = "sounds/juice-making-scene/speaking/ask/cut-apple.mp3";
inline constexpr const char* kCutMango = "sounds/juice-making-scene/speaking/ask/cut-mango.mp3";
inline constexpr const char* kCutPear = "sounds/juice-making-scene/speaking/ask/cut-pear.mp3";
inline constexpr const char* kJugFruit = "sounds/juice-making-scene/speaking/ask/jug-fruit.mp3";
inline constexpr const char* kMilk = "sounds/juice-making-scene/speaking/ask/milk.mp3";
inline constexpr const char* kSugar = "sounds/juice-making-scene/speaking/ask/sugar.mp3";
inline constexpr const char* kIce = "sounds/juice-making-scene/speaking/ask/ice.mp3";
inline constexpr const char* kBlenderOn = "sounds/juice-making-scene/speaking/ask/blender-on.mp3";
inline constexpr const char* kBlenderOff = "sounds/juice-making-scene/speaking/ask/blender-off.mp3";
inline constexpr const char* kTeaMilk = "sounds/juice-making-scene/speaking/ask/tea-milk.mp3";
inline constexpr const char* kTeaSugar = "sounds/juice-making-scene/speaking/ask/tea-sugar.mp3";
inline constexpr const char* kTeaWater = "sounds/juice-making-scene/speaking/ask/tea-water.mp3";
inline constexpr const char* kTeaStove = "sounds/juice-making-scene/speaking/ask/tea-stove.mp3";
inline constexpr const char* kKettle = "sounds/juice-making-scene/speaking/ask/kettle.mp3";
inline constexpr const char* kCookies = "sounds/juice-making-scene/speaking/ask/cookies.mp3";
inline constexpr const char* kBiscuits = "sounds/juice-making-scene/speaking/ask/biscuits.mp3";
}  // namespace ask

}  // namespace assets::juice
