#pragma once
// The process-wide audio player on SDL2_mixer: one background track and any
// number of short effects, all by asset name. The device opens on first use;
// when it cannot open, every call is still traced and nothing plays.
//
// Trace lines: "music" {file, loop, ok}, "music-stop", "volume" {v},
// "effect" {file, loop, id, ok}, "effects-stop", "effect-stop" {id},
// "effect-pause" {id}, "effect-resume" {id}, "effects-volume" {v}, "music-duck" {on, v},
// "audio-pause" {sounds}, "audio-resume" {sounds}.
// ok is false when the file is missing or cannot be decoded (logged by name).
#include <map>
#include <set>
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
    // While the app is away (its window lost focus, or it went to the background) every
    // sound holds where it is; back again, exactly those go on. What the game paused
    // itself stays paused. Twice in a row is once.
    void pauseOutput();
    void resumeOutput();
    bool outputPaused() const { return outputPaused_; }
    // Loads an effect ahead of its first play.
    void preloadEffect(const std::string& file);
    void setEffectsVolume(float v);  // 0.0 … 1.0, for every effect
    float getEffectsVolume() const { return effectsVolume_; }

    // ---- voice lines over the music (a mix rule of the player's own)
    // Which effects are voice lines: process-wide, none until set.
    using VoiceRule = bool (*)(const std::string& file);
    static void setVoiceRule(VoiceRule rule);
    static VoiceRule voiceRule();
    // While a voice line sounds the music (and every looping effect that is not a voice
    // line) plays at `share` of its volume (1, the default: not lowered). It goes down in kDuckDown seconds and comes back in
    // kDuckUp once the last line has ended. The volume the sound button sets is
    // untouched: this is the mix on top of it. Trace: "music-duck" {on, v}.
    void setMusicUnderVoices(float share);
    float musicUnderVoices() const { return underVoices_; }
    bool isVoiceSounding() const { return !voices_.empty(); }
    float musicShare() const { return duck_; }  // the share the music plays at now
    // What a playing effect is mixed at now, 0 ... 1 (0 when it is not playing). Looping
    // effects that are not voice lines go down with the music under a voice line.
    float effectMix(unsigned id) const;
    // The voice line last asked for ("" when none yet).
    const std::string& lastVoiceLine() const { return lastVoice_; }
    // Moves the mix on by dt seconds of game time; the director calls it every frame.
    static void tick(double dt);
    // Frees the decoded effects that are not playing and were last played or preloaded
    // before game time `before` (the director calls it once a scene change is over,
    // with the time the change was asked for: the new scene's sounds stay).
    static void dropIdleEffects(double before);
    size_t decodedEffects() const { return chunks_.size(); }
    static constexpr float kDuckDown = 0.15f, kDuckUp = 0.6f;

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

    void voiceStarted(const std::string& file, unsigned id, Mix_Chunk* c, bool loop);
    void update(double dt);
    void applyMusicVolume();
    void applyLoopVolumes();

    State state_ = State::Closed;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::string musicFile_;  // the asset name of the loaded track
    Mix_Music* music_ = nullptr;
    bool musicPlaying_ = false;  // asked to play and not stopped
    std::map<std::string, Mix_Chunk*> chunks_;  // by full path
    std::map<std::string, double> chunkUsed_;   // game time each was last asked for
    std::vector<unsigned> channelIds_;          // the effect id each channel last played
    std::vector<bool> channelLoops_;            // whether that effect loops
    unsigned nextId_ = 1;
    float underVoices_ = 1;                 // the music's share under a voice line
    float duck_ = 1;                        // its share now, moving toward the target
    bool ducked_ = false;                   // as last traced
    std::map<unsigned, double> voices_;     // voice lines sounding: id, seconds left
    std::string lastVoice_;
    bool outputPaused_ = false;
    std::vector<int> heldChannels_;  // the channels pauseOutput paused
    bool heldMusic_ = false;         // and whether it paused the track
    std::set<std::string> effectsSaid_;  // effects whose fault is logged already
};

}  // namespace engine
