/*
 * Gathers the game's asset tables into one list and fixes the folder order in which asset names
 * are looked up. allScreens() builds that list afresh on each call: the shared table first, then
 * the tables the screens declare, then one for each activity that has reactions. The functions
 * here only collect names; comparing them with the real assets is left to the caller.
 */
#include "assets/manifest.h"

#include "assets/shared.h"
#include "assets/screens/splash.h"
#include "assets/screens/main_menu.h"
#include "assets/screens/selection.h"
#include "assets/screens/exit_menu.h"
#include "assets/screens/main_ad.h"
#include "assets/screens/parental_gate.h"
#include "ActivityScenes.h"
#include "GamePlaySceneSelection.h"
#include "MainMenu.h"
#include "Reactions.h"
#include "RoomStars.h"
#include "assets/screens/level_up.h"
#include "assets/screens/activity_frame.h"
#include "assets/screens/snapshot.h"
#include "assets/screens/awake.h"
#include "assets/screens/cleaning.h"
#include "assets/screens/dish_washing.h"
#include "assets/screens/eating.h"
#include "assets/screens/wash_cut.h"
#include "assets/screens/juice.h"
#include "assets/screens/shopping.h"
#include "assets/screens/sandwich.h"
#include "assets/screens/dress_up.h"
#include "assets/screens/spa.h"

namespace assets {

const std::vector<std::string>& searchPaths() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Order matters: a name present in both misc and scenes is found in misc.
    static const std::vector<std::string> paths = {"Armatures", "misc",     "scenes",
                                                   "sounds",    "starsPop", "promotion"};
    return paths;
}

ScreenAssets sharedAssets() {
    using namespace shared;
    // sceneFiles stays empty here, so this table asks for no nodes or animations.
    ScreenAssets s;
    s.screen = "shared";
    s.pictures = {kHome, kNext, kCapture, kCamera, kRefresh, kSave, kSoundOn, kSoundOff, kBlack,
                  kLoadingBackdrop, kLoadingStrip, kLoadingBar};
    s.sounds = {kMusic, kSelection, kCompletion, kCompletion2, kCompletion2Top, kApplyItem,
                kCameraShutter, kCongratulation, kStarParticles, kPopupCome, kPouringLiquid, kMilk};
    s.particles = {kTinySound, kTinyExp, kMoveParticle, kClick, kEndScene, kEndScene1,
                   kSceneEndMini, kEndMiniExplosion, kHeartFall, kChange, kPizzaParticle,
                   kCompletionParticle};
    return s;
}

std::vector<ScreenAssets> allScreens() {
    // The main menu and the selection screen each get a second table made from their reactions, so
    // the list can't be read as one entry per screen.
    std::vector<ScreenAssets> all = {
        sharedAssets(),
        // Each screen adds its table here.
        splash::splashAssets(),
        main_menu::mainMenuAssets(),
        selection::selectionAssets(),
        exit_menu::exitMenuAssets(),
        main_ad::mainAdAssets(),
        parental_gate::parentalGateAssets(),
        roomStars::assetTable(),
        reactions::assetTable("MainMenu", "MainMenu.csb", MainMenu::reactionTable()),
        reactions::assetTable("GamePlaySceneSelection", "selection.csb", GamePlaySceneSelection::reactionTable()),
        level_up::levelUpAssets(),
        activity_frame::activityFrameAssets(),
        snapshot::snapshotAssets(),
        awake::awakeAssets(),
        cleaning::cleaningAssets(),
        dish_washing::dishWashingAssets(),
        eating::eatingAssets(),
        wash_cut::washCutAssets(),
        juice::juiceAssets(),
        shopping::shoppingAssets(),
        sandwich::sandwichAssets(),
        dress_up::dressUpAssets(),
        spa::spaAssets(),
    };
    // What answers a tap in each room, checked against its scene file.
    for (int n = 1; n <= activityCount(); ++n) {
        // Activities are numbered from 1, hence the inclusive bound on n.
        const ActivityDef& d = activityDef(n);
        // An activity without reactions adds no table here.
        if (!d.reactions.empty()) all.push_back(reactions::assetTable(d.className, d.sceneFile, d.reactions));
    }
    return all;
}

}  // namespace assets
