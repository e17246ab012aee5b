#pragma once
// What the snapshot scene loads: its three menu items and two sounds. The photo itself is
// the capture in the writable folder, not a packaged asset.
#include "assets/manifest.h"

namespace assets::snapshot {

inline constexpr const char* kHomeItem = "home.png";     // 58 x 58, at (800, 550)
inline constexpr const char* kReplayItem = "refresh.png";  // at (870, 550)
inline constexpr const char* kSaveItem = "save.png";     // at (870, 550), never shown
inline constexpr const char* kTap = "sounds/selection.mp3";
inline constexpr const char* kShutter = "sounds/camera.mp3";

ScreenAssets snapshotAssets();

}  // namespace assets::snapshot
