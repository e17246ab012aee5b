#pragma once
// What the exit panel loads (the main menu's overlay loads the same two files).
// exitMenu's code uses these names, so its table lists exactly what it asks for.
#include "assets/manifest.h"

namespace assets::exit_menu {

// Both files: a 960 x 640 root with the panel "text" (anchor 0.5, waiting at 480, 1000;
// "exitIn" brings it to 480, 320 in 0.5 s, "exitOut" takes it back in 0.4 s) over a
// dimmed screen. The buttons are children of "text", tested in its space.
inline constexpr const char* kPlain = "exitMenu.csb";      // question, yes, no
inline constexpr const char* kRich = "exitMenuLand.csb";   // + two game tiles and rate us
inline constexpr const char* kIn = "exitIn";
inline constexpr const char* kOut = "exitOut";
inline constexpr const char* kPanel = "text";
inline constexpr const char* kQuestion = "Sprite_1";  // the plain layout raises it by 80
inline constexpr const char* kYes = "yes";
inline constexpr const char* kNo = "no";
inline constexpr const char* kRateUs = "rateus";
inline constexpr const char* kTile0 = "exitAd_0";  // 200 x 200 sprites
inline constexpr const char* kTile1 = "exitAd_1";

// The two panel files with the nodes the code finds in each.
SceneFileUse plainPanelUse();
SceneFileUse richPanelUse();

ScreenAssets exitMenuAssets();

}  // namespace assets::exit_menu
