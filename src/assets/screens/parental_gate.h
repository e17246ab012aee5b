#pragma once
// What the grown-ups' gate shows: a board, the request, the three number words, the
// keypad of digits, the entry dots and the close button, all under misc/gate/
// (drawn by tools/art/misc/gate/make_gate_art.py).
#include <string>

#include "assets/manifest.h"

namespace assets::parental_gate {

inline constexpr const char* kDim = "gate/dim.png";
inline constexpr const char* kBoard = "gate/board.png";
inline constexpr const char* kAsk = "gate/ask.png";
inline constexpr const char* kDot = "gate/dot.png";
inline constexpr const char* kDotFull = "gate/dotFull.png";
inline constexpr const char* kClose = "gate/close.png";
inline constexpr const char* kTap = "sounds/selection.mp3";
inline std::string word(int digit) { return "gate/word" + std::to_string(digit) + ".png"; }
inline std::string key(int digit) { return "gate/key" + std::to_string(digit) + ".png"; }

ScreenAssets parentalGateAssets();

}  // namespace assets::parental_gate
