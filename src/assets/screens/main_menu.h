#pragma once
// What the title screen loads. MainMenu's code uses these names, so its table lists
// exactly what the screen asks for.
#include "assets/manifest.h"

namespace assets::main_menu {

// The menu: lawn, house, clouds, the family, the title, play and more-games.
// "titleCome" drops the title in from above the screen (it waits at y 820 until then;
// it lands at 480, 505 after one second) and bounces the two buttons.
inline constexpr const char* kMenu = "MainMenu.csb";
inline constexpr const char* kTitleCome = "titleCome";
inline constexpr const char* kPlayNode = "playBtn";      // at (480, 250), 190 x 190
inline constexpr const char* kMoreGamesNode = "moreGames";  // at (890, 572), 110 x 110
inline constexpr const char* kTitleNode = "title";        // 600 x 210 around its position
inline constexpr const char* kMomNode = "mom";            // feet at (140, 60)
inline constexpr const char* kGirl1Node = "girl1";        // feet at (280, 48)
inline constexpr const char* kGirl2Node = "girl2";        // feet at (680, 48)
inline constexpr const char* kBoyNode = "boy";            // feet at (815, 58)

// The nodes' own files, each with its timeline run on its node.
inline constexpr const char* kPlayFile = "playBtn.csb";
inline constexpr const char* kPlayAni = "playAni";          // a slow pulse, looped
inline constexpr const char* kTouchOnPlay = "touchOnPlay";  // a squash when tapped, 0.4 s
inline constexpr const char* kMoreGamesFile = "moreGames.csb";
inline constexpr const char* kMoreGameAni = "moreGameAni";  // a wiggle, then rest; looped
inline constexpr const char* kTitleFile = "title.csb";
inline constexpr const char* kTitleAni = "titleAni";  // the name bounces, the bee buzzes
inline constexpr const char* kTitleIdle = "ani1";     // the bee loops around the name

// The family: each file has a gesture and a breathing loop that can run together.
inline constexpr const char* kMomFile = "mom.csb";
inline constexpr const char* kGirl1File = "girl1.csb";
inline constexpr const char* kGirl2File = "girl2.csb";
inline constexpr const char* kBoyFile = "boy.csb";
inline constexpr const char* kGesture = "ani0";        // a wave or a hop, about 1.7 s
inline constexpr const char* kBreathing = "breathing";  // 1 s, looped

inline constexpr const char* kWelcome = "sounds/welcome.mp3";            // with "titleAni"
inline constexpr const char* kTitleVoice = "sounds/main-page/welcome.mp3";  // a tap on the title
inline constexpr const char* kPlayHeart = "particles/playHeart.plist";  // the finger trail

ScreenAssets mainMenuAssets();

}  // namespace assets::main_menu
