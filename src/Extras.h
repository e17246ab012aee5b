#pragma once
// What the game does beyond the screens it began with, each behind its own switch:
// help when a child is stuck (the step runner gives a step's prompt again after a
// quiet while), voices above the music (the player lowers the music under a voice
// line), a gold star on the map for each room finished once, characters and props that
// answer a tap (Reactions), a wrong try answered and pointed the right way, rooms that
// say they are done, the finished scene held a moment before the reward panel, and
// every photo kept (PhotoAlbum). (The grown-ups' gate has a switch of its own:
// ParentalGate.)
//
// In code all are off, so a screen made on its own behaves as it always did; the
// program switches them on at start-up, unless it is run --as-original.
#include <string>

namespace extras {

bool idleHelp();
void setIdleHelp(bool on);
bool roomStars();
void setRoomStars(bool on);
bool reactions();
void setReactions(bool on);
bool guidedTries();
void setGuidedTries(bool on);
bool roomEndings();  // the rooms without a reward panel say they are done
void setRoomEndings(bool on);
bool payoffHold();  // the finished scene stays kPayoffHold s before the reward panel
void setPayoffHold(bool on);
bool keptPhotos();
void setKeptPhotos(bool on);
bool voicesOverMusic();
void setVoicesOverMusic(bool on);  // the player's voice rule and the music's share under it
void switchAll(bool on);

// The music's share while a voice line sounds: about 8 dB down.
inline constexpr float kMusicUnderVoices = 0.4f;
// Seconds the finished scene is seen, its characters reacting, before the reward panel.
inline constexpr float kPayoffHold = 2.5f;
// Voice lines are the files under a "speaking" folder, the dress-up praise and the
// shell's three lines; everything else the game plays is an effect. The game gives the
// player this rule at start-up in every mode: one voice at a time is no extra.
bool isVoiceLine(const std::string& file);

}  // namespace extras
