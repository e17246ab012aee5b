#pragma once
// What each screen of the game loads: the scene files with the node names and animation
// names the code asks of them, and the pictures, sounds and particle files it names.
// Each screen declares its table in one place, next to its code, using the same constants
// the code uses; tests/assets/ walks every table and fails on any name the assets lack.
//
// Adding a screen: write `assets::ScreenAssets mainMenuAssets()` beside the screen's code
// (its names as constants the code also uses) and add it to allScreens() in manifest.cpp.
#include <string>
#include <vector>

namespace assets {

// One scene file and what the code asks of it.
struct SceneFileUse {
    std::string file;                     // as the code loads it: "awake.csb"
    std::vector<std::string> nodes;       // names or paths of names ("bag/pencil")
    std::vector<std::string> animations;  // timeline animations played by name
};

struct ScreenAssets {
    std::string screen;  // the screen's class name, or "shared"
    std::vector<SceneFileUse> sceneFiles;
    std::vector<std::string> pictures;
    std::vector<std::string> sounds;
    std::vector<std::string> particles;  // particle files; their textures are checked too
};

// The folders the game appends, in this order, to the asset root: a name is tried against
// the root, then against each of these ("home.png" is found as misc/home.png).
const std::vector<std::string>& searchPaths();

// The assets used by several screens and the loading overlay.
ScreenAssets sharedAssets();

// Every screen's table, "shared" first.
std::vector<ScreenAssets> allScreens();

}  // namespace assets
