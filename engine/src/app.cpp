#include "engine/app.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <memory>

#include "engine/capture.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/picture_decoder.h"
#include "engine/monkey.h"
#include "engine/random.h"
#include "engine/script.h"
#include "engine/sdl_backend.h"
#include "engine/store.h"
#include "engine/trace.h"

namespace engine {

namespace {
AppOptions g_options;
AppIdentity g_identity;
volatile sig_atomic_t g_signal = 0;

void onSignal(int sig) { g_signal = sig; }

// The largest window we make: beyond it the frame buffers alone take hundreds of MB.
constexpr int kMostSide = 4096;
constexpr double kMostRunSeconds = 1e7;

// Numbers on the command line are plain decimal: digits, and for seconds one point
// between digits. strtol and strtod would also take a sign, leading spaces, "0x10"
// or "1e3", none of which a person means as a count of seconds or pixels.
bool allDigits(const std::string& v) {
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool plainDecimal(const std::string& v) {
    const size_t dot = v.find('.');
    if (dot == std::string::npos) return allDigits(v);
    return allDigits(v.substr(0, dot)) && allDigits(v.substr(dot + 1));
}

bool wholeArg(const std::string& v, long lo, long hi, long& out) {
    if (!allDigits(v)) return false;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || n < lo || n > hi) return false;
    out = n;
    return true;
}

// Why the script file cannot be read, or "" when it can be opened. Only opened: a
// pipe (/dev/stdin) is read when the game starts.
std::string whyUnreadable(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "it is a folder";
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return strerror(errno);
    fclose(f);
    return "";
}

// The whole file, or nullopt with the reason.
std::optional<std::string> readWhole(const std::string& path, std::string& why) {
    why = whyUnreadable(path);
    if (!why.empty()) return std::nullopt;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) {
        why = strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    const bool failed = ferror(f) != 0;
    if (failed) why = strerror(errno);
    fclose(f);
    if (failed) return std::nullopt;
    return text;
}

// A folder without the game's marker is a mistyped --assets, which would otherwise
// play an empty game.
bool hasMarker(const std::string& dir, const AppIdentity& id) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(dir) / id.markerFolder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == id.markerExtension) return true;
    return false;
}

// An empty value is refused rather than taken as "the default": `--data ""` from a
// script whose variable was unset would otherwise write into the user's own folder.
bool takeValue(int& i, int argc, char** argv, std::string& out, std::string& error) {
    if (i + 1 >= argc) {
        error = std::string(argv[i]) + " needs a value";
        return false;
    }
    if (argv[i + 1][0] == '\0') {
        error = std::string(argv[i]) + " needs a value, not an empty one";
        return false;
    }
    out = argv[++i];
    return true;
}

std::string defaultAssets(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0 ? argv0 : ".", ec);
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "assets", ec)) return (dir / "assets").string();
        if (dir == dir.root_path()) break;
    }
#ifdef WB_SOURCE_ASSETS
    if (fs::is_directory(WB_SOURCE_ASSETS, ec)) return WB_SOURCE_ASSETS;
#endif
    return "assets";
}

// Script input for the program: like the default host, and `shot FILE` takes a
// real photo. A relative FILE is taken from the current directory, as a shell
// user means it (the capture itself would put a bare name in the writable folder).
class AppScriptHost : public ScriptHost {
public:
    void shot(const std::string& file) override {
        std::error_code ec;
        std::string path = file;
        if (!Files::isAbsolute(file)) {
            const auto abs = std::filesystem::absolute(file, ec);
            if (!ec) path = abs.string();
        }
        captureScreen(path, nullptr, /*durable=*/false);
    }
};

// A kill asks the loop to end: the trace gets its exit line and the store is closed.
// Held from before the first scene is made, so that a kill at any moment a trace line
// can be seen ends the run this way; the old handlers come back when it goes.
class EndOnSignals {
public:
    EndOnSignals() {
        g_signal = 0;
        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGTERM, &sa, &oldTerm_);
        sigaction(SIGINT, &sa, &oldInt_);
    }
    ~EndOnSignals() {
        sigaction(SIGTERM, &oldTerm_, nullptr);
        sigaction(SIGINT, &oldInt_, nullptr);
    }
    EndOnSignals(const EndOnSignals&) = delete;
    EndOnSignals& operator=(const EndOnSignals&) = delete;

private:
    struct sigaction oldTerm_ {}, oldInt_ {};
};

// Captures are only ever taken from drawn frames; headless runs draw just those.
void drawForCaptures(Director& d, SdlDisplay* display) {
    if (!hasPendingCaptures()) return;
    if (display) display->renderer().drawNow(d);
    else completePendingCaptures(nullptr);  // no renderer: every capture fails, with a log line
}
}  // namespace

const AppOptions& appOptions() { return g_options; }
const AppIdentity& appIdentity() { return g_identity; }

std::string usageText(const char* program, const std::string& gameFlags) {
    std::string s = std::string("usage: ") + program +
                    " [--headless] [--script FILE] [--trace FILE|-] [--data DIR] [--assets DIR]\n"
                    "       [--size WxH] [--seed N] [--seconds S] [--monkey SEED]\n";
    if (!gameFlags.empty()) s += "       " + gameFlags + "\n";
    return s;
}

bool parseCommandLine(int argc, char** argv, AppOptions& o, std::vector<std::string>& gameArgs,
                      std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--script") { if (!takeValue(i, argc, argv, o.script, error)) return false; }
        else if (a == "--trace") { if (!takeValue(i, argc, argv, o.trace, error)) return false; }
        else if (a == "--data") { if (!takeValue(i, argc, argv, o.dataDir, error)) return false; }
        else if (a == "--assets") { if (!takeValue(i, argc, argv, o.assetsDir, error)) return false; }
        else if (a == "--size") {
            if (!takeValue(i, argc, argv, v, error)) return false;
            const size_t x = v.find('x');
            long w = 0, h = 0;
            if (x == std::string::npos || !wholeArg(v.substr(0, x), 16, kMostSide, w) ||
                !wholeArg(v.substr(x + 1), 16, kMostSide, h)) {
                error = "--size wants WxH, each 16 to " + std::to_string(kMostSide) + ", e.g. 960x640";
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--seed" || a == "--monkey") {
            if (!takeValue(i, argc, argv, v, error)) return false;
            long n = 0;
            if (!wholeArg(v, 0, LONG_MAX, n)) {
                error = a + " wants a whole number from 0";
                return false;
            }
            if (a == "--seed") o.seed = n;
            else {
                o.monkey = true;
                o.monkeySeed = static_cast<unsigned long>(n);
            }
        } else if (a == "--seconds") {
            if (!takeValue(i, argc, argv, v, error)) return false;
            char* end = nullptr;
            const double s = plainDecimal(v) ? std::strtod(v.c_str(), &end) : 0;
            if (!plainDecimal(v) || *end != '\0' || !(s > 0) || s > kMostRunSeconds) {
                error = "--seconds wants game seconds above 0";
                return false;
            }
            o.maxSeconds = s;
        } else {
            gameArgs.push_back(a);
        }
    }
    if (o.monkey && !o.script.empty()) {
        error = "--monkey and --script both give the input; choose one";
        return false;
    }
    if (!o.script.empty()) {
        const std::string why = whyUnreadable(o.script);
        if (!why.empty()) {
            error = "--script " + o.script + " cannot be read: " + why;
            return false;
        }
    }
    if (o.monkey) o.headless = true;
    return true;
}

int runApp(const AppIdentity& identity, const AppOptions& optsIn, const std::function<Scene*()>& makeFirstScene,
           const AppCallbacks& callbacks) {
    g_identity = identity;
    g_options = optsIn;
    AppOptions& opts = g_options;
    if (opts.assetsDir.empty()) opts.assetsDir = defaultAssets(nullptr);
    if (!hasMarker(opts.assetsDir, identity)) {
        fprintf(stderr, "no game in assets folder %s: it has no %s/*%s\n", opts.assetsDir.c_str(),
                identity.markerFolder.c_str(), identity.markerExtension.c_str());
        return 2;
    }
    setUserAgent(identity.userAgent);

    const EndOnSignals endOnSignals;
    Trace& trace = Trace::get();
    trace.setKeepInMemory(false);
    if (!opts.trace.empty() && !trace.openSink(opts.trace)) return 2;

    Files& files = Files::get();
    files.setAssetRoot(opts.assetsDir);
    if (opts.dataDir.empty()) {
        char* pref = SDL_GetPrefPath(identity.organisation.c_str(), identity.name.c_str());
        opts.dataDir = pref ? pref : "./data";
        SDL_free(pref);
    }
    files.setWritablePath(opts.dataDir);
    if (opts.seed >= 0) Random::get().seed(static_cast<uint64_t>(opts.seed));
    // A monkey run is played again from its seed alone: the game's own choices too.
    else if (opts.monkey) Random::get().seed(opts.monkeySeed);

    std::unique_ptr<ScriptRunner> runner;
    AppScriptHost host;
    if (!opts.script.empty()) {
        // The script is the user's file, named from the current directory, not an asset.
        std::string why;
        const std::optional<std::string> text = readWhole(opts.script, why);
        if (!text) {
            WB_LOGE("app", "cannot read script %s: %s", opts.script.c_str(), why.c_str());
            return 2;
        }
        std::string err;
        auto cmds = parseScript(*text, &err);
        if (!cmds) {
            WB_LOGE("app", "%s", err.c_str());
            return 2;
        }
        runner = std::make_unique<ScriptRunner>(std::move(*cmds), host);
    }

    Director* d = Director::getInstance();
    d->setFrameSize(static_cast<float>(opts.width), static_cast<float>(opts.height));

    DisplayOptions dopts;
    dopts.headless = opts.headless;
    dopts.width = opts.width;
    dopts.height = opts.height;
    dopts.title = identity.windowTitle;
    std::unique_ptr<SdlDisplay> display = SdlDisplay::open(dopts);
    if (!display && !opts.headless) {
        WB_LOGE("app", "no window could be opened; try --headless");
        Director::destroyInstance();
        trace.closeSink();
        return 1;
    }
    if (display) {
        display->setCallbacks(callbacks);
        // Headless frames are drawn only when photographed (drawForCaptures).
        if (!opts.headless) d->setRenderBackend(&display->renderer());
    }

    Scene* first = makeFirstScene();
    if (!first && !d->getTargetScene()) {
        WB_LOGE("app", "no first scene");
        d->setRenderBackend(nullptr);
        Director::destroyInstance();
        display.reset();
        trace.closeSink();
        return 1;
    }
    if (first) d->runWithScene(first);

    if (runner) {
        ScriptRunner* r = runner.get();
        d->scheduler().addFrameHook([r](double dt) { r->tick(dt); });
        r->tick(0);
    }
    std::unique_ptr<Monkey> monkey;
    if (opts.monkey) {
        monkey = std::make_unique<Monkey>(opts.monkeySeed, monkeyGuide());
        if (opts.maxSeconds <= 0) opts.maxSeconds = kMonkeySeconds;
        Monkey* m = monkey.get();
        d->scheduler().addFrameHook([m](double dt) { m->tick(dt); });
        WB_LOGI("monkey", "seed %lu, %.0f s of game time", opts.monkeySeed, opts.maxSeconds);
    }

    const double step = d->getAnimationInterval() > 0 ? d->getAnimationInterval() : 1.0 / 30;
    if (opts.headless) {
        // Fixed steps, as fast as the machine goes; but while the network is busy or a
        // downloaded picture is being decoded a frame lasts as long as a real one (at
        // most), so that answers from a server arrive at the game time they would in a
        // window, every run alike.
        while (!d->hasEnded()) {
            if (display && !display->pumpEvents()) d->end(0);
            if (g_signal) {
                WB_LOGW("app", "signal %d: ending", static_cast<int>(g_signal));
                d->end(128 + g_signal);
                break;
            }
            const Uint64 waitStart = SDL_GetPerformanceCounter();
            waitForNetwork(step);
            PictureDecoder::waitWhileBusy(step - static_cast<double>(SDL_GetPerformanceCounter() - waitStart) /
                                                     static_cast<double>(SDL_GetPerformanceFrequency()));
            const bool runs = d->isAnimating() && !d->hasEnded();  // else nothing is drawn
            d->mainLoop(step);
            if (runs) drawForCaptures(*d, display.get());
            const bool timeUp = opts.maxSeconds > 0 && d->totalTime() >= opts.maxSeconds;
            if (!runner && timeUp) d->end(0);
            if (monkey && d->hasEnded() && !timeUp && !monkey->stuck() && d->exitCode() == 0) {
                // The monkey found the game's own way out; a child would start it again.
                WB_LOGI("monkey", "the game quit itself at %.1f s; starting it again", d->totalTime());
                d->cancelEnd();
                if (Scene* again = makeFirstScene()) d->runWithScene(again);
            }
        }
    } else {
        // Real time, in the same fixed steps as headless: the game (and a script's waits,
        // drags and rubs) sees the same game times at any display rate, so a script
        // replayed in a window ends where the headless run did. A long stall (a dragged
        // window, a breakpoint) counts as one step, not as a jump through the game.
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        double owed = 0;  // real time not yet stepped
        while (!d->hasEnded()) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            if (g_signal) {
                d->end(128 + g_signal);
                break;
            }
            if (!display->pumpEvents()) {
                d->end(0);
                break;
            }
            if (display->inBackground() || !d->isAnimating()) {
                SDL_WaitEventTimeout(nullptr, 100);  // asleep until something happens
                last = SDL_GetPerformanceCounter();
                continue;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            double dt = static_cast<double>(now - last) / freq;
            last = now;
            owed += dt > 0.25 ? step : dt;
            // A little slack, so that a frame that comes a hair early still steps. A slow
            // machine catches up by a few steps before it draws; beyond that it plays slower.
            int steps = 0;
            for (; owed + 0.002 >= step && steps < 3 && !d->hasEnded(); ++steps) {
                owed = std::max(0.0, owed - step);
                d->mainLoop(step);
            }
            owed = std::min(owed, step);
            if (steps > 0) display->present();
            const double used = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
            if (used < step - owed) SDL_Delay(static_cast<Uint32>((step - owed - used) * 1000.0));
        }
    }
    if (hasPendingCaptures()) {
        WB_LOGW("app", "the program ended before a photo was drawn; it is not taken");
        dropPendingCaptures();
    }
    const int code = d->exitCode();
    d->setRenderBackend(nullptr);
    PictureDecoder::shutdown();
    Director::destroyInstance();
    display.reset();
    Store::shutdown();
    // The run's last line: what the monkey played and reached.
    if (monkey) WB_LOGI("monkey", "%s", monkey->summary().c_str());
    monkey.reset();
    trace.closeSink();
    return code;
}

}  // namespace engine
