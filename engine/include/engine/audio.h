#pragma once
// The process-wide audio player on SDL2_mixer: one background track and any
// number of short effects, all by asset name. The device opens on first use;
// when it cannot open, every call is still traced and nothing plays.
//
// Trace lines: "music" {file, loop, ok}, "music-stop", "volume" {v},
// "effect" {file, loop, id, ok}, "effects-stop", "effect-stop" {id},
// "effect-pause" {id}, "effect-resume" {id}, "effects-volume" {v}.
// ok is false when the file is missing or cannot be decoded (logged by name).
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class Audio {
public:
    static Audio& get();
    // Halts everything, frees the sounds and closes the device; the next get()
    // starts afresh (tests, shutting down).
    static void shutdown();

    // ---- background track (one at a time; a new one replaces the old)
    void playBackgroundMusic(const std::string& file, bool loop = true);
    // Stops the track; its data stays loaded for the next play of the same file.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // 0.0 … 1.0; kept across tracks. A track playing at 0 goes on silently.
    void setBackgroundMusicVolume(float v);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    bool isBackgroundMusicPlaying() const;
    const std::string& backgroundMusicFile() const { return musicFile_; }

    // ---- effects
    // Plays an effect once or looping; returns its id (> 0), or 0 when nothing
    // plays (missing or undecodable file, no device).
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool isEffectPlaying(unsigned id) const;
    // Loads an effect ahead of its first play.
    void preloadEffect(const std::string& file);
    void setEffectsVolume(float v);  // 0.0 … 1.0, for every effect
    float getEffectsVolume() const { return effectsVolume_; }

    // Whether the device is open (false before the first sound and when it failed).
    bool isOpen() const { return state_ == State::Open; }

    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

private:
    Audio() = default;
    ~Audio();
    enum class State { Closed, Open, Failed };
    bool open();
    void close();
    Mix_Chunk* chunk(const std::string& file);
    int channelOf(unsigned id) const;
    // The non-looping channel that has played longest, or -1.
    int oldestOneShot();

    State state_ = State::Closed;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::string musicFile_;  // the asset name of the loaded track
    Mix_Music* music_ = nullptr;
    bool musicPlaying_ = false;  // asked to play and not stopped
    std::map<std::string, Mix_Chunk*> chunks_;  // by full path
    std::vector<unsigned> channelIds_;          // the effect id each channel last played
    std::vector<bool> channelLoops_;            // whether that effect loops
    unsigned nextId_ = 1;
};

}  // namespace engine
