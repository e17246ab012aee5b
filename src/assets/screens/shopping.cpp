#include "assets/screens/shopping.h"

#include "assets/shared.h"

namespace assets::shopping {

ScreenAssets shoppingAssets() {
    ScreenAssets t;
    t.screen = "GamePlaySceneShopping";
    std::vector<std::string> shop = {kBg, kBas, kListArea, kPen, kHandP0, kHandP1, kMom,
                                     std::string(kMom) + "/" + kCartTagPath,
                                     std::string(kMom) + "/" + kBubbleItemPath};
    std::vector<std::string> mom = {kCartTagPath, kBubbleItemPath};
    for (int n = 0; n < kItemCount; ++n) {
        shop.push_back(shelfItemPath(n));
        shop.push_back(handle(n));
        shop.push_back(std::string(kMom) + "/" + cartItemPath(n));
        mom.push_back(cartItemPath(n));
    }
    t.sceneFiles = {
        {kScene, shop,
         {kBookListCome, kPenCome, kPen0Ani, kPenW0, kPen1Ani, kPenW2, kBookListBack, kBgRotate,
          kBgRotateBack}},
        {kMomFile, mom, {kMomIdle, kBreathing, kPopup, kItemPopupCome, kItemInCart}},
    };
    t.pictures = {shared::kCapture};
    for (int n = 1; n < kItemCount; ++n) {
        t.pictures.push_back(tagPicture(n));
        t.pictures.push_back(bubblePicture(n));
    }
    t.sounds = {kStartVoice, kPopupSound, kItemsDragged, shared::kPopupCome, shared::kSelection,
                shared::kCompletion, shared::kStarParticles};
    for (int n = 0; n < 6; ++n) t.sounds.push_back(landingVoice(n));
    t.particles = {kTouchEmitter, kCartBurst};
    return t;
}

}  // namespace assets::shopping
