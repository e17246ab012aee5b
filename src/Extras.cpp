/*
 * Holds process-wide switches that setters write and getters read back; nothing is saved, so a new
 * run starts with the flags off. Voices over music has no flag here: its state lives in the audio
 * player. isVoiceLine is the rule two of the setters hand to that player.
 */
#include "Extras.h"

#include "engine/audio.h"

namespace extras {

namespace {
bool g_idleHelp = false;
bool g_roomStars = false;
bool g_reactions = false;
bool g_guidedTries = false;
bool g_roomEndings = false;
bool g_payoffHold = false;
bool g_keptPhotos = false;
}  // namespace

bool idleHelp() { return g_idleHelp; }
void setIdleHelp(bool on) {
    g_idleHelp = on;
    // The help says again the voice line last heard: the player tells voices from effects.
    if (on) engine::Audio::setVoiceRule(&isVoiceLine);
}
bool roomStars() { return g_roomStars; }
void setRoomStars(bool on) { g_roomStars = on; }
bool reactions() { return g_reactions; }
void setReactions(bool on) { g_reactions = on; }
bool guidedTries() { return g_guidedTries; }
void setGuidedTries(bool on) { g_guidedTries = on; }
bool roomEndings() { return g_roomEndings; }
void setRoomEndings(bool on) { g_roomEndings = on; }
bool payoffHold() { return g_payoffHold; }
void setPayoffHold(bool on) { g_payoffHold = on; }
bool keptPhotos() { return g_keptPhotos; }
void setKeptPhotos(bool on) { g_keptPhotos = on; }

// Read back from the music's share: 0.4 under a voice gives true, a full 1 gives false.
bool voicesOverMusic() { return engine::Audio::get().musicUnderVoices() < 1; }

// Switching off restores the full share but leaves the voice rule installed, since other features
// rely on it.
void setVoicesOverMusic(bool on) {
    if (on) engine::Audio::setVoiceRule(&isVoiceLine);
    engine::Audio::get().setMusicUnderVoices(on ? kMusicUnderVoices : 1.f);
}

void switchAll(bool on) {
    setIdleHelp(on);
    setRoomStars(on);
    setReactions(on);
    setGuidedTries(on);
    setRoomEndings(on);
    setPayoffHold(on);
    setKeptPhotos(on);
    setVoicesOverMusic(on);
}

// "speaking" must be a whole folder name below another folder; rfind from position 0 matches the
// dress-up folder at the start of the path alone.
bool isVoiceLine(const std::string& file) {
    return file.find("/speaking/") != std::string::npos || file.rfind("sounds/dress-up/", 0) == 0 ||
           file == "sounds/welcome.mp3" || file == "sounds/main-page/welcome.mp3" ||
           file == "sounds/congratulation.mp3";
}

}  // namespace extras
