#pragma once
// What the spa and make-up activity loads. GamePlaySceneSpaAndMakeUp's code uses these
// names, so its table lists exactly what the activity asks for. Positions are design
// points.
#include "assets/manifest.h"

namespace assets::spa {

// The spa. Children of the scene node:
//   "boy" sits in the bubble bath on the left at (250, 22), scale 1.4, under "shower"
//     (225, 545), whose "showerW" pours "showerWater" onto him.
//   "girl1" sits in the spa chair at (700, 40), scale 1.45; "girl2" waits on the bench at
//     (480, 175), scale 0.95, until "girl2BtnCome" swaps the two girls.
//   "rect0": the glowing ring over the face to work on: the boy's (250, 246), then, from
//     "girl1BtnCome", the first girl's (700, 278); shown by the prompts that need it.
//   On the tub and the table, brought by "btnCome": "soap" (176.01, 97.06) with "soap2"
//     (hidden, the used bar), "towel" / "towelW" (hidden) at (496.25, 100.43); by
//     "girl1BtnCome": "earCottonStick" (585, 108), "steamer" (479.47, 116.13) with
//     "steamer2", "pimpleRemover" (817.43, 103.07) with "pimpleRemover2"; by
//     "girl2BtnCome": "eyeDarkRemover" (500, 105), "btn0" (earrings, (400, 110)) and
//     "btn1" (blush, (600, 110)). Until brought they wait below the screen.
//   "handP0" (hidden) is put beside "rect0" by the prompts; "hintHand" is the prompts' glove.
//   "grid" (75, 330), the make-up tray, hidden, with "up" and "down".
//   "earClean", the ear panel (its own file), waits at (0, -788).
//   "window" shows "Animations/Window/0.png" ... "8.png".
inline constexpr const char* kScene = "spaAndMakeUp.csb";
inline constexpr const char* kWindow = "window";
inline constexpr const char* kRect0 = "rect0";
inline constexpr const char* kSoap = "soap";
inline constexpr const char* kSoap2 = "soap2";
inline constexpr const char* kShower = "shower";
inline constexpr const char* kTowel = "towel";
inline constexpr const char* kTowelW = "towelW";
inline constexpr const char* kEarCottonStick = "earCottonStick";
inline constexpr const char* kSteamer = "steamer";
inline constexpr const char* kSteamer2 = "steamer2";
inline constexpr const char* kPimpleRemover = "pimpleRemover";
inline constexpr const char* kPimpleRemover2 = "pimpleRemover2";
inline constexpr const char* kEyeDarkRemover = "eyeDarkRemover";
inline constexpr const char* kHandP0 = "handP0";
inline constexpr const char* kHintHand = "hintHand";
inline constexpr const char* kCategoryButtons[] = {"btn0", "btn1"};
inline constexpr const char* kGrid = "grid";
inline constexpr const char* kUp = "up";      // children of "grid"
inline constexpr const char* kDown = "down";
inline constexpr const char* kBoy = "boy";
inline constexpr const char* kGirl1 = "girl1";
inline constexpr const char* kGirl2 = "girl2";
inline constexpr const char* kEarPanel = "earClean";

// Scene timeline animations, in the order of the morning.
inline constexpr const char* kCharacterCome = "characterCome";
inline constexpr const char* kBtnCome = "btnCome";
inline constexpr const char* kSoapAni = "soapAni";
inline constexpr const char* kShowerAni = "showerAni";
inline constexpr const char* kShowerW = "showerW";          // 4.5 s of water
inline constexpr const char* kTowelAni = "towelAni";
inline constexpr const char* kGirl1BtnCome = "girl1BtnCome";
inline constexpr const char* kEarStickAni = "earStickAni";
inline constexpr const char* kSteamerAni = "steamerAni";
inline constexpr const char* kPimpleRemoverAni = "pimpleRemoverAni";
inline constexpr const char* kGirl2BtnCome = "girl2BtnCome";
inline constexpr const char* kDarkCircleAni = "darkCircleAni";
inline constexpr const char* kDarkCircleW = "darkCircleW";  // 5.33 s of cucumber slices
inline constexpr const char* kMakeUpBtnsAni = "makeUpBtnsAni";

// On the boy's face (under "mainBone", then "faceBone"): the foam "soap" (clear at
// first), "dust0", "dust1" (dark at first), the bubbles "soapParticle0/1" (hidden),
// "drops" (clear at first).
inline constexpr const char* kFoam = "boy/mainBone/faceBone/soap";
inline constexpr const char* kDust0 = "boy/mainBone/faceBone/dust0";
inline constexpr const char* kDust1 = "boy/mainBone/faceBone/dust1";
inline constexpr const char* kSoapParticle0 = "boy/mainBone/faceBone/soapParticle0";
inline constexpr const char* kSoapParticle1 = "boy/mainBone/faceBone/soapParticle1";
inline constexpr const char* kDrops = "boy/mainBone/faceBone/drops";
// On the first girl's: the hood and its steam (hidden), three pimples.
inline constexpr const char* kSteamParts[] = {"girl1/mainBone/faceBone/streamerBackBone",
                                              "girl1/mainBone/faceBone/ParticleSteam",
                                              "girl1/mainBone/faceBone/streamerFront"};
inline constexpr const char* kPimples[] = {"girl1/mainBone/faceBone/pimple0", "girl1/mainBone/faceBone/pimple1",
                                           "girl1/mainBone/faceBone/pimple2"};
// On the second girl's: the dark circles and the two make-up places (hidden).
inline constexpr const char* kDarkCircle = "girl2/mainBone/faceBone/darkCircle";
inline constexpr const char* kMakeUpTargets[] = {"girl2/mainBone/faceBone/earing",
                                                 "girl2/mainBone/faceBone/blushOn"};

// The children's files: "breathing" (2 s loop; the second girl's is "breaking") and "ani0"
// (a happy gesture); the first girl's "pimpleRemover" (2.17 s, the pimples pressed away).
inline constexpr const char* kBoyFile = "spaAndMakeUpBoy.csb";
inline constexpr const char* kGirl1File = "spaAndMakeUpGirl1.csb";
inline constexpr const char* kGirl2File = "spaAndMakeUpGirl2.csb";
inline constexpr const char* kBreathing = "breathing";
inline constexpr const char* kBreaking = "breaking";
inline constexpr const char* kIdle = "ani0";
inline constexpr const char* kPimpleRemoverAnim = "pimpleRemover";

// The ear panel: the big ear with "dirt0" ... "dirt3" (500, 450), (560, 470), (640, 400),
// (610, 250), "germ0", "germ1" (480, 320), (620, 160), "rashes0" ... "rashes2" (470, 200),
// (540, 130), (670, 320); the rack's tools at rest "0" (cleaner), "1" (laser), "2"
// (cotton pad) and in the hand "dirtW", "germW", "cottonW" (hidden) at (105.66, 452.85),
// (94.23, 272.76), (92.88, 241.53); the pointing hands "handP0", "handP1", "handP2"
// (hidden); "hintHand". "dirtAni", "germAni", "cottonAni" show their own tool on the rack
// (putting the one before away) and tap it.
inline constexpr const char* kEarFile = "spaAndMakeUpEarClean.csb";
inline constexpr const char* kDirtAni = "dirtAni";
inline constexpr const char* kGermAni = "germAni";
inline constexpr const char* kCottonAni = "cottonAni";

// The make-up pictures: category c (0 earrings, 1 blush), item i = 0 ... 5.
inline constexpr const char* kCategoryPicturePath[] = {"spaAndMakeUp/item_0/", "spaAndMakeUp/item_1/"};
inline constexpr const char* kWindowFrames = "Animations/Window/";
inline constexpr int kWindowFrameCount = 9;

inline constexpr const char* kStartVoice = "sounds/spa-scene/speaking/start.mp3";
// Ours: said once the face care is over and three make-up picks are on, with the hand on next.
inline constexpr const char* kAllDoneVoice = "sounds/spa-scene/speaking/all-done.mp3";
inline constexpr int kPicksToEnd = 3;
inline constexpr const char* kSoapVoice = "sounds/spa-scene/speaking/soap.mp3";
inline constexpr const char* kShowerVoice = "sounds/spa-scene/speaking/shower.mp3";
inline constexpr const char* kVoice0 = "sounds/spa-scene/speaking/0.mp3";
inline constexpr const char* kVoice2 = "sounds/spa-scene/speaking/2.mp3";
inline constexpr const char* kGermVoice = "sounds/spa-scene/speaking/ear-germ-kill.mp3";
inline constexpr const char* kCottonVoice = "sounds/spa-scene/speaking/cotton.mp3";
inline constexpr const char* kPickVoices = "sounds/spa-scene/speaking/";  // + 0 ... 3 + ".mp3"
inline constexpr const char* kDelightVoices = "sounds/dressUp/speaking/";  // + 1 ... 4 + ".mp3"
inline constexpr const char* kSoapRub = "sounds/spa-scene/soap-rub.mp3";
inline constexpr const char* kShowerSound = "sounds/spa-scene/shower.mp3";  // 2 s loop
inline constexpr const char* kTowelRub = "sounds/spa-scene/towel-rub.mp3";
inline constexpr const char* kTowelSound = "sounds/spa-scene/towel.mp3";
inline constexpr const char* kLaser = "sounds/spa-scene/laser-light.mp3";
inline constexpr const char* kEarBrush = "sounds/spa-scene/ear-brush.mp3";
inline constexpr const char* kRubbingEar = "sounds/spa-scene/rubbing-ear.mp3";
inline constexpr const char* kSteamerSound = "sounds/spa-scene/hair-steamer.mp3";  // 2 s loop

inline constexpr const char* kTapSparkle = "particles/click.plist";
inline constexpr const char* kTouchEmitter = "particles/moveParticle.plist";
inline constexpr const char* kFlightBurst = "particles/endScene.plist";
inline constexpr const char* kEndBurst = "particles/endScene1.plist";

ScreenAssets spaAssets();

// What the help when stuck says for each step: its request (speaking/ask/).
namespace ask {
inline constexpr const char* kSoap = "sounds/spa-scene/speaking/ask/soap.mp3";
inline constexpr const char* kShower = "sounds/spa-scene/speaking/ask/shower.mp3";
inline constexpr const char* kTowel = "sounds/spa-scene/speaking/ask/towel.mp3";
inline constexpr const char* kEarStick = "sounds/spa-scene/speaking/ask/ear-stick.mp3";
inline constexpr const char* kEarDirt = "sounds/spa-scene/speaking/ask/ear-dirt.mp3";
inline constexpr const char* kEarGerms = "sounds/spa-scene/speaking/ask/ear-germs.mp3";
inline constexpr const char* kEarRashes = "sounds/spa-scene/speaking/ask/ear-rashes.mp3";
inline constexpr const char* kSteamer = "sounds/spa-scene/speaking/ask/steamer.mp3";
inline constexpr const char* kPimples = "sounds/spa-scene/speaking/ask/pimples.mp3";
inline constexpr const char* kDarkCircles = "sounds/spa-scene/speaking/ask/dark-circles.mp3";
}  // namespace ask

}  // namespace assets::spa
