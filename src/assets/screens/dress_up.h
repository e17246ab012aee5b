#pragma once
// What the dress-up activity loads. GamePlaySceneDressUp's code uses these names, so its
// table lists exactly what the activity asks for. Positions are design points.
#include <string>

#include "assets/manifest.h"

namespace assets::dress_up {

// The bedroom. Children of the scene node:
//   "char1", "char2", "char3": the elder girl, the younger girl and the boy, standing as
//     when the first girl is chosen; each carries its tap area "rect1".."rect3" (a node
//     over the tummy, in the child's own space). They start transparent:
//     "btnAndCharacterCome" brings them in.
//   "clock", "light": the wall clock and the floor lamp, each looping "ani0" of its file.
//   "buttonGrid": the panel at the left edge behind the category buttons "btn0".."btn8"
//     (0-2 the elder girl's, 3-5 the younger girl's, 6-8 the boy's: clothes, bag,
//     glasses); buttons 0-2 stand on it, the others off the edge at x = -95, all at
//     scale 0 until "btnAndCharacterCome".
//   "grid": the tray (its board, the page arrows "up" and "down"), waiting below the
//     screen; "gridCome" lifts it to (130, 110), "gridOut" takes it away again.
//   "hand0".."hand2": pointing hands above the three children; only "hand0" is shown.
inline constexpr const char* kScene = "dressUp.csb";
inline constexpr const char* kCharacters[3] = {"char1", "char2", "char3"};
inline constexpr const char* kCharacterFiles[3] = {"dressGirl1.csb", "dressGirl2.csb", "dressBoy.csb"};
inline constexpr const char* kTapAreas[3] = {"rect1", "rect2", "rect3"};
inline constexpr const char* kHands[3] = {"hand0", "hand1", "hand2"};
inline constexpr const char* kCategoryButtons[9] = {"btn0", "btn1", "btn2", "btn3", "btn4",
                                                    "btn5", "btn6", "btn7", "btn8"};
inline constexpr const char* kClock = "clock";
inline constexpr const char* kLight = "light";
inline constexpr const char* kClockFile = "dressClock.csb";
inline constexpr const char* kLightFile = "dressLight.csb";
inline constexpr const char* kButtonGrid = "buttonGrid";
inline constexpr const char* kGrid = "grid";
inline constexpr const char* kUp = "up";      // child of "grid"
inline constexpr const char* kDown = "down";  // child of "grid"

// The room's timeline.
inline constexpr const char* kIntro = "btnAndCharacterCome";
inline constexpr const char* kGridCome = "gridCome";
inline constexpr const char* kGridOut = "gridOut";
// The children's files: "breathing" and "breaking" (idles, looped: the chest rising, or
// a sway from foot to foot), "ani0".."ani2" reactions (about 1.3 s). The elder girl has
// "breathing", "ani0" (twirl), "ani1" (shows off the bag), "ani2" (pushes her glasses
// on); the younger girl "breaking", "breathing", "ani0" (hops), "ani1" (swings the bag);
// the boy "breathing", "breaking", "ani0" (jumps and waves). Clock and lamp: "ani0".
inline constexpr const char* kBreathing = "breathing";
inline constexpr const char* kBreaking = "breaking";
inline constexpr const char* kAni0 = "ani0";
inline constexpr const char* kAni1 = "ani1";
inline constexpr const char* kAni2 = "ani2";

// The clothing parts, under each child's bones (paths below the child's node). The
// primary ones start hidden, or dressed in the child's plain clothes; the secondary
// ones show nothing ("dressUp/blank.png") until an item gives them a picture.
struct Part {
    int character;     // 0 … 2, the index into kCharacters
    const char* path;  // below the character
};
inline constexpr Part kParts[15] = {
    {0, "mainBone/dressUpper"},           {0, "mainBone/bagFrontBone/bagFront"},
    {0, "mainBone/faceBone/glasses"},     {1, "mainBone/upperDress"},
    {1, "mainBone/bagBone/bag"},          {1, "mainBone/faceBone/glasses"},
    {2, "mainBone/shirt"},                {2, "mainBone/bagFrontBone/bagFront"},
    {2, "mainBone/faceBone/glasses"},     {0, "mainBone/dressLower"},
    {0, "mainBone/bagBackBone/bagBack"},  {1, "mainBone/lowerDress"},
    {2, "mainBone/rightShoulderBone/rightShoulder"},
    {2, "mainBone/leftShoulderBone/leftShoulder"},
    {2, "mainBone/bagBackBone/bagBack"},
};

// The nine trays. Category c's primary part is kParts[c] (the flight's target); an item
// of a multi-part category is a folder "dressUp/item_<c>/<n>/" holding the main picture
// "0.png" and a picture "<k>.png" per secondary part k = 1, 2; a single item is
// "dressUp/item_<c>/<n>.png". Every category has six thumbnails "small/0.png".."5.png".
struct Category {
    int character;        // whose it is, the index into kCharacters
    bool multiPart;       // a folder per item
    int secondary[2];     // kParts indices getting pictures 1.png and 2.png; -1 for none
    const char* reaction; // the child's timeline, once, as the item lands
    const char* idle;     // looped 3 s after the reaction
};
inline constexpr Category kCategories[9] = {
    {0, true, {9, -1}, kAni0, kBreathing},   // the elder girl's dresses
    {0, true, {10, -1}, kAni1, kBreathing},  // her backpacks
    {0, false, {-1, -1}, kAni2, kBreathing}, // her glasses
    {1, true, {11, -1}, kAni0, kBreathing},  // the younger girl's dresses
    {1, false, {-1, -1}, kAni1, kBreathing}, // her handbags
    {1, false, {-1, -1}, kAni0, kBreathing}, // her glasses
    {2, true, {12, 13}, kAni0, kBreaking},   // the boy's shirts (sleeves 1.png, 2.png)
    {2, true, {14, -1}, kAni0, kBreaking},   // his backpacks
    {2, false, {-1, -1}, kAni0, kBreaking},  // his glasses
};
inline constexpr int kItemsPerCategory = 6;

std::string itemFolder(int category);                  // "dressUp/item_<c>/"
std::string thumbnail(int category, int item);         // folder + "small/<n>.png"
std::string mainPicture(int category, int item);       // folder + "<n>/0.png" or "<n>.png"
std::string partPicture(int category, int item, int k);  // folder + "<n>/<k>.png"

inline constexpr const char* kStartVoice = "sounds/dress-up/speaking/start.mp3";
// Ours: said once each child has worn something, with the hand on next.
inline constexpr const char* kAllDoneVoice = "sounds/dress-up/speaking/all-done.mp3";
inline constexpr int kPickVoices = 4;  // "sounds/dress-up/<r>.mp3", r = 0 … 3
inline constexpr int kJoyVoices = 5;   // "sounds/dressUp/speaking/<r>.mp3", r = 0 … 4
std::string pickVoice(int r);
std::string joyVoice(int r);

inline constexpr const char* kMoveParticle = "particles/moveParticle.plist";  // finger trail
inline constexpr const char* kBurst = "particles/endScene.plist";  // an item lands
inline constexpr const char* kClick = "particles/click.plist";     // finger sparkle
inline constexpr const char* kSceneEndMini = "particles/sceneEndMini.plist";
inline constexpr const char* kEndExplosion = "particles/endExplosion.plist";
inline constexpr const char* kEndMiniExplosion = "particles/endMiniExplosion.plist";
inline constexpr const char* kHeartFall = "particles/heartFall.plist";
inline constexpr const char* kChange = "particles/change.plist";

ScreenAssets dressUpAssets();

}  // namespace assets::dress_up
