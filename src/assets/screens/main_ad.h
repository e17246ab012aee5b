#pragma once
// What the main menu's promotion overlay loads. mainAd's code uses these names, so its
// table lists exactly what it asks for.
#include "assets/manifest.h"

namespace assets::main_ad {

// A 960 x 640 root, anchor 0.5 (placed at 480, 320). Frame 0 shows neither the
// promotion card nor the privacy card. "ad" reaches full opacity (255) only at the end
// of "adIncoming".
inline constexpr const char* kOverlay = "mainAd.csb";
inline constexpr const char* kAdIncoming = "adIncoming";          // 0.5 s
inline constexpr const char* kAdOutGoing = "adOutGoing";          // 0.33 s
inline constexpr const char* kPolicyInComing = "policyInComing";  // 0.5 s
inline constexpr const char* kPolicyOutGoing = "policyOutGoing";  // 0.33 s

inline constexpr const char* kAd = "ad";              // 600 x 380 sprite at (480, 330)
inline constexpr const char* kAdCross = "ad/cross";   // its top-right corner
inline constexpr const char* kNewImg = "newImg";      // 150 x 150 sprite at (92, 548), scale 0.8
inline constexpr const char* kNewAppImages = "newImg/newAppImages";
inline constexpr const char* kPrivacyBtn = "privacyBtn";  // at (918, 38)
inline constexpr const char* kModal = "modal";        // the privacy card's node
inline constexpr const char* kModalCross = "modal/cross";
inline constexpr const char* kLink = "modal/link";
inline constexpr const char* kOk = "modal/btnOk";

ScreenAssets mainAdAssets();

}  // namespace assets::main_ad
