// What one particle costs on SDL's software renderer: a system of n particles of 40
// pixels (the game's hearts and stars are 30 to 60) spread over the screen, upright or
// turned, drawn and presented frame after frame. The frame without particles is drawn
// first; the cost of a particle is what n of them add to it, divided by n. Each is drawn
// by the engine's own triangle filler and, beside it, by SDL's (the reference).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/particles.h"
#include "engine/sdl_backend.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

constexpr int kParticles = 1000;

// Frame time in milliseconds (median of the frames drawn) for n particles.
double frameMs(int n, bool turned, bool throughSdl, int frames) {
    engine::testing::HarnessOptions o;
    o.render = true;
    Harness h(o);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(90, 140, 200, 255)));
    if (n > 0) {
        ParticleConfig c;
        c.maxParticles = n;
        c.emissionRate = 100000;
        c.life = 1000;
        c.speed = 0;
        c.sourceVariance = {460, 300};
        c.startSize = 40;
        c.startSpinVariance = turned ? 180 : 0;
        c.startColor = {1, 0.8f, 0.9f, 0.8f};
        c.endColor = c.startColor;
        ParticleSystem* p = ParticleSystem::createWithConfig(c, "bench");
        p->setPosition(480, 320);
        scene->addChild(p);
    }
    h.run(scene);
    h.advance(0.2);  // every particle out
    SdlRenderer& r = h.display()->renderer();
    r.drawTrianglesThroughSdl(throughSdl);
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        r.drawNow(h.director());
        h.display()->present();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
}

void BM_Particle(benchmark::State& state) {
    const bool turned = state.range(0) != 0, throughSdl = state.range(1) != 0;
    double us = 0;
    for (auto _ : state) {
        const double none = frameMs(0, turned, throughSdl, 30), full = frameMs(kParticles, turned, throughSdl, 30);
        us = (full - none) * 1000 / kParticles;
        state.SetIterationTime((full - none) / 1000);
    }
    state.counters["us_per_particle"] = us;
    state.SetLabel(std::string(turned ? "turned" : "upright") + (throughSdl ? ", SDL's filler" : ", the engine's"));
}
BENCHMARK(BM_Particle)
    ->ArgNames({"turned", "sdl"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
