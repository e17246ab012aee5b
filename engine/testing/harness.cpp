#include "harness.h"

#include <cstdlib>
#include <filesystem>

#include "engine/audio.h"
#include "engine/capture.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/picture_decoder.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene_file.h"
#include "engine/sdl_backend.h"

#ifndef WB_SOURCE_DIR
#define WB_SOURCE_DIR "."
#endif

namespace engine::testing {

std::string sourceDir() { return WB_SOURCE_DIR; }

Harness::Harness(HarnessOptions opts) : render_(opts.render), width_(opts.width), height_(opts.height) {
    dropPendingCaptures();  // a previous test's photos are no one's now
    HttpClient::destroyInstance();  // a previous test's requests are no one's now
    Director::destroyInstance();
    SceneFile::forgetParsedFiles();
    Store::shutdown();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);  // tests never use a sound card
    Trace::get().closeSink();
    Trace::get().clear();
    Trace::get().setKeepInMemory(true);
    Trace::get().setTime(0);
    setLogToStderr(std::getenv("WB_TEST_LOG") != nullptr);
    Random::get().seed(opts.seed);

    if (opts.dataDir.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "wbtest-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) abort();
        dataDir_ = tmpl;
        ownsData_ = true;
    } else {
        dataDir_ = opts.dataDir;
    }
    Files& f = Files::get();
    f.setAssetRoot(opts.assetRoot.empty() ? sourceDir() + "/assets" : opts.assetRoot);
    f.clearSearchPaths();
    for (auto& p : opts.searchPaths) f.addSearchPath(p);
    f.setWritablePath(dataDir_);
    Director::getInstance()->setAnimationInterval(kFrame);
    Director::getInstance()->setFrameSize(static_cast<float>(width_), static_cast<float>(height_));
    if (render_) {
        if (SdlDisplay* d = display()) Director::getInstance()->setRenderBackend(&d->renderer());
    }
}

Harness::~Harness() {
    dropPendingCaptures();
    Director::getInstance()->setRenderBackend(nullptr);
    HttpClient::destroyInstance();  // before the director: its answers die with it
    PictureDecoder::shutdown();     // so do pictures still being decoded
    Director::destroyInstance();
    display_.reset();
    Store::shutdown();
    Audio::shutdown();  // sounds of one test never play into the next
    Trace::get().clear();
    Trace::get().setTime(0);
    if (ownsData_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void Harness::run(Scene* scene) {
    Director::getInstance()->runWithScene(scene);
    frames(1);
}

SdlDisplay* Harness::display() {
    if (!display_) {
        DisplayOptions o;
        o.headless = true;
        o.width = width_;
        o.height = height_;
        display_ = SdlDisplay::open(o);
    }
    return display_.get();
}

void Harness::drawPendingCaptures() {
    if (!hasPendingCaptures()) return;
    if (SdlDisplay* d = display()) d->renderer().drawNow(director());
    if (hasPendingCaptures()) completePendingCaptures(nullptr);  // no renderer: they fail, logged
}

void Harness::step() {
    Director* d = Director::getInstance();
    // A stopped or ended director draws nothing, so it photographs nothing either.
    const bool runs = d->isAnimating() && !d->hasEnded();
    d->mainLoop(kFrame);
    // As a window does: SDL queues the draws and carries them out here, so a frame's
    // drawing is paid in that frame, not in whichever later one first flushes the queue.
    if (runs && render_ && display_) display_->present();
    if (runs && !render_) drawPendingCaptures();
}

bool Harness::capture(const std::string& file, std::string* fullPath) {
    bool ok = false, called = false;
    std::string path;
    captureScreen(file, [&](bool o, const std::string& p) {
        ok = o;
        called = true;
        path = p;
    });
    drawPendingCaptures();
    if (fullPath) *fullPath = path;
    return called && ok;
}

void Harness::frames(int n) {
    for (int i = 0; i < n && !Director::getInstance()->hasEnded(); ++i) step();
}

void Harness::advance(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

double Harness::now() const { return Director::getInstance()->totalTime(); }

Scene* Harness::scene() const { return Director::getInstance()->getRunningScene(); }
std::string Harness::sceneName() const { return sceneLayerName(scene()); }

Node* Harness::find(const std::string& path) const {
    Scene* s = scene();
    return s ? s->findByPath(path) : nullptr;
}

Vec2 Harness::pointOf(const std::string& path) const {
    Node* n = find(path);
    return n ? nodeCentre(n) : Vec2(-1, -1);
}

void Harness::pressAt(Vec2 p, int id) { director().eventDispatcher().dispatchTouch(TouchPhase::Began, id, p); }
void Harness::moveAt(Vec2 p, int id) { director().eventDispatcher().dispatchTouch(TouchPhase::Moved, id, p); }
void Harness::releaseAt(Vec2 p, int id) { director().eventDispatcher().dispatchTouch(TouchPhase::Ended, id, p); }
void Harness::cancelAt(Vec2 p, int id) { director().eventDispatcher().dispatchTouch(TouchPhase::Cancelled, id, p); }

void Harness::tapAt(Vec2 p) {
    pressAt(p);
    frames(1);
    releaseAt(p);
    frames(1);
}

void Harness::key(KeyCode code) {
    director().eventDispatcher().dispatchKey(code, true);
    director().eventDispatcher().dispatchKey(code, false);
}

bool Harness::script(const std::string& text) {
    std::string err;
    auto cmds = parseScript(text, &err);
    if (!cmds) {
        scriptError_ = err;
        return false;
    }
    // A host that reports faults instead of ending the program.
    struct TestHost : ScriptHost {
        void quit(int) override {}
        // As in the program: a relative FILE is from the current directory.
        void shot(const std::string& file) override {
            std::error_code ec;
            const auto abs = std::filesystem::absolute(file, ec);
            captureScreen(ec ? file : abs.string(), nullptr, /*durable=*/false);
        }
    } host;
    ScriptRunner runner(std::move(*cmds), host);
    runner.setQuitAtEnd(false);
    // The runner acts at the start of each frame, like the program's.
    runner.tick(0);
    while (!runner.idle() && !runner.failed() && !director().hasEnded()) {
        step();
        runner.tick(kFrame);
    }
    drawPendingCaptures();  // a shot on the last line still gets its frame
    scriptError_ = runner.error();
    return !runner.failed();
}

static std::string quoted(const std::string& s) { return s; }

bool Harness::tap(const std::string& path) { return script("tap " + quoted(path)); }
static std::string finger(int n) { return "finger " + std::to_string(n) + " "; }

bool Harness::press(const std::string& path, int n) { return script(finger(n) + "press " + quoted(path)); }
bool Harness::move(const std::string& path, int n) { return script(finger(n) + "move " + quoted(path)); }
// Each script() call is a runner of its own, which knows no finger put down before it:
// the dispatcher does.
bool Harness::release(int n) {
    const Touch* t = director().eventDispatcher().activeTouch(n);
    if (!t) return false;
    releaseAt(t->location, n);
    return true;
}
bool Harness::drag(const std::string& from, const std::string& to, double seconds) {
    return script("drag " + from + " " + to + " " + std::to_string(seconds));
}
bool Harness::rub(const std::string& from, const std::string& onto, int moves) {
    return script("rub " + from + " " + onto + " " + std::to_string(moves));
}

std::vector<TraceEvent> Harness::events(const std::string& ev, const char* field, const std::string& value) const {
    std::vector<TraceEvent> out;
    for (auto& e : Trace::get().events())
        if (e.ev == ev && e.data.str(field) == value) out.push_back(e);
    return out;
}

double Harness::firstTime(const std::string& ev, const char* field, const std::string& value) const {
    for (auto& e : Trace::get().events())
        if (e.ev == ev && e.data.str(field) == value) return e.t;
    return -1;
}

}  // namespace engine::testing
