// Scene changes and whole-morning replays, each beside its reference in one run.
//
//   SceneChange/map_to_wakeup     the tap on the bedroom on the map, every frame drawn
//                                 (as in a window), up to the wake-up's first frame
//   SceneChange/map_to_wakeup_again  the same after some of the wake-up and back to the map
//   SceneChange/replay_wakeup     the wake-up started again from inside itself (as the
//                                 reward panel's replay does)
//   .../decode_at_tap             the same change with the cache emptied first and every
//                                 picture decoded in the tap's frame (the old way)
//   MorningHeadless               the program playing tests/scripts/morning.txt headless,
//                                 its 47 photos included: times real time, peak memory
//   WakeupDrawn                   the wake-up script with every frame drawn, ten times in
//                                 one process: resident memory after each (flat = no
//                                 leak) and the peak (target 64 MB)
//   MorningDrawn                  the whole morning script with every frame drawn: its peak
//                                 memory (target 64 MB)
//
// Frame times are the longest frame from the tap to the new scene's first frame
// (the target is one 60 Hz frame, 16 ms; 8 ms for a replay).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ActivityScenes.h"
#include "GamePlaySceneSelection.h"
#include "Policy.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/texture.h"
#include "engine/transition.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Whether the frame just drawn showed the new scene (a fade shows it from its half).
bool newSceneShown(Director& d, Scene* before) {
    Scene* r = d.getRunningScene();
    if (auto* t = dynamic_cast<TransitionFade*>(r)) return t->progress() >= 0.5f;
    return r != before;
}

struct Change {
    double worst = 0, total = 0;
};

// Steps frames from the one that asks for the change until the new scene has been
// drawn; `ask` runs inside the first frame's timing.
template <class Ask>
Change timeChange(Harness& h, bool oldWay, Ask ask) {
    Director& d = h.director();
    Scene* before = d.getRunningScene();
    if (oldWay) d.textureCache().removeAllTextures();
    Change c;
    for (int i = 0; i < 120; ++i) {
        const auto t0 = Clock::now();
        if (i == 0) ask();
        h.frames(1);
        if (oldWay && d.isInTransition() && i < 3) d.textureCache().decodeWaiting(1e9);
        const double f = ms(Clock::now() - t0);
        c.worst = std::max(c.worst, f);
        c.total += f;
        if (newSceneShown(d, before)) break;
    }
    return c;
}

void setUp(Harness& h) {
    for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
    Promotion::resetForTests();
    h.store().setInt("useCase", 3);
}

void report(benchmark::State& state, const std::vector<Change>& runs) {
    double worst = 0, total = 0;
    for (auto& c : runs) worst += c.worst, total += c.total;
    state.counters["worst_frame_ms"] = worst / runs.size();
    state.counters["tap_to_first_frame_ms"] = total / runs.size();
}

void BM_MapToWakeup(benchmark::State& state, bool oldWay, bool again) {
    std::vector<Change> runs;
    for (auto _ : state) {
        state.PauseTiming();
        Harness h(engine::testing::HarnessOptions{.render = true});
        setUp(h);
        h.store().setInt("indi", 0);
        if (again) {
            // Some of the wake-up, then back to the map.
            h.run(activityScene(1));
            h.advance(4);
            h.store().setInt("indi", 0);
            h.director().replaceSceneWithFade(GamePlaySceneSelection::createScene(), 0.5f);
        } else {
            h.run(GamePlaySceneSelection::createScene());
        }
        h.advance(3.2);
        const Vec2 bedroom = h.pointOf("rect0");
        state.ResumeTiming();
        // The map changes scene as the finger comes down.
        Change c = timeChange(h, oldWay, [&] { h.pressAt(bedroom); });
        h.releaseAt(bedroom);
        runs.push_back(c);
        state.SetIterationTime(c.worst / 1000);
        state.PauseTiming();
        Promotion::resetForTests();
        state.ResumeTiming();
    }
    report(state, runs);
}
BENCHMARK_CAPTURE(BM_MapToWakeup, map_to_wakeup, false, false)->Name("SceneChange/map_to_wakeup")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapToWakeup, decode_at_tap, true, false)->Name("SceneChange/map_to_wakeup/decode_at_tap")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapToWakeup, map_to_wakeup_again, false, true)->Name("SceneChange/map_to_wakeup_again")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapToWakeup, decode_at_tap, true, true)->Name("SceneChange/map_to_wakeup_again/decode_at_tap")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ReplayWakeup(benchmark::State& state, bool oldWay) {
    std::vector<Change> runs;
    for (auto _ : state) {
        state.PauseTiming();
        Harness h(engine::testing::HarnessOptions{.render = true});
        setUp(h);
        h.run(activityScene(1));
        h.advance(4);
        state.ResumeTiming();
        Change c = timeChange(h, oldWay, [&] { h.director().replaceSceneWithFade(activityScene(1), 1.0f); });
        runs.push_back(c);
        state.SetIterationTime(c.worst / 1000);
        state.PauseTiming();
        Promotion::resetForTests();
        state.ResumeTiming();
    }
    report(state, runs);
}
BENCHMARK_CAPTURE(BM_ReplayWakeup, replay_wakeup, false)->Name("SceneChange/replay_wakeup")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplayWakeup, decode_at_tap, true)->Name("SceneChange/replay_wakeup/decode_at_tap")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The game time of a trace's last line (the program's exit).
double gameSecondsAtExit(const std::string& trace) {
    std::ifstream in(trace);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    const size_t at = last.find("\"t\":");
    return at == std::string::npos ? 0 : std::atof(last.c_str() + at + 4);
}

// The program itself, headless: wall time and peak memory of the child process.
void BM_MorningHeadless(benchmark::State& state) {
    const std::string dir = "/tmp/wb-bench-morning-" + std::to_string(getpid());
    double bestFactor = 0, peakMb = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir("/tmp") != 0) _exit(120);
            const std::string data = dir + "/data";
            const std::string script = std::string(WB_SOURCE_DIR) + "/tests/scripts/morning.txt";
            std::string shots = dir;  // the script's shots land in the working folder
            std::filesystem::create_directories(shots);
            if (chdir(shots.c_str()) != 0) _exit(121);
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            const std::string trace = dir + "/trace.jsonl";
            execl(WB_WOBBLEBEE, WB_WOBBLEBEE, "--headless", "--script", script.c_str(), "--trace", trace.c_str(),
                  "--data", data.c_str(), "--seed", "7", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage ru{};
        wait4(pid, &status, 0, &ru);
        const double wall = ms(Clock::now() - t0) / 1000;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the morning script failed");
        state.SetIterationTime(wall);
        bestFactor = std::max(bestFactor, gameSecondsAtExit(dir + "/trace.jsonl") / wall);
        peakMb = std::max(peakMb, ru.ru_maxrss / 1024.0);
    }
    std::filesystem::remove_all(dir);
    state.counters["x_real_time"] = bestFactor;
    state.counters["peak_MB"] = peakMb;
}
BENCHMARK(BM_MorningHeadless)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Resident memory now (peak memory never goes down, so growth shows as a new peak).
double residentMb() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1048576.0);
}

std::string readScript(const char* name) {
    std::ifstream in(std::string(WB_SOURCE_DIR) + "/tests/scripts/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Plays the script `times` times, every frame drawn, in a child process of its own (so
// the peak is this play's alone, not the benchmarks' before it), in a scratch folder
// that takes the script's shots. Returns the resident memory after each play, then
// the peak; empty when the child failed.
// WB_BENCH_SHOTS=DIR keeps the shots there instead (to compare them with another build's).
std::vector<double> playDrawn(const std::string& script, int times) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const char* keep = std::getenv("WB_BENCH_SHOTS");
    std::string dir = keep ? keep : "/tmp/wb-bench-drawn-";
    if (!keep) dir += std::to_string(getpid());
    std::filesystem::create_directories(dir);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (chdir(dir.c_str()) != 0) _exit(121);
        std::vector<double> out;
        {
            Harness h(engine::testing::HarnessOptions{.render = true});
            setUp(h);
            for (int i = 0; i < times; ++i) {
                h.run(Policy::createScene());
                if (!h.script(script)) _exit(122);
                h.clearTrace();  // the harness keeps every event in memory; the game streams them
                out.push_back(residentMb());
            }
            Promotion::resetForTests();
        }
        for (double v : out) dprintf(fds[1], "%f\n", v);
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    if (!keep) std::filesystem::remove_all(dir);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::vector<double> out;
    std::istringstream in(text);
    for (double v; in >> v;) out.push_back(v);
    out.push_back(ru.ru_maxrss / 1024.0);
    return out;
}

void BM_WakeupDrawn(benchmark::State& state) {
    constexpr int kReplays = 10;
    const std::string script = readScript("awake.txt");
    for (auto _ : state) {
        const std::vector<double> r = playDrawn(script, kReplays);
        if (r.size() != kReplays + 1) {
            state.SkipWithError("the wake-up script failed");
            break;
        }
        for (int i = 0; i < kReplays; ++i) state.counters["resident_MB_after_" + std::to_string(i + 1)] = r[i];
        state.counters["growth_MB_2_to_10"] = r[kReplays - 1] - r[1];
        state.counters["peak_MB"] = r[kReplays];
    }
}
BENCHMARK(BM_WakeupDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MorningDrawn(benchmark::State& state) {
    const std::string script = readScript("morning.txt");
    for (auto _ : state) {
        const std::vector<double> r = playDrawn(script, 1);
        if (r.size() != 2) {
            state.SkipWithError("the morning script failed");
            break;
        }
        state.counters["resident_MB_at_end"] = r[0];
        state.counters["peak_MB"] = r[1];
    }
}
BENCHMARK(BM_MorningDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
