/*
 * Builds the list of assets the spa and make-up activity loads. The table starts from the
 * activity's definition and its steps, then gains the animations, nodes, pictures and sounds named
 * here by hand. The entries for the characters' and ear panel's own scene files are edited in
 * place, so they are filled after the definition and steps have gone in.
 */
#include "assets/screens/spa.h"

#include <string>

#include "activities/GamePlaySceneSpaAndMakeUp.h"
#include "activities/kit/AssetNames.h"
#include "assets/shared.h"

namespace assets::spa {

// The definition and the rows name most of it; the rest is what the activity's own
// moments use.
ScreenAssets spaAssets() {
    using A = GamePlaySceneSpaAndMakeUp;
    ScreenAssets t = kit::tableOf(A::definition());
    kit::addSteps(t, A::steps());
    for (const char* n : {kCharacterCome, kBtnCome, kShowerW, kGirl1BtnCome, kGirl2BtnCome, kDarkCircleW})
        kit::addAnimation(t, n);
    for (const char* n : {kWindow, kSoap2, kSteamer2, kPimpleRemover2, kHandP0, kHintHand, kGrid, kFoam, kDrops,
                          kDarkCircle, "earClean/handP0", "earClean/handP1", "earClean/handP2"})
        kit::addNode(t, n);
    for (const char* n : kCategoryButtons) kit::addNode(t, n);
    kit::addSound(t, kAllDoneVoice);
    for (const char* n : kSteamParts) kit::addNode(t, n);
    for (const char* n : kPimples) kit::addNode(t, n);
    for (const char* n : kMakeUpTargets) kit::addNode(t, n);
    // kUp and kDown are bare child names, so the tray's name goes in front: "grid/up",
    // "grid/down".
    kit::addNode(t, (std::string(kGrid) + "/" + kUp).c_str());
    kit::addNode(t, (std::string(kGrid) + "/" + kDown).c_str());
    // These assignments replace an entry's list instead of adding to it, so a name left out here
    // is dropped even if it was there before.
    for (auto& use : t.sceneFiles) {
        if (use.file == kBoyFile) use.animations = {kBreathing, kIdle};
        if (use.file == kGirl1File) use.animations = {kBreathing, kIdle, kPimpleRemoverAnim};
        if (use.file == kGirl2File) use.animations = {kBreaking, kIdle};
        if (use.file == kEarFile) use.animations = {kDirtAni, kGermAni, kCottonAni};
        // Gives the ear file the face bones too, so the ear line must stay after this one to
        // overwrite them. The main scene's nodes are left as gathered above.
        if (use.file != kScene) use.nodes = {"mainBone", "faceBone"};
        if (use.file == kEarFile) use.nodes = {"0", "1", "2", "dirtW", "germW", "cottonW", "hintHand"};
    }
    for (int f = 0; f < kWindowFrameCount; ++f) t.pictures.push_back(kWindowFrames + std::to_string(f) + ".png");
    for (const char* folder : kCategoryPicturePath)
        for (int i = 0; i < 6; ++i) {
            t.pictures.push_back(folder + std::to_string(i) + ".png");
            // The std::string is needed because two plain C strings can't be joined with +.
            // Category 1, item 3 gives "spaAndMakeUp/item_1/small/3.png".
            t.pictures.push_back(folder + std::string("small/") + std::to_string(i) + ".png");
        }
    // r = 0 and r = 2 give the same paths as kVoice0 and kVoice2 in the list below.
    for (int r = 0; r <= 3; ++r) kit::addSound(t, (kPickVoices + std::to_string(r) + ".mp3").c_str());
    for (int r = 1; r <= 4; ++r) kit::addSound(t, (kDelightVoices + std::to_string(r) + ".mp3").c_str());
    for (const char* s : {kSoapVoice, kShowerVoice, kVoice0, kVoice2, kGermVoice, kCottonVoice, kShowerSound,
                          kTowelSound, kRubbingEar, kSteamerSound, shared::kCompletion, shared::kCompletion2Top})
        kit::addSound(t, s);
    return t;
}

}  // namespace assets::spa
