#pragma once
// What the dish-washing activity loads. GamePlaySceneDishWashing's rows and moments use
// these names, so its table lists what the activity asks for. Positions are design points.
#include "assets/manifest.h"

namespace assets::dish_washing {

// The kitchen. Children of the scene node:
//   "dirtyPlate0" … "dirtyPlate7": two piles of four on the worktop, at x 90 (0 to 3, 0 on
//     top at y 268) and x 220 (4 to 7), 32 apart, so no plate's box holds another's
//     centre; a tapped one travels to the sink (792, 104).
//   "soapBottle" (340, 232); "sponge" (455.96, 106.45); "towel" and "towelW" (hidden) at
//     (578.95, 81.76), hanging on a cupboard door.
//   On the plate in the sink: "soapBubble" and "drop" at opacity 0, "cleanPlate" (784,
//     102.79) hidden. "nullBtn" the tap's touch area over the sink, "waterParticle" its
//     running water, hidden.
//   "rect" the dish rack's touch area (375, 483); "cabinetPlate0" … "7" in it, hidden.
//   "mom" behind the worktop; "indication" the pointing hand (its own file).
inline constexpr const char* kScene = "dishWashing.csb";
inline constexpr const char* kDirtyPlates[] = {"dirtyPlate0", "dirtyPlate1", "dirtyPlate2", "dirtyPlate3",
                                               "dirtyPlate4", "dirtyPlate5", "dirtyPlate6", "dirtyPlate7"};
inline constexpr const char* kCabinetPlates[] = {"cabinetPlate0", "cabinetPlate1", "cabinetPlate2",
                                                 "cabinetPlate3", "cabinetPlate4", "cabinetPlate5",
                                                 "cabinetPlate6", "cabinetPlate7"};
inline constexpr const char* kSoapBottle = "soapBottle";
inline constexpr const char* kSponge = "sponge";
inline constexpr const char* kSoapBubble = "soapBubble";
inline constexpr const char* kTap = "nullBtn";
inline constexpr const char* kWater = "waterParticle";
inline constexpr const char* kDrop = "drop";
inline constexpr const char* kTowel = "towel";
inline constexpr const char* kTowelW = "towelW";
inline constexpr const char* kCleanPlate = "cleanPlate";
inline constexpr const char* kRack = "rect";
inline constexpr const char* kSoapBottleAni = "soapBottleAni";
inline constexpr const char* kSoapBottleW = "soapBottleW";
inline constexpr const char* kSpongeAni = "spongeAni";
inline constexpr const char* kTowelAni = "towelAni";
inline constexpr const char* kByeBye = "byeBye";

inline constexpr const char* kMom = "mom";
inline constexpr const char* kMomFile = "dishWashingMom.csb";
inline constexpr const char* kBreathing = "breathing";
inline constexpr const char* kMomPleased = "ani0";
// The pointing hand: "indi0" the top of the pile (plates 0 to 3), "indi4" its lower half
// (plates 4 to 7), "indi1" rubbing over the sink, "indi2" the tap, "indi3" the rack.
inline constexpr const char* kIndication = "indication";
inline constexpr const char* kIndicationFile = "dishWashingIndication.csb";
inline constexpr const char* kIndiPile = "indi0";
inline constexpr const char* kIndiRub = "indi1";
inline constexpr const char* kIndiTap = "indi2";
inline constexpr const char* kIndiRack = "indi3";
inline constexpr const char* kIndiLowerPile = "indi4";

// The clean plate's pictures: "dishWashing/N.png" for plate N (plate 0 as the file has
// it), plate 1 shown with "dishWashing/1 copy.png".
inline constexpr const char* kCleanPictures[] = {"dishWashing/0.png", "dishWashing/1.png", "dishWashing/2.png",
                                                 "dishWashing/3.png", "dishWashing/4.png", "dishWashing/5.png",
                                                 "dishWashing/6.png", "dishWashing/7.png"};
inline constexpr const char* kPlateOneCopy = "dishWashing/1 copy.png";

inline constexpr const char* kStartVoice = "sounds/washing-dishes/speaking/start.mp3";
inline constexpr const char* kAddSoap = "sounds/washing-dishes/speaking/add-soap.mp3";
inline constexpr const char* kCleanCarefully = "sounds/washing-dishes/speaking/clean-carefully.mp3";
inline constexpr const char* kPlacing[] = {"", "sounds/washing-dishes/speaking/while-placing (1).mp3",
                                           "sounds/washing-dishes/speaking/while-placing (2).mp3",
                                           "sounds/washing-dishes/speaking/while-placing (3).mp3"};
inline constexpr const char* kPickThings = "sounds/washing-dishes/pick-things.mp3";
inline constexpr const char* kSoapDrops = "sounds/washing-dishes/soap-drops.mp3";
inline constexpr const char* kSpongeSound = "sounds/washing-dishes/sponge.mp3";
inline constexpr const char* kWaterTap = "sounds/washing-dishes/water-tab.mp3";
inline constexpr const char* kTowelSound = "sounds/washing-dishes/towel.mp3";
inline constexpr const char* kFinalized = "sounds/when-finalized.mp3";

ScreenAssets dishWashingAssets();

// What the help when stuck says for each step: its request (speaking/ask/).
namespace ask {
inline constexpr const char* kPlate = "sounds/washing-dishes/speaking/ask/plate.mp3";
inline constexpr const char* kSoap = "sounds/washing-dishes/speaking/ask/soap.mp3";
inline constexpr const char* kRinse = "sounds/washing-dishes/speaking/ask/rinse.mp3";
inline constexpr const char* kDry = "sounds/washing-dishes/speaking/ask/dry.mp3";
inline constexpr const char* kRack = "sounds/washing-dishes/speaking/ask/rack.mp3";
}  // namespace ask

}  // namespace assets::dish_washing
