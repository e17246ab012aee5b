#pragma once
// What the sandwich-making activity loads. GamePlaySceneSandwich's code uses these names,
// so its table lists exactly what the activity asks for. Positions are design points.
#include "assets/manifest.h"

namespace assets::sandwich {

// The kitchen. Children of the scene node:
//   "window" (345, 470) on the wall, its picture cycled from "Animations/Window/0..8.png".
//   "mom" (780, 215) and "girl1" (662, 245) behind the counter, which hides them below
//     the waist.
//   "sinkNull": the tap area over the sink (20, 222), 190 x 150; "bowl" (the pot) starts on
//     the front of the counter (215, 115), "bownInSink" puts it in the sink (118, 290),
//     "bowlW" on the stove (310, 330). "bowlAni" shows "handP0" at the pot.
//   "handP0" (154, 374) over the pot in the sink, "handP1" (378, 307) over the switch, "handP2" (the
//     hints' glove, placed and shown by each hint), "handSandwich" (448, 216) over the
//     sandwich: all hidden.
//   "stoveBtn" / "stoveOnBtn" (hidden): the switch at (370, 249), off and lit;
//     "fireParticle" (310, 288) under the pot or pan, "steamParticle" (310, 385) over it,
//     both hidden.
//   "platePotato" (480, 256), "spoon" (540, 190), "blackSalt" (585, 298), "salt" (638, 298).
//   "toaster", "bread0" (hidden, off to the left until "toasterCome"); "mayoJar" and
//     "mayoniseSpoon" (hidden until "breadBack").
//   "sandwichBread" (440, 112), hidden until "breadBack" toasts it onto the plate; its
//     children "mayo" (opacity 0 until "mayonnaiseW") and the toppings' pictures "cheese",
//     "tomato", "corander", "redPepper", "bread", all hidden.
//   The toppings on the counter at their homes (the cheese and the tomato share their
//     names with pictures on the sandwich: look them up among the scene node's children).
//   "pan", "OilBtn", "eggRect", "chamach": hidden, off stage until "eggCome"; "yolk"
//     (312, 322) over the pan, opacity 0.
inline constexpr const char* kScene = "sandwichMaking.csb";
inline constexpr const char* kWindow = "window";
inline constexpr const char* kMom = "mom";
inline constexpr const char* kGirl1 = "girl1";
inline constexpr const char* kSinkNull = "sinkNull";
inline constexpr const char* kBowl = "bowl";
inline constexpr const char* kStoveBtn = "stoveBtn";
inline constexpr const char* kStoveOnBtn = "stoveOnBtn";
inline constexpr const char* kFire = "fireParticle";
inline constexpr const char* kSteam = "steamParticle";
inline constexpr const char* kPlatePotato = "platePotato";
inline constexpr const char* kSpoon = "spoon";
inline constexpr const char* kBlackSalt = "blackSalt";
inline constexpr const char* kSalt = "salt";
inline constexpr const char* kBread0 = "bread0";
inline constexpr const char* kMayonnaiseSpoon = "mayoniseSpoon";
inline constexpr const char* kSandwichBread = "sandwichBread";
inline constexpr const char* kOil = "OilBtn";
inline constexpr const char* kEgg = "eggRect";
inline constexpr const char* kSpatula = "chamach";
inline constexpr const char* kYolk = "yolk";
inline constexpr const char* kHandP0 = "handP0";
inline constexpr const char* kHandP1 = "handP1";
inline constexpr const char* kHandP2 = "handP2";
inline constexpr const char* kHandSandwich = "handSandwich";

// The five toppings, in the order they are offered: the node dragged (a child of the
// scene node), its hint, its picture on the sandwich (a child of "sandwichBread"), the
// voice when it lands, and its home on the counter.
struct Topping {
    const char* node;
    const char* hint;
    const char* onSandwich;
    const char* voice;
    float homeX, homeY;
};
inline constexpr const char* kApplyCheese = "sounds/sandwich-making/speaking/apply-cheese.mp3";
inline constexpr const char* kVegetables1 = "sounds/sandwich-making/speaking/vegetables-added (1).mp3";
inline constexpr const char* kVegetables2 = "sounds/sandwich-making/speaking/vegetables-added (2).mp3";
inline constexpr const char* kVegetables3 = "sounds/sandwich-making/speaking/vegetables-added (3).mp3";
inline constexpr Topping kToppings[5] = {
    {"cheese", "cheeseAni", "cheese", kApplyCheese, 897.87f, 64.6f},
    {"tomato", "tomatoAni", "tomato", kVegetables2, 755.92f, 78.01f},
    {"coriander", "coranderAni", "corander", kVegetables3, 622.66f, 73.59f},
    {"pepperRed", "redPepperAni", "redPepper", kVegetables2, 853.59f, 139.76f},
    {"sandwichBreadSmall", "breadAni", "bread", kVegetables1, 665.3f, 137.08f},
};

// Scene timeline animations, in the order the morning goes.
inline constexpr const char* kBownInSink = "bownInSink";
inline constexpr const char* kBowlFill = "bowlFill";
inline constexpr const char* kBowlAni = "bowlAni";
inline constexpr const char* kBowlW = "bowlW";
inline constexpr const char* kPotatoAni = "potatoAni";
inline constexpr const char* kPotatoW = "potatoW";
inline constexpr const char* kSpoonAni = "spoonAni";
inline constexpr const char* kSpoonW = "spoonW";
inline constexpr const char* kBlackSaltAni = "blackSaltAni";
inline constexpr const char* kBlackSaltW = "blackSaltW";
inline constexpr const char* kSaltAni = "saltAni";
inline constexpr const char* kSaltW = "saltW";
inline constexpr const char* kToasterCome = "toasterCome";
inline constexpr const char* kBread0Ani = "bread0Ani";
inline constexpr const char* kBreadW = "breadW";
inline constexpr const char* kBreadBack = "breadBack";
inline constexpr const char* kMayonnaiseAni = "mayonnaiseAni";
inline constexpr const char* kMayonnaiseW = "mayonnaiseW";
inline constexpr const char* kEggCome = "eggCome";
inline constexpr const char* kOilAni = "oilAni";
inline constexpr const char* kOilWorking = "oilWorking";
inline constexpr const char* kEggAni = "eggAni";
inline constexpr const char* kEggWorking = "eggWorking";
inline constexpr const char* kEggSpoonAni = "eggSpoonAni";
inline constexpr const char* kEggSpoonW = "eggSpoonW";

// The characters' files: "breathing" (1 s loop) and "ani0" (a gesture, 1.7 s).
inline constexpr const char* kMomFile = "sandwichMom.csb";
inline constexpr const char* kGirl1File = "sandwichGirl1.csb";
inline constexpr const char* kBreathing = "breathing";
inline constexpr const char* kGesture = "ani0";

inline constexpr const char* kWindowFrames = "Animations/Window/";  // + 0 ... 8 + ".png"
inline constexpr int kWindowFrameCount = 9;

inline constexpr const char* kStartVoice = "sounds/sandwich-making/speaking/start.mp3";
inline constexpr const char* kBoilPotatoes = "sounds/sandwich-making/speaking/boil-potatos.mp3";
inline constexpr const char* kToastMaker = "sounds/sandwich-making/speaking/toast-maker.mp3";
inline constexpr const char* kStove = "sounds/sandwich-making/stove-1.mp3";
inline constexpr const char* kAddSalt = "sounds/sandwich-making/add-salt.mp3";
inline constexpr const char* kToasting = "sounds/sandwich-making/add-items-in-bread.mp3";
inline constexpr const char* kOilDrop = "sounds/sandwich-making/oil-drop.mp3";  // 2 s loop
inline constexpr const char* kEggIn = "sounds/sandwich-making/put-in-maker.mp3";
inline constexpr const char* kFryEgg = "sounds/sandwich-making/fry-egg.mp3";

ScreenAssets sandwichAssets();

// What the help when stuck says for each step: its request (speaking/ask/).
namespace ask {
inline constexpr const char* kWater = "sounds/sandwich-making/speaking/ask/water.mp3";
inline constexpr const char* kPot = "sounds/sandwich-making/speaking/ask/pot.mp3";
inline constexpr const char* kStove = "sounds/sandwich-making/speaking/ask/stove.mp3";
inline constexpr const char* kPotatoes = "sounds/sandwich-making/speaking/ask/potatoes.mp3";
inline constexpr const char* kMash = "sounds/sandwich-making/speaking/ask/mash.mp3";
inline constexpr const char* kBlackSalt = "sounds/sandwich-making/speaking/ask/black-salt.mp3";
inline constexpr const char* kSalt = "sounds/sandwich-making/speaking/ask/salt.mp3";
inline constexpr const char* kToast = "sounds/sandwich-making/speaking/ask/toast.mp3";
inline constexpr const char* kMayonnaise = "sounds/sandwich-making/speaking/ask/mayonnaise.mp3";
inline constexpr const char* kCheese = "sounds/sandwich-making/speaking/ask/cheese.mp3";
inline constexpr const char* kTomato = "sounds/sandwich-making/speaking/ask/tomato.mp3";
inline constexpr const char* kCoriander = "sounds/sandwich-making/speaking/ask/coriander.mp3";
inline constexpr const char* kRedPepper = "sounds/sandwich-making/speaking/ask/red-pepper.mp3";
inline constexpr const char* kTopSlice = "sounds/sandwich-making/speaking/ask/top-slice.mp3";
inline constexpr const char* kOil = "sounds/sandwich-making/speaking/ask/oil.mp3";
inline constexpr const char* kEgg = "sounds/sandwich-making/speaking/ask/egg.mp3";
inline constexpr const char* kFry = "sounds/sandwich-making/speaking/ask/fry.mp3";
}  // namespace ask

}  // namespace assets::sandwich
