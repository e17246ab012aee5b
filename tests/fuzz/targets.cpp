#include "targets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <png.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csetjmp>
#include <mutex>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "NDKHelper.h"
#include "StoreKeys.h"
#include "ads/Promotion.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/particles.h"
#include "engine/picture_decoder.h"
#include "engine/scene_file.h"
#include "engine/script.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "png_rows.h"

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

// The parts of an input split at lines "=====" (the first `most` parts; the last one
// keeps the rest).
std::vector<std::string> parts(const uint8_t* data, size_t size, size_t most) {
    const std::string all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> out;
    size_t start = 0;
    while (out.size() + 1 < most) {
        const size_t at = all.find("\n=====\n", start);
        if (at == std::string::npos) break;
        out.push_back(all.substr(start, at - start));
        start = at + 7;
    }
    out.push_back(all.substr(start));
    out.resize(most);
    return out;
}

// ---------------------------------------------------------------- png

struct LibpngRead {
    const uint8_t* data;
    size_t size, at = 0;
    std::jmp_buf fail;
};

// libpng at its strictest: a benign error or a bad checksum in any chunk refuses the file.
// Its pixels as RGBA rows, or false.
bool decodeWithLibpng(const uint8_t* data, size_t size, std::vector<uint8_t>& pixels, uint32_t& w, uint32_t& h) {
    LibpngRead in{data, size};
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, &in,
        [](png_structp p, png_const_charp) { std::longjmp(static_cast<LibpngRead*>(png_get_error_ptr(p))->fail, 1); },
        [](png_structp, png_const_charp) {});
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    if (!info || setjmp(in.fail)) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &in, [](png_structp p, png_bytep out, png_size_t n) {
        auto* r = static_cast<LibpngRead*>(png_get_io_ptr(p));
        if (n > r->size - r->at) png_error(p, "read past the end");
        std::memcpy(out, r->data + r->at, n);
        r->at += n;
    });
    png_set_benign_errors(png, 0);
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_user_limits(png, 16384, 16384);
    png_read_info(png, info);
    w = png_get_image_width(png, info);
    h = png_get_image_height(png, info);
    if (static_cast<unsigned long long>(w) * h > engine::kMostPicturePixels) png_error(png, "beyond the budget");
    // Palette and transparent colour expanded to RGBA, as ours gives them.
    const int colour = png_get_color_type(png, info);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    else if (colour != PNG_COLOR_TYPE_RGB_ALPHA)
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "not RGBA");
    pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    for (uint32_t y = 0; y < h; ++y) rows.push_back(&pixels[static_cast<size_t>(y) * w * 4]);
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Only the header, a palette and a transparency chunk before the data: then libpng's
// judgement of other chunks (text, gamma, colour profiles, which our decoder leaves
// alone) cannot differ from ours.
bool onlyColourChunksBeforeData(const uint8_t* f, size_t size) {
    for (size_t at = 33; at + 12 <= size;) {
        const uint32_t len = (static_cast<uint32_t>(f[at]) << 24) | (static_cast<uint32_t>(f[at + 1]) << 16) |
                             (static_cast<uint32_t>(f[at + 2]) << 8) | f[at + 3];
        const uint8_t* type = f + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) return true;
        if (std::memcmp(type, "PLTE", 4) != 0 && std::memcmp(type, "tRNS", 4) != 0) return false;
        if (len > size - at - 12) return false;
        at += 12 + len;
    }
    return false;
}

// Ours, whole (as a picture is decoded at once) or a few rows a call (as during a fade).
SDL_Surface* decodeWithOurs(const std::string& path, bool inSteps) {
    std::unique_ptr<engine::PngRows> rows = engine::PngRows::open(path);
    if (!rows) return nullptr;
    engine::PngRows::Step st = engine::PngRows::Step::More;
    if (!inSteps) st = rows->run(~0ULL);
    for (int calls = 0; inSteps && st == engine::PngRows::Step::More && calls < 1000000; ++calls) st = rows->run(0);
    return st == engine::PngRows::Step::Done ? rows->take() : nullptr;
}

bool sameAs(SDL_Surface* s, const uint8_t* rgba) {
    for (int y = 0; y < s->h; ++y)
        if (std::memcmp(static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                        rgba + static_cast<size_t>(y) * s->w * 4, static_cast<size_t>(s->w) * 4) != 0)
            return false;
    return true;
}

// ---------------------------------------------------------------- http

// A loopback server that answers every connection with the bytes it is given: the
// first connection the first answer, every later one the second. All the game's HTTP
// goes to it through curl's proxy settings, whatever address the rules name.
class AnswerServer {
public:
    AnswerServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 16) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            std::abort();
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
        thread_.detach();  // lives as long as the fuzzing process
    }
    int port() const { return port_; }
    void answer(std::string first, std::string later) {
        std::lock_guard<std::mutex> lock(m_);
        first_ = std::move(first);
        later_ = std::move(later);
        served_ = 0;
    }

private:
    void serve() {
        for (;;) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            // The request: up to its blank line, 8 KB or a quarter of a second.
            std::string request;
            char buf[2048];
            pollfd p{c, POLLIN, 0};
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192 && ::poll(&p, 1, 250) > 0) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            std::string reply;
            {
                std::lock_guard<std::mutex> lock(m_);
                reply = served_++ == 0 ? first_ : later_;
            }
            for (size_t at = 0; at < reply.size();) {
                const ssize_t n = ::send(c, reply.data() + at, reply.size() - at, MSG_NOSIGNAL);
                if (n <= 0) break;
                at += static_cast<size_t>(n);
            }
            ::shutdown(c, SHUT_WR);
            ::close(c);
        }
    }
    int fd_ = -1, port_ = 0;
    std::thread thread_;
    std::mutex m_;
    std::string first_, later_;
    int served_ = 0;
};

AnswerServer& answerServer() {
    static AnswerServer* s = [] {
        auto* server = new AnswerServer();  // never freed: its thread runs to the end
        const std::string proxy = "http://127.0.0.1:" + std::to_string(server->port());
        for (const char* v : {"http_proxy", "HTTPS_PROXY", "https_proxy", "ALL_PROXY", "all_proxy"})
            setenv(v, proxy.c_str(), 1);
        unsetenv("no_proxy");
        unsetenv("NO_PROXY");
        return server;
    }();
    return *s;
}

// Frames until `done` or about `seconds` of wall time: a frame waits while the network
// or the picture worker is busy, as a headless run does.
void framesWhile(const std::function<bool()>& busy, double seconds) {
    engine::Director* d = engine::Director::getInstance();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (busy() && std::chrono::steady_clock::now() < end) {
        engine::waitForNetwork(1.0 / 30);
        engine::PictureDecoder::waitWhileBusy(1.0 / 30);
        d->mainLoop(1.0 / 30);
    }
}
}  // namespace

int png(const uint8_t* data, size_t size) {
    const std::string path = writeFile("fuzz.png", data, size);
    SDL_Surface* whole = decodeWithOurs(path, false);
    SDL_Surface* stepped = decodeWithOurs(path, true);
    // Our two ways must agree, byte for byte.
    if ((whole != nullptr) != (stepped != nullptr)) __builtin_trap();
    if (whole) {
        for (int y = 0; y < whole->h; ++y)
            if (std::memcmp(static_cast<uint8_t*>(whole->pixels) + static_cast<ptrdiff_t>(y) * whole->pitch,
                            static_cast<uint8_t*>(stepped->pixels) + static_cast<ptrdiff_t>(y) * stepped->pitch,
                            static_cast<size_t>(whole->w) * 4) != 0)
                __builtin_trap();
    }
    // Against libpng where both read the same kinds: both take it with the same pixels,
    // or both refuse it.
    const std::vector<unsigned char> bytes(data, data + size);
    if (engine::PngRows::isItsKind(bytes) && onlyColourChunksBeforeData(data, size)) {
        std::vector<uint8_t> theirs;
        uint32_t w = 0, h = 0;
        const bool libpngTakesIt = decodeWithLibpng(data, size, theirs, w, h);
        if (libpngTakesIt != (whole != nullptr)) __builtin_trap();
        if (whole && (static_cast<uint32_t>(whole->w) != w || static_cast<uint32_t>(whole->h) != h ||
                      !sameAs(whole, theirs.data())))
            __builtin_trap();
    }
    // The texture cache's own header reader: a picture it takes has the size its header
    // claims, within the budget; it decodes nothing yet. Only PNG files: any other goes
    // to SDL_image whole, whose SVG reader leaks a few bytes a file (not ours to mend).
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    engine::TextureCache& cache = engine::Director::getInstance()->textureCache();
    if (engine::Texture* t = size >= 8 && std::memcmp(data, kPng, 8) == 0 ? cache.addImage(path) : nullptr) {
        if (t->waitingForPixels() &&
            static_cast<unsigned long long>(t->width()) * static_cast<unsigned long long>(t->height()) >
                engine::kMostPicturePixels)
            __builtin_trap();
        if (whole && (t->width() != whole->w || t->height() != whole->h)) __builtin_trap();
        cache.removeTextureForKey(path);
    }
    SDL_FreeSurface(whole);
    SDL_FreeSurface(stepped);
    settle();
    return 0;
}

int httpAnswers(const uint8_t* data, size_t size) {
    const auto answers = parts(data, size, 2);
    answerServer().answer(answers[0], answers[1]);
    const std::string picture = engine::Files::get().writablePath() + "exitImage.png";
    unlink(picture.c_str());
    unlink((picture + ".download").c_str());
    engine::Store& st = engine::Store::get();
    st.setBool(keys::kDownloadExitImageComplete, false);
    st.setString(keys::kRulesExitMeta, keys::kNothing);
    Promotion::resetForTests();
    Promotion* promo = Promotion::instance();
    promo->setServerBase("http://promotion.wobblebee.test");  // through the proxy: the loopback server
    bool answered = false;
    engine::HttpResponse got;
    promo->requestRulesFile(Promotion::kExitRulesPath, [&](const engine::HttpResponse& r) {
        answered = true;
        got = r;
        Promotion::instance()->onHttpRequestCompleted(r);
    });
    auto downloading = [&] {
        return promo->exitRules() && !promo->exitRules()->imageUrl.empty() && promo->completionCounter() == 0;
    };
    framesWhile([&] { return !answered || downloading(); }, 15);
    if (!answered || downloading()) __builtin_trap();  // a request or download that never ends
    if (got.body.size() > (1u << 20)) __builtin_trap();  // over the body cap
    if (got.responded != got.error.empty()) __builtin_trap();
    // A download leaves the whole file or none, and never its part.
    if (access((picture + ".download").c_str(), F_OK) == 0) __builtin_trap();
    const bool stored = st.getBool(keys::kDownloadExitImageComplete, false);
    if (stored != (access(picture.c_str(), F_OK) == 0)) __builtin_trap();
    if (stored) {
        // What the exit panel would show: decoded off the frame, or dropped, in time.
        bool delivered = false;
        engine::PictureDecoder::get().decode(picture, Promotion::pictureLimits(), [&](bool) { delivered = true; });
        framesWhile([&] { return !delivered; }, 10);
        if (!delivered) __builtin_trap();
    }
    Promotion::resetForTests();
    engine::Director::getInstance()->textureCache().removeUnusedTextures();
    settle();
    return 0;
}

int storeFiles(const uint8_t* data, size_t size) {
    const auto files = parts(data, size, 3);
    const std::string path = workDir() + "/fuzz-side.db";
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(workDir()))
        if (e.path().filename().string().rfind("fuzz-side.db", 0) == 0) std::filesystem::remove(e.path(), ec);
    const char* sides[] = {"", "-wal", "-shm"};
    for (int i = 0; i < 3; ++i)
        if (!files[i].empty() || i == 0)
            std::ofstream(path + sides[i], std::ios::binary).write(files[i].data(),
                                                                   static_cast<std::streamsize>(files[i].size()));
    bool kept = false;
    {
        engine::Store s(path);
        (void)s.getInt("level", 0);
        (void)s.getString("roomsDone");
        s.setInt("level", 3);
        s.setString("roomsDone", "spa");
        kept = s.allKept();
    }
    // What the store said it kept is there at the next start, whatever the files were.
    engine::Store again(path);
    if (kept && (again.getInt("level", -1) != 3 || again.getString("roomsDone") != "spa")) __builtin_trap();
    settle();
    return 0;
}

void setUp() { (void)workDir(); }

const std::vector<Entry>& entries() {
    static const std::vector<Entry> all{{"scene", sceneFile},          {"particles", particles},
                                        {"script", script},            {"promotion", promotionRules},
                                        {"bridge", bridge},            {"store", store},
                                        {"png", png},                  {"http", httpAnswers},
                                        {"storefiles", storeFiles}};
    return all;
}

}  // namespace fuzz
