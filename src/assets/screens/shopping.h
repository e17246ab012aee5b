#pragma once
// What the shopping activity loads. GamePlaySceneShopping's code uses these names, so its
// table lists exactly what the activity asks for. Positions are design points.
#include <string>

#include "assets/manifest.h"

namespace assets::shopping {

// The shop. Children of the scene node:
//   "bg": the shelf view, 1920 x 720, at (720, 320): its two sides with 240 points more
//     beyond each and 40 above and below (its own space is the screen's moved by those
//     240 and 40); its children "item0" ... "item11" are the goods on its boards. "bgRotate" slides it to
//     (240, 320), where the dairy fridge (items 2, 3, 4) shows; "bgRotateBack" back.
//   "dummy0" ... "dummy11": invisible handles of each good's size (a touch picks the good
//     up; the box tested against the cart).
//   "bas": the inside of the cart's basket, an invisible box centred at (725, 142),
//     140 x 95.
//   "book": the shopping list, small in the cart's corner at (814, 204), big at (480, 330)
//     after "bookListCome"; "rect0" is its tap area where it rests.
//   "pen": the pen, off screen until "penCome".
//   "handP0" (over the list) and "handP1" (over the cart): pointing hands, hidden.
//   "mom" (shoppingMom.csb) at (905, 30).
inline constexpr const char* kScene = "shopping.csb";
inline constexpr const char* kBg = "bg";
inline constexpr const char* kBas = "bas";
inline constexpr const char* kListArea = "rect0";
inline constexpr const char* kPen = "pen";
inline constexpr const char* kHandP0 = "handP0";
inline constexpr const char* kHandP1 = "handP1";
inline constexpr const char* kMom = "mom";

inline constexpr int kItemCount = 12;
inline std::string shelfItem(int n) { return "item" + std::to_string(n); }
inline std::string shelfItemPath(int n) { return std::string(kBg) + "/" + shelfItem(n); }
inline std::string handle(int n) { return "dummy" + std::to_string(n); }

// Scene timeline animations, in the order the child meets them.
inline constexpr const char* kBookListCome = "bookListCome";
inline constexpr const char* kPenCome = "penCome";
inline constexpr const char* kPen0Ani = "pen0Ani";     // 1 s loop: the pen hops, write here
inline constexpr const char* kPenW0 = "penW0";         // 4.5 s: six goods written
inline constexpr const char* kPen1Ani = "pen1Ani";
inline constexpr const char* kPenW2 = "penW2";         // 5 s: six more, the pen leaves
inline constexpr const char* kBookListBack = "bookListBack";
inline constexpr const char* kBgRotate = "bgRotate";         // 1.17 s
inline constexpr const char* kBgRotateBack = "bgRotateBack";

// The mother with her cart: "mainBone" (her figure; "mainBone/faceBone/item" is the
// picture in her request bubble) and "cartBone" (the cart; "cartBone/item0" ... "item11"
// the goods inside it, hidden; "cartBone/itemW" the small picture on its tag).
// "ani0" (2 s loop: she looks along the shelves), "breathing" (1 s loop; only her chest
// and head), "popup" (1 s: a wave and a bubble with the notepad), "itemPopupCome" (0.83 s:
// the request bubble and the tag pop up), "itemInCart" (1.17 s: bubble and tag go, the
// cart bumps, she cheers).
inline constexpr const char* kMomFile = "shoppingMom.csb";
inline std::string cartItemPath(int n) { return "cartBone/item" + std::to_string(n); }
inline constexpr const char* kCartTagPath = "cartBone/itemW";
inline constexpr const char* kBubbleItemPath = "mainBone/faceBone/item";
inline constexpr const char* kMomIdle = "ani0";
inline constexpr const char* kBreathing = "breathing";
inline constexpr const char* kPopup = "popup";
inline constexpr const char* kItemPopupCome = "itemPopupCome";
inline constexpr const char* kItemInCart = "itemInCart";

// The pictures of good n (1 ... 11) on the cart's tag and in the bubble; good 0 is shown
// by the pictures those sprites have in the file.
inline std::string tagPicture(int n) { return "Items/" + std::to_string(n) + ".png"; }
inline std::string bubblePicture(int n) { return "ItemsPopup/" + std::to_string(n) + ".png"; }

inline constexpr const char* kStartVoice = "sounds/shopping-scene/speaking/start.mp3";
// Said when good n lands: voice n % 6.
inline std::string landingVoice(int n) {
    return "sounds/shopping-scene/speaking/" + std::to_string(n % 6) + ".mp3";
}
inline constexpr const char* kPopupSound = "sounds/shopping-scene/popup.mp3";
inline constexpr const char* kItemsDragged = "sounds/shopping-scene/items-dragged.mp3";

inline constexpr const char* kTouchEmitter = "particles/tinyExp.plist";
inline constexpr const char* kCartBurst = "particles/endScene1.plist";

ScreenAssets shoppingAssets();

// What the help when stuck says for each step: its request (speaking/ask/).
namespace ask {
inline constexpr const char* kNotepad = "sounds/shopping-scene/speaking/ask/notepad.mp3";
inline constexpr const char* kPen = "sounds/shopping-scene/speaking/ask/pen.mp3";
inline constexpr const char* kPenAgain = "sounds/shopping-scene/speaking/ask/pen-again.mp3";
inline constexpr const char* kMilk = "sounds/shopping-scene/speaking/ask/milk.mp3";
inline constexpr const char* kBread = "sounds/shopping-scene/speaking/ask/bread.mp3";
inline constexpr const char* kCheese = "sounds/shopping-scene/speaking/ask/cheese.mp3";
inline constexpr const char* kOrangeJuice = "sounds/shopping-scene/speaking/ask/orange-juice.mp3";
inline constexpr const char* kEggs = "sounds/shopping-scene/speaking/ask/eggs.mp3";
inline constexpr const char* kApples = "sounds/shopping-scene/speaking/ask/apples.mp3";
inline constexpr const char* kCarrots = "sounds/shopping-scene/speaking/ask/carrots.mp3";
inline constexpr const char* kBananas = "sounds/shopping-scene/speaking/ask/bananas.mp3";
inline constexpr const char* kCereal = "sounds/shopping-scene/speaking/ask/cereal.mp3";
inline constexpr const char* kJam = "sounds/shopping-scene/speaking/ask/jam.mp3";
inline constexpr const char* kWater = "sounds/shopping-scene/speaking/ask/water.mp3";
inline constexpr const char* kCookies = "sounds/shopping-scene/speaking/ask/cookies.mp3";
}  // namespace ask

}  // namespace assets::shopping
