#pragma once
// What an activity tells the frame about itself, in one definition with every field
// named. Written with designated initialisers, in the fields' order, naming only what
// differs from the defaults below (which are what most rooms use):
//
//   static const ActivityDef d{
//       .number = 2,
//       .className = "GamePlaySceneShopping",
//       .sceneFile = "shopping.csb",
//       ...
//   };
//
// Positions are design points (960 x 640, origin bottom-left).
#include <vector>

#include "Reactions.h"
#include "engine/math.h"

// The id of a particle system the activity never asks for by name (made, never fired).
inline constexpr int kUnnamedParticle = -1;

// When the banner squeeze, the interstitial overlay and the exit panel are set up.
enum class AdSetup {
    AtInit,                   // all three at the end of initialisation
    BannerAtInitExitAtEnter,  // squeeze and overlay at initialisation, panel when entering
    AtEnter,                  // all three when entering
};

// A character of the scene file with a timeline of its own.
struct CharacterDef {
    const char* name = "";       // child of the scene node (a name, or "/panel/name")
    const char* file = "";       // its own scene file, for its timeline
    const char* startAnim = "";  // played looping once it is set up ("" for none)
};

// A particle system placed at (480, 320) and stopped until the activity fires it.
struct ParticleDef {
    int id = kUnnamedParticle;   // what the activity finds it by (an enum value of its own)
    const char* file = "";       // "particles/endScene1.plist"
    int z = 5;                   // z-order on the layer
    bool followsFinger = false;  // the touch emitter: restarted at each touch, follows it
    bool sparksAtTouch = false;  // placed and restarted where a touch begins, stopped when it ends
};

struct ActivityDef {
    int number = 0;                      // its place in the morning, from 1 (the registry's order)
    const char* className = "";          // the layer's class, as traced ("GamePlaySceneAwake")
    const char* sceneFile = "";          // the room's scene file
    int highlight = -1;                  // "indi" stored at initialisation; -1 stores none
    int nextActivity = 0;                // the next button's activity; 0: the button does nothing
    const char* photoPicture = "camera.png";
    int homePointer = 0;                 // "HandPointerPosition" stored by the home button
    AdSetup adSetup = AdSetup::AtEnter;  // when banner, interstitial and exit panel are set up
    bool sceneAddedAtInit = false;       // the room is added at initialisation, not when entering
    engine::Vec2 home{911, 590};         // corner buttons and the sound button
    engine::Vec2 next{911, 520};
    engine::Vec2 photo{911, 450};
    engine::Vec2 sound{911, 380};
    std::vector<CharacterDef> characters = {};
    std::vector<ParticleDef> particles = {};  // made in this order, found by id with ActivityFrame::particle()
    const char* startVoice = "";         // played when the entering transition has finished
    int exitPanelZ = 30;                 // the exit panel's z-order on the layer
    // What answers a tap in the room, back to front: a tap goes to the one drawn on top
    // (an extra: Reactions); empty: nothing.
    std::vector<reactions::Reaction> reactions = {};
};
