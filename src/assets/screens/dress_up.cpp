/*
 * Builds picture and voice paths from category, item and number, and collects the assets the
 * dress-up activity needs. The table starts from the activity's definition and is then only added
 * to: nodes and timelines first, then pictures, sounds and particles. The loops read kParts and
 * kCategories, so a changed row there reaches the list by itself, while the category count 9 is
 * written out here.
 */
#include "assets/screens/dress_up.h"

#include "activities/GamePlaySceneDressUp.h"
#include "activities/kit/AssetNames.h"
#include "assets/shared.h"

namespace assets::dress_up {

std::string itemFolder(int category) { return "dressUp/item_" + std::to_string(category) + "/"; }
std::string thumbnail(int category, int item) {
    return itemFolder(category) + "small/" + std::to_string(item) + ".png";
}
// The range check comes before the lookup, so a category outside 0 to 8 gets the single-file form
// instead of reading past kCategories. Item 3 gives "dressUp/item_0/3/0.png" in category 0 and
// "dressUp/item_2/3.png" in category 2.
std::string mainPicture(int category, int item) {
    const bool multi = category >= 0 && category < 9 && kCategories[category].multiPart;
    return itemFolder(category) + std::to_string(item) + (multi ? "/0.png" : ".png");
}
// Here k starts at 1, since "0.png" in the same folder is the main picture.
std::string partPicture(int category, int item, int k) {
    return itemFolder(category) + std::to_string(item) + "/" + std::to_string(k) + ".png";
}
std::string pickVoice(int r) { return "sounds/dress-up/" + std::to_string(r) + ".mp3"; }
std::string joyVoice(int r) { return "sounds/dressUp/speaking/" + std::to_string(r) + ".mp3"; }

// The definition names the room, the children's and the decorations' files, the
// particles and the start voice; the rest is what the activity's own moments use.
ScreenAssets dressUpAssets() {
    ScreenAssets t = kit::tableOf(GamePlaySceneDressUp::definition());
    for (const char* n : {kButtonGrid, kGrid}) kit::addNode(t, n);
    std::vector<std::string> paths = {std::string(kGrid) + "/" + kUp, std::string(kGrid) + "/" + kDown};
    for (int i = 0; i < 3; ++i) {
        paths.push_back(std::string(kCharacters[i]) + "/" + kTapAreas[i]);
        kit::addNode(t, kHands[i]);
    }
    for (const char* b : kCategoryButtons) kit::addNode(t, b);
    // Parts are listed from the room's root here, as in "char1/mainBone/dressUpper"; the child's
    // own file gets the same path without "char1".
    for (const Part& p : kParts) paths.push_back(std::string(kCharacters[p.character]) + "/" + p.path);
    auto& room = t.sceneFiles.front();
    // Relies on the definition putting the room's file first.
    room.nodes.insert(room.nodes.end(), paths.begin(), paths.end());
    for (const char* a : {kIntro, kGridCome, kGridOut}) kit::addAnimation(t, a);
    // Each child's file holds its parts and the idles and reactions its categories use;
    // at entry the younger girl sways ("breaking") and the others breathe.
    const char* entryIdle[3] = {kBreathing, kBreaking, kBreathing};
    for (auto& use : t.sceneFiles)
        for (int ch = 0; ch < 3; ++ch) {
            // Files that belong to no child pass through unchanged.
            if (use.file != kCharacterFiles[ch]) continue;
            for (const Part& p : kParts)
                if (p.character == ch) use.nodes.push_back(p.path);
            use.animations.push_back(entryIdle[ch]);
            for (const Category& c : kCategories)
                if (c.character == ch)
                    for (const char* a : {c.reaction, c.idle}) use.animations.push_back(a);
        }
    for (int c = 0; c < 9; ++c)
        for (int n = 0; n < kItemsPerCategory; ++n) {
            t.pictures.push_back(thumbnail(c, n));
            t.pictures.push_back(mainPicture(c, n));
            // Slot k holds picture k + 1: category 6 has {12, 13} and adds 1.png and 2.png per
            // item, category 0 has {9, -1} and adds only 1.png.
            for (int k = 0; k < 2; ++k)
                if (kCategories[c].secondary[k] >= 0) t.pictures.push_back(partPicture(c, n, k + 1));
        }
    for (const char* s : {shared::kSelection, shared::kApplyItem, shared::kCompletion2}) kit::addSound(t, s);
    for (int r = 0; r < kPickVoices; ++r) t.sounds.push_back(pickVoice(r));
    for (int r = 0; r < kJoyVoices; ++r) t.sounds.push_back(joyVoice(r));
    t.sounds.push_back(kAllDoneVoice);
    t.particles.insert(t.particles.end(), {kHeartFall, kChange});
    return t;
}

}  // namespace assets::dress_up
