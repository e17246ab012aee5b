#include "assets/screens/dress_up.h"

#include "assets/shared.h"

namespace assets::dress_up {

std::string itemFolder(int category) { return "dressUp/item_" + std::to_string(category) + "/"; }
std::string thumbnail(int category, int item) {
    return itemFolder(category) + "small/" + std::to_string(item) + ".png";
}
std::string mainPicture(int category, int item) {
    const bool multi = category >= 0 && category < 9 && kCategories[category].multiPart;
    return itemFolder(category) + std::to_string(item) + (multi ? "/0.png" : ".png");
}
std::string partPicture(int category, int item, int k) {
    return itemFolder(category) + std::to_string(item) + "/" + std::to_string(k) + ".png";
}
std::string pickVoice(int r) { return "sounds/dress-up/" + std::to_string(r) + ".mp3"; }
std::string joyVoice(int r) { return "sounds/dressUp/speaking/" + std::to_string(r) + ".mp3"; }

ScreenAssets dressUpAssets() {
    ScreenAssets t;
    t.screen = "GamePlaySceneDressUp";
    std::vector<std::string> room = {kClock, kLight, kButtonGrid, kGrid,
                                     std::string(kGrid) + "/" + kUp, std::string(kGrid) + "/" + kDown};
    for (int i = 0; i < 3; ++i) {
        room.push_back(kCharacters[i]);
        room.push_back(std::string(kCharacters[i]) + "/" + kTapAreas[i]);
        room.push_back(kHands[i]);
    }
    for (const char* b : kCategoryButtons) room.push_back(b);
    for (const Part& p : kParts) room.push_back(std::string(kCharacters[p.character]) + "/" + p.path);
    t.sceneFiles = {
        {kScene, room, {kIntro, kGridCome, kGridOut}},
        {kClockFile, {}, {kAni0}},
        {kLightFile, {}, {kAni0}},
    };
    // Each child's file holds its parts and the idles and reactions its categories use.
    for (int ch = 0; ch < 3; ++ch) {
        SceneFileUse use{kCharacterFiles[ch], {}, {}};
        for (const Part& p : kParts)
            if (p.character == ch) use.nodes.push_back(p.path);
        for (const Category& c : kCategories)
            if (c.character == ch)
                for (const char* a : {c.reaction, c.idle}) use.animations.push_back(a);
        t.sceneFiles.push_back(use);
    }
    // Both idles are played at entry: the younger girl "breaking", the others "breathing".
    t.sceneFiles[3].animations.push_back(kBreathing);
    t.sceneFiles[4].animations.push_back(kBreaking);
    t.sceneFiles[5].animations.push_back(kBreathing);

    t.pictures = {shared::kHome, shared::kNext, shared::kCamera};
    for (int c = 0; c < 9; ++c)
        for (int n = 0; n < kItemsPerCategory; ++n) {
            t.pictures.push_back(thumbnail(c, n));
            t.pictures.push_back(mainPicture(c, n));
            for (int k = 0; k < 2; ++k)
                if (kCategories[c].secondary[k] >= 0) t.pictures.push_back(partPicture(c, n, k + 1));
        }
    t.sounds = {kStartVoice, shared::kSelection, shared::kApplyItem, shared::kCompletion2};
    for (int r = 0; r < kPickVoices; ++r) t.sounds.push_back(pickVoice(r));
    for (int r = 0; r < kJoyVoices; ++r) t.sounds.push_back(joyVoice(r));
    t.particles = {kMoveParticle, kBurst, kClick, kSceneEndMini, kEndExplosion, kEndMiniExplosion,
                   kHeartFall, kChange};
    return t;
}

}  // namespace assets::dress_up
