/*
 * Keeps the switches for the optional behaviour. Two are plain flags; the voices switch is read
 * back from the audio player's music share. Idle help and voices use the same voice rule, so
 * turning off one leaves the rule for the other, and only switchAll(false) clears it.
 */
#include "Extras.h"

#include "engine/audio.h"

namespace extras {

namespace {
bool g_idleHelp = false;
bool g_roomStars = false;
}  // namespace

bool idleHelp() { return g_idleHelp; }
void setIdleHelp(bool on) {
    g_idleHelp = on;
    // The help says again the voice line last heard: the player tells voices from effects.
    if (on) engine::Audio::setVoiceRule(&isVoiceLine);
}
bool roomStars() { return g_roomStars; }
void setRoomStars(bool on) { g_roomStars = on; }

bool voicesOverMusic() { return engine::Audio::get().musicUnderVoices() < 1; }

void setVoicesOverMusic(bool on) {
    if (on) engine::Audio::setVoiceRule(&isVoiceLine);
    engine::Audio::get().setMusicUnderVoices(on ? kMusicUnderVoices : 1.f);
}

void switchAll(bool on) {
    setIdleHelp(on);
    setRoomStars(on);
    setVoicesOverMusic(on);
    if (!on) engine::Audio::setVoiceRule(nullptr);
}

bool isVoiceLine(const std::string& file) {
    // The first test matches a folder at any depth below the top; rfind from position 0 matches a
    // prefix only.
    return file.find("/speaking/") != std::string::npos || file.rfind("sounds/dress-up/", 0) == 0 ||
           file == "sounds/welcome.mp3" || file == "sounds/main-page/welcome.mp3" ||
           file == "sounds/congratulation.mp3";
}

}  // namespace extras
