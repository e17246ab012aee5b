#include "assets/screens/shopping.h"

#include "activities/GamePlaySceneShopping.h"
#include "activities/kit/AssetNames.h"
#include "assets/shared.h"

namespace assets::shopping {

// The definition and the rows name most of it; the rest is what the activity's own
// moments use: the goods on the shelf and in the cart, the bubble and the tag, the
// mother's second timeline and her animations, the voices.
ScreenAssets shoppingAssets() {
    ScreenAssets t = kit::tableOf(GamePlaySceneShopping::definition());
    kit::addSteps(t, GamePlaySceneShopping::steps());
    for (const char* n : {kPenCome, kBookListBack, kBgRotate, kBgRotateBack}) kit::addAnimation(t, n);
    for (const char* n : {kBg, kHandP0, kHandP1}) kit::addNode(t, n);
    const std::string mom = std::string(kMom) + "/";
    for (const std::string& n : {mom + kCartTagPath, mom + kBubbleItemPath}) kit::addNode(t, n.c_str());
    for (int n = 0; n < kItemCount; ++n) kit::addNode(t, (mom + cartItemPath(n)).c_str());
    for (auto& use : t.sceneFiles)
        if (use.file == kMomFile) {
            use.nodes = {kCartTagPath, kBubbleItemPath};
            for (int n = 0; n < kItemCount; ++n) use.nodes.push_back(cartItemPath(n));
            use.animations.insert(use.animations.end(), {kBreathing, kPopup, kItemPopupCome, kItemInCart});
        }
    for (int n = 1; n < kItemCount; ++n) {
        t.pictures.push_back(tagPicture(n));
        t.pictures.push_back(bubblePicture(n));
    }
    for (int n = 0; n < 6; ++n) kit::addSound(t, landingVoice(n).c_str());
    for (const char* s : {kPopupSound, shared::kPopupCome, shared::kCompletion, shared::kStarParticles})
        kit::addSound(t, s);
    return t;
}

}  // namespace assets::shopping
