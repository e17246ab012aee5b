#pragma once
// The process-wide audio player on SDL2_mixer: one background track and any
// number of short effects, all by asset name. The device opens on first use;
// when it cannot open, every call is still traced and nothing plays.
//
// Trace lines: "music" {file, loop, ok}, "music-stop", "volume" {v},
// "effect" {file, loop, id, ok}, "effects-stop", "effect-stop" {id},
// "effect-pause" {id}, "effect-resume" {id}, "effects-volume" {v}, "music-duck" {on, v},
// "audio-pause" {sounds}, "audio-resume" {sounds}, and for voice lines "voice" {file,
// secs, id}, "voice-wait" {file, id}, "voice-again" {file, id}, "voice-cut" {file, at,
// id}, "voices-held" {on}.
// ok is false when the file is missing or cannot be decoded (logged by name).
//
// One voice at a time. Which sounds are voice lines the voice rule says (one-shots
// only; a looping sound is an effect). Step by step, a voice line asked for
//   - while nothing speaks, no line waits and voices are not held: starts at once;
//   - while another line speaks, or others wait, or voices are held: waits, and
//     starts the moment the one before it has ended (the lines waiting, in the
//     order they were asked for); so no two lines sound at once and none is lost;
//   - right after itself (the same line speaking, or the last one waiting): is that
//     one (the same id), not said twice.
// A line is cut only by a change of scene (cutVoices, which the director calls when
// a change is asked for: the lines waiting are forgotten with it) or by stopEffect
// with its id. stopAllEffects stops the effects, never a voice line. Lengths are
// game time, from the decoded samples, as the music's mix below.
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
    // plays (missing or undecodable file, no device). A voice line goes to say().
    unsigned playEffect(const std::string& file, bool loop = false);
    // Plays a one-shot effect `delay` seconds of game time from now (a second chime of
    // the same moment); stopAllEffects and cutVoices drop it before it plays.
    void playEffectLater(const std::string& file, double delay);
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
    bool isVoiceSounding() const { return speaking_.id != 0; }
    float musicShare() const { return duck_; }  // the share the music plays at now
    // What a playing effect is mixed at now, 0 ... 1 (0 when it is not playing). Looping
    // effects that are not voice lines go down with the music under a voice line.
    float effectMix(unsigned id) const;
    // Whether the voice rule takes the file for a voice line.
    static bool isVoiceLine(const std::string& file);

    // ---- one voice at a time (the rule above)
    // Says a voice line: at once, or when the one speaking (and those waiting) have
    // ended. Its id, as playEffect's (0 when it cannot play); a waiting line has its id
    // from the start, and isEffectPlaying() is true for it only once it speaks.
    unsigned say(const std::string& file);
    // The line speaking now ("" none) and how many wait.
    const std::string& speakingLine() const { return speaking_.file; }
    size_t waitingLines() const { return waiting_.size(); }
    // A change of scene: the line speaking stops ("voice-cut"), those waiting and the
    // effects due later go. The director calls it when a change is asked for.
    void cutVoices();
    static void sceneChanging();
    // While anyone holds them (the loading overlay and the advert over a screen), voice
    // lines wait; they start in order once the last holder lets go. A holder is any
    // address, let go by the same.
    void holdVoices(const void* holder, bool on);
    bool areVoicesHeld() const { return !holders_.empty(); }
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

    // Starts the chunk on a free channel under the given id; false when none was found.
    bool startOnChannel(const std::string& file, Mix_Chunk* c, bool loop, unsigned id);
    double secondsOf(Mix_Chunk* c) const;
    void startVoice(unsigned id, const std::string& file);
    void startWaitingVoice();
    void endVoice();
    void cutSpeaking();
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
    struct Voice {
        unsigned id = 0;
        std::string file;
        double from = 0, secs = 0;  // the game time it began, its length
    };
    Voice speaking_;                        // the voice line sounding (id 0: none)
    std::vector<Voice> waiting_;            // asked for, in order
    std::vector<const void*> holders_;      // who holds the voices back
    struct Later {
        std::string file;
        double due;  // game time
    };
    std::vector<Later> later_;              // one-shots due later
    bool outputPaused_ = false;
    std::vector<int> heldChannels_;  // the channels pauseOutput paused
    bool heldMusic_ = false;         // and whether it paused the track
    std::set<std::string> effectsSaid_;  // effects whose fault is logged already
};

}  // namespace engine
