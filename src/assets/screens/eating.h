#pragma once
// What the eating activity loads. GamePlaySceneEating's rows and moments use these names,
// so its table lists what the activity asks for. Positions are design points.
#include "assets/manifest.h"

namespace assets::eating {

// The dining room. Children of the scene node:
//   "girl2" (220, 165), "mom" (480, 97), "boy" (740, 165): seated behind "table", which hides
//     them below the chest; each runs its own file's timeline.
//   "item0" … "item8": the dishes on the cloth, in front of their eater (0, 1, 4, 5, 8 the
//     girl's on the left, 2, 3, 6, 7 the boy's on the right). "ani" N bounces dish N,
//     "working" N carries it to its eater's mouth and shrinks it away.
//   "box" and "bottle": the lunch box and the milk, full-screen overlays waiting at (0, -760).
inline constexpr const char* kScene = "eating.csb";
inline constexpr const char* kDishes[] = {"item0", "item1", "item2", "item3", "item4",
                                          "item5", "item6", "item7", "item8"};
inline constexpr const char* kMom = "mom";
inline constexpr const char* kGirl2 = "girl2";
inline constexpr const char* kBoy = "boy";
inline constexpr const char* kMomFile = "eatingMom.csb";
inline constexpr const char* kGirl2File = "eatingGirl2.csb";
inline constexpr const char* kBoyFile = "eatingBoy.csb";
inline constexpr const char* kBreathing = "breathing";  // mom's and the boy's idle loop
inline constexpr const char* kBreaking = "breaking";    // the girl's idle loop
inline constexpr const char* kEating = "eating";
inline constexpr const char* kAni0 = "ani0";
inline constexpr const char* kAni1 = "ani1";  // the girl only

// The lunch box (its own file): "box" (the open box, where the foods go), the lid, the
// foods "0" bread (297.9, 443.17), "1" eggs (293.63, 314.79), "2" biscuits (295, 186)
// beside it, and their pictures inside, hidden: "bread0".."bread2", "egg0", "egg1",
// "biscuit0".."biscuit2". "openBox" lifts the lid; "ani" k bounces food k; "working" k
// settles its pictures in the box.
inline constexpr const char* kBox = "box";
inline constexpr const char* kBoxFile = "eatingBox.csb";
inline constexpr const char* kBoxInside = "box/box";
inline constexpr const char* kFoods[] = {"box/0", "box/1", "box/2"};
inline constexpr const char* kBread[] = {"box/bread0", "box/bread1", "box/bread2"};
inline constexpr const char* kEggs[] = {"box/egg0", "box/egg1"};
inline constexpr const char* kBiscuits[] = {"box/biscuit0", "box/biscuit1", "box/biscuit2"};
inline constexpr const char* kOpenBox = "openBox";

// The milk (its own file): "bottle" (the milk bottle, tapped), a glass that fills.
inline constexpr const char* kBottle = "bottle";
inline constexpr const char* kBottleFile = "eatingBottle.csb";
inline constexpr const char* kBottleTap = "bottle/bottle";
inline constexpr const char* kBottleAni = "bottleAni";
inline constexpr const char* kBottleW = "bottleW";

inline constexpr const char* kStartVoice = "sounds/eating-scene/speaking/start.mp3";
inline constexpr const char* kVoices[] = {"sounds/eating-scene/speaking/0.mp3", "sounds/eating-scene/speaking/1.mp3",
                                          "sounds/eating-scene/speaking/2.mp3", "sounds/eating-scene/speaking/3.mp3",
                                          "sounds/eating-scene/speaking/4.mp3"};
inline constexpr const char* kWhileEating0 = "sounds/eating-scene/speaking/speaking/while-eating (0).mp3";
inline constexpr const char* kWhileEating1 = "sounds/eating-scene/speaking/while-eating (1).mp3";
inline constexpr const char* kWhileEating2 = "sounds/eating-scene/speaking/while-eating (2).mp3";
inline constexpr const char* kEat = "sounds/eating-scene/eat2.mp3";
inline constexpr const char* kItemsDragged = "sounds/eating-scene/items-dragged.mp3";

inline constexpr const char* kTapSparkle = "particles/click.plist";
inline constexpr const char* kTouchEmitter = "particles/moveParticle.plist";
inline constexpr const char* kDishBurst = "particles/completionParticle.plist";
inline constexpr const char* kBigBurst = "particles/pizzaParticle.plist";

ScreenAssets eatingAssets();

// What the help when stuck says for each step: its request (speaking/ask/).
namespace ask {
inline constexpr const char* kDish = "sounds/eating-scene/speaking/ask/dish.mp3";
inline constexpr const char* kLunchBox = "sounds/eating-scene/speaking/ask/lunch-box.mp3";
inline constexpr const char* kMilk = "sounds/eating-scene/speaking/ask/milk.mp3";
}  // namespace ask

}  // namespace assets::eating
