// Pictures from outside the package decoded off the game's thread: checked at their
// header before anything is allocated, decoded by the worker within a time limit, handed
// to the texture cache in a later frame; and our own decoder's checksum check.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../fixtures/media/media_support.h"
#include "engine/director.h"
#include "engine/picture_decoder.h"
#include "engine/texture.h"
#include "harness.h"
#include "heap_peak.h"
#include "http_server.h"

using namespace engine;
using engine::testing::Harness;
using media_test::logsWith;
using media_test::samePixels;

namespace {

std::string fixture(const char* name) { return engine::testing::sourceDir() + "/tests/fixtures/pictures/" + name; }

// SDL_image's pixels of a file, as ABGR8888 (null when it refuses it).
SDL_Surface* decodedBySdlImage(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    return rgba;
}

}  // namespace

TEST(PictureDecoder, EachFileIsDecodedOffTheFrameOrDroppedWithItsReason) {
    const struct {
        const char* file;
        PictureDecoder::Limits limits;
        const char* why;  // nullptr: decoded, with SDL_image's pixels
    } cases[] = {
        {"sound-64x64.png", {}, nullptr},
        {"transparent-colour-400x400.png", {}, nullptr},
        {"palette-with-transparency.png", {}, nullptr},
        {"sixteen-bits.png", {}, "not a kind of picture the game decodes"},  // never SDL_image
        {"wrong-zlib-checksum.png", {}, "damaged"},
        {"claims-16384x16384.png", {}, "claims 16384x16384 pixels, more than 2048x2048"},
        {"transparent-colour-12000x12000.png", {}, "claims 12000x12000 pixels"},
        {"sound-64x64.png", {32, 2048, 3}, "more than 32x2048"},
        {"sound-64x64.png", {2048, 2048, 0}, "took longer than 0 s"},
        {"make.py", {}, "not a PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.why ? c.why : "decoded"));
        Harness h;
        const std::string path = fixture(c.file);
        HeapPeak heap;
        int calls = 0;
        bool ok = false;
        PictureDecoder::get().decode(path, c.limits, [&](bool good) {
            ++calls;
            ok = good;
        });
        EXPECT_EQ(calls, 0) << "never inside the asker's own call";
        ASSERT_TRUE(engine::testing::framesUntil(h, [&] { return calls > 0; }, 10));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(PictureDecoder::get().pending(), 0u);
        const auto traced = h.events("picture");
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_EQ(traced[0].str("path"), path);
        EXPECT_EQ(traced[0].boolean("ok"), c.why == nullptr);
        EXPECT_EQ(ok, c.why == nullptr);
        EXPECT_EQ(PictureDecoder::isDecoded(h.director().textureCache(), path), c.why == nullptr);
        if (c.why) {
            EXPECT_NE(traced[0].str("why").find(c.why), std::string::npos) << traced[0].str("why");
            EXPECT_EQ(logsWith({"picture", path, c.why, "dropped"}).size(), 1u);
            EXPECT_LT(heap.peakBytes(), 4 << 20) << "a refused picture costs next to nothing";
        } else {
            SDL_Surface* expected = decodedBySdlImage(path);
            EXPECT_TRUE(samePixels(h.director().textureCache().find(path)->surface(), expected));
            SDL_FreeSurface(expected);
        }
    }
}

// One decode for many asks of one file; a file rewritten since is no longer "decoded".
TEST(PictureDecoder, AsksForOneFileShareADecodeAndARewrittenFileIsDecodedAgain) {
    Harness h;
    const std::string path = h.dataDir() + "/exitImage.png";
    std::filesystem::copy_file(fixture("sound-64x64.png"), path);
    int calls = 0;
    for (int i = 0; i < 3; ++i) PictureDecoder::get().decode(path, {}, [&](bool ok) { calls += ok; });
    EXPECT_EQ(PictureDecoder::get().pending(), 1u);
    ASSERT_TRUE(engine::testing::framesUntil(h, [&] { return calls == 3; }, 10));
    EXPECT_EQ(h.events("picture").size(), 1u);
    ASSERT_TRUE(PictureDecoder::isDecoded(h.director().textureCache(), path));
    std::filesystem::remove(path);
    std::filesystem::copy_file(fixture("transparent-colour-400x400.png"), path);
    EXPECT_FALSE(PictureDecoder::isDecoded(h.director().textureCache(), path));
}

// zlib checks a stream's checksum only when it reads the stream's end, which comes after
// the last row's pixels: a file with a wrong one used to be taken whole.
TEST(PictureDecoder, OurDecoderRefusesAWrongZlibChecksumAndHandsItToNoOtherDecoder) {
    Harness h{media_test::options()};
    TextureCache& cache = h.director().textureCache();
    const struct {
        const char* file;
        bool sound;
    } cases[] = {{"sound-64x64.png", true}, {"wrong-zlib-checksum.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        h.clearTrace();
        Texture* t = cache.addImage(fixture(c.file));
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->decodesInSteps());
        while (!t->decodeSome(0)) {
        }
        EXPECT_EQ(t->surface() != nullptr, c.sound);
        EXPECT_EQ(logsWith({"cannot decode picture", c.file, "damaged"}).size(), c.sound ? 0u : 1u);
        EXPECT_TRUE(logsWith({"IMG_", c.file}).empty());
    }
}

// Any picture, packaged or not: the header's claim is checked before a byte is allocated.
TEST(PictureDecoder, TheTextureCacheRefusesAPictureBeyondThePixelBudgetAtItsHeader) {
    Harness h{media_test::options()};
    for (const char* file : {"claims-16384x16384.png", "transparent-colour-12000x12000.png"}) {
        SCOPED_TRACE(file);
        HeapPeak heap;
        EXPECT_EQ(h.director().textureCache().addImage(fixture(file)), nullptr);
        EXPECT_EQ(logsWith({"picture", file, "more than a picture may have"}).size(), 1u);
        EXPECT_LT(heap.peakBytes(), 4 << 20);
    }
}
