// Voices above the music, measured on the real mixer (SDL's dummy driver plays in
// real time): the game's track with a voice line over it, recorded from the mixer's
// output, with and without the lowering. Writes the two recordings as WAV files
// (voice-over-music-{plain,lowered}-{mix,music,voice}.wav in the temporary folder, for
// ffmpeg's ebur128: the window voice_from_s .. voice_to_s is the line) and reports the
// level of the music alone before the line and of what is heard during it (RMS, dBFS).
// Takes some 40 s of wall time.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "Extras.h"
#include "assets/manifest.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "harness.h"

using namespace engine;

namespace {

constexpr const char* kTrack = "sounds/bg.mp3";
constexpr const char* kVoice = "sounds/awake-up-scene/speaking/0.mp3";
constexpr double kLead = 2.0;  // seconds of music alone before the line

struct Recording {
    std::mutex m;
    std::vector<int16_t> samples;  // interleaved stereo, 44.1 kHz
};

void record(void* udata, Uint8* stream, int len) {
    auto* r = static_cast<Recording*>(udata);
    std::lock_guard<std::mutex> lock(r->m);
    auto* s = reinterpret_cast<int16_t*>(stream);
    r->samples.insert(r->samples.end(), s, s + len / 2);
}

double rmsDb(const std::vector<int16_t>& s, double from, double to, int freq) {
    const size_t a = static_cast<size_t>(from * freq) * 2, b = std::min(s.size(), static_cast<size_t>(to * freq) * 2);
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
    const double rms = std::sqrt(sum / std::max<size_t>(1, b - a)) / 32768.0;
    return 20 * std::log10(std::max(rms, 1e-9));
}

void writeWav(const std::string& path, const std::vector<int16_t>& s, int freq) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    const uint32_t data = static_cast<uint32_t>(s.size() * 2), riff = 36 + data, fmt = 16, rate = static_cast<uint32_t>(freq),
                   bytes = rate * 4;
    const uint16_t pcm = 1, ch = 2, align = 4, bits = 16;
    std::fwrite("RIFF", 1, 4, f), std::fwrite(&riff, 4, 1, f), std::fwrite("WAVEfmt ", 1, 8, f);
    std::fwrite(&fmt, 4, 1, f), std::fwrite(&pcm, 2, 1, f), std::fwrite(&ch, 2, 1, f), std::fwrite(&rate, 4, 1, f);
    std::fwrite(&bytes, 4, 1, f), std::fwrite(&align, 2, 1, f), std::fwrite(&bits, 2, 1, f);
    std::fwrite("data", 1, 4, f), std::fwrite(&data, 4, 1, f), std::fwrite(s.data(), 2, s.size(), f);
    std::fclose(f);
}

// What is heard: the mix, the music alone (the line plays muted, so the lowering
// still follows it) or the line alone (the music at nothing).
enum Heard { Both, MusicOnly, VoiceOnly };
const char* const kHeard[] = {"mix", "music", "voice"};

void VoiceOverMusic(benchmark::State& state) {
    const bool lowered = state.range(0) != 0;
    const auto heard = static_cast<Heard>(state.range(1));
    for (auto _ : state) {
        engine::testing::HarnessOptions o;
        o.assetRoot = std::string(WB_SOURCE_DIR) + "/assets";
        engine::testing::Harness h(o);
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        extras::setVoicesOverMusic(lowered);
        Audio::setVoiceRule(&extras::isVoiceLine);  // both runs know when the line ends
        Audio& audio = Audio::get();
        audio.playBackgroundMusic(kTrack, true);
        if (heard == VoiceOnly) audio.setBackgroundMusicVolume(0);
        if (heard == MusicOnly) audio.setEffectsVolume(0);
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        Recording rec;
        Mix_SetPostMix(record, &rec);
        // Game time follows the wall clock, as in a window.
        const auto start = std::chrono::steady_clock::now();
        auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
        auto until = [&](double t) {
            while (wall() < t) {
                if (h.now() < wall()) h.frames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        };
        until(kLead);
        audio.playEffect(kVoice);
        const double voiceAt = wall();
        double end = voiceAt;
        while (audio.isVoiceSounding() || wall() - voiceAt < 0.2) {
            until(wall() + 0.02);
            if (audio.isVoiceSounding()) end = wall();
        }
        until(end + 1.0);
        Mix_SetPostMix(nullptr, nullptr);
        std::lock_guard<std::mutex> lock(rec.m);
        const std::string path = (std::filesystem::temp_directory_path() /
                                  (std::string("voice-over-music-") + (lowered ? "lowered-" : "plain-") + kHeard[heard] + ".wav"))
                                     .string();
        writeWav(path, rec.samples, freq);
        state.counters["music_alone_dBFS"] = rmsDb(rec.samples, 0.5, kLead, freq);
        state.counters["with_voice_dBFS"] = rmsDb(rec.samples, voiceAt, end, freq);
        state.counters["voice_from_s"] = voiceAt;
        state.counters["voice_to_s"] = end;
        std::printf("%s\n", path.c_str());
        extras::setVoicesOverMusic(false);
        Audio::setVoiceRule(nullptr);
    }
}
BENCHMARK(VoiceOverMusic)
    ->ArgsProduct({{0, 1}, {Both, MusicOnly, VoiceOnly}})
    ->ArgNames({"lowered", "heard"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
