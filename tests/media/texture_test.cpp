// Pictures from files: sized from their header, decoded when first drawn (or during
// a fade), given back once the renderer holds them, kept across scene changes while
// a node shows them (and for a while after, within a budget), and decoded again when
// their file is rewritten.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "../fixtures/media/media_support.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/sdl_backend.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
using media_test::logsWith;
using media_test::samePixels;

namespace {

// A w x h PNG of one colour, written whole over path (as a photo or a download is).
void writePicture(const std::string& path, int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    const std::string tmp = path + ".new";
    ASSERT_EQ(IMG_SavePNG(s, tmp.c_str()), 0);
    SDL_FreeSurface(s);
    ASSERT_EQ(std::rename(tmp.c_str(), path.c_str()), 0);
}

// A whole PNG file: w x h, 8 bits, the colour type given, its rows already filtered
// (each a filter byte and the row's bytes), in one data chunk.
std::string pngFile(int w, int h, int colour, const std::string& filteredRows) {
    auto chunk = [](const char* type, const std::string& data) {
        std::string c(4, '\0');
        for (int i = 0; i < 4; ++i) c[i] = static_cast<char>((data.size() >> (24 - 8 * i)) & 0xff);
        std::string body = std::string(type, 4) + data;
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
        for (int i = 0; i < 4; ++i) body += static_cast<char>((crc >> (24 - 8 * i)) & 0xff);
        return c + body;
    };
    std::string header(13, '\0');
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<char>((w >> (24 - 8 * i)) & 0xff);
        header[4 + i] = static_cast<char>((h >> (24 - 8 * i)) & 0xff);
    }
    header[8] = 8;
    header[9] = static_cast<char>(colour);
    uLongf packedSize = compressBound(static_cast<uLong>(filteredRows.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(filteredRows.data()),
                 static_cast<uLong>(filteredRows.size())) != Z_OK)
        return "";
    packed.resize(packedSize);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", "");
}

SDL_Color pixel(const Texture* t, int x = 0, int y = 0) {
    SDL_Surface* s = t->surface();
    if (!s) return {0, 0, 0, 0};
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};  // ABGR8888 is R, G, B, A in memory
}

bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

Scene* sceneShowing(std::initializer_list<const char*> pictures) {
    Scene* s = Scene::create();
    float x = 100;
    for (const char* p : pictures) {
        Sprite* sp = Sprite::create(p);
        if (!sp) continue;
        sp->setPosition(x, 300);
        x += 200;
        s->addChild(sp);
    }
    return s;
}

class Pictures : public ::testing::Test {
protected:
    void SetUp() override { Files::get().addSearchPath(h.dataDir()); }
    std::string file(const std::string& name) const { return h.dataDir() + "/" + name; }
    Harness h;
    TextureCache& cache = Director::getInstance()->textureCache();
};

TEST_F(Pictures, SizedFromTheHeaderDecodedWhenDrawnAndGivenBackAfterUpload) {
    writePicture(file("wide.png"), 24, 10, {10, 200, 30, 255});
    Texture* t = cache.addImage("wide.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 24);
    EXPECT_EQ(t->height(), 10);
    EXPECT_TRUE(t->waitingForPixels());
    EXPECT_FALSE(t->hasPixels());

    h.run(sceneShowing({"wide.png"}));
    EXPECT_TRUE(t->waitingForPixels()) << "nothing drawn yet: nothing decoded";
    ASSERT_TRUE(h.capture("shown.png"));  // draws the frame through the offscreen renderer
    EXPECT_FALSE(t->waitingForPixels());
    EXPECT_FALSE(t->hasPixels()) << "the renderer holds its own copy";
    EXPECT_TRUE(same(pixel(t, 23, 9), {10, 200, 30, 255})) << "pixels asked for again come from the file";

    SDL_Surface* photo = IMG_Load(file("shown.png").c_str());
    ASSERT_NE(photo, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(photo, SDL_PIXELFORMAT_ABGR8888, 0);
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + (640 - 300) * rgba->pitch + 100 * 4;
    EXPECT_EQ(p[0], 10);
    EXPECT_EQ(p[1], 200);
    EXPECT_EQ(p[2], 30);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(photo);
}

TEST_F(Pictures, ARewrittenFileIsDecodedAgainAndTheOldPictureStaysWithItsHolders) {
    writePicture(file("photo.png"), 8, 8, {255, 0, 0, 255});
    Texture* before = cache.addImage("photo.png");
    ASSERT_NE(before, nullptr);
    before->retain();  // a node showing the old photo
    EXPECT_EQ(cache.addImage("photo.png"), before) << "an unchanged file is not decoded twice";
    EXPECT_TRUE(same(pixel(before), {255, 0, 0, 255}));  // drawn (decoded) before the file changes

    writePicture(file("photo.png"), 8, 8, {0, 0, 255, 255});
    Texture* after = cache.addImage("photo.png");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_TRUE(same(pixel(after), {0, 0, 255, 255}));
    EXPECT_TRUE(same(pixel(before), {255, 0, 0, 255})) << "decoded before the file changed";
    EXPECT_EQ(cache.addImage("photo.png"), after);
    before->release();
}

TEST_F(Pictures, BrokenFilesLogOnceAndDrawNothing) {
    writePicture(file("good.png"), 32, 32, {1, 2, 3, 255});
    std::string png;
    {
        std::ifstream in(file("good.png"), std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string damaged = png;
    damaged[damaged.find("IDAT") + 4 + 10] ^= 0x55;  // inside the compressed rows: the chunk's check fails
    const struct {
        const char* name;
        std::string bytes;
        bool sized;  // the header alone is sound, so the size is known before decoding
    } cases[] = {
        {"cut.png", png.substr(0, 40), true},
        {"damaged.png", damaged, true},  // begun by our decoder (straight into the texture) and turned down
        {"junk.png", "this is no picture at all, only words", false},
        {"empty.png", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.clearTrace();
        std::ofstream(file(c.name), std::ios::binary) << c.bytes;
        Texture* t = cache.addImage(c.name);
        if (!c.sized) {
            EXPECT_EQ(t, nullptr);
        } else {
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->width(), 32);
            h.run(sceneShowing({c.name}));
            EXPECT_TRUE(h.capture("broken.png"));
            EXPECT_TRUE(h.capture("broken-again.png"));
            EXPECT_EQ(t->surface(), nullptr);
        }
        EXPECT_EQ(logsWith({"cannot decode picture", c.name}).size(), 1u);
    }
}

TEST_F(Pictures, ASceneChangeKeepsSharedPicturesAndDropsTheOldScenesOwn) {
    for (const char* n : {"shared.png", "old.png", "new.png"}) writePicture(file(n), 4, 4, {9, 9, 9, 255});
    h.run(sceneShowing({"shared.png", "old.png"}));
    Texture* shared = cache.addImage("shared.png");
    h.director().replaceScene(sceneShowing({"shared.png", "new.png"}));
    h.frames(2);
    EXPECT_EQ(cache.find(Files::get().fullPathFor("shared.png")), shared) << "the new scene reused it";
    EXPECT_NE(cache.find(Files::get().fullPathFor("new.png")), nullptr);
    EXPECT_EQ(cache.find(Files::get().fullPathFor("old.png")), nullptr) << "no one shows it any more";
    EXPECT_EQ(cache.count(), 2u);
}

// Pictures drawn in one scene and shown by none after a change stay decoded and
// uploaded, the last asked for first, within the bytes the cache is given, until the
// next change begins: the next scene that shows them again (its reward panel, late in
// it) neither decodes nor uploads them.
class KeptPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Files::get().addSearchPath(h.dataDir());
        // A window decodes during the fades and keeps no pictures it does not show; here
        // the frames are drawn to see the uploads, with a budget as a headless run has.
        EXPECT_EQ(h.director().keptPictureBytes(), 0u);
        h.director().setKeptPictureBytes(1 << 20);
    }
    std::string file(const std::string& name) const { return h.dataDir() + "/" + name; }
    Texture* find(const char* name) const { return cache.find(Files::get().fullPathFor(name)); }
    // Shows the pictures (asked for in this order), draws them, then changes to an empty
    // scene: the director lets the cache keep them.
    void showThenLeave(std::initializer_list<const char*> pictures) {
        h.director().replaceScene(sceneShowing(pictures));
        h.frames(2);
        h.director().replaceScene(Scene::create());
        h.frames(2);
    }
    // The colour the frame shows at design point (100, 300), where sceneShowing puts its first picture.
    SDL_Color shownColour() {
        std::string path;
        if (!h.capture("kept.png", &path)) return {};
        SDL_Surface* shot = IMG_Load(path.c_str());
        if (!shot) return {};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ABGR8888, 0);
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + (640 - 300) * rgba->pitch + 100 * 4;
        const SDL_Color c{p[0], p[1], p[2], 255};
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(shot);
        return c;
    }
    Harness h{engine::testing::HarnessOptions{.render = true}};
    TextureCache& cache = h.director().textureCache();
    static constexpr size_t kPicture = 16 * 16 * 4;  // the upload of one 16 x 16 picture
};

TEST_F(KeptPictures, NotDecodedAgainWithinTheBudgetTheLongestUnaskedGoingFirst) {
    for (const char* n : {"a.png", "b.png", "c.png", "never.png"}) writePicture(file(n), 16, 16, {200, 40, 40, 255});
    Texture* never = cache.addImage("never.png");  // asked for, never drawn: holds nothing
    ASSERT_NE(never, nullptr);
    showThenLeave({"a.png", "b.png", "c.png"});
    EXPECT_EQ(find("never.png"), nullptr) << "nothing decoded is kept";
    for (const char* n : {"a.png", "b.png", "c.png"}) {
        ASSERT_NE(find(n), nullptr) << n;
        EXPECT_EQ(find(n)->bytesHeld(), kPicture) << n << ": its upload, no pixels of its own";
    }
    EXPECT_EQ(cache.unusedBytes(), 3 * kPicture);

    cache.removeUnusedTextures(2 * kPicture + kPicture / 2);
    EXPECT_EQ(find("a.png"), nullptr) << "asked for first, so the first to go";
    Texture* b = find("b.png");
    ASSERT_NE(b, nullptr);
    ASSERT_NE(find("c.png"), nullptr);
    void* upload = b->backendHandle();
    ASSERT_NE(upload, nullptr);

    const unsigned long long decoded = Texture::filesDecoded();
    const size_t uploads = h.display()->renderer().uploadedTextures();
    h.director().replaceScene(sceneShowing({"b.png", "a.png"}));
    h.frames(2);
    EXPECT_EQ(Texture::filesDecoded(), decoded + 1) << "a is decoded again, b is not";
    EXPECT_EQ(find("b.png"), b);
    EXPECT_EQ(b->backendHandle(), upload) << "b drawn from its kept upload";
    EXPECT_EQ(find("c.png"), nullptr) << "kept for the next scene only, which did not ask for it";
    EXPECT_EQ(h.display()->renderer().uploadedTextures(), uploads) << "a uploaded again, c let go";

    h.director().replaceScene(Scene::create());
    h.frames(2);
    EXPECT_EQ(cache.unusedBytes(), 2 * kPicture);
    cache.removeUnusedTextures();  // what no node shows goes, as before
    EXPECT_EQ(find("b.png"), nullptr);
    EXPECT_EQ(cache.unusedBytes(), 0u);
}

TEST_F(KeptPictures, ARewrittenFileIsNotServedFromTheKeptPicture) {
    writePicture(file("photo.png"), 16, 16, {255, 0, 0, 255});
    showThenLeave({"photo.png"});
    ASSERT_NE(find("photo.png"), nullptr);
    writePicture(file("photo.png"), 16, 16, {0, 0, 255, 255});
    const unsigned long long decoded = Texture::filesDecoded();
    h.director().replaceScene(sceneShowing({"photo.png"}));
    h.frames(2);
    EXPECT_EQ(Texture::filesDecoded(), decoded + 1);
    EXPECT_TRUE(same(shownColour(), {0, 0, 255, 255})) << "the old photo was shown";
}

// A lost render device takes the kept pictures' uploads too: they hold nothing then, and
// one shown again is decoded and uploaded again, with its own pixels.
TEST_F(KeptPictures, ALostRenderDeviceLetsTheirUploadsGo) {
    writePicture(file("kept.png"), 16, 16, {30, 160, 90, 255});
    showThenLeave({"kept.png"});
    Texture* kept = find("kept.png");
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(kept->backendHandle(), nullptr);
    h.clearTrace();
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    EXPECT_TRUE(h.display()->handleEvent(reset));
    const auto resets = h.events("render-reset");
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].num("uploads"), 1) << "the kept picture's upload";
    EXPECT_EQ(kept->backendHandle(), nullptr);
    EXPECT_EQ(kept->bytesHeld(), 0u);

    const unsigned long long decoded = Texture::filesDecoded();
    h.director().replaceScene(sceneShowing({"kept.png"}));
    h.frames(2);
    EXPECT_EQ(Texture::filesDecoded(), decoded + 1);
    EXPECT_NE(kept->backendHandle(), nullptr);
    EXPECT_TRUE(same(shownColour(), {30, 160, 90, 255}));
}

TEST(PicturesInAWindow, TheNewScenesShownPicturesAreDecodedDuringTheFadesFirstHalf) {
    Harness h(engine::testing::HarnessOptions{.render = true});
    Files::get().addSearchPath(h.dataDir());
    for (const char* n : {"before.png", "after.png", "hidden.png", "clear.png", "inHidden.png", "above.png"})
        writePicture(h.dataDir() + "/" + n, 4, 4, {9, 9, 9, 255});
    h.run(sceneShowing({"before.png"}));
    Scene* next = sceneShowing({"after.png", "hidden.png", "clear.png", "above.png"});
    TextureCache& cache = h.director().textureCache();
    auto picture = [&](const char* n) { return cache.find(Files::get().fullPathFor(n)); };
    for (Node* c : next->getChildren()) {
        auto* s = dynamic_cast<Sprite*>(c);
        if (s->getTexture() == picture("hidden.png")) s->setVisible(false);
        if (s->getTexture() == picture("clear.png")) s->setOpacity(0);
        if (s->getTexture() == picture("above.png")) s->setPosition(480, 760);  // a panel waiting above the screen
        if (s->getTexture() == picture("after.png")) {
            // Shown, but inside a hidden parent.
            Node* box = Node::create();
            box->setVisible(false);
            box->addChild(Sprite::create("inHidden.png"));
            s->addChild(box);
        }
    }
    h.director().replaceSceneWithFade(next, 1.0f);
    Texture* t = picture("after.png");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->waitingForPixels());
    h.frames(2);  // the fade has begun; the old scene is still the one drawn
    EXPECT_FALSE(t->waitingForPixels());
    EXPECT_EQ(t->backendHandle(), nullptr) << "decoded ahead, not yet drawn";
    for (const char* n : {"hidden.png", "clear.png", "inHidden.png", "above.png"})
        EXPECT_TRUE(picture(n)->waitingForPixels()) << n << ": not shown, so not decoded ahead";
    h.advance(1.0);
    EXPECT_NE(t->backendHandle(), nullptr);
    EXPECT_TRUE(picture("hidden.png")->waitingForPixels()) << "still never drawn";
    EXPECT_TRUE(picture("above.png")->waitingForPixels()) << "drawn off the screen: nothing to decode it for";
    for (Node* c : next->getChildren())
        if (static_cast<Sprite*>(c)->getTexture() == picture("above.png")) c->setPosition(480, 630);  // half on
    h.frames(1);
    EXPECT_NE(picture("above.png")->backendHandle(), nullptr);
}

// A large picture from a file that no frame has drawn for a while (hidden, or waiting
// off the screen) gives its upload back and is decoded again, the same, when it shows
// again. Small ones and those made of pixels (nothing could give them again) stay.
TEST(PicturesInAWindow, LargePicturesNoFrameDrewForAWhileAreLetGoAndComeBackTheSame) {
    Harness h(engine::testing::HarnessOptions{.render = true});
    Files::get().addSearchPath(h.dataDir());
    SDL_Surface* rows = SDL_CreateRGBSurfaceWithFormat(0, 600, 600, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) {
            Uint8* p = static_cast<Uint8*>(rows->pixels) + y * rows->pitch + x * 4;
            p[0] = static_cast<Uint8>(x), p[1] = static_cast<Uint8>(y), p[2] = static_cast<Uint8>(x ^ y), p[3] = 255;
        }
    ASSERT_EQ(IMG_SavePNG(rows, (h.dataDir() + "/large.png").c_str()), 0);
    writePicture(h.dataDir() + "/small.png", 40, 40, {200, 30, 30, 255});
    auto* made = new Texture(rows, "made");  // takes the surface over
    h.director().textureCache().addTexture("made", made);
    made->release();
    Scene* scene = Scene::create();
    Sprite* large = Sprite::create("large.png");
    Sprite* small = Sprite::create("small.png");
    Sprite* fromPixels = Sprite::createWithTexture(made);
    ASSERT_TRUE(large && small);
    large->setPosition(300, 320), small->setPosition(800, 500), fromPixels->setPosition(700, 320);
    for (Sprite* s : {fromPixels, large, small}) scene->addChild(s);
    h.run(scene);
    SdlRenderer& r = h.display()->renderer();
    Texture* picture = large->getTexture();
    SDL_Surface* before = r.readPixels();
    ASSERT_EQ(r.uploadedTextures(), 3u);

    const struct {
        const char* how;
        std::function<void()> away, back;
    } cases[] = {
        {"hidden", [&] { large->setVisible(false), fromPixels->setVisible(false); },
         [&] { large->setVisible(true), fromPixels->setVisible(true); }},
        {"waiting above the screen", [&] { large->setPosition(300, 1000), fromPixels->setPosition(700, 1000); },
         [&] { large->setPosition(300, 320), fromPixels->setPosition(700, 320); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const size_t letGo = r.picturesLetGo();
        c.away();
        h.frames(590);
        EXPECT_NE(picture->backendHandle(), nullptr) << "kept while it may come back soon";
        h.frames(20);
        EXPECT_EQ(r.picturesLetGo(), letGo + 1);
        EXPECT_EQ(picture->backendHandle(), nullptr);
        EXPECT_EQ(picture->bytesHeld(), 0u);
        EXPECT_TRUE(picture->waitingForPixels()) << "as if never decoded, so a fade decodes it ahead";
        EXPECT_EQ(r.uploadedTextures(), 2u) << "the small picture and the one made of pixels stay";
        const unsigned long long decoded = Texture::filesDecoded();
        h.frames(5);
        EXPECT_EQ(Texture::filesDecoded(), decoded) << "not decoded again while away";
        c.back();
        h.frames(1);
        EXPECT_EQ(Texture::filesDecoded(), decoded + 1);
        SDL_Surface* again = r.readPixels();
        EXPECT_TRUE(samePixels(before, again));
        SDL_FreeSurface(again);
    }
    SDL_FreeSurface(before);
}

// A picture decoded a few rows at a time across many calls has exactly the pixels of one
// decoded whole, and both those SDL_image gives, for every picture the game ships; a file
// that is not of the kinds our decoder reads still comes out as SDL_image makes it; one
// damaged on the way is not handed to another decoder.
TEST_F(Pictures, DecodedInStepsEveryShippedPictureIsTheSameAsDecodedWholeAndBySdlImage) {
    int stepped = 0, all = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(engine::testing::sourceDir() + "/assets")) {
        if (e.path().extension() != ".png") continue;
        const std::string path = e.path().string();
        Texture* whole = cache.addImage(path);
        ASSERT_NE(whole, nullptr) << path;
        auto* steps = new Texture(path, whole->width(), whole->height());
        if (steps->decodesInSteps()) {
            ++stepped;
            int calls = 0;
            while (!steps->decodeSome(0)) ASSERT_LT(++calls, 100000) << path;  // a few rows a call
            EXPECT_GE(calls, whole->height() / 16) << path << ": not spread over calls";
        }
        EXPECT_TRUE(samePixels(steps->surface(), whole->surface())) << path;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* reference = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        EXPECT_TRUE(samePixels(whole->surface(), reference)) << path << ": not SDL_image's pixels";
        SDL_FreeSurface(reference);
        SDL_FreeSurface(loaded);
        ++all;
        steps->release();
        cache.removeTextureForKey(path);
    }
    EXPECT_GT(stepped, all * 9 / 10) << "the game's pictures are nearly all of the stepped kinds";

    // A palette picture (as a web server's often are) is stepped too, to SDL_image's pixels;
    // a grey one is not stepped and SDL_image decodes it; a damaged one draws nothing and
    // says so once.
    SDL_Surface* pal = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 8, SDL_PIXELFORMAT_INDEX8);
    for (int i = 0; i < 4; ++i) pal->format->palette->colors[i] = {static_cast<Uint8>(60 * i), 200, 30, 255};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) static_cast<Uint8*>(pal->pixels)[y * pal->pitch + x] = static_cast<Uint8>((x + y) % 4);
    ASSERT_EQ(IMG_SavePNG(pal, file("palette.png").c_str()), 0);
    SDL_FreeSurface(pal);
    Texture* p = cache.addImage("palette.png");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->decodesInSteps());
    while (!p->decodeSome(0)) {
    }
    SDL_Surface* loaded = IMG_Load(file("palette.png").c_str());
    SDL_Surface* reference = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    EXPECT_TRUE(samePixels(p->surface(), reference)) << "not SDL_image's pixels";
    SDL_FreeSurface(reference);
    SDL_FreeSurface(loaded);

    // 2 x 2 grey: not of our decoder's kinds.
    std::ofstream(file("grey.png"), std::ios::binary) << pngFile(2, 2, 0, std::string("\0\x10\x20\0\x30\x40", 6));
    Texture* grey = cache.addImage("grey.png");
    ASSERT_NE(grey, nullptr);
    EXPECT_FALSE(grey->decodesInSteps());
    EXPECT_TRUE(grey->decodeSome(0));
    EXPECT_NE(grey->surface(), nullptr);

    writePicture(file("cut.png"), 64, 64, {1, 2, 3, 255});
    std::string bytes;
    {
        std::ifstream in(file("cut.png"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t idat = bytes.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    bytes[idat + 4 + 10] ^= 0x55;  // inside the compressed rows: the chunk's check fails
    {
        std::ofstream out(file("broken.png"), std::ios::binary);
        out << bytes;
    }
    Texture* b = cache.addImage("broken.png");
    ASSERT_NE(b, nullptr);
    while (!b->decodeSome(0)) {
    }
    EXPECT_FALSE(b->waitingForPixels());
    EXPECT_EQ(b->surface(), nullptr) << "no half picture from a damaged file";
    EXPECT_EQ(logsWith({"cannot decode picture", "broken.png"}).size(), 1u);
}

// Every filter on three- and four-byte pixels, on rows of one pixel and more (the last
// pixel of a row is read apart from the others), with bytes that take every branch of
// the predictors, Paeth rows alone and in pairs: decoded whole, in steps and straight into someone else's memory, the
// same pixels as SDL_image's.
TEST_F(Pictures, EveryFilterOnEveryRowWidthDecodesAsSdlImageDoes) {
    std::mt19937 random(38);
    for (const int colour : {2, 6}) {
        const int bpp = colour == 6 ? 4 : 3;
        for (const int w : {1, 2, 3, 7, 33}) {
            SCOPED_TRACE("colour " + std::to_string(colour) + ", " + std::to_string(w) + " wide");
            // Each filter after the others; Paeth first, in pairs and three in a row (two
            // Paeth rows are undone together).
            constexpr int filters[] = {4, 4, 0, 3, 1, 4, 2, 1, 4, 4, 2, 0, 3, 2, 0, 3, 1, 4, 4, 4};
            constexpr int kRows = static_cast<int>(std::size(filters));
            std::string rows;
            for (int y = 0; y < kRows; ++y) {
                rows += static_cast<char>(filters[y]);
                for (int i = 0; i < w * bpp; ++i) rows += static_cast<char>(random() & 0xff);
            }
            const std::string name = "filters-" + std::to_string(colour) + "-" + std::to_string(w) + ".png";
            std::ofstream(file(name), std::ios::binary) << pngFile(w, kRows, colour, rows);
            SDL_Surface* loaded = IMG_Load(file(name).c_str());
            ASSERT_NE(loaded, nullptr) << IMG_GetError();
            SDL_Surface* reference = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(loaded);

            Texture* whole = cache.addImage(name);
            ASSERT_NE(whole, nullptr);
            EXPECT_TRUE(samePixels(whole->surface(), reference)) << "decoded whole";
            auto* steps = new Texture(file(name), w, kRows);
            ASSERT_TRUE(steps->decodesInSteps());
            while (!steps->decodeSome(0)) {
            }
            EXPECT_TRUE(samePixels(steps->surface(), reference)) << "decoded in steps";
            steps->release();
            auto* into = new Texture(file(name), w, kRows);
            SDL_Surface* memory = SDL_CreateRGBSurfaceWithFormat(0, w, kRows, 32, SDL_PIXELFORMAT_ABGR8888);
            ASSERT_TRUE(into->decodesInto());
            EXPECT_TRUE(into->decodeInto(memory->pixels, memory->pitch));
            EXPECT_TRUE(samePixels(memory, reference)) << "decoded into given memory";
            EXPECT_FALSE(into->hasPixels());
            SDL_FreeSurface(memory);
            into->release();
            SDL_FreeSurface(reference);
        }
    }
}

}  // namespace
