/*
 * Lists the nodes and timelines used in the two exit panel files, through functions that other
 * tables can call for the same entries.
 */
#include "assets/screens/exit_menu.h"

#include <string>

namespace assets::exit_menu {

namespace {
// The buttons sit inside the panel, so "yes" becomes text/yes.
std::string under(const char* name) { return std::string(kPanel) + "/" + name; }
}  // namespace

SceneFileUse plainPanelUse() {
    return {kPlain, {kPanel, under(kQuestion), under(kYes), under(kNo)}, {kIn, kOut}};
}

SceneFileUse richPanelUse() {
    return {kRich, {kPanel, under(kRateUs), under(kYes), under(kNo), under(kTile0), under(kTile1)}, {kIn, kOut}};
}

ScreenAssets exitMenuAssets() {
    ScreenAssets t;
    t.screen = "exitMenu";
    t.sceneFiles = {plainPanelUse(), richPanelUse()};
    return t;
}

}  // namespace assets::exit_menu
