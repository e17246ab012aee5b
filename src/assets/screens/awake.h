#pragma once
// What the wake-up activity loads. GamePlaySceneAwake's code uses these names, so its
// table lists exactly what the activity asks for. Positions are design points.
#include "assets/manifest.h"

namespace assets::awake {

// The bedroom. Children of the scene node:
//   "clock" (480, 425) on the windowsill; "handP0" (485, 531) points down at it, hidden.
//   "btn0" (bathroom), "btn3" (pencil box), "btn4" (school bag): buttons at (480, 100),
//     hidden until their prompt ("btn0Ani", "geometeryAni", "bagAni") shows them.
//   "tubePaste" rests at (690, 100) on the sink counter, which "brushPasteCome" raises.
//   "brushShelf" (brush at rest, child "paste" at scale 0 until "tubeW"/"tubeW2"),
//     "brushW" (brush in the hand, hidden), both at the brush's rest (555.16, 91.72).
//   "comb" / "combW" (hidden) at (76.55, 404.88); "skinShiner" / "faceShinerW" (hidden)
//     at (55.98, 317.55), on the wall shelves.
//   "rect": the "rub here" ring, hidden; each rubbing prompt shows it and puts it over
//     its target: "brushBoyAni" and "brushGirlAni" over the mouth of the child at the sink
//     (560, 227) / (560, 224), "combAni" over girl1's hair (330, 335), "faceShinerAni"
//     over her face (330, 258). The same prompts put "handP1" beside it.
//   "boy", "girl1", "girl2" stand at (160, 40), (425, 40), (690, 40); the child being
//     groomed walks to (560, 20) (boy, girl2) or (330, 20) (girl1) at scale 1.5.
//   "geometry" and "bagW" wait above the screen at (0, 800); at (0, 0) they fill it.
inline constexpr const char* kScene = "awake.csb";
inline constexpr const char* kClock = "clock";
inline constexpr const char* kHandP0 = "handP0";
inline constexpr const char* kHandP1 = "handP1";
inline constexpr const char* kBtn0 = "btn0";
inline constexpr const char* kTubePaste = "tubePaste";
inline constexpr const char* kBrushW = "brushW";
inline constexpr const char* kBrushShelf = "brushShelf";
inline constexpr const char* kPaste = "paste";  // child of "brushShelf"
inline constexpr const char* kPastePath = "brushShelf/paste";
inline constexpr const char* kCombW = "combW";
inline constexpr const char* kComb = "comb";
inline constexpr const char* kFaceShinerW = "faceShinerW";
inline constexpr const char* kSkinShiner = "skinShiner";
inline constexpr const char* kRect = "rect";
// The white glove of the prompts' tap hints.
inline constexpr const char* kHintHand = "hintHand";
inline constexpr const char* kBtn3 = "btn3";
inline constexpr const char* kBtn4 = "btn4";
inline constexpr const char* kBoy = "boy";
inline constexpr const char* kGirl1 = "girl1";
inline constexpr const char* kGirl2 = "girl2";
inline constexpr const char* kMom = "mom";
inline constexpr const char* kGeometry = "geometry";
inline constexpr const char* kBag = "bagW";

// Scene timeline animations, in the order the morning goes.
inline constexpr const char* kBtnCome = "btnCome";
inline constexpr const char* kAlarmAni = "alarmAni";
inline constexpr const char* kKidsAwake = "kidsAwake";
inline constexpr const char* kBtn0Ani = "btn0Ani";
inline constexpr const char* kBrushPasteCome = "brushPasteCome";
inline constexpr const char* kTubeAni = "tubeAni";
inline constexpr const char* kTubeW = "tubeW";
inline constexpr const char* kBrushBoyAni = "brushBoyAni";
inline constexpr const char* kGirlCome = "girlCome";      // boy back, girl2 to the sink
inline constexpr const char* kTubeAni2 = "tubeAni2";
inline constexpr const char* kTubeW2 = "tubeW2";
inline constexpr const char* kBrushGirlAni = "brushGirlAni";
inline constexpr const char* kGirl2Come = "girl2Come";    // girl2 back, girl1 forward
inline constexpr const char* kCombAni = "combAni";
inline constexpr const char* kFaceShinerAni = "faceShinerAni";
inline constexpr const char* kGirl2Back = "girl2Back";    // girl1 back, counter away
inline constexpr const char* kGeometeryAni = "geometeryAni";
inline constexpr const char* kBagAni = "bagAni";

// On the children (under "mainBone", then "faceBone").
inline constexpr const char* kDirt0 = "dirt0";  // on the boy's and girl2's teeth
inline constexpr const char* kDirt1 = "dirt1";
inline constexpr const char* kDirt2 = "dirt2";
inline constexpr const char* kTeethParticle = "teethParticle";  // foam, hidden
inline constexpr const char* kCombHair = "combHair";            // girl1's tangle
inline constexpr const char* kPowder0 = "ParticlePowder0";      // girl1's cheeks, hidden
inline constexpr const char* kPowder1 = "ParticlePowder1";

// The children's files: "sleeping" (2 s loop, in bed under the quilt), "awake" (1.5 s:
// up, yawn, stretch), "ani0" (2 s loop, standing). Mom: "ani0" (a wave) and "breathing".
inline constexpr const char* kBoyFile = "awakeBoy.csb";
inline constexpr const char* kGirl1File = "awakeGirl1.csb";
inline constexpr const char* kGirl2File = "awakeGirl2.csb";
inline constexpr const char* kMomFile = "awakeMom.csb";
inline constexpr const char* kSleeping = "sleeping";
inline constexpr const char* kAwake = "awake";
inline constexpr const char* kIdle = "ani0";
inline constexpr const char* kBreathing = "breathing";

// The geometry box: things on the desk's mat at their return positions (sharpner
// (296.06, 500.29), scale (293.01, 414.38), pencil (298.51, 316.53), rubber
// (296.98, 225.41), instrument (292.39, 130.92)); their places "0" ... "4" (hidden) in the
// open box at x 610, y 496, 408, 320, 232, 144; "open" shown, "close" hidden.
// "ani0" ... "ani4": thing i hops and wiggles (1 s loops).
inline constexpr const char* kGeometryFile = "awakeGeometery.csb";
inline constexpr const char* kGeometryItems[] = {"sharpner", "scale", "pencil", "rubber",
                                                  "instrument"};
inline constexpr const char* kOpen = "open";
inline constexpr const char* kClose = "close";

// The school bag: book (303.19, 495.6), geometry (299.85, 378.23), pencil
// (298.57, 265.98), instrument (296.79, 138.69); places "0" (512, 438), "1" (590, 430),
// "2" (652, 448), "3" (712, 440) in the bag's mouth, hidden; "close" (the shut bag)
// hidden. "ani0" ... "ani3" as in the box.
inline constexpr const char* kBagFile = "awakeBag.csb";
inline constexpr const char* kBagItems[] = {"book", "geometry", "pencil", "instrument"};

inline constexpr const char* kStartVoice = "sounds/awake-up-scene/speaking/start.mp3";
inline constexpr const char* kVoice0 = "sounds/awake-up-scene/speaking/0.mp3";
inline constexpr const char* kVoice1 = "sounds/awake-up-scene/speaking/1.mp3";
inline constexpr const char* kVoice2 = "sounds/awake-up-scene/speaking/2.mp3";
inline constexpr const char* kVoice3 = "sounds/awake-up-scene/speaking/3.mp3";
inline constexpr const char* kClockTick = "sounds/awake-up-scene/clock-tick.mp3";  // 2 s loop
inline constexpr const char* kTeethBrush = "sounds/awake-up-scene/teeth-brush.mp3";
inline constexpr const char* kCombing = "sounds/awake-up-scene/combing.mp3";
inline constexpr const char* kPasteApply = "sounds/awake-up-scene/paste-apply.mp3";
inline constexpr const char* kItemsDragged = "sounds/awake-up-scene/items-dragged.mp3";

inline constexpr const char* kTouchEmitter = "particles/tinyExp.plist";
inline constexpr const char* kMoveParticle = "particles/moveParticle.plist";
inline constexpr const char* kItemApply = "particles/itemApplyParticle.plist";
inline constexpr const char* kEndEmitter = "particles/endScene1.plist";

ScreenAssets awakeAssets();

// What the help when stuck says for each step: its request (speaking/ask/).
namespace ask {
inline constexpr const char* kAlarm = "sounds/awake-up-scene/speaking/ask/alarm.mp3";
inline constexpr const char* kBathroom = "sounds/awake-up-scene/speaking/ask/bathroom.mp3";
inline constexpr const char* kPaste = "sounds/awake-up-scene/speaking/ask/paste.mp3";
inline constexpr const char* kBrushBoy = "sounds/awake-up-scene/speaking/ask/brush-boy.mp3";
inline constexpr const char* kPasteAgain = "sounds/awake-up-scene/speaking/ask/paste-again.mp3";
inline constexpr const char* kBrushGirl = "sounds/awake-up-scene/speaking/ask/brush-girl.mp3";
inline constexpr const char* kComb = "sounds/awake-up-scene/speaking/ask/comb.mp3";
inline constexpr const char* kPowder = "sounds/awake-up-scene/speaking/ask/powder.mp3";
inline constexpr const char* kBoxButton = "sounds/awake-up-scene/speaking/ask/box-button.mp3";
inline constexpr const char* kBoxThings = "sounds/awake-up-scene/speaking/ask/box-things.mp3";
inline constexpr const char* kBagButton = "sounds/awake-up-scene/speaking/ask/bag-button.mp3";
inline constexpr const char* kBagThings = "sounds/awake-up-scene/speaking/ask/bag-things.mp3";
}  // namespace ask

}  // namespace assets::awake
