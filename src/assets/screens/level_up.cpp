/*
 * Builds the reward card's table by value: one scene file with its nodes and animations, the
 * alternative words picture, and three shared sounds.
 */
#include "assets/screens/level_up.h"

#include "assets/shared.h"

namespace assets::level_up {

ScreenAssets levelUpAssets() {
    ScreenAssets t;
    t.screen = "LevelUp";
    t.sceneFiles = {
        {kPanel, {kHome, kReplay, kNext, kCapture, kPopup, kTextPath, kHeart0, kHeart1, kStar},
         {kToyRewardGiven, kTextAni}},
    };
    t.pictures = {kText2};
    t.sounds = {shared::kCongratulation, shared::kSelection, shared::kMusic};
    return t;
}

}  // namespace assets::level_up
