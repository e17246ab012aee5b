#pragma once
// What the level-up reward card loads. LevelUp's code uses these names, so its table lists
// exactly what the card asks for.
#include "assets/manifest.h"

namespace assets::level_up {

// The card: its root is the 960 x 640 design area (centre it at (480, 320), anchor 0.5),
// so the children sit at design points. Before "ToyRewardGiven" the card, toy, words and
// buttons are at scale 0 and the dimmer is clear; "ToyRewardGiven" (frames 0-84, 1.4 s)
// brings them in, the buttons last (by frame 76). "TextAni" (1 s) is the idle loop.
inline constexpr const char* kPanel = "levelUpMenu.csb";
inline constexpr const char* kToyRewardGiven = "ToyRewardGiven";
inline constexpr const char* kTextAni = "TextAni";
inline constexpr const char* kHome = "home";         // at (330, 130): the 58 x 58 picture shown at 1.3
inline constexpr const char* kReplay = "replay";     // at (480, 150)
inline constexpr const char* kNext = "next_btn";     // at (630, 150)
inline constexpr const char* kCapture = "capture";   // at (630, 150), hidden in the file
inline constexpr const char* kPopup = "popup";       // the card, centred at (480, 350)
inline constexpr const char* kText = "Text";         // child of "popup": the words
inline constexpr const char* kTextPath = "popup/Text";
inline constexpr const char* kHeart0 = "heart0";     // hearts bursting from the card's left
inline constexpr const char* kHeart1 = "heart1";     // ... and from its right
inline constexpr const char* kStar = "star";         // twinkles round the toy

// The words of the last activity's card ("All done! Take a photo!"), same size as the
// words the file starts with.
inline constexpr const char* kText2 = "LevelUpReward/text2.png";

ScreenAssets levelUpAssets();

}  // namespace assets::level_up
