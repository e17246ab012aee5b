#pragma once
// Which view the game asks the engine for (engine/view.h): the design area stretched to
// the screen (exact fit), or its drawings kept in shape on every phone and tablet, the
// room reaching further to the sides or up (keep shapes).
//
// Step by step: the program (or the Android host, from any thread) says what it wants
// with choose(); the start-up applies it (apply()) and re-applies a later choice on the
// game's thread at the next frame. A run --as-original is always exact fit.
//
// It does not: lay out screens. Screens pin their corner things with
// Director::pinToScreen and read the visible area from the director.
#include <string>

#include "engine/math.h"

namespace screenView {

void choose(bool keepShapes);
// --as-original: exact fit whatever is chosen.
void keepOriginal(bool original);
bool keepsShapes();
// Sets the director's policy from the choice, and keeps it following later choices; each
// screen's bands take its walls' (or sky's) colour (bandColor).
void apply();
// The plain colour beyond the widest view for a screen (its layer's class name): the
// colour its walls or sky have at the sides. Black for a screen not listed.
engine::Color3B bandColor(const std::string& screen);

}  // namespace screenView
