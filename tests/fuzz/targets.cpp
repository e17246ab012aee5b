#include "targets.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "NDKHelper.h"
#include "ads/Promotion.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/particles.h"
#include "engine/scene_file.h"
#include "engine/script.h"
#include "engine/store.h"
#include "engine/timeline.h"

namespace fuzz {

namespace {

void settle();

// A private folder for the files the readers open by name.
const std::string& workDir() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/wbfuzz-XXXXXX";
        const char* d = mkdtemp(tmpl);
        std::string s = d ? d : "/tmp";
        engine::Files::get().setWritablePath(s);
        // Removed at exit; the path is copied, as the string itself is gone by then.
        static char made[sizeof tmpl];
        if (d) {
            std::memcpy(made, tmpl, sizeof tmpl);
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(made, ec);
            });
        }
        return s;
    }();
    return dir;
}

std::string writeFile(const char* name, const uint8_t* data, size_t size) {
    const std::string path = workDir() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return path;
}

// A few frames of game time on a scene of its own, as a screen would play what it loaded.
void play(engine::Node* n, int frames) {
    engine::Director* d = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(n);
    d->runWithScene(scene);
    for (int i = 0; i < frames; ++i) d->mainLoop(1.0 / 30);
    // Off the stage again, so that the next input starts from nothing.
    d->replaceScene(engine::Scene::create());
    d->mainLoop(1.0 / 30);
}

// Script input with nothing behind it: every name is found, at the design centre.
class QuietHost : public engine::ScriptHost {
public:
    engine::Node* findNode(const std::string&) override { return node_.get(); }
    void touch(engine::TouchPhase, engine::Vec2, int) override { ++touches; }
    void key(engine::KeyCode) override {}
    void shot(const std::string&) override {}
    std::string sceneName() override { return "Fuzz"; }
    void quit(int) override { quit_ = true; }
    bool quit_ = false;
    long touches = 0;

private:
    engine::RefPtr<engine::Node> node_{engine::Node::create()};
};

}  // namespace

int sceneFile(const uint8_t* data, size_t size) {
    const std::string path = writeFile("fuzz.csb", data, size);
    engine::RefPtr<engine::Node> n(engine::SceneFile::createNode(path));
    engine::RefPtr<engine::Timeline> t(engine::SceneFile::createTimeline(path));
    if (n && t) {
        t->runOn(n.get());
        if (t->data().animations.empty())
            t->gotoFrameAndPlay(0, true);
        else
            t->play(t->data().animations.back().name, true);
    }
    if (n) play(n.get(), 5);
    settle();
    return 0;
}

int particles(const uint8_t* data, size_t size) {
    const std::string path = writeFile("fuzz.plist", data, size);
    engine::RefPtr<engine::ParticleSystem> p(engine::ParticleSystem::create(path));
    if (p) play(p.get(), 30);
    settle();
    return 0;
}

int script(const uint8_t* data, size_t size) {
    std::string err;
    auto cmds = engine::parseScript(std::string(reinterpret_cast<const char*>(data), size), &err);
    if (!cmds) return 0;  // refused with its line: nothing made
    QuietHost host;
    engine::ScriptRunner r(std::move(*cmds), host);
    // A bounded number of frames: a long gesture is made as it plays, so this stays cheap.
    for (int i = 0; i < 2000 && !r.finished() && !host.quit_; ++i) r.tick(1.0 / 30);
    settle();
    return 0;
}

int promotionRules(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto r = Promotion::parseStartRules(text)) {
        for (const auto& id : r->thumbIds) (void)Promotion::isStoreId(id);
        (void)Promotion::isWebAddress(r->promoUrl);
    }
    if (auto r = Promotion::parseExitRules(text))
        for (const auto& id : r->ids) (void)Promotion::storeLink(id);
    settle();
    return 0;
}

int bridge(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    NDKHelper::HandleIncomingText(text);
    json_error_t e;
    if (json_t* j = json_loadb(text.data(), text.size(), JSON_DECODE_ANY, &e)) {
        engine::Value v = NDKHelper::GetObjectFromJson(j);
        json_decref(NDKHelper::GetJsonFromObject(v));
        json_decref(j);
    }
    settle();
    return 0;
}

int store(const uint8_t* data, size_t size) {
    const std::string path = writeFile("fuzz.db", data, size);
    unlink((path + "-wal").c_str());
    unlink((path + "-shm").c_str());
    {
        engine::Store s(path);
        (void)s.getInt("level", 0);
        (void)s.getFloat("scaleY", 1);
        (void)s.getString("adData");
        s.setBool("soundState", true);
        s.setInt("level", 3);
    }
    // Whatever the file was, the next run reads back what was written.
    engine::Store again(path);
    if (again.isOpen() && again.getInt("level", -1) != 3) __builtin_trap();
    settle();
    return 0;
}

namespace {
void settle() { engine::AutoreleasePool::get().clear(); }
}  // namespace

void setUp() { (void)workDir(); }

const std::vector<Entry>& entries() {
    static const std::vector<Entry> all{{"scene", sceneFile},          {"particles", particles},
                                        {"script", script},            {"promotion", promotionRules},
                                        {"bridge", bridge},            {"store", store}};
    return all;
}

}  // namespace fuzz
