#pragma once
// What the table-cleaning activity loads. GamePlaySceneCleaning's rows and moments use
// these names, so its table lists what the activity asks for. Positions are design points.
#include "assets/manifest.h"

namespace assets::cleaning {

// The dining room. Children of the scene node:
//   "dirt0" … "dirt4" on the table at their homes; "dustBin" (its child "dirtFinal" shows the
//     last thing thrown in), slid in by "btnCome" and out by "dustBinBack".
//   "water0", "water1" (puddles on the table), "spider0", "spider1" (cobwebs on the wall).
//   "wiperBtn" / "brushW" (hidden) the wiper at (76.23, 452.64); "brushBtn" / "spiderW"
//     (hidden) the brush at (57.1, 340.45); "plateBtn" (51.25, 262.27), "glassBtn" (45.14,
//     177.26) on the side cabinet; "rect" their drop area on the table.
//   "bgTable" the table (430, 200); "tableBtn"; the tray "grid" with the swatches "0" … "5"
//     and "tickbtn", above the screen until "gridCome"; "sheet0" … "sheet5" hidden at the
//     swatches' places (185 + 85 k, 470) as they stand with the tray in.
//   "mom"; "indi" with the pointing hand "handP" (shown, on the first dirty thing); "ac".
inline constexpr const char* kScene = "cleaning.csb";
inline constexpr const char* kDirt[] = {"dirt0", "dirt1", "dirt2", "dirt3", "dirt4"};
inline constexpr const char* kBinPictures[] = {"DirtyItems/0.png", "DirtyItems/1.png", "DirtyItems/2.png",
                                               "DirtyItems/3.png", "DirtyItems/4.png"};
inline constexpr const char* kDirtHints[] = {"indi0", "indi1", "indi2", "indi3", "indi4"};
inline constexpr const char* kDustBin = "dustBin";
inline constexpr const char* kDirtFinal = "dustBin/dirtFinal";
inline constexpr const char* kWater[] = {"water0", "water1"};
inline constexpr const char* kSpider[] = {"spider0", "spider1"};
inline constexpr const char* kWiperRest = "wiperBtn";
inline constexpr const char* kWiper = "brushW";
inline constexpr const char* kBrushRest = "brushBtn";
inline constexpr const char* kBrush = "spiderW";
inline constexpr const char* kPlate = "plateBtn";
inline constexpr const char* kGlass = "glassBtn";
inline constexpr const char* kDropArea = "rect";
inline constexpr const char* kTableBtn = "tableBtn";
inline constexpr const char* kSwatches[] = {"0", "1", "2", "3", "4", "5"};
inline constexpr const char* kSheets[] = {"sheet0", "sheet1", "sheet2", "sheet3", "sheet4", "sheet5"};
inline constexpr const char* kTablePicture = "bgTable";
inline constexpr const char* kCloths[] = {"cleaning/0.png", "cleaning/1.png", "cleaning/2.png",
                                          "cleaning/3.png", "cleaning/4.png", "cleaning/5.png"};
inline constexpr const char* kTick = "tickbtn";
inline constexpr const char* kHand = "handP";

inline constexpr const char* kBtnCome = "btnCome";
inline constexpr const char* kPutDirt = "putDirtInDustBin";
inline constexpr const char* kDustBinBack = "dustBinBack";
inline constexpr const char* kWiperAni = "wiperAni";
inline constexpr const char* kSpiderAni = "spiderAni";
inline constexpr const char* kPlateAni = "plateAni";
inline constexpr const char* kPlateW = "plateW";
inline constexpr const char* kGlassAni = "glassAni";
inline constexpr const char* kGlassW = "glassW";
inline constexpr const char* kTableAni = "tableAni";
inline constexpr const char* kGridCome = "gridCome";
inline constexpr const char* kGridBack = "gridBack";

inline constexpr const char* kMom = "mom";
inline constexpr const char* kMomFile = "cleaningMom.csb";
inline constexpr const char* kBreathing = "breathing";
inline constexpr const char* kMomPleased = "ani0";
inline constexpr const char* kIndication = "indi";
inline constexpr const char* kIndicationFile = "cleaningIndication.csb";
inline constexpr const char* kWaterIndi = "waterIndi";
inline constexpr const char* kSpiderIndi = "spiderIndi";
inline constexpr const char* kPlateIndi = "plateIndi";
inline constexpr const char* kGlassIndi = "glassIndi";
inline constexpr const char* kAc = "ac";
inline constexpr const char* kAcFile = "cleaningAc.csb";
inline constexpr const char* kAcTurning = "ani0";

inline constexpr const char* kStartVoice = "sounds/dining-table-cleaning/speaking/start.mp3";
inline constexpr const char* kTakeAll = "sounds/dining-table-cleaning/speaking/take-all-dirty-items.mp3";
inline constexpr const char* kVoices[] = {"sounds/dining-table-cleaning/speaking/0.mp3",
                                          "sounds/dining-table-cleaning/speaking/1.mp3",
                                          "sounds/dining-table-cleaning/speaking/2.mp3",
                                          "sounds/dining-table-cleaning/speaking/3.mp3"};
inline constexpr const char* kAllDone = "sounds/dining-table-cleaning/speaking/all-done.mp3";
inline constexpr const char* kClothVoices[] = {"sounds/dress-up/speaking/0.mp3", "sounds/dress-up/speaking/1.mp3",
                                               "sounds/dress-up/speaking/2.mp3", "sounds/dress-up/speaking/3.mp3",
                                               "sounds/dress-up/speaking/4.mp3"};
inline constexpr const char* kBinSound = "sounds/dining-table-cleaning/dust-bin-items.mp3";
inline constexpr const char* kWaterClean = "sounds/dining-table-cleaning/water-clean.mp3";

ScreenAssets cleaningAssets();

// What the help when stuck says for each step: its request (speaking/ask/).
namespace ask {
inline constexpr const char* kWiper = "sounds/dining-table-cleaning/speaking/ask/wiper.mp3";
inline constexpr const char* kBrush = "sounds/dining-table-cleaning/speaking/ask/brush.mp3";
inline constexpr const char* kPlate = "sounds/dining-table-cleaning/speaking/ask/plate.mp3";
inline constexpr const char* kGlass = "sounds/dining-table-cleaning/speaking/ask/glass.mp3";
inline constexpr const char* kTable = "sounds/dining-table-cleaning/speaking/ask/table.mp3";
}  // namespace ask

}  // namespace assets::cleaning
