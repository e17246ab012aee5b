#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace engine {

namespace {

Audio* g_audio = nullptr;
// Kept outside the instance, so the rule outlives shutdown and may be set before any Audio exists.
Audio::VoiceRule g_voiceRule = nullptr;
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. NaN would pass through the clamp, which
// is why the setters replace non-finite values first.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

void traceId(const char* ev, unsigned id) {
    Json f = Json::object();
    f.set("id", static_cast<int>(id));
    Trace::get().emit(ev, f);
}

}  // namespace

Audio& Audio::get() {
    if (!g_audio) g_audio = new Audio();
    return *g_audio;
}

void Audio::shutdown() {
    delete g_audio;
    g_audio = nullptr;
}

Audio::~Audio() { close(); }

// Failed is remembered, so later sounds neither try the device again nor repeat the error; only
// close() returns the state to Closed and allows another attempt.
bool Audio::open() {
    if (state_ == State::Open) return true;
    if (state_ == State::Failed) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WB_LOGE("audio", "no audio device (%s); sounds are traced but not played", SDL_GetError());
        state_ = State::Failed;
        return false;
    }
    // Mix_Init answers with the decoders it could load; MP3 is what the game's
    // sounds are, so say so when it is missing (WAV always works).
    const int got = Mix_Init(MIX_INIT_MP3);
    if (!(got & MIX_INIT_MP3)) WB_LOGW("audio", "MP3 decoding is not available: %s", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        WB_LOGE("audio", "cannot open the audio device (%s); sounds are traced but not played", Mix_GetError());
        // Undone here because close() releases the mixer and SDL audio only from the Open state.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state_ = State::Failed;
        return false;
    }
    const int channels = Mix_AllocateChannels(kFirstChannels);
    // One slot per channel, holding the id of the effect last started there; 0 means none.
    channelIds_.assign(static_cast<size_t>(std::max(channels, 0)), 0);
    Mix_Volume(-1, mixVolume(effectsVolume_));
    state_ = State::Open;
    // Must follow the change to Open, since applyMusicVolume does nothing in other states.
    applyMusicVolume();
    return true;
}

void Audio::close() {
    if (state_ == State::Open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
        if (music_) Mix_FreeMusic(music_);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    chunks_.clear();
    chunkUsed_.clear();
    speaking_ = Voice{};
    waiting_.clear();
    later_.clear();
    music_ = nullptr;
    musicPlaying_ = false;
    channelIds_.clear();
    heldChannels_.clear();
    heldMusic_ = false;
    state_ = State::Closed;
}

// ---------------------------------------------------------------- music

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    bool ok = false;
    const std::string full = Files::get().fullPathFor(file);
    if (full.empty()) {
        WB_LOGW("audio", "music %s: not found", file.c_str());
    } else if (open()) {
        if (!music_ || musicFile_ != file) {
            if (music_) {
                Mix_HaltMusic();
                Mix_FreeMusic(music_);
                music_ = nullptr;
            }
            const std::string why = Files::whyUnreadable(full);
            music_ = why.empty() ? Mix_LoadMUS(full.c_str()) : nullptr;
            musicFile_ = music_ ? file : std::string();
            if (!why.empty())
                WB_LOGW("audio", "music %s: cannot be read (%s): %s", file.c_str(), full.c_str(), why.c_str());
            else if (!music_)
                WB_LOGW("audio", "music %s: cannot be decoded: %s", file.c_str(), Mix_GetError());
        }
        if (music_) {
            applyMusicVolume();
            ok = Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
            if (!ok) WB_LOGW("audio", "music %s: cannot be played: %s", file.c_str(), Mix_GetError());
        }
    }
    musicPlaying_ = ok;
    Json f = Json::object();
    f.set("file", file).set("loop", loop).set("ok", ok);
    Trace::get().emit("music", f);
}

void Audio::stopBackgroundMusic() {
    if (state_ == State::Open) Mix_HaltMusic();
    musicPlaying_ = false;
    Trace::get().emit("music-stop");
}

void Audio::pauseBackgroundMusic() {
    if (state_ == State::Open) Mix_PauseMusic();
    Trace::get().emit("music-pause");
}

void Audio::resumeBackgroundMusic() {
    if (state_ == State::Open) Mix_ResumeMusic();
    Trace::get().emit("music-resume");
}

void Audio::setBackgroundMusicVolume(float v) {
    if (!std::isfinite(v)) v = 0;
    // Stores the volume asked for, without the lowering under voices; applyMusicVolume multiplies
    // the two, so neither setting overwrites the other.
    musicVolume_ = std::clamp(v, 0.f, 1.f);
    applyMusicVolume();
    Json f = Json::object();
    f.set("v", static_cast<double>(musicVolume_));
    Trace::get().emit("volume", f);
}

bool Audio::isBackgroundMusicPlaying() const {
    if (state_ != State::Open || !musicPlaying_) return false;
    // The mixer has to be asked because a track without loop ends by itself and leaves
    // musicPlaying_ set. Paused music still counts as playing.
    return Mix_PlayingMusic() != 0;
}

// ---------------------------------------------------------------- effects

// An effect that cannot be had is said once a file: the game asks for it at every
// play, and a morning plays some a hundred times.
Mix_Chunk* Audio::chunk(const std::string& file) {
    const std::string full = Files::get().fullPathFor(file);
    if (full.empty()) {
        if (effectsSaid_.insert(file).second) WB_LOGW("audio", "effect %s: not found", file.c_str());
        return nullptr;
    }
    if (!open()) return nullptr;
    chunkUsed_[full] = Trace::get().time();  // the game time of this frame
    auto it = chunks_.find(full);
    if (it != chunks_.end()) return it->second;
    if (const std::string why = Files::whyUnreadable(full); !why.empty()) {
        if (effectsSaid_.insert(file).second)
            WB_LOGW("audio", "effect %s: cannot be read (%s): %s", file.c_str(), full.c_str(), why.c_str());
        return nullptr;
    }
    Mix_Chunk* c = Mix_LoadWAV(full.c_str());
    if (!c) {
        if (effectsSaid_.insert(file).second)
            WB_LOGW("audio", "effect %s: cannot be decoded: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[full] = c;
    return c;
}

void Audio::preloadEffect(const std::string& file) { chunk(file); }

bool Audio::isVoiceLine(const std::string& file) { return g_voiceRule && g_voiceRule(file); }

unsigned Audio::playEffect(const std::string& file, bool loop) {
    if (!loop && isVoiceLine(file)) return say(file);
    unsigned id = 0;
    if (Mix_Chunk* c = chunk(file)) {
        if (startOnChannel(file, c, loop, nextId_)) id = nextId_++;
    }
    Json f = Json::object();
    f.set("file", file).set("loop", loop).set("id", static_cast<int>(id)).set("ok", id != 0);
    Trace::get().emit("effect", f);
    return id;
}

bool Audio::startOnChannel(const std::string& file, Mix_Chunk* c, bool loop, unsigned id) {
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 && static_cast<int>(channelIds_.size()) < kMostChannels) {
        // Every channel is busy: make room and try once more.
        const int more = Mix_AllocateChannels(std::min(kMostChannels, static_cast<int>(channelIds_.size()) * 2));
        channelIds_.resize(static_cast<size_t>(std::max(more, 0)), 0);
        Mix_Volume(-1, mixVolume(effectsVolume_));
        ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (ch < 0 && (ch = oldestOneShot()) >= 0) {
        // All channels taken (a fast headless run outpaces the mixer, or a flurry of
        // rubs): the one-shot that has played longest gives way to the new sound.
        Mix_HaltChannel(ch);
        ch = Mix_PlayChannel(ch, c, loop ? -1 : 0);
    }
    if (ch < 0 || static_cast<size_t>(ch) >= channelIds_.size()) {
        WB_LOGW("audio", "effect %s: no free channel: %s", file.c_str(), Mix_GetError());
        return false;
    }
    channelIds_[static_cast<size_t>(ch)] = id;
    channelLoops_.resize(channelIds_.size(), false);
    channelLoops_[static_cast<size_t>(ch)] = loop;
    Mix_Volume(ch, mixVolume(effectsVolume_));
    applyLoopVolumes();  // a loop started under a voice line starts lowered; a new channel reset all
    return true;
}

void Audio::playEffectLater(const std::string& file, double delay) {
    if (delay <= 0) {
        playEffect(file);
        return;
    }
    later_.push_back({file, Trace::get().time() + delay});
}

int Audio::oldestOneShot() {
    // Ids grow with every effect, so the smallest is the one that started first. The
    // voice line speaking keeps its channel: it is cut by nothing but a change of scene.
    channelLoops_.resize(channelIds_.size(), false);
    int oldest = -1;
    for (size_t ch = 0; ch < channelIds_.size(); ++ch)
        if (!channelLoops_[ch] && channelIds_[ch] != speaking_.id &&
            (oldest < 0 || channelIds_[ch] < channelIds_[static_cast<size_t>(oldest)]))
            oldest = static_cast<int>(ch);
    return oldest;
}

// Id 0 is refused at once, as it would match an empty slot. A finished effect is still found until
// its channel is reused, so isEffectPlaying also asks the mixer.
int Audio::channelOf(unsigned id) const {
    if (id == 0 || state_ != State::Open) return -1;
    for (size_t ch = 0; ch < channelIds_.size(); ++ch)
        if (channelIds_[ch] == id) return static_cast<int>(ch);
    return -1;
}

void Audio::stopEffect(unsigned id) {
    traceId("effect-stop", id);
    if (id != 0 && id == speaking_.id) {
        cutSpeaking();
        startWaitingVoice();
        return;
    }
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [id](const Voice& v) { return v.id == id; }),
                   waiting_.end());
    const int ch = channelOf(id);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        channelIds_[static_cast<size_t>(ch)] = 0;
    }
}

void Audio::pauseEffect(unsigned id) {
    const int ch = channelOf(id);
    if (ch >= 0) Mix_Pause(ch);
    traceId("effect-pause", id);
}

void Audio::resumeEffect(unsigned id) {
    const int ch = channelOf(id);
    if (ch >= 0) Mix_Resume(ch);
    traceId("effect-resume", id);
}

bool Audio::isEffectPlaying(unsigned id) const {
    const int ch = channelOf(id);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void Audio::stopAllEffects() {
    // Every channel but the voice line's.
    for (size_t ch = 0; ch < channelIds_.size(); ++ch) {
        if (speaking_.id != 0 && channelIds_[ch] == speaking_.id) continue;
        if (state_ == State::Open) Mix_HaltChannel(static_cast<int>(ch));
        channelIds_[ch] = 0;
    }
    later_.clear();
    Trace::get().emit("effects-stop");
}

void Audio::pauseAllEffects() {
    if (state_ == State::Open) Mix_Pause(-1);
    Trace::get().emit("effects-pause");
}

void Audio::resumeAllEffects() {
    if (state_ == State::Open) Mix_Resume(-1);
    Trace::get().emit("effects-resume");
}

void Audio::pauseOutput() {
    if (outputPaused_) return;
    outputPaused_ = true;
    heldChannels_.clear();
    heldMusic_ = false;
    if (state_ == State::Open) {
        // Only what sounds now: a channel or a track the game paused must not start
        // again when the app comes back.
        for (int ch = 0; ch < static_cast<int>(channelIds_.size()); ++ch)
            if (Mix_Playing(ch) && !Mix_Paused(ch)) heldChannels_.push_back(ch);
        for (int ch : heldChannels_) Mix_Pause(ch);
        heldMusic_ = Mix_PlayingMusic() && !Mix_PausedMusic();
        if (heldMusic_) Mix_PauseMusic();
    }
    Json f = Json::object();
    f.set("sounds", static_cast<int>(heldChannels_.size()) + (heldMusic_ ? 1 : 0));
    Trace::get().emit("audio-pause", f);
}

void Audio::resumeOutput() {
    if (!outputPaused_) return;
    outputPaused_ = false;
    if (state_ == State::Open) {
        for (int ch : heldChannels_) Mix_Resume(ch);
        if (heldMusic_) Mix_ResumeMusic();
    }
    Json f = Json::object();
    f.set("sounds", static_cast<int>(heldChannels_.size()) + (heldMusic_ ? 1 : 0));
    Trace::get().emit("audio-resume", f);
    heldChannels_.clear();
    heldMusic_ = false;
}

void Audio::setEffectsVolume(float v) {
    if (!std::isfinite(v)) v = 0;
    effectsVolume_ = std::clamp(v, 0.f, 1.f);
    if (state_ == State::Open) Mix_Volume(-1, mixVolume(effectsVolume_));
    applyLoopVolumes();
    Json f = Json::object();
    f.set("v", static_cast<double>(effectsVolume_));
    Trace::get().emit("effects-volume", f);
}

// ---------------------------------------------------------------- voices over the music

void Audio::setVoiceRule(VoiceRule rule) { g_voiceRule = rule; }
Audio::VoiceRule Audio::voiceRule() { return g_voiceRule; }

void Audio::setMusicUnderVoices(float share) {
    // A share of 1 means no lowering, so a non-finite value turns the effect off.
    if (!std::isfinite(share)) share = 1;
    underVoices_ = std::clamp(share, 0.f, 1.f);
}

unsigned Audio::say(const std::string& file) {
    auto traceLine = [&file](const char* ev, unsigned id) {
        Json f = Json::object();
        f.set("file", file).set("id", static_cast<int>(id));
        Trace::get().emit(ev, f);
    };
    // Asked again right after itself (while it speaks, or as the last line waiting): the
    // same line. Further back in the queue it is a new moment of its own, said again.
    const Voice* latest = !waiting_.empty() ? &waiting_.back() : speaking_.id != 0 ? &speaking_ : nullptr;
    if (latest && latest->file == file) {
        traceLine("voice-again", latest->id);
        return latest->id;
    }
    // A line that cannot play waits for nothing: it is traced and logged now.
    Mix_Chunk* c = chunk(file);
    if (!c) {
        Json f = Json::object();
        f.set("file", file).set("loop", false).set("id", 0).set("ok", false);
        Trace::get().emit("effect", f);
        return 0;
    }
    const unsigned id = nextId_++;
    if (speaking_.id == 0 && waiting_.empty() && holders_.empty()) {
        startVoice(id, file);
        return speaking_.id;
    }
    waiting_.push_back({id, file, 0, 0});
    traceLine("voice-wait", id);
    return id;
}

double Audio::secondsOf(Mix_Chunk* c) const {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!c || !Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return 0;
    return static_cast<double>(c->alen) / (SDL_AUDIO_BITSIZE(format) / 8 * channels) / freq;
}

void Audio::startVoice(unsigned id, const std::string& file) {
    Mix_Chunk* c = chunk(file);
    const bool ok = c && startOnChannel(file, c, false, id);
    Json e = Json::object();
    e.set("file", file).set("loop", false).set("id", static_cast<int>(ok ? id : 0)).set("ok", ok);
    Trace::get().emit("effect", e);
    if (!ok) return;
    // The line's length from its samples: the queue and the mix follow game time, as
    // everything does.
    speaking_ = {id, file, Trace::get().time(), secondsOf(c)};
    Json f = Json::object();
    f.set("file", file).set("secs", speaking_.secs).set("id", static_cast<int>(id));
    Trace::get().emit("voice", f);
    update(0);
}

void Audio::startWaitingVoice() {
    while (speaking_.id == 0 && holders_.empty() && !waiting_.empty()) {
        const Voice next = waiting_.front();
        waiting_.erase(waiting_.begin());
        startVoice(next.id, next.file);
    }
}

void Audio::endVoice() { speaking_ = Voice{}; }

void Audio::cutSpeaking() {
    if (speaking_.id == 0) return;
    const int ch = channelOf(speaking_.id);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        channelIds_[static_cast<size_t>(ch)] = 0;
    }
    Json f = Json::object();
    f.set("file", speaking_.file).set("at", Trace::get().time() - speaking_.from).set("id", static_cast<int>(speaking_.id));
    Trace::get().emit("voice-cut", f);
    endVoice();
}

void Audio::cutVoices() {
    waiting_.clear();
    cutSpeaking();
    later_.clear();
}

void Audio::sceneChanging() {
    if (g_audio) g_audio->cutVoices();
}

void Audio::holdVoices(const void* holder, bool on) {
    const auto it = std::find(holders_.begin(), holders_.end(), holder);
    const bool wasHeld = !holders_.empty();
    if (on && it == holders_.end()) holders_.push_back(holder);
    if (!on && it != holders_.end()) holders_.erase(it);
    if (wasHeld == !holders_.empty()) return;
    Json f = Json::object();
    f.set("on", !holders_.empty());
    Trace::get().emit("voices-held", f);
    startWaitingVoice();
}

void Audio::tick(double dt) {
    // Does not create an Audio, so ticking without sound costs nothing.
    if (g_audio) g_audio->update(dt);
}

void Audio::update(double dt) {
    // Ended (by the game time it began at: a line begun in this frame's actions has had
    // none of its dt), or its channel gone (the device closed under it).
    if (speaking_.id != 0 &&
        (Trace::get().time() + 1e-9 >= speaking_.from + speaking_.secs || channelOf(speaking_.id) < 0))
        endVoice();
    startWaitingVoice();
    if (!later_.empty()) {
        std::vector<Later> due;
        for (auto it = later_.begin(); it != later_.end();) {
            if (Trace::get().time() + 1e-9 >= it->due) {
                due.push_back(*it);
                it = later_.erase(it);
            } else {
                ++it;
            }
        }
        for (const Later& l : due) playEffect(l.file);
    }
    const bool lowered = speaking_.id != 0 && underVoices_ < 1;
    if (lowered != ducked_) {
        ducked_ = lowered;
        Json f = Json::object();
        f.set("on", lowered).set("v", static_cast<double>(lowered ? underVoices_ : 1.f));
        Trace::get().emit("music-duck", f);
    }
    const float target = lowered ? underVoices_ : 1.f;
    if (duck_ == target) return;
    const float step = static_cast<float>(dt) / (target < duck_ ? kDuckDown : kDuckUp);
    duck_ = target < duck_ ? std::max(target, duck_ - step) : std::min(target, duck_ + step);
    applyMusicVolume();
}

void Audio::applyMusicVolume() {
    if (state_ == State::Open) Mix_VolumeMusic(mixVolume(musicVolume_ * duck_));
    applyLoopVolumes();
}

// A looping effect (a clock's tick) goes under a voice line with the music; a looping
// voice line does not, nor a one-shot effect.
void Audio::applyLoopVolumes() {
    if (state_ != State::Open) return;
    channelLoops_.resize(channelIds_.size(), false);
    for (size_t ch = 0; ch < channelIds_.size(); ++ch) {
        const unsigned id = channelIds_[ch];
        if (id == 0 || !channelLoops_[ch] || id == speaking_.id) continue;
        Mix_Volume(static_cast<int>(ch), mixVolume(effectsVolume_ * duck_));
    }
}

float Audio::effectMix(unsigned id) const {
    const int ch = channelOf(id);
    if (ch < 0) return 0;
    return static_cast<float>(Mix_Volume(ch, -1)) / MIX_MAX_VOLUME;
}

// Frees decoded effects last used before the given game time; one needed later is decoded again by
// chunk().
void Audio::dropIdleEffects(double before) {
    if (!g_audio || g_audio->state_ != State::Open) return;
    Audio& a = *g_audio;
    for (auto it = a.chunks_.begin(); it != a.chunks_.end();) {
        bool playing = false;
        for (int ch = 0; ch < static_cast<int>(a.channelIds_.size()) && !playing; ++ch)
            playing = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second;
        // Freeing a chunk in use would cut its sound off, so a playing one stays however old its
        // last use, as a long loop may be.
        if (playing || a.chunkUsed_[it->first] >= before) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second);
        // Erased first, because the key is read through the iterator that the next line
        // invalidates.
        a.chunkUsed_.erase(it->first);
        it = a.chunks_.erase(it);
    }
}

}  // namespace engine
