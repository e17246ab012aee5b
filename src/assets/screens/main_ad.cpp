#include "assets/screens/main_ad.h"

#include "assets/screens/exit_menu.h"

namespace assets::main_ad {

ScreenAssets mainAdAssets() {
    ScreenAssets t;
    t.screen = "mainAd";
    t.sceneFiles = {
        {kOverlay,
         {kAd, kAdCross, kNewImg, kNewAppImages, kPrivacyBtn, kModal, kModalCross, kLink, kOk},
         {kAdIncoming, kAdOutGoing, kPolicyInComing, kPolicyOutGoing}},
        // The menu's own exit panel, in the same two layouts.
        exit_menu::plainPanelUse(),
        exit_menu::richPanelUse(),
    };
    return t;
}

}  // namespace assets::main_ad
