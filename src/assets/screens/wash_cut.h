#pragma once
// What the wash-and-cut activity loads. GamePlaySceneWashCut's code uses these names,
// so its table lists exactly what the activity asks for. Positions are design points.
//
// A path starting with "/" is anchored at the kitchen node: "/knife" is the kitchen's
// own knife and "/PT/knife" the board panel's, though both are named "knife" (and so
// are the two "window"s).
#include "assets/manifest.h"

namespace assets::wash_cut {

// The kitchen. Children of the scene node:
//   "mom" (665, 190), "girl1" (215, 212), "girl2" (812, 212) behind the worktop.
//   "dirtyFruit0".."5" on the worktop's left at the clean fruits' homes; "cleanFruit0".."5"
//     (hidden) at the same places. "rect0" (170, 140), 280 x 190: the bare tap area over
//     them (later over the potato-and-tomato board); "handP" (hidden) points at it.
//   "basket0" (370, 236) and "basket1" (540, 236); "fruitInBasket", "vegetable1InBasket"
//     and "vegetable0InBasket" (hidden) heaped inside them; "handBasket" (hidden).
//   "cutter": the board with "potatoBtn" and "tomotaBtn", off the left edge until
//     "potatoAndTomatoBtnCome" brings it to (150, 105); "afterCutting" (hidden).
//   The vegetable board at (690, 105) with "cucumber", "pis0".."3", "onion", "eggPlant",
//     "eggPis0".."3", "pepper" (the slices hidden until cut); "rect1" (690, 110), 250 x 150;
//     "knife" (862, 48) beside it.
//   "wash" and "PT": the sink and board panels, waiting at (0, 760).
inline constexpr const char* kScene = "washAndCuttingFood.csb";
inline constexpr const char* kWindow = "/window";
inline constexpr const char* kHandP = "handP";
inline constexpr const char* kRect0 = "rect0";
inline constexpr const char* kRect1 = "rect1";
inline constexpr const char* kHandBasket = "handBasket";
inline constexpr const char* kBasket0 = "basket0";
inline constexpr const char* kBasket1 = "basket1";
inline constexpr const char* kFruitInBasket = "fruitInBasket";
inline constexpr const char* kPiecesInBasket = "vegetable1InBasket";
inline constexpr const char* kVegetablesInBasket = "vegetable0InBasket";
inline constexpr const char* kCutter = "cutter";
inline constexpr const char* kKnife = "/knife";
inline constexpr const char* kAfterCutting = "afterCutting";
inline constexpr const char* kTomatoBtn = "tomotaBtn";
inline constexpr const char* kPotatoBtn = "potatoBtn";
inline constexpr const char* kDirtyFruits[] = {"dirtyFruit0", "dirtyFruit1", "dirtyFruit2",
                                               "dirtyFruit3", "dirtyFruit4", "dirtyFruit5"};
inline constexpr const char* kCleanFruits[] = {"cleanFruit0", "cleanFruit1", "cleanFruit2",
                                               "cleanFruit3", "cleanFruit4", "cleanFruit5"};
// The twelve pieces of the last drag; "pepper" is the one tested against the basket.
inline constexpr const char* kPieces[] = {"pepper", "eggPis0", "eggPis1", "eggPis2",
                                          "eggPis3", "eggPlant", "cucumber", "pis0",
                                          "pis1", "pis2", "pis3", "onion"};
inline constexpr const char* kMom = "mom";
inline constexpr const char* kGirl1 = "girl1";
inline constexpr const char* kGirl2 = "girl2";
inline constexpr const char* kWash = "wash";
inline constexpr const char* kPT = "PT";

// Scene timeline animations.
inline constexpr const char* kWashingCome = "washingCome";
inline constexpr const char* kWashingBack = "washingBack";
inline constexpr const char* kToBasket = "indicationToBasket";
inline constexpr const char* kToBasket2 = "indicationToBasket2";
inline constexpr const char* kToBasket3 = "indicationToBasket3";
inline constexpr const char* kBoardCome = "potatoAndTomatoBtnCome";
inline constexpr const char* kBoardAni = "potatoAndTomatoAni";
inline constexpr const char* kPTCome = "PTCome";
inline constexpr const char* kPTBack = "PTBack";
inline constexpr const char* kKnifeAni[] = {"knife0Ani", "knife1Ani", "knife2Ani", "knife3Ani"};
inline constexpr const char* kCutAnim[] = {"cucumberW", "onionW", "eggPlantW", "pepperW"};

// The family: "breathing" (1 s loop), "breaking" (girl2's bouncier idle, 1 s loop),
// "ani0" (a gesture with its own breaths, 2.5 s).
inline constexpr const char* kMomFile = "washAndCuttingMom.csb";
inline constexpr const char* kGirl1File = "washAndCuttingGirl1.csb";
inline constexpr const char* kGirl2File = "washAndCuttingGirl2.csb";
inline constexpr const char* kBreathing = "breathing";
inline constexpr const char* kBreaking = "breaking";
inline constexpr const char* kGesture = "ani0";

// The sink panel: the basin with the fruit at (430, 262), "bubble" (the foam, opacity 0)
// over it, "nullButton" the tap's red handle at (622, 430) with "handP0" (hidden) above
// it, "sponge" at its home (735.64, 103.85) on its dish, "handP1" (hidden) pointing at
// the fruit. The fruits wait off the left edge; "<fruit>Come" tosses one into the basin,
// "spongeAni<i>" makes the sponge hop (loop), "nullW<i>" runs the water and washes the
// mud off fruit i (2.5 s), "<fruit>Go" sends it off the right edge.
inline constexpr const char* kWashFile = "washAndCuttingFruitWash.csb";
inline constexpr const char* kWashWindow = "/wash/window";
inline constexpr const char* kSponge = "wash/sponge";
inline constexpr const char* kBubble = "wash/bubble";
inline constexpr const char* kTap = "wash/nullButton";
inline constexpr const char* kHandP0 = "wash/handP0";
inline constexpr const char* kHandP1 = "wash/handP1";
inline constexpr const char* kFruits[] = {"apple", "pear", "mango", "orange", "pineApple", "banana"};
inline constexpr const char* kFruitCome[] = {"appleCome", "pearCome", "mangoCome",
                                             "orangeCome", "pineAppleCome", "bananaCome"};
inline constexpr const char* kFruitGo[] = {"appleGo", "pearGo", "mangoGo",
                                           "orangeGo", "pineAppleGo", "bananaGo"};
inline constexpr const char* kSpongeAni[] = {"spongeAni0", "spongeAni1", "spongeAni2",
                                             "spongeAni3", "spongeAni4", "spongeAni5"};
inline constexpr const char* kRinse[] = {"nullW0", "nullW1", "nullW2", "nullW3", "nullW4", "nullW5"};

// The board panel: the potato waits at (170, 150), the tomato at (800, 150), the peeler
// "coverRemover" at (190, 520), "knife" at (700, 540).
inline constexpr const char* kPTFile = "washAndCuttngPT.csb";
inline constexpr const char* kPotato = "PT/potato";
inline constexpr const char* kPeeler = "PT/coverRemover";
inline constexpr const char* kTomato = "PT/tomato";
inline constexpr const char* kPTKnife = "/PT/knife";
inline constexpr const char* kPotatoAni = "potatoAni";
inline constexpr const char* kPotatoCome = "potatoCome";
inline constexpr const char* kPeelerAni = "potatoCoverRemoverAni";
inline constexpr const char* kPeelerCome = "potatoCoverRemoverCome";
inline constexpr const char* kPeeling = "potatoCoverRemoverW";
inline constexpr const char* kPotatoBack = "potatoBack";
inline constexpr const char* kTomatoAni = "tomatoAni";
inline constexpr const char* kTomatoCome = "tomatoCome";
inline constexpr const char* kKnifeHint = "knifeAni";
inline constexpr const char* kKnifeCut = "knifeW";
inline constexpr const char* kGather = "potatoAndTomatoGather";

// The windows' nine frames, "<prefix>0.png" … "<prefix>8.png".
inline constexpr const char* kWindowFrames = "Animations/Window/";
inline constexpr const char* kWashWindowFrames = "Animations/WindowWash/";

inline constexpr const char* kStartVoice = "sounds/cutting-time/speaking/start.mp3";
inline constexpr const char* kWashDoneVoice = "sounds/cutting-time/speaking/when-wash-done.mp3";  // under 2.5 s
inline constexpr const char* kInBasketVoice = "sounds/cutting-time/speaking/place-on-back.mp3";   // under 3.8 s
inline constexpr const char* kWater = "sounds/cutting-time/water-tab.mp3";      // 2 s loop
inline constexpr const char* kSpongeSound = "sounds/cutting-time/sponge.mp3";
inline constexpr const char* kCutterSound = "sounds/cutting-time/cutter-sound.mp3";  // 1.4 s loop

ScreenAssets washCutAssets();

// What the help when stuck says for each step: its request (speaking/ask/).
namespace ask {
inline constexpr const char* kFruits = "sounds/cutting-time/speaking/ask/fruits.mp3";
inline constexpr const char* kScrub = "sounds/cutting-time/speaking/ask/scrub.mp3";
inline constexpr const char* kRinse = "sounds/cutting-time/speaking/ask/rinse.mp3";
inline constexpr const char* kFruitBasket = "sounds/cutting-time/speaking/ask/fruit-basket.mp3";
inline constexpr const char* kBoard = "sounds/cutting-time/speaking/ask/board.mp3";
inline constexpr const char* kPotato = "sounds/cutting-time/speaking/ask/potato.mp3";
inline constexpr const char* kPeeler = "sounds/cutting-time/speaking/ask/peeler.mp3";
inline constexpr const char* kTomato = "sounds/cutting-time/speaking/ask/tomato.mp3";
inline constexpr const char* kCutBoth = "sounds/cutting-time/speaking/ask/cut-both.mp3";
inline constexpr const char* kPiecesBasket = "sounds/cutting-time/speaking/ask/pieces-basket.mp3";
inline constexpr const char* kCutCucumber = "sounds/cutting-time/speaking/ask/cut-cucumber.mp3";
inline constexpr const char* kCutOnion = "sounds/cutting-time/speaking/ask/cut-onion.mp3";
inline constexpr const char* kCutEggplant = "sounds/cutting-time/speaking/ask/cut-eggplant.mp3";
inline constexpr const char* kCutPepper = "sounds/cutting-time/speaking/ask/cut-pepper.mp3";
inline constexpr const char* kVegetablesBasket = "sounds/cutting-time/speaking/ask/vegetables-basket.mp3";
}  // namespace ask

}  // namespace assets::wash_cut
