#pragma once
// What the activity map loads. GamePlaySceneSelection's code uses these names, so its
// table lists exactly what the screen asks for.
#include <string>

#include "assets/manifest.h"

namespace assets::selection {

// The house opened like a doll's house. A room an activity ("rect0" the first's, in the
// registry's order) is a child of the map's root (one space for the tap test); "ani1" loops the chimney smoke and the
// glow of the golden frames.
inline constexpr const char* kMap = "selection.csb";
inline constexpr const char* kMapLoop = "ani1";
inline constexpr const char* kAreaPrefix = "rect";          // + the room's index (activity - 1)
inline constexpr const char* kHighlightPrefix = "IndiPart";  // + the same, hidden
inline constexpr const char* kHandPrefix = "hand";           // + the same, hidden
inline constexpr const char* kNextNode = "next";
inline constexpr const char* kHelicopterNode = "helicopter";
inline constexpr const char* kGateNode = "phatic";
inline constexpr const char* kBirdNode = "bird";        // the flight path ...
inline constexpr const char* kBirdInnerNode = "bird";   // ... and the bird inside it
inline constexpr const char* kButterflyNode = "butterFly";
inline constexpr const char* kCloudNode = "cloud";

// The decorations' own timelines, each run on its node above.
inline constexpr const char* kCloudFile = "cloud.csb";
inline constexpr const char* kCloudLoop = "ani1";
inline constexpr const char* kBirdPathFile = "birdFly.csb";
inline constexpr const char* kBirdPath = "fly";
inline constexpr const char* kBirdFile = "MainBird1.csb";
inline constexpr const char* kBirdWings = "FlyAni";
inline constexpr const char* kButterflyFile = "MainButterfly1.csb";
inline constexpr const char* kButterflyWings = "flyAni";

// Frame animations: two pictures each, named prefix + 0.png and prefix + 1.png.
inline constexpr const char* kHelicopterFrames = "Animations/Helecopter/";
inline constexpr const char* kGateFrames = "Animations/Phatak/";

inline constexpr const char* kClick = "particles/click_1.plist";

ScreenAssets selectionAssets();

}  // namespace assets::selection
