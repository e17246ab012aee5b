// What a downloaded picture costs the frame: decoded off the frame (the picture worker,
// the frame only takes the result) beside decoded in it (the old way); and what opening
// the store costs now that it checks the file first.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/director.h"
#include "engine/picture_decoder.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "harness.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

std::string tempDir() {
    std::string t = (std::filesystem::temp_directory_path() / "wbbench-XXXXXX").string();
    if (!mkdtemp(t.data())) abort();
    return t;
}

// The largest promotion picture allowed, with detail enough to take a decoder's time.
std::string writeLargestPicture(const std::string& dir) {
    const std::string path = dir + "/promo.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w * 4; ++x) row[x] = static_cast<Uint8>((x * 7 + y * 13 + (x * y >> 5)) & 0xff);
    }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

// Frames go on while the worker decodes; the longest one is the cost to the game.
void LargestPromotionPictureOffTheFrame(benchmark::State& state) {
    engine::testing::Harness h;
    Trace::get().setKeepInMemory(false);
    const std::string dir = tempDir();
    const std::string path = writeLargestPicture(dir);
    h.run(Scene::create());
    double longest = 0;
    for (auto _ : state) {
        h.director().textureCache().removeTextureForKey(path);
        bool done = false;
        PictureDecoder::get().decode(path, {2048, 2048, 3}, [&](bool) { done = true; });
        while (!done) {
            const auto t0 = Clock::now();
            h.frames(1);
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - t0).count());
        }
    }
    state.counters["longest_frame_ms"] = longest * 1000;
    std::filesystem::remove_all(dir);
}
BENCHMARK(LargestPromotionPictureOffTheFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same picture decoded in the frame: all of it is that frame's time.
void LargestPromotionPictureInTheFrame(benchmark::State& state) {
    engine::testing::Harness h;
    Trace::get().setKeepInMemory(false);
    const std::string dir = tempDir();
    const std::string path = writeLargestPicture(dir);
    for (auto _ : state) {
        Texture* t = h.director().textureCache().addImage(path);
        benchmark::DoNotOptimize(t->surface());
        h.director().textureCache().removeTextureForKey(path);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(LargestPromotionPictureInTheFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A morning's store (300 keys) opened: the integrity check, the rows, the table's definition.
void StoreOpen(benchmark::State& state) {
    const std::string dir = tempDir();
    {
        Store s(dir + "/store.db");
        for (int i = 0; i < 300; ++i) s.setInt("key" + std::to_string(i), i);
    }
    for (auto _ : state) {
        Store s(dir + "/store.db");
        benchmark::DoNotOptimize(s.getInt("key7"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(StoreOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
