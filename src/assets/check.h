#pragma once
// The asset check: does every name a screen's table declares exist in the assets?
// Scene files are read as JSON (following `ref` nodes into the files they embed) and
// particle files as XML, so the check needs no renderer.
#include <string>
#include <vector>

#include "assets/manifest.h"

namespace engine {
class Files;
}

namespace assets {

struct Problem {
    std::string screen;  // whose table asked
    std::string file;    // the scene or particle file concerned; "" for the table itself
    std::string what;    // "node", "animation", "picture", "sound", "particle file", "texture", ...
    std::string name;    // the missing name

    std::string describe() const;  // "MainMenu: MainMenu.csb: no node \"playBtn\""
};

// Checks one table against the assets that `files` resolves.
std::vector<Problem> checkScreen(const ScreenAssets& table, const engine::Files& files);

// Checks every table.
std::vector<Problem> checkAll(const std::vector<ScreenAssets>& tables, const engine::Files& files);

}  // namespace assets
