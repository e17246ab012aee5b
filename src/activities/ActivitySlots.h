#pragma once
// What each of the ten activities fills into the shared frame: its number, scene
// file, highlight on the map, the next activity, its corner buttons and when it
// sets up the banner, the interstitial and the exit panel.
#include "engine/math.h"

struct ActivitySlots {
    // When the banner squeeze, the interstitial overlay and the exit panel are set up.
    enum class AdSetup {
        AtInit,                   // all three at the end of initialisation
        BannerAtInitExitAtEnter,  // squeeze and overlay at initialisation, panel when entering
        AtEnter,                  // all three when entering
    };
    int number = 0;
    const char* sceneFile = "";
    int highlight = -1;     // "indi"; -1 stores none
    int nextActivity = 0;   // 0: no next button action
    const char* photoPicture = "camera.png";
    int homePointer = 0;    // "HandPointerPosition" stored by the home button
    AdSetup adSetup = AdSetup::AtEnter;
    bool sceneAddedAtInit = false;
    engine::Vec2 home, next, photo, sound;
};

// The row of activity 1 … 10 (activity 1's row for a number out of range).
const ActivitySlots& activitySlots(int number);
