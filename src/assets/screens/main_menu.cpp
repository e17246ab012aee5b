/*
 * Builds the title screen's table: the menu scene comes with its nodes, while the files behind
 * those nodes list animations alone, because their timelines run on nodes the menu entry already
 * names.
 */
#include "assets/screens/main_menu.h"

#include "assets/shared.h"

namespace assets::main_menu {

ScreenAssets mainMenuAssets() {
    ScreenAssets t;
    t.screen = "MainMenu";
    // Each entry names its own file's animations, so the shared gesture and breathing names are
    // repeated for each family member.
    t.sceneFiles = {
        {kMenu, {kPlayNode, kMoreGamesNode, kTitleNode, kMomNode, kGirl1Node, kGirl2Node, kBoyNode}, {kTitleCome}},
        {kPlayFile, {}, {kPlayAni, kTouchOnPlay}},
        {kMoreGamesFile, {}, {kMoreGameAni}},
        {kTitleFile, {}, {kTitleAni, kTitleIdle}},
        {kMomFile, {}, {kGesture, kBreathing}},
        {kGirl1File, {}, {kGesture, kBreathing}},
        {kGirl2File, {}, {kGesture, kBreathing}},
        {kBoyFile, {}, {kGesture, kBreathing}},
    };
    t.sounds = {shared::kMusic, kWelcome, kTitleVoice, shared::kSelection};
    t.particles = {kPlayHeart};
    return t;
}

}  // namespace assets::main_menu
