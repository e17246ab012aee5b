// Frame time (update + draw) of 500 turning sprites drawn offscreen by the engine,
// beside the same sprites drawn by plain SDL calls on the same renderer. The
// ratio engine / plain is printed at the end. Both sides filter linearly.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/sdl_backend.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;

namespace {

constexpr int kSprites = 500;
constexpr double kFrame = 1.0 / 30;

SdlDisplay& display() {
    static std::unique_ptr<SdlDisplay> d = [] {
        DisplayOptions o;
        o.headless = true;
        return SdlDisplay::open(o);
    }();
    return *d;
}

SDL_Surface* picture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const bool in = (x - 24) * (x - 24) + (y - 24) * (y - 24) < 23 * 23;
            p[0] = static_cast<Uint8>(x * 5), p[1] = static_cast<Uint8>(y * 5), p[2] = 200, p[3] = in ? 255 : 0;
        }
    return s;
}

struct Placement {
    float x, y, speed;
};

std::vector<Placement> placements() {
    std::vector<Placement> out;
    for (int i = 0; i < kSprites; ++i)
        out.push_back({static_cast<float>((i * 97) % 960), static_cast<float>((i * 61) % 640), 30.f + i % 90});
    return out;
}

void BM_EngineSprites(benchmark::State& state) {
    SdlDisplay& d = display();
    Director* dir = Director::getInstance();
    auto* tex = new Texture(picture(), "bench-ball");
    dir->textureCache().addTexture("bench-ball", tex);
    tex->release();
    Scene* scene = Scene::create();
    for (const Placement& p : placements()) {
        Sprite* s = Sprite::createWithTexture(tex);
        s->setPosition(p.x, p.y);
        s->runAction(RepeatForever::create(RotateBy::create(1.0, p.speed)));
        scene->addChild(s);
    }
    dir->runWithScene(scene);
    dir->setRenderBackend(&d.renderer());
    dir->mainLoop(kFrame);
    for (auto _ : state) {
        dir->mainLoop(kFrame);  // actions, then the tree drawn through SDL_RenderGeometry
        d.present();
    }
    state.counters["drawCalls"] = d.renderer().drawCalls();
    dir->setRenderBackend(nullptr);
    Director::destroyInstance();
}
BENCHMARK(BM_EngineSprites)->Unit(benchmark::kMillisecond);

void BM_PlainSdlSprites(benchmark::State& state) {
    SdlDisplay& d = display();
    SDL_Renderer* r = d.renderer().sdl();
    SDL_Surface* pic = picture();
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, pic);
    SDL_FreeSurface(pic);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);  // as the engine's uploads: a fair comparison
    std::vector<Placement> ps = placements();
    std::vector<float> angle(ps.size(), 0.f);
    const float sx = d.pixelWidth() / 960.f, sy = d.pixelHeight() / 640.f;
    for (auto _ : state) {
        for (size_t i = 0; i < ps.size(); ++i) angle[i] = std::fmod(angle[i] + ps[i].speed * float(kFrame), 360.f);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (size_t i = 0; i < ps.size(); ++i) {
            const SDL_FRect dst{(ps[i].x - 24) * sx, (640 - ps[i].y - 24) * sy, 48 * sx, 48 * sy};
            SDL_RenderCopyExF(r, tex, nullptr, &dst, angle[i], nullptr, SDL_FLIP_NONE);
        }
        d.present();
    }
    SDL_DestroyTexture(tex);
}
BENCHMARK(BM_PlainSdlSprites)->Unit(benchmark::kMillisecond);

// Keeps the per-frame times to print their ratio after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    const auto e = rep.times.find("BM_EngineSprites"), p = rep.times.find("BM_PlainSdlSprites");
    if (e != rep.times.end() && p != rep.times.end() && p->second > 0)
        std::printf("engine / plain SDL frame time (%d sprites): %.2f\n", kSprites, e->second / p->second);
    benchmark::Shutdown();
    return 0;
}
