// A photo of the wake-up bedroom (960 x 640) encoded as PNG by the engine, beside
// SDL_image's encoder on the same pixels. Both files are decoded again and compared
// pixel for pixel; sizes and the time ratio are printed at the end. The compression
// alone is timed too, ours beside libdeflate's level 2 (what the engine used before)
// on the same filtered rows.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <cstdio>
#include <map>
#include <vector>

#include "activities/GamePlaySceneAwake.h"
#include "assets/manifest.h"
#include "engine/capture.h"
#include "engine/files.h"
#include "engine/sdl_backend.h"
#include "harness.h"
#include "png_deflate.h"

using namespace engine;

namespace {

// The scene is played once, on the first call, and the same surface is handed out from then on, so
// callers must not free it. Each benchmark fetches it before its loop, which keeps the playing out
// of the measured time.
SDL_Surface* bedroomFrame() {
    static SDL_Surface* frame = [] {
        static engine::testing::Harness h(engine::testing::HarnessOptions{.render = true});
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        h.store().setInt("useCase", 3);
        h.run(GamePlaySceneAwake::createScene());
        h.advance(8);
        return h.display()->renderer().readPixels();
    }();
    return frame;
}

std::vector<unsigned char> sdlImagePng(SDL_Surface* s) {
    // The memory stream cannot grow, so the room is set ahead: five bytes a pixel and 64 KiB more,
    // 3,137,536 bytes for 960 x 640.
    std::vector<unsigned char> buf(static_cast<size_t>(s->w) * s->h * 5 + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    // The 0 leaves the stream open, because its position is still needed as the file's length; it
    // must be read before the close.
    IMG_SavePNG_RW(s, rw, 0);
    buf.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    return buf;
}

// Bytes put out by each benchmark, written after its loop under its own key. The library may run a
// function several times while it looks for an iteration count; a later run just overwrites the
// entry.
std::map<std::string, size_t> sizes;

// The frame's rows filtered "up", three bytes a pixel, as the engine compresses them.
struct FilteredRows {
    std::vector<unsigned char> bytes;
    // The filter byte and three bytes a pixel: 2881 for a row of 960.
    size_t rowBytes = 0;
};

const FilteredRows& bedroomRows() {
    static const FilteredRows rows = [] {
        // On a little-endian machine this format lies in memory as R, G, B, A, so every fourth
        // byte is the alpha that the loop below leaves out.
        SDL_Surface* f = SDL_ConvertSurfaceFormat(bedroomFrame(), SDL_PIXELFORMAT_ABGR8888, 0);
        FilteredRows r;
        r.rowBytes = 1 + static_cast<size_t>(f->w) * 3;
        for (int y = 0; y < f->h; ++y) {
            const auto* cur = static_cast<const Uint8*>(f->pixels) + y * f->pitch;
            // Each PNG row starts with its filter type; 2 is "up".
            r.bytes.push_back(2);
            // Each byte becomes its difference from the one a row above, modulo 256: 10 under 250
            // gives -240, stored as 16. The first row has nothing above it and is taken against
            // zero.
            for (int x = 0; x < f->w * 4; ++x)
                if (x % 4 != 3) r.bytes.push_back(static_cast<unsigned char>(cur[x] - (y ? cur[x - f->pitch] : 0)));
        }
        SDL_FreeSurface(f);
        return r;
    }();
    return rows;
}

void BM_EngineDeflate(benchmark::State& state) {
    const FilteredRows& r = bedroomRows();
    std::vector<unsigned char> out;
    for (auto _ : state) {
        out.clear();
        deflateFilteredRows(r.bytes.data(), r.bytes.size(), r.rowBytes, 3, out);
        benchmark::DoNotOptimize(out.data());
    }
    sizes["engine_deflate"] = out.size();
}
BENCHMARK(BM_EngineDeflate)->Unit(benchmark::kMillisecond);

void BM_LibdeflateLevel2(benchmark::State& state) {
    const FilteredRows& r = bedroomRows();
    // Made once outside the loop, so that setting up the compressor is not timed.
    libdeflate_compressor* c = libdeflate_alloc_compressor(2);
    // The bound is the worst case for this input, so the output always fits.
    std::vector<unsigned char> out(libdeflate_zlib_compress_bound(c, r.bytes.size()));
    size_t n = 0;
    for (auto _ : state) {
        n = libdeflate_zlib_compress(c, r.bytes.data(), r.bytes.size(), out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    libdeflate_free_compressor(c);
    sizes["libdeflate2"] = n;
}
BENCHMARK(BM_LibdeflateLevel2)->Unit(benchmark::kMillisecond);

void BM_EnginePng(benchmark::State& state) {
    SDL_Surface* f = bedroomFrame();
    std::vector<unsigned char> out;
    for (auto _ : state) {
        out.clear();
        encodePng(f, out);
        benchmark::DoNotOptimize(out.data());
    }
    sizes["engine"] = out.size();
}
BENCHMARK(BM_EnginePng)->Unit(benchmark::kMillisecond);

void BM_SdlImagePng(benchmark::State& state) {
    SDL_Surface* f = bedroomFrame();
    std::vector<unsigned char> out;
    for (auto _ : state) {
        out = sdlImagePng(f);
        benchmark::DoNotOptimize(out.data());
    }
    sizes["sdl_image"] = out.size();
}
BENCHMARK(BM_SdlImagePng)->Unit(benchmark::kMillisecond);

// Decodes a PNG to RGBA bytes.
std::vector<Uint8> decoded(const std::vector<unsigned char>& png) {
    // The 1 has SDL_image close the stream itself, even when loading fails.
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!s) return {};
    // Both files are brought to one layout, so a PNG without alpha can be compared with one that
    // has it.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    std::vector<Uint8> px;
    // Copied row by row, since the pitch may include padding that is no part of the picture.
    for (int y = 0; y < c->h; ++y) {
        const auto* row = static_cast<const Uint8*>(c->pixels) + y * c->pitch;
        px.insert(px.end(), row, row + c->w * 4);
    }
    SDL_FreeSurface(c);
    return px;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Time per iteration in the benchmark's own unit, milliseconds for all four here. The
        // names are the keys main looks up.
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
    // A filter on the command line can leave either side out; the comparison is then not printed.
    const auto e = rep.times.find("BM_EnginePng"), p = rep.times.find("BM_SdlImagePng");
    if (e != rep.times.end() && p != rep.times.end() && p->second > 0) {
        std::vector<unsigned char> ours;
        encodePng(bedroomFrame(), ours);
        // The benchmarks keep only sizes, so both files are encoded once more for the pixel check.
        const bool same = !ours.empty() && decoded(ours) == decoded(sdlImagePng(bedroomFrame()));
        std::printf("960x640 photo: engine %.2f ms (%zu bytes), SDL_image %.2f ms (%zu bytes); ratio %.2f, "
                    "target 8 ms; same pixels: %s\n",
                    e->second, sizes["engine"], p->second, sizes["sdl_image"], e->second / p->second,
                    same ? "yes" : "NO");
    }
    // Both quotients are ours over libdeflate's: 3 ms against 4 ms prints a time of 0.75, and a
    // size above 1 means our output is the larger.
    const auto d = rep.times.find("BM_EngineDeflate"), l = rep.times.find("BM_LibdeflateLevel2");
    if (d != rep.times.end() && l != rep.times.end() && l->second > 0)
        std::printf("its rows compressed: ours %.2f ms (%zu bytes), libdeflate level 2 %.2f ms (%zu bytes); "
                    "time %.2f, size %.3f\n",
                    d->second, sizes["engine_deflate"], l->second, sizes["libdeflate2"], d->second / l->second,
                    static_cast<double>(sizes["engine_deflate"]) / static_cast<double>(sizes["libdeflate2"]));
    benchmark::Shutdown();
    return 0;
}
