#pragma once
// What the studio logo screen loads. Splash's code uses these names, so its table lists
// exactly what the screen asks for.
#include "assets/manifest.h"

namespace assets::splash {

// The logo: a bee flies onto a podium and the studio's name pops up (about 2.5 s);
// frame 0 is the empty stage, the bee lands one second in.
inline constexpr const char* kLogo = "splashLandMellowick.csb";
inline constexpr const char* kLogoAnimation = "timeLineSN";

// Stars off the podium when the bee lands; sweets kept ready, stopped.
inline constexpr const char* kPodiumParticles = "particles/onPodium.plist";
inline constexpr const char* kCandyParticles = "particles/candy_0.plist";

// The studio's jingle, played as the bee lands.
inline constexpr const char* kJingle = "allPubSounds/mellowick-studio.mp3";

ScreenAssets splashAssets();

}  // namespace assets::splash
