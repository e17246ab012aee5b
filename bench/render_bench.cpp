// The busiest frame of the morning, drawn offscreen by the software renderer: the
// wake-up's level-up panel over the bedroom (the frame of awake-panel.png), with its
// dim, hearts, rays and buttons. Beside it the same quads, taken from that frame,
// drawn by the plain SDL calls one would write by hand: SDL_RenderCopyExF for every
// picture (SDL itself turns the upright ones into a plain copy), SDL_RenderFillRectF
// for every coloured rectangle, colour, alpha and blend mode set before each, and
// SDL_RenderGeometry only for what neither can draw. Both sides use the same uploaded
// textures, so the filtering (linear) is the same.
//
// The scene is stopped at that frame: the engine side draws its tree (transforms,
// batching, SDL calls) and the plain side its list, both cleared and presented. The
// ratio engine / plain comes from the two drawn in turn and is printed at the end.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Extras.h"
#include "Policy.h"
#include "ads/ParentalGate.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "desktop/DesktopHost.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/render.h"
#include "engine/sdl_backend.h"
#include "engine/texture.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// The wake-up played from the title screen up to its level-up panel's photo, the
// photos left out.
std::string scriptToPanel() {
    std::ifstream in(std::string(WB_SOURCE_DIR) + "/tests/scripts/awake.txt");
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.rfind("shot awake-panel.png", 0) == 0) return out + "expect-scene GamePlaySceneAwake\n";
        if (line.rfind("shot ", 0) != 0) out += line + "\n";
    }
    return {};
}

// What the engine hands its renderer in one frame.
class Recorder : public RenderBackend {
public:
    struct Call {
        Texture* texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        BlendMode blend;
    };
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override {
        calls.push_back({texture, std::vector<Vertex>(vertices, vertices + vertexCount),
                         std::vector<int>(indices, indices + indexCount), blend});
    }
    std::vector<Call> calls;
};

// One plain SDL call with the state it sets first.
struct PlainOp {
    enum Kind { Copy, Fill, Geometry } kind;
    SDL_Texture* tex = nullptr;
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> verts;
};

struct PlainFrame {
    std::vector<PlainOp> ops;
    int copies = 0, fills = 0, geometry = 0;
};

bool sameColor(const SDL_Vertex* v) {
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
    return true;
}

// The quad as a picture's rectangle turned about its centre, mirrored or not, as a
// sprite would be drawn by hand. False when it is no such rectangle (sheared).
bool asCopy(SDL_Texture* tex, const SDL_Vertex* v, PlainOp& op) {
    // Corners in the engine's order: bottom-left, bottom-right, top-right, top-left.
    const SDL_FPoint bl = v[0].position, br = v[1].position, tl = v[3].position;
    float ex = br.x - bl.x, ey = br.y - bl.y;  // the picture's x axis on screen
    const float fx = tl.x - bl.x, fy = tl.y - bl.y;  // its up axis
    const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
    if (w < 1e-3f || h < 1e-3f || std::fabs(ex * fx + ey * fy) > 1e-3f * w * h) return false;
    int flip = SDL_FLIP_NONE;
    if (ex * fy - ey * fx > 0) ex = -ex, ey = -ey, flip ^= SDL_FLIP_HORIZONTAL;  // mirrored
    if (v[0].tex_coord.x > v[1].tex_coord.x) flip ^= SDL_FLIP_HORIZONTAL;
    if (v[0].tex_coord.y < v[3].tex_coord.y) flip ^= SDL_FLIP_VERTICAL;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const float u0 = std::min(v[0].tex_coord.x, v[1].tex_coord.x), u1 = std::max(v[0].tex_coord.x, v[1].tex_coord.x);
    const float t0 = std::min(v[0].tex_coord.y, v[3].tex_coord.y), t1 = std::max(v[0].tex_coord.y, v[3].tex_coord.y);
    op.src = {static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(t0 * th)),
              static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((t1 - t0) * th))};
    const float cx = (bl.x + v[2].position.x) / 2, cy = (bl.y + v[2].position.y) / 2;
    op.dst = {cx - w / 2, cy - h / 2, w, h};
    double a = std::atan2(ey, ex) * 180 / M_PI;
    if (std::fabs(a) < 1e-4) a = 0;
    op.angle = a;
    op.flip = static_cast<SDL_RendererFlip>(flip);
    return op.src.w > 0 && op.src.h > 0;
}

PlainFrame plainFrame(const std::vector<Recorder::Call>& calls, SdlRenderer& r, float designH) {
    PlainFrame f;
    const float sx = r.outputWidth() / 960.f, sy = r.outputHeight() / designH;
    for (const Recorder::Call& c : calls) {
        SDL_Texture* tex = c.texture ? r.textureFor(c.texture) : nullptr;
        if (c.texture && !tex) continue;
        std::vector<SDL_Vertex> out;
        for (const Vertex& v : c.vertices)
            out.push_back({{v.x * sx, (designH - v.y) * sy}, {v.color.r, v.color.g, v.color.b, v.color.a},
                           {std::clamp(v.u, 0.f, 1.f), std::clamp(v.v, 0.f, 1.f)}});
        const SDL_BlendMode blend = c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        // Sprites, colour layers and particles come as quads of six indices each.
        const bool quads = c.vertices.size() % 4 == 0 && c.indices.size() == c.vertices.size() / 4 * 6;
        for (size_t q = 0; quads && q < out.size(); q += 4) {
            PlainOp op;
            op.tex = tex;
            op.blend = blend;
            op.color = out[q].color;
            const SDL_Vertex* v = &out[q];
            if (sameColor(v) && !tex && v[0].position.y == v[1].position.y && v[0].position.x == v[3].position.x &&
                v[1].position.x == v[2].position.x && v[2].position.y == v[3].position.y) {
                op.kind = PlainOp::Fill;
                const float x0 = std::min(v[0].position.x, v[1].position.x), y0 = std::min(v[0].position.y, v[3].position.y);
                op.dst = {x0, y0, std::fabs(v[1].position.x - v[0].position.x), std::fabs(v[3].position.y - v[0].position.y)};
                ++f.fills;
            } else if (sameColor(v) && tex && asCopy(tex, v, op)) {
                op.kind = PlainOp::Copy;
                ++f.copies;
            } else {
                op.kind = PlainOp::Geometry;
                for (int k : {0, 1, 2, 0, 2, 3}) op.verts.push_back(v[k]);
                ++f.geometry;
            }
            f.ops.push_back(std::move(op));
        }
        if (!quads) {
            PlainOp op;
            op.kind = PlainOp::Geometry;
            op.tex = tex;
            op.blend = blend;
            for (int i : c.indices) op.verts.push_back(out[static_cast<size_t>(i)]);
            ++f.geometry;
            f.ops.push_back(std::move(op));
        }
    }
    return f;
}

void drawPlain(SDL_Renderer* r, const PlainFrame& f) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const PlainOp& op : f.ops) {
        const SDL_Color c = op.color;
        switch (op.kind) {
        case PlainOp::Copy:
            SDL_SetTextureBlendMode(op.tex, op.blend);
            SDL_SetTextureColorMod(op.tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(op.tex, c.a);
            SDL_RenderCopyExF(r, op.tex, &op.src, &op.dst, op.angle, nullptr, op.flip);
            break;
        case PlainOp::Fill:
            SDL_SetRenderDrawBlendMode(r, op.blend);
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(r, &op.dst);
            break;
        case PlainOp::Geometry:
            if (op.tex) {
                SDL_SetTextureBlendMode(op.tex, op.blend);
                SDL_SetTextureColorMod(op.tex, 255, 255, 255);
                SDL_SetTextureAlphaMod(op.tex, 255);
            } else {
                SDL_SetRenderDrawBlendMode(r, op.blend);
            }
            SDL_RenderGeometry(r, op.tex, op.verts.data(), static_cast<int>(op.verts.size()), nullptr, 0);
            break;
        }
    }
}

double differingPercent(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return 100;
    long n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* q = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) n += p[x] != q[x];
    }
    return 100.0 * static_cast<double>(n) / (static_cast<double>(a->w) * a->h);
}

// FNV-1a of the frame's pixels: the same picture before and after a change to the
// renderer gives the same number.
double pixelHash(const SDL_Surface* s) {
    uint32_t h = 2166136261u;
    for (int y = 0; s && y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w * 4; ++x) h = (h ^ row[x]) * 16777619u;
    }
    return h;
}

double g_ratio = 0;

// One harness for both sides, stopped at the panel's frame.
struct PanelFrame {
    Harness h{engine::testing::HarnessOptions{}};
    SdlDisplay* display = nullptr;
    Recorder recorded;
    bool ok = false;
    std::string error;

    PanelFrame() {
        // As the program starts: its extras, its stand-in host with the banner strip
        // (which squeezes every scene into the rest of the screen), so that the frame
        // is the program's and the script's waits fit.
        ParentalGate::setOn(false);
        extras::switchAll(true);
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Promotion::resetForTests();
        Director& d = h.director();
        d.runWithScene(Policy::createScene());
        h.store().setBool("isAdLoaded", false);
        DesktopHost::install(false);
        const std::string script = scriptToPanel();
        if (script.empty() || !h.script(script)) {
            error = script.empty() ? "no awake.txt" : h.scriptError();
            return;
        }
        display = h.display();
        if (!display) {
            error = "no offscreen display";
            return;
        }
        display->renderer().drawNow(d);  // uploads every picture once
        RenderBackend* before = d.renderBackend();
        d.setRenderBackend(&recorded);
        d.drawScene();
        d.setRenderBackend(before);
        ok = true;
    }
    ~PanelFrame() { DesktopHost::uninstall(); }
};

PanelFrame& panel() {
    static PanelFrame f;
    return f;
}

// The recorded frame, or nothing (and the benchmark skipped with the reason).
PanelFrame* readyPanel(benchmark::State& state) {
    PanelFrame& p = panel();
    if (p.ok) return &p;
    state.SkipWithError(p.error.c_str());
    return nullptr;
}

void BM_EngineBusiestFrame(benchmark::State& state) {
    PanelFrame* ready = readyPanel(state);
    if (!ready) return;
    PanelFrame& p = *ready;
    SdlRenderer& r = p.display->renderer();
    for (auto _ : state) {
        r.drawNow(p.h.director());
        p.display->present();
    }
    state.counters["drawCalls"] = r.drawCalls();
    state.counters["leftOut"] = r.leftOut();
    state.counters["texture_changes"] = r.textureChanges();
    state.counters["Mpx_drawn"] = static_cast<double>(r.pixelsDrawn()) / 1e6;
    r.drawNow(p.h.director());
    SDL_Surface* frame = r.readPixels();
    state.counters["frame_hash"] = pixelHash(frame);
    SDL_FreeSurface(frame);
}
BENCHMARK(BM_EngineBusiestFrame)->Unit(benchmark::kMillisecond);

void BM_PlainSdlBusiestFrame(benchmark::State& state) {
    PanelFrame* ready = readyPanel(state);
    if (!ready) return;
    PanelFrame& p = *ready;
    SdlRenderer& r = p.display->renderer();
    const PlainFrame f = plainFrame(p.recorded.calls, r, p.h.director().getWinSize().height);
    // Both sides must show the same picture: pixels that differ at all, in hundredths of
    // a percent (turned particles are drawn by SDL's rotation here, by triangles there).
    r.drawNow(p.h.director());
    SDL_Surface* ours = r.readPixels();
    drawPlain(r.sdl(), f);
    SDL_Surface* plain = r.readPixels();
    state.counters["differing_px_pct"] = ours && plain ? differingPercent(ours, plain) : 100;
    SDL_FreeSurface(ours);
    SDL_FreeSurface(plain);
    for (auto _ : state) {
        drawPlain(r.sdl(), f);
        p.display->present();
    }
    state.counters["copies"] = f.copies;
    state.counters["fills"] = f.fills;
    state.counters["geometry"] = f.geometry;
}
BENCHMARK(BM_PlainSdlBusiestFrame)->Unit(benchmark::kMillisecond);

// The two sides frame by frame in turn, so that a change in the machine's load meets
// both alike: the medians of each and their ratio.
void BM_BusiestFrameRatio(benchmark::State& state) {
    PanelFrame* ready = readyPanel(state);
    if (!ready) return;
    PanelFrame& p = *ready;
    SdlRenderer& r = p.display->renderer();
    const PlainFrame f = plainFrame(p.recorded.calls, r, p.h.director().getWinSize().height);
    using Clock = std::chrono::steady_clock;
    std::vector<double> ours, plain;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        r.drawNow(p.h.director());
        p.display->present();
        const auto t1 = Clock::now();
        drawPlain(r.sdl(), f);
        p.display->present();
        const auto t2 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        plain.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double e = median(ours), q = median(plain);
    state.counters["engine_ms"] = e;
    state.counters["plain_ms"] = q;
    state.counters["ratio"] = e / q;
    g_ratio = e / q;
}
BENCHMARK(BM_BusiestFrameRatio)->MinTime(3)->Unit(benchmark::kMillisecond);

// The phone's way: SDL's OpenGL ES 2 renderer (OpenGL where Mesa offers no ES), here
// on Mesa's software GL through the offscreen driver's EGL. The same recorded frame
// through the engine's renderer, and the plain calls, with what counts on a GPU: draw
// calls, changes of texture between them and the pixels they cover.
struct GlesFrame {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::string name, error;
    GlesFrame() {
        for (const char* driver : {"opengles2", "opengl"}) {
            // The harness's headless display holds the software renderer by override.
            SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, driver, SDL_HINT_OVERRIDE);
            window = SDL_CreateWindow("gles", 0, 0, 960, 640, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
            SDL_RendererInfo info{};
            if (sdl && SDL_GetRendererInfo(sdl, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE)) {
                name = info.name;
                break;
            }
            if (sdl) SDL_DestroyRenderer(sdl);
            sdl = nullptr;
            if (window) SDL_DestroyWindow(window);
            window = nullptr;
        }
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        if (!sdl) error = std::string("no OpenGL renderer: ") + SDL_GetError();
        else renderer = std::make_unique<SdlRenderer>(sdl);
    }
};

GlesFrame& gles() {
    static GlesFrame g;
    return g;
}

void replay(SdlRenderer& r, const std::vector<Recorder::Call>& calls) {
    r.beginFrame();
    for (const Recorder::Call& c : calls)
        r.drawTriangles(c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
                        static_cast<int>(c.indices.size()), c.blend);
    r.endFrame();
}

// The plain calls' counts: each op one call.
void countPlain(const PlainFrame& f, benchmark::State& state) {
    int changes = 0;
    long long pixels = 0;
    const SDL_Texture* last = reinterpret_cast<const SDL_Texture*>(1);
    const SDL_FRect screen{0, 0, 960, 640};
    for (const PlainOp& op : f.ops) {
        changes += op.tex != last;
        last = op.tex;
        SDL_FRect in;
        if (op.kind != PlainOp::Geometry) {
            if (SDL_IntersectFRect(&op.dst, &screen, &in)) pixels += std::llround(in.w * in.h);
            continue;
        }
        double area = 0;
        for (size_t i = 0; i + 2 < op.verts.size(); i += 3)
            area += triangleAreaOnScreen(op.verts[i].position, op.verts[i + 1].position, op.verts[i + 2].position, 960, 640);
        pixels += std::llround(area);
    }
    state.counters["draw_calls"] = static_cast<double>(f.ops.size());
    state.counters["texture_changes"] = changes;
    state.counters["Mpx_drawn"] = static_cast<double>(pixels) / 1e6;
}

void BM_EngineGlesBusiestFrame(benchmark::State& state) {
    PanelFrame* ready = readyPanel(state);
    if (!ready) return;
    GlesFrame& g = gles();
    if (!g.sdl) return state.SkipWithError(g.error.c_str());
    for (auto _ : state) {
        replay(*g.renderer, ready->recorded.calls);
        SDL_RenderPresent(g.sdl);
    }
    state.counters["draw_calls"] = g.renderer->drawCalls();
    state.counters["texture_changes"] = g.renderer->textureChanges();
    state.counters["Mpx_drawn"] = static_cast<double>(g.renderer->pixelsDrawn()) / 1e6;
    state.SetLabel(g.name);
}
BENCHMARK(BM_EngineGlesBusiestFrame)->Unit(benchmark::kMillisecond);

void BM_PlainGlesBusiestFrame(benchmark::State& state) {
    PanelFrame* ready = readyPanel(state);
    if (!ready) return;
    GlesFrame& g = gles();
    if (!g.sdl) return state.SkipWithError(g.error.c_str());
    const PlainFrame f = plainFrame(ready->recorded.calls, *g.renderer, ready->h.director().getWinSize().height);
    for (auto _ : state) {
        drawPlain(g.sdl, f);
        SDL_RenderPresent(g.sdl);
    }
    countPlain(f, state);
    state.SetLabel(g.name);
}
BENCHMARK(BM_PlainGlesBusiestFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    panel();  // the morning up to the panel, outside any timing
    benchmark::RunSpecifiedBenchmarks();
    if (g_ratio > 0)
        std::printf("engine / plain SDL frame time (level-up panel over the bedroom, frames in turn): %.2f\n", g_ratio);
    benchmark::Shutdown();
    return 0;
}
