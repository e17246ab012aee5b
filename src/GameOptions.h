#pragma once
// The game's side of the command line, and who the game is to the engine.
//
// Step by step, at start-up:
//   1. the engine's parseCommandLine takes its own flags and hands back the rest;
//   2. parseGameOptions takes the game's flags from those, refusing anything else;
//   3. setGameOptions keeps them for the screens that read them (the promotion
//      server, the privacy page), and gameIdentity() goes to engine::runApp.
// It does not switch anything on by itself: main() applies no-ads, the gate, the view
// and --as-original.
#include <string>
#include <vector>

#include "engine/app.h"

struct GameOptions {
    std::string promoUrl;       // base address of the promotion server (none: offline)
    std::string privacyUrl;     // the privacy page the main menu's modal links to (none: no page)
    bool noAds = false;         // the desktop host never answers advert messages
    bool parentalGate = false;  // a grown-ups' question before anything leaves the game
    bool asOriginal = false;    // none of the game's later extras (idle help, music under voices, stars)
    bool keepShapes = false;    // --view shapes: one scale, more of the room (engine/view.h)
};

// On an argument that is not the game's, or a flag without its value, returns false
// and names it in error.
bool parseGameOptions(const std::vector<std::string>& args, GameOptions& out, std::string& error);
// The game's flags for the usage text.
const char* gameFlagsUsage();

const GameOptions& gameOptions();
void setGameOptions(const GameOptions& options);

// The organisation and name keep the user's data folder where saved progress has
// always been.
engine::AppIdentity gameIdentity();
