// Photographs of the screen: what they show (tint, rotation, the stretch to a window
// of another shape, cascaded opacity, blending), where they go, when their callback
// runs, and that a failed one leaves the previous photo as it was.
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/capture.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/sdl_backend.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "harness.h"
#include "png_rows.h"

namespace fs = std::filesystem;
using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

// A PNG of w x h pixels whose colour at (x, y) (top-left origin) is paint(x, y).
std::string makePicture(const std::string& dir, const std::string& name, int w, int h,
                        const std::function<Color4B(int, int)>& paint) {
    // On a little-endian machine ABGR8888 lies in memory as the bytes R, G, B, A, so the loop can
    // store the four channels by index without SDL_MapRGBA.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4B c = paint(x, y);
            // Rows start pitch bytes apart, which may be more than w * 4, so the address is built
            // from the pitch and not from the width.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    const std::string path = dir + "/" + name;
    // An EXPECT and not an ASSERT, because this function returns a value; the path comes back even
    // after a failed save.
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return path;
}

// A picture file decoded into R, G, B, A byte order for reading single pixels. When the file
// cannot be loaded s stays null and both sizes read 0, so a test can check for that before it asks
// for pixels.
struct Photo {
    SDL_Surface* s = nullptr;
    explicit Photo(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            // The file may decode to three or four bytes a pixel; converting here lets at() step
            // by 4 whatever colour type the PNG has.
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    // SDL_FreeSurface takes null, so a photo that did not load needs no special case.
    ~Photo() { SDL_FreeSurface(s); }
    // The surface is owned here, and a copy would free it a second time.
    Photo(const Photo&) = delete;
    Photo& operator=(const Photo&) = delete;
    int w() const { return s ? s->w : 0; }
    int h() const { return s ? s->h : 0; }
    // Counts y down from the top row. The picture must have loaded and (x, y) must lie inside it;
    // neither is checked here.
    Color4B at(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

// Gives an empty string for a file that is missing, so a test comparing two results must first
// make sure one of them is not empty.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

::testing::AssertionResult near(Color4B got, Color4B want, int tol) {
    // The tolerance is inclusive: with tol 3 a channel may be 3 off but not 4. Alpha is held to
    // 255 whatever want.a says, since a photo of the screen is opaque. The unary plus in the
    // message prints the bytes as numbers, not as characters.
    auto off = [&](int a, int b) { return std::abs(a - b) > tol; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || got.a != 255)
        return ::testing::AssertionFailure() << "got (" << +got.r << "," << +got.g << "," << +got.b << ","
                                             << +got.a << ") want (" << +want.r << "," << +want.g << ","
                                             << +want.b << ") +-" << tol;
    return ::testing::AssertionSuccess();
}

// Three different channel values, at least 10 apart, so swapped channels miss a probe's usual
// tolerance of 3.
constexpr Color4B kBack{20, 30, 40, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// These are paths and not pixels: each sprite is loaded from its file the way a game picture would
// be.
struct TestPictures {
    std::string white64;  // 64 x 64 white
    std::string bar;      // 200 x 40: left half red, right half blue
};

// Makes the folder with its parents and is content if it is there already. Call it once a Harness
// exists, since the callers take dir from the harness's data folder.
TestPictures makePictures(const std::string& dir) {
    fs::create_directories(dir);
    TestPictures p;
    p.white64 = makePicture(dir, "white64.png", 64, 64, [](int, int) { return kWhite; });
    p.bar = makePicture(dir, "bar.png", 200, 40, [](int x, int) {
        return x < 100 ? Color4B(220, 0, 0, 255) : Color4B(0, 0, 220, 255);
    });
    return p;
}

// The colour goes in at order -1 so that whatever a test adds later without an order is drawn over
// it. Tests fetch the inner layer by the name "layer" and add their nodes there.
Scene* sceneOn(Color4B back) {
    Scene* s = Scene::create();
    Layer* l = Layer::create();
    l->setName("layer");
    l->addChild(LayerColor::create(back), -1);
    s->addChild(l);
    return s;
}

// Places the sprite's centre at (x, y) in design units, with y counted up from the bottom. On the
// 960 x 640 window a sprite at (100, 100) therefore appears around photo pixel (100, 540).
Sprite* spriteAt(const std::string& file, float x, float y) {
    Sprite* s = Sprite::create(file);
    EXPECT_NE(s, nullptr) << file;
    if (s) s->setPosition(x, y);
    return s;
}

// A probe is a photo pixel (top-left origin) and the colour it must have.
struct Probe {
    // Here y runs down from the top, the opposite of node positions: photo row = window height - y
    // once y is in window pixels.
    int x, y;
    Color4B want;
    // Leaves room for rounding in tinting and blending; a case that blends twice asks for 4.
    int tol = 3;
};

// One row of the table behind CaptureScenes: build fills the layer from sceneOn before the scene
// runs, and the probes are then read from the saved photo. Positions in build are in the 960 x 640
// design area, while probes are in pixels of the width x height window.
struct SceneCase {
    const char* name;
    int width, height;  // window pixels
    std::function<void(Node* layer, const TestPictures&)> build;
    std::vector<Probe> probes;
};
// Test lines name the case, not its bytes.
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

// Built on the first call, so the suite registration below can use it during static initialisation
// without depending on the order of globals. The build functions are just stored at that point;
// they run inside the tests, once a Harness is up.
const std::vector<SceneCase>& sceneCases() {
    static const std::vector<SceneCase> cases = {
        {"tinted sprite takes the tint", 960, 640,
         [](Node* l, const TestPictures& p) {
             // White times the tint is the tint itself, so the probes can name it directly. The
             // sprite reaches 32 pixels from its centre, which leaves (520, 320) on the
             // background.
             Sprite* s = spriteAt(p.white64, 480, 320);
             s->setColor(Color3B(255, 128, 0));
             l->addChild(s);
             // Added after the tinted sprite, so a tint left set from the first draw would show at
             // photo pixel (100, 540).
             l->addChild(spriteAt(p.white64, 100, 100));  // untinted beside it
         },
         {{480, 320, {255, 128, 0, 255}}, {520, 320, kBack}, {470, 300, {255, 128, 0, 255}},
          {100, 540, kWhite}}},
        {"sprite turned a quarter clockwise", 960, 640,
         [](Node* l, const TestPictures& p) {
             // Unturned, the bar would cover x 200..400 around row 240, so the background probes
             // at x 220 and 380 fail if the rotation is lost. A turn the other way would swap the
             // red and blue probes.
             Sprite* s = spriteAt(p.bar, 300, 400);
             s->setRotation(90);
             l->addChild(s);
         },
         // The bar stands upright at x 300, rows 140..340; its left (red) end went up.
         {{300, 180, {220, 0, 0, 255}}, {300, 300, {0, 0, 220, 255}}, {380, 240, kBack}, {220, 240, kBack},
          {300, 130, kBack}, {310, 250, {0, 0, 220, 255}}}},
        {"design area stretched to a wider window by each axis", 1200, 400,
         [](Node* l, const TestPictures& p) {
             // The window scales x by 1200 / 960 = 1.25 and y by 400 / 640 = 0.625, so this
             // becomes 600 x 200 pixels in rows 200..399. The probes sit 10 pixels either side of
             // its right and top edges.
             l->addChild(LayerColor::create(Color4B(0, 200, 0, 255), 480, 320));  // bottom-left quarter
             // The centre lands at x 720 * 1.25 = 900 and row 400 - 480 * 0.625 = 100. The sprite
             // covers x 860..940 and rows 80..120, so a uniform scale would miss the probes at
             // 935, 945, 115 or 125.
             l->addChild(spriteAt(p.white64, 720, 480));  // 80 x 40 pixels around (900, 100)
         },
         {{300, 300, {0, 200, 0, 255}}, {590, 210, {0, 200, 0, 255}}, {610, 300, kBack}, {300, 190, kBack},
          {900, 300, kBack}, {935, 100, kWhite}, {945, 100, kBack}, {900, 115, kWhite}, {900, 125, kBack}}},
        {"opacity cascades down the tree", 960, 640,
         [](Node* l, const TestPictures& p) {
             // Draws nothing itself; it is here for its opacity, which the square below it must
             // take on. White at 128 / 255 over a background red of 20 gives 20 + 235 * 128 / 255,
             // about 138.
             Node* half = Node::create();
             half->setOpacity(128);
             LayerColor* square = LayerColor::create(kWhite, 200, 200);
             square->setPosition(100, 100);
             Sprite* s = spriteAt(p.white64, 100, 100);  // the square's centre
             // Two halves multiply: 128 * 128 / 255 is about 64. Over the square's red of 137 that
             // gives 137 + 118 * 64 / 255, about 167. The position is relative to the square, so
             // the centre is at (200, 200) in the layer and photo row 440.
             s->setOpacity(128);
             square->addChild(s);
             half->addChild(square);
             l->addChild(half);
             // A parent that keeps its opacity to itself.
             Node* own = Node::create();
             own->setOpacity(64);
             // With cascading left on, the white square would be drawn at 64 and its red would
             // come out near 79 instead of 255.
             own->setCascadeOpacityEnabled(false);
             LayerColor* full = LayerColor::create(kWhite, 100, 100);
             full->setPosition(600, 100);
             own->addChild(full);
             l->addChild(own);
         },
         // Square: white at 128 over the background; sprite: white at 64 over that.
         {{130, 500, {137, 143, 147, 255}}, {200, 440, {167, 171, 175, 255}, 4}, {650, 490, kWhite}}},
        {"additive blending adds, normal blending covers", 960, 640,
         [](Node* l, const TestPictures& p) {
             Sprite* add = spriteAt(p.white64, 300, 320);
             add->setColor(Color3B(0, 0, 200));
             // The blue is added to the background: 40 + 200 = 240, with red and green left at 20
             // and 30. The sum stays below 255, so no clamping hides an error. The normal sprite
             // beside it replaces the background outright.
             add->setBlendMode(BlendMode::Additive);
             l->addChild(add);
             Sprite* normal = spriteAt(p.white64, 600, 320);
             normal->setColor(Color3B(0, 0, 200));
             l->addChild(normal);
         },
         {{300, 320, {20, 30, 240, 255}}, {600, 320, {0, 0, 200, 255}}}},
        {"nested scale and position", 960, 640,
         [](Node* l, const TestPictures& p) {
             Node* parent = Node::create();
             parent->setPosition(600, 200);
             // The parent's scale applies to the child's position as well as its size: (50 * 2,
             // 100 * 0.5) plus (600, 200) is (700, 250). The sprite then covers x 636..764 and
             // rows 374..406, and the probes lie close to either side of those edges.
             parent->setScale(2, 0.5f);
             parent->addChild(spriteAt(p.white64, 50, 100));  // 128 x 32 around (700, 250)
             l->addChild(parent);
         },
         {{760, 390, kWhite}, {640, 400, kWhite}, {700, 380, kWhite}, {700, 412, kBack}, {770, 390, kBack},
          {630, 390, kBack}}},
    };
    return cases;
}

class CaptureScenes : public ::testing::TestWithParam<SceneCase> {};

// Runs one row of sceneCases() from nodes to file: the window is sized, the layer filled, the
// scene run, the photo saved, and the saved file read back with SDL_image rather than through the
// engine.
TEST_P(CaptureScenes, PhotoShowsTheScene) {
    const SceneCase& c = GetParam();
    HarnessOptions o;
    o.width = c.width;
    o.height = c.height;
    Harness h(o);
    const TestPictures pics = makePictures(h.dataDir() + "/pictures");
    Scene* scene = sceneOn(kBack);
    c.build(scene->getChildByName("layer"), pics);
    h.run(scene);

    std::string path;
    ASSERT_TRUE(h.capture("GalleryImageName.png", &path));
    // A bare file name is resolved against the data folder, and the harness reports the full path.
    EXPECT_EQ(path, h.dataDir() + "/GalleryImageName.png");
    Photo photo(path);
    ASSERT_NE(photo.s, nullptr);
    // At the window's own resolution, whatever its shape.
    ASSERT_EQ(photo.w(), c.width);
    // The size checks stop the test before the probes, which would otherwise read outside a photo
    // that is too small.
    ASSERT_EQ(photo.h(), c.height);
    // An EXPECT for each probe, so one run lists all the wrong pixels of a case.
    for (const Probe& p : c.probes) EXPECT_TRUE(near(photo.at(p.x, p.y), p.want, p.tol)) << "at " << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(Scenes, CaptureScenes, ::testing::ValuesIn(sceneCases()),
                         [](const ::testing::TestParamInfo<SceneCase>& i) {
                             // gtest test names may hold only letters, digits and underscores, so
                             // "nested scale and position" becomes "nested_scale_and_position".
                             // Case names must still differ after this.
                             std::string n;
                             // The cast inside matters because isalnum is undefined for a negative
                             // char.
                             for (const char* p = i.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

// The game shows a photo again as a sprite scaled by "window pixels / photo pixels";
// on any window that must cover the design area exactly, as the scene did.
TEST(CaptureRoundTrip, PhotoScaledByWindowPixelsCoversTheScreenAgain) {
    // The design area's own shape, a wider one and a square one, so the horizontal and vertical
    // scales are equal in the first window and differ in the other two.
    for (auto [w, h] : {std::pair{960, 640}, std::pair{1200, 400}, std::pair{800, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        HarnessOptions o;
        o.width = w;
        o.height = h;
        Harness hs(o);
        const TestPictures pics = makePictures(hs.dataDir() + "/pictures");
        Scene* scene = sceneOn(kBack);
        Node* l = scene->getChildByName("layer");
        l->addChild(LayerColor::create(Color4B(0, 200, 0, 255), 480, 320));
        Sprite* bar = spriteAt(pics.bar, 600, 450);
        // Slanted edges make a shift or a wrong scale visible along both axes.
        bar->setRotation(30);
        l->addChild(bar);
        hs.run(scene);
        std::string first;
        ASSERT_TRUE(hs.capture("GalleryImageName.png", &first));

        // Magenta appears nowhere in the first scene, so a strip the enlarged photo fails to cover
        // differs strongly from the first photo.
        Scene* again = sceneOn(Color4B(255, 0, 255, 255));
        Sprite* photo = Sprite::create(first);
        ASSERT_NE(photo, nullptr);
        const Size px = hs.director().getWinSizeInPixels();
        // Anchored at its bottom-left corner, the photo stays at the layer's origin and the scale
        // alone decides how far it reaches.
        photo->setAnchorPoint({0, 0});
        photo->setScale(px.width / photo->getContentSize().width, px.height / photo->getContentSize().height);
        again->getChildByName("layer")->addChild(photo);
        hs.run(again);
        std::string second;
        ASSERT_TRUE(hs.capture("again.png", &second));

        // Both photos are read after the second capture; they have different names, so the first
        // file is still whole.
        Photo a(first), b(second);
        ASSERT_EQ(b.w(), w);
        ASSERT_EQ(b.h(), h);
        int differing = 0, total = 0;
        std::string first3;
        // Every seventh pixel each way is enough and keeps the test quick. On 960 x 640 that is
        // 137 x 91 = 12467 samples, so the limit below lets at most 248 differ. The outermost two
        // pixels are left out.
        for (int y = 2; y < h - 2; y += 7)
            for (int x = 2; x < w - 2; x += 7, ++total) {
                // The tolerance of 8 allows for resampling.
                auto same = near(a.at(x, y), b.at(x, y), 8);
                // The counter moves just for samples that differ, because && stops at a match; the
                // text keeps the first three.
                if (!same && differing++ < 3)
                    first3 += std::to_string(x) + "," + std::to_string(y) + ": " + same.message() + "\n";
            }
        // Only pixels on the edges of shapes may land one pixel off.
        EXPECT_LT(differing, total / 50) << differing << " of " << total << "\n" << first3;
    }
}

// A layer that, like the game's photo button, hides its buttons, asks for a photo
// and shows them again when the photo is done.
class PhotoLayer : public Layer {
public:
    static PhotoLayer* create() { return makeNode<PhotoLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        addChild(LayerColor::create(kBack), -1);
        button = LayerColor::create(Color4B(250, 200, 0, 255), 100, 100);
        // In the 960 x 640 window the button covers photo columns 800..899 and rows 40..139, so
        // the callback's probe at (850, 90) is in its middle.
        button->setPosition(800, 500);
        addChild(button);
        return true;
    }
    // The button is hidden before the request, so the frame that gets photographed is drawn
    // without it; the callback brings it back. The callback holds this, so the layer must live
    // until the photo is done.
    void takePhoto() {
        button->setVisible(false);
        requestedAt = Director::getInstance()->frameCount();
        captureScreen("GalleryImageName.png", [this](bool ok, const std::string& path) {
            calls.push_back({ok, path});
            doneAt = Director::getInstance()->frameCount();
            // Opens the file from inside the callback, which works only if it is fully written by
            // then. Red is 250 where the button shows and 20 on the background.
            buttonShownInPhoto = Photo(path).at(850, 90).r == 250;
            button->setVisible(true);
        });
    }
    LayerColor* button = nullptr;
    // Keeps every call rather than a flag, so a callback that runs twice is noticed.
    std::vector<std::pair<bool, std::string>> calls;
    unsigned long requestedAt = 0, doneAt = 0;
    // Starts out true so that the test's EXPECT_FALSE cannot pass without the callback having
    // looked at the photo.
    bool buttonShownInPhoto = true;
};

TEST(CaptureFlow, CallbackRunsAfterTheFrameIsDrawnAndSeesTheFrameWithoutButtons) {
    // With drawing off, the request itself must cause the frame to be drawn; with it on, the photo
    // has to fit into the ordinary frame. The result must be the same.
    for (bool everyFrame : {false, true}) {
        SCOPED_TRACE(everyFrame ? "drawing every frame" : "drawing photographed frames only");
        HarnessOptions o;
        o.render = everyFrame;
        Harness h(o);
        Scene* s = Scene::create();
        PhotoLayer* l = PhotoLayer::create();
        s->addChild(l);
        h.run(s);
        // Taken from a scheduled call so that the request arrives in the middle of a running
        // frame, as a button press in a game would. The 0.2 seconds that follow cover the 0.1
        // second delay.
        l->scheduleOnce([l](float) { l->takePhoto(); }, 0.1f, "photo");
        h.advance(0.2);
        ASSERT_EQ(l->calls.size(), 1u);
        EXPECT_TRUE(l->calls[0].first);
        EXPECT_EQ(l->calls[0].second, h.dataDir() + "/GalleryImageName.png");
        EXPECT_EQ(l->doneAt, l->requestedAt) << "completed within the frame that asked";
        EXPECT_FALSE(l->buttonShownInPhoto);
        EXPECT_TRUE(l->button->isVisible());
        auto ev = h.events("capture");
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_TRUE(ev[0].boolean("ok"));
        EXPECT_EQ(ev[0].str("path"), h.dataDir() + "/GalleryImageName.png");
        // More frames after the photo would expose a request that stayed queued and was served
        // again.
        h.advance(0.5);
        EXPECT_EQ(l->calls.size(), 1u) << "one photo, one callback";
    }
}

// A photo is encoded from the window's own pixels where it can be; it must hold just
// what reading the frame back gives, on windows of any shape.
TEST(CaptureFlow, PhotoHoldsExactlyTheFrameReadBack) {
    // The 333-pixel width makes an RGB row 999 bytes, not a multiple of four, so a mix-up between
    // row length and pitch shows as slanted pixels.
    for (auto [w, h] : {std::pair{960, 640}, std::pair{1200, 400}, std::pair{333, 777}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        HarnessOptions o;
        o.width = w;
        o.height = h;  // frames drawn only when photographed, as headless runs do
        Harness hs(o);
        const TestPictures pics = makePictures(hs.dataDir() + "/pictures");
        Scene* scene = sceneOn(kBack);
        Node* l = scene->getChildByName("layer");
        Sprite* bar = spriteAt(pics.bar, 500, 300);
        bar->setRotation(20);
        // Blended pixels hold rounded values, so the exact comparison below covers more than flat
        // colours.
        bar->setOpacity(150);
        l->addChild(bar);
        Sprite* tinted = spriteAt(pics.white64, 200, 500);
        tinted->setColor(Color3B(10, 200, 90));
        l->addChild(tinted);
        hs.run(scene);
        std::string path;
        ASSERT_TRUE(hs.capture("frame.png", &path));
        // Must come straight after the capture, before another frame can be drawn over the one
        // photographed. The surface is the test's to free.
        SDL_Surface* back = hs.display()->renderer().readPixels();  // the same frame, as a copy
        ASSERT_NE(back, nullptr);
        Photo photo(path);
        ASSERT_EQ(photo.w(), back->w);
        ASSERT_EQ(photo.h(), back->h);
        // Counted rather than expected one by one: a shifted photo of 960 x 640 could otherwise
        // report up to 614400 failures.
        int wrong = 0;
        for (int y = 0; y < back->h; ++y)
            for (int x = 0; x < back->w; ++x) {
                const auto* p = static_cast<const Uint8*>(back->pixels) + y * back->pitch + x * 4;
                const Color4B got = photo.at(x, y);
                // The frame's own fourth byte is ignored, while the photo must be opaque
                // everywhere.
                if (got.r != p[0] || got.g != p[1] || got.b != p[2] || got.a != 255) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        SDL_FreeSurface(back);
    }
}

TEST(CaptureFlow, SecondPhotoReplacesTheFirstWholeAndLeavesNoTemporaryFile) {
    Harness h;
    Scene* s = sceneOn(Color4B(200, 0, 0, 255));
    h.run(s);
    ASSERT_TRUE(h.capture("GalleryImageName.png"));
    const std::string path = h.dataDir() + "/GalleryImageName.png";
    // Tolerance 0: a flat colour passes through drawing and PNG unchanged, and this rules out a
    // mixture of the two photos too.
    EXPECT_TRUE(near(Photo(path).at(10, 10), {200, 0, 0, 255}, 0));
    h.run(sceneOn(Color4B(0, 0, 200, 255)));
    ASSERT_TRUE(h.capture("GalleryImageName.png"));
    EXPECT_TRUE(near(Photo(path).at(10, 10), {0, 0, 200, 255}, 0));
    std::vector<std::string> names;
    // Looks at regular files directly in the data folder. This test writes no test pictures, so
    // anything besides the photo, such as a leftover temporary file, makes the list differ.
    for (auto& e : fs::directory_iterator(h.dataDir()))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"GalleryImageName.png"});
}

TEST(CaptureFlow, ScriptShotWritesRelativeToTheCurrentFolder) {
    Harness h;
    h.run(sceneOn(Color4B(0, 150, 0, 255)));
    // The current folder belongs to the whole process. It is put back before the first ASSERT,
    // which could leave the test early and strand later tests in this folder.
    const fs::path before = fs::current_path();
    const std::string here = h.dataDir() + "/cwd";
    fs::create_directories(here);
    fs::current_path(here);
    // The result is kept and checked after the folder has been restored.
    const bool ok = h.script("wait 0.1\nshot sub-shot.png\n");
    fs::current_path(before);
    ASSERT_TRUE(ok) << h.scriptError();
    EXPECT_TRUE(near(Photo(here + "/sub-shot.png").at(480, 320), {0, 150, 0, 255}, 0));
    // Unlike a name given to h.capture, a relative path in a script must not end up in the data
    // folder.
    EXPECT_FALSE(fs::exists(h.dataDir() + "/sub-shot.png"));
    // An absolute path is taken as it stands.
    ASSERT_TRUE(h.script("shot " + h.dataDir() + "/abs-shot.png\n")) << h.scriptError();
    EXPECT_TRUE(fs::exists(h.dataDir() + "/abs-shot.png"));
}

// The encoder on its own: pictures of awkward sizes, shapes and formats come back
// from a PNG decoder pixel for pixel, alpha kept where there is any.
struct EncodeCase {
    // One picture for encodePng: paint gives the colours, and format and extraPitch decide how
    // they lie in memory. wantAlpha says which colour type the header must announce, RGBA or plain
    // RGB.
    const char* name;
    int w, h;
    Uint32 format;
    int extraPitch;  // bytes of padding after each row
    std::function<Color4B(int, int)> paint;
    bool wantAlpha;
};

// The file's own checks: each chunk's CRC, and the pixel stream inflating whole with
// its checksum (zlib refuses a wrong one) to exactly the rows the header promises.
::testing::AssertionResult soundPng(const unsigned char* p, size_t n) {
    // PNG stores its numbers most significant byte first. Each byte is widened before the shift,
    // since a promoted int could not hold 255 << 24.
    auto be32 = [](const unsigned char* q) {
        return static_cast<uint32_t>(q[0]) << 24 | static_cast<uint32_t>(q[1]) << 16 |
               static_cast<uint32_t>(q[2]) << 8 | q[3];
    };
    static const unsigned char sig[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    if (n < 8 || std::memcmp(p, sig, 8) != 0) return ::testing::AssertionFailure() << "no PNG signature";
    std::string types;
    std::vector<unsigned char> idat;
    uint32_t w = 0, h = 0, bytesPerPixel = 0;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so 12 bytes is the
    // smallest possible and the step to the next is 12 + len.
    for (size_t i = 8; i + 12 <= n;) {
        const uint32_t len = be32(p + i);
        // Has to precede the CRC and the copies below, which trust len to stay inside the buffer.
        if (i + 12 + len > n) return ::testing::AssertionFailure() << "chunk runs past the end";
        const std::string type(reinterpret_cast<const char*>(p + i + 4), 4);
        // The CRC covers the type and the data but not the length, hence the start at i + 4 and
        // the len + 4 bytes.
        if (crc32(0, p + i + 4, len + 4) != be32(p + i + 8 + len))
            return ::testing::AssertionFailure() << "bad CRC in " << type;
        // Within the header data the width is at 0, the height at 4 and the colour type at 9,
        // which is i + 17 counted from the chunk's start. Type 6 is RGBA; anything else is counted
        // as RGB, at one byte a channel.
        if (type == "IHDR") w = be32(p + i + 8), h = be32(p + i + 12), bytesPerPixel = p[i + 17] == 6 ? 4 : 3;
        if (type == "IDAT") idat.insert(idat.end(), p + i + 8, p + i + 8 + len);
        types += type + " ";
        i += 12 + len;
    }
    // Demands exactly one chunk of each kind in this order, so an encoder that split its pixel
    // data or added chunks would need this check changed.
    if (types != "IHDR IDAT IEND ") return ::testing::AssertionFailure() << "chunks: " << types;
    // Each row is preceded by one filter byte. The extra byte at the end gives a stream that is
    // too long somewhere to go: a 7 x 33 RGB picture needs 33 * 22 = 726 bytes, and a 727th makes
    // got differ.
    std::vector<unsigned char> rows(static_cast<size_t>(h) * (1 + w * bytesPerPixel) + 1);
    uLongf got = rows.size();
    // uncompress checks the zlib header and the Adler-32 as it goes and sets got to the bytes
    // written. A stream more than one byte too long fails with a buffer error instead.
    const int z = uncompress(rows.data(), &got, idat.data(), idat.size());
    if (z != Z_OK || got != rows.size() - 1)
        return ::testing::AssertionFailure() << "pixel stream: zlib says " << z << ", " << got << " bytes";
    return ::testing::AssertionSuccess();
}

// A decoded picture as RGBA bytes, row after row; empty when the reader refused it.
using Rgba = std::vector<Uint8>;

// Takes over raw and frees it even when the conversion fails. Null is accepted and gives an empty
// result, which is how a refused file is reported.
Rgba rgbaOf(SDL_Surface* raw) {
    Rgba px;
    if (SDL_Surface* c = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr) {
        for (int y = 0; y < c->h; ++y) {
            const auto* row = static_cast<const Uint8*>(c->pixels) + y * c->pitch;
            // Copies w * 4 bytes of each row and leaves the padding up to the pitch behind, so
            // results compare byte for byte.
            px.insert(px.end(), row, row + c->w * 4);
        }
        SDL_FreeSurface(c);
    }
    SDL_FreeSurface(raw);
    return px;
}

Rgba readWithSdlImage(const std::vector<unsigned char>& png) {
    // The last argument makes IMG_Load_RW close the stream. SDL_RWFromConstMem reads the vector in
    // place, which is fine since png outlives the call.
    return rgbaOf(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1));
}

// Our own decoder, the one the game reads its pictures with, whole.
Rgba readWithPngRows(const std::vector<unsigned char>& png) {
    // PngRows opens a path, so the bytes go through a file; the process id keeps test programs
    // running side by side apart.
    const fs::path file = fs::temp_directory_path() / ("wb-encode-" + std::to_string(::getpid()) + ".png");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the decoder opens the file.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::unique_ptr<PngRows> rows = PngRows::open(file.string());
    // Removed before decoding so that no way out leaves it behind; on POSIX an open file stays
    // readable after its name is gone.
    fs::remove(file);
    // The largest possible budget lets a single call run to the end. A result other than Done
    // counts as a refusal.
    if (!rows || rows->run(~0ULL) != PngRows::Step::Done) return {};
    return rgbaOf(rows->take());
}

// What the libpng callbacks share: the same object is handed over as error pointer and as read
// pointer. at is the next byte to deliver, and fail is where an error jumps; it is valid only
// while readWithLibpng is running.
struct LibpngInput {
    const std::vector<unsigned char>* png;
    size_t at = 0;
    std::jmp_buf fail;
};

// libpng at its strictest: any checksum (chunk CRC, zlib's Adler-32) or benign error
// refuses the file.
Rgba readWithLibpng(const std::vector<unsigned char>& file) {
    LibpngInput in{&file};
    // The error and the warning handler both jump, so even a mere warning refuses the file. libpng
    // requires that an error handler does not return.
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, &in,
        [](png_structp p, png_const_charp) { std::longjmp(static_cast<LibpngInput*>(png_get_error_ptr(p))->fail, 1); },
        [](png_structp p, png_const_charp) { std::longjmp(static_cast<LibpngInput*>(png_get_error_ptr(p))->fail, 1); });
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Both vectors are declared before setjmp, so a later longjmp does not skip their destructors,
    // which would be undefined behaviour.
    Rgba px;
    std::vector<png_bytep> rows;
    // One way out for two cases: set-up that failed, where setjmp is not reached, and an error
    // raised further down, which comes back here with a nonzero result.
    if (!info || setjmp(in.fail)) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return {};
    }
    png_set_read_fn(png, &in, [](png_structp p, png_bytep out, png_size_t n) {
        auto* r = static_cast<LibpngInput*>(png_get_io_ptr(p));
        // Compares with what is left rather than adding to at, so a huge n cannot wrap around.
        // png_error does not return, and the copy is skipped.
        if (n > r->png->size() - r->at) png_error(p, "read past the end");
        std::memcpy(out, r->png->data() + r->at, n);
        r->at += n;
    });
    // Zero turns benign errors into real ones, which then reach the error handler.
    png_set_benign_errors(png, 0);
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    // The limits go up to the largest size PNG allows, so a picture is not refused for its size
    // alone.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // Gives RGB files a fourth byte of 255, so both colour types arrive as four bytes a pixel and
    // compare with the same want.
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    // Must be checked before the read: png_read_image writes this many bytes through each row
    // pointer, and the rows are laid out w * 4 apart.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "not RGBA");
    px.assign(static_cast<size_t>(w) * h * 4, 0);
    // These point into px, so it must not grow or be reassigned until the reading is over.
    for (png_uint_32 y = 0; y < h; ++y) rows.push_back(&px[static_cast<size_t>(y) * w * 4]);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);  // the rest of the stream: its checksum and nothing after it
    png_destroy_read_struct(&png, &info, nullptr);
    return px;
}

// The file is sound and SDL_image, libpng and our decoder all read exactly want from it.
::testing::AssertionResult everyReaderGives(const std::vector<unsigned char>& png, const Rgba& want) {
    // The structure comes first, since its message says more than a reader that merely refuses the
    // file.
    if (auto sound = soundPng(png.data(), png.size()); !sound) return sound;
    const std::pair<const char*, Rgba> got[] = {
        {"SDL_image", readWithSdlImage(png)}, {"libpng", readWithLibpng(png)}, {"PngRows", readWithPngRows(png)}};
    for (const auto& [reader, px] : got) {
        // Sizes must match before std::mismatch, which walks want as far as px goes. A reader that
        // refused the file shows up here as 0 bytes.
        if (px.size() != want.size())
            return ::testing::AssertionFailure() << reader << ": " << px.size() << " bytes, not " << want.size();
        const auto wrong = std::mismatch(px.begin(), px.end(), want.begin());
        if (wrong.first != px.end())
            return ::testing::AssertionFailure() << reader << ": first wrong byte at " << (wrong.first - px.begin())
                                                 << " of " << px.size();
    }
    return ::testing::AssertionSuccess();
}

TEST(CaptureEncode, PixelsComeBackExactly) {
    // A hash, so neighbouring rows and pixels differ the way a photo's do.
    auto noise = [](int x, int y, int k) {
        unsigned v = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^
                     static_cast<unsigned>(k) * 83492791u;
        // The multiplication comes before the shift, so this takes the top byte of the 32-bit
        // product. Unsigned overflow wraps by definition, so the values are the same on every run.
        return static_cast<Uint8>((v ^ (v >> 13)) * 2654435761u >> 24);
    };
    // Sizes and colours are chosen around the encoder's limits. For example 11000 opaque pixels
    // make a row of 33000 bytes, more than deflate's 32768-byte window, and the see-through case
    // forces alpha 0 on its very last pixel.
    const std::vector<EncodeCase> cases = {
        {"opaque photo-sized", 960, 640, SDL_PIXELFORMAT_ABGR8888, 0,
         [&](int x, int y) {
             // Flat bands (rows repeating) with a noisy patch.
             if (x > 300 && x < 500 && y > 200 && y < 400) return Color4B(noise(x, y, 0), noise(x, y, 1), noise(x, y, 2), 255);
             // Stays within a byte: y / 40 * 15 reaches 225 at the bottom row, and 255 - x / 4
             // falls to 16 at the right edge.
             return Color4B(static_cast<Uint8>(y / 40 * 15), 90, static_cast<Uint8>(255 - x / 4), 255);
         },
         false},
        {"one pixel", 1, 1, SDL_PIXELFORMAT_ABGR8888, 0, [](int, int) { return Color4B(1, 2, 3, 255); }, false},
        {"rows not a multiple of the batch, padded pitch", 7, 33, SDL_PIXELFORMAT_ABGR8888, 12,
         [&](int x, int y) { return Color4B(noise(x, y, 3), noise(x, y, 4), noise(x, y, 5), 255); }, false},
        {"see-through pixels keep their alpha", 50, 20, SDL_PIXELFORMAT_ABGR8888, 0,
         [&](int x, int y) { return Color4B(noise(x, y, 6), 10, 200, x == 49 && y == 19 ? 0 : noise(x, y, 7)); },
         true},
        {"blue first in memory", 31, 17, SDL_PIXELFORMAT_ARGB8888, 4,
         [&](int x, int y) { return Color4B(noise(x, y, 8), noise(x, y, 9), 7, 255); }, false},
        {"a window's own pixels: the fourth byte is no alpha, whatever it holds", 40, 9, SDL_PIXELFORMAT_RGB888, 0,
         [&](int x, int y) { return Color4B(noise(x, y, 10), 3, noise(x, y, 11), 255); }, false},
        {"rows of white over black: the checksum's sums at their largest", 3000, 40, SDL_PIXELFORMAT_ABGR8888, 0,
         [](int, int y) { return y % 2 ? Color4B(0, 0, 0, 255) : Color4B(255, 255, 255, 255); }, false},
        {"16-bit pixels are converted first", 12, 5, SDL_PIXELFORMAT_RGB565, 0,
         [](int x, int y) { return Color4B(static_cast<Uint8>(x * 8), static_cast<Uint8>(y * 4), 248, 255); }, false},
        {"a wide phone's photo, blue first", 2400, 1080, SDL_PIXELFORMAT_ARGB8888, 0,
         [&](int x, int y) {
             if (x > 1000 && x < 1300 && y > 400 && y < 700) return Color4B(noise(x, y, 12), noise(x, y, 13), 40, 255);
             return Color4B(static_cast<Uint8>(x / 10), static_cast<Uint8>(y / 5), 200, 255);
         },
         false},
        {"noise that does not compress", 301, 200, SDL_PIXELFORMAT_ABGR8888, 0,
         [&](int x, int y) { return Color4B(noise(x, y, 14), noise(x, y, 15), noise(x, y, 16), 255); }, false},
        {"see-through noise", 97, 60, SDL_PIXELFORMAT_ARGB8888, 0,
         [&](int x, int y) { return Color4B(noise(x, y, 17), noise(x, y, 18), noise(x, y, 19), noise(x, y, 20)); },
         true},
        {"all one colour", 960, 640, SDL_PIXELFORMAT_ABGR8888, 0, [](int, int) { return Color4B(9, 200, 77, 255); },
         false},
        {"one-pixel stripes across and down", 333, 101, SDL_PIXELFORMAT_ABGR8888, 0,
         [](int x, int y) { return (x + y) % 2 ? Color4B(250, 250, 0, 255) : Color4B(0, 10, 250, 255); }, false},
        {"rows longer than deflate's window", 11000, 3, SDL_PIXELFORMAT_ABGR8888, 0,
         [](int x, int) { return Color4B(static_cast<Uint8>(x % 7 * 30), 5, static_cast<Uint8>(x / 50), 255); },
         false},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int bytes = SDL_BYTESPERPIXEL(c.format);
        const int pitch = c.w * bytes + c.extraPitch;
        std::vector<Uint8> pixels(static_cast<size_t>(pitch) * c.h, 0xAB);  // padding that must not leak in
        // The surface uses the vector's memory without copying it, so pixels must outlive s and
        // must not be resized.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), c.w, c.h, 32, pitch, c.format);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        Rgba want(static_cast<size_t>(c.w) * c.h * 4);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const Color4B col = c.paint(x, y);
                Uint32 v = SDL_MapRGBA(s->format, col.r, col.g, col.b, col.a);
                const SDL_PixelFormat* f = s->format;
                // For a format of four bytes with no alpha, the spare byte is filled with 0x37. An
                // encoder that took it for alpha would write a see-through picture.
                if (bytes == 4 && !f->Amask) v |= 0x37373737u & ~(f->Rmask | f->Gmask | f->Bmask);  // a stray byte
                // For the 16-bit format this copies the low two bytes of v, which come first on a
                // little-endian machine.
                std::memcpy(pixels.data() + y * pitch + x * bytes, &v, static_cast<size_t>(bytes));
                Uint8* w = &want[(static_cast<size_t>(y) * c.w + x) * 4];  // as the format holds it
                // The expected pixel is read back from the stored value because a format may lose
                // detail: in RGB565 a blue of 248 is kept as 31 and comes back as 255. A format
                // without alpha reads as 255.
                SDL_GetRGBA(v, f, &w[0], &w[1], &w[2], &w[3]);
            }
        std::vector<unsigned char> png = {'x'};  // appended to, never overwritten
        ASSERT_TRUE(encodePng(s, png));
        SDL_FreeSurface(s);
        // One byte of prefix, 8 of signature and 25 of header chunk make 34, so the index used
        // below is inside the buffer.
        ASSERT_GT(png.size(), 34u);
        EXPECT_EQ(png[0], 'x');
        // Index 26: the prefix byte, 8 of signature, 8 of chunk length and type, then 9 into the
        // header data.
        EXPECT_EQ(png[1 + 8 + 8 + 9], c.wantAlpha ? 6 : 2) << "colour type: RGBA only when some pixel is see-through";
        // Drops the prefix byte, so the readers see the PNG from its signature on.
        EXPECT_TRUE(everyReaderGives({png.begin() + 1, png.end()}, want));
    }
}

// Pictures of every kind a photo could be and some no photo is (noise, one colour,
// stripes, specks on flat colour, blocks), of random sizes, with and without alpha, in
// both byte orders: each comes back exactly from every reader.
TEST(CaptureEncode, RandomAndAdversarialPicturesComeBackFromEveryReader) {
    // The seed is fixed and the generator's output is set by the standard, so picture i is the
    // same in each run and a failure can be repeated. Adding or moving a call to rng() changes all
    // the pictures after it.
    std::mt19937 rng(38);
    auto below = [&](unsigned n) { return static_cast<int>(rng() % n); };
    enum Kind { kNoise, kOneColour, kStripes, kSpecks, kBlocks, kKinds };
    for (int i = 0; i < 60; ++i) {
        // Widths are 1..300 and heights 1..90, with single columns and single rows forced in
        // regularly; picture 0 is one pixel.
        const int w = i % 7 == 0 ? 1 : 1 + below(300), h = i % 5 == 0 ? 1 : 1 + below(90);
        // The kind repeats every 5 pictures, alpha every 3 and the byte order every 2, so the 60
        // pictures meet each of the 30 combinations twice.
        const Kind kind = static_cast<Kind>(i % kKinds);
        const bool seeThrough = i % 3 == 0;
        const Uint32 format = i % 2 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
        SCOPED_TRACE(::testing::Message() << "picture " << i << ": " << w << " x " << h << ", kind " << kind);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        // Values in braces are evaluated left to right, which keeps the draws from rng in a fixed
        // order.
        const Uint8 flat[4] = {static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), 255};
        const int period = 1 + below(5);
        Rgba want(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Uint8* px = &want[(static_cast<size_t>(y) * w + x) * 4];
                std::copy_n(flat, 4, px);
                // Decides whether this pixel departs from the flat colour. Stripes are vertical in
                // odd pictures and diagonal in even ones, 1 to 5 pixels wide; blocks are 16 x 8.
                // The one-colour kind matches none of these and stays flat and opaque.
                const bool speck = kind == kNoise || (kind == kSpecks && below(40) == 0) ||
                                   (kind == kStripes && (i % 2 ? x : x + y) / period % 2) ||
                                   (kind == kBlocks && (x / 16 + y / 8) % 3 == 0);
                // The cast keeps the low byte: at x 299 the block number 18 gives 720, stored as
                // 208. Blue keeps the flat value.
                if (speck && kind == kBlocks) px[0] = static_cast<Uint8>(x / 16 * 40), px[1] = static_cast<Uint8>(y / 8 * 40);
                else if (speck) px[0] = static_cast<Uint8>(rng()), px[1] = static_cast<Uint8>(rng()), px[2] = static_cast<Uint8>(rng());
                if (seeThrough && (kind == kNoise || speck)) px[3] = static_cast<Uint8>(rng());
                // Both formats hold all four channels in 8 bits, so px is already what the surface
                // stores and needs no reading back.
                const Uint32 v = SDL_MapRGBA(s->format, px[0], px[1], px[2], px[3]);
                std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, &v, 4);
            }
        std::vector<unsigned char> png;
        ASSERT_TRUE(encodePng(s, png));
        SDL_FreeSurface(s);
        EXPECT_TRUE(everyReaderGives(png, want));
    }
}

// A 0 x 0 surface is a valid SDL object, so the refusal has to come from encodePng itself, and it
// must leave the output as it found it.
TEST(CaptureEncode, PictureWithoutPixelsIsRefused) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 0, 0, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    std::vector<unsigned char> png;
    EXPECT_FALSE(encodePng(s, png));
    EXPECT_TRUE(png.empty());
    SDL_FreeSurface(s);
}

// Places a capture cannot be written to. As root, permissions stop nothing, so the
// faults are made from the file system's shape. Each names the target and whether
// an old photo sits there that must survive.
struct BadTarget {
    const char* name;
    // Sets up the obstacle under dir and returns the path to ask for. It runs after the old photo
    // is taken, because an obstacle such as the ".part" folder is meant to block captures of that
    // very file.
    std::function<std::string(const std::string& dir)> prepare;
    // Appended to the target path as it is, hence the leading slash; null when the case has
    // nothing to check.
    const char* mustStay = nullptr;  // something at the target that must survive
};

TEST(CaptureFailure, ReportsNotOkAndKeepsTheOldPhoto) {
    const std::vector<BadTarget> cases = {
        {"folder is missing", [](const std::string& d) { return d + "/no-such-folder/photo.png"; }},
        {"parent is a regular file",
         [](const std::string& d) {
             std::ofstream(d + "/plain.txt") << "not a folder";
             return d + "/plain.txt/photo.png";
         }},
        {"target is a folder",
         [](const std::string& d) {
             // The inner folder makes the target non-empty, so the test can tell whether it was
             // replaced or cleared out.
             fs::create_directories(d + "/photo-dir/inside");
             return d + "/photo-dir";
         },
         "/inside"},
        {"temporary file beside the photo cannot be made",
         [](const std::string& d) {
             // A folder already holds the name the temporary file would take. Here the target is
             // the old photo itself, so this is the case where a failed capture could damage it.
             fs::create_directories(d + "/photo.png.part");
             return d + "/photo.png";
         }},
        {"no file name", [](const std::string& d) { return d + "/"; }},
    };
    for (const BadTarget& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.run(sceneOn(Color4B(0, 0, 200, 255)));
        const std::string dir = h.dataDir() + "/case";
        fs::create_directories(dir);
        // An earlier photo everywhere one can be.
        const std::string old = dir + "/photo.png";
        ASSERT_TRUE(h.capture(old));
        const std::string oldBytes = bytesOf(old);
        ASSERT_FALSE(oldBytes.empty());
        // Red instead of the old photo's blue: if the failing capture did reach the old file, its
        // bytes would change.
        h.run(sceneOn(Color4B(200, 0, 0, 255)));

        const std::string target = c.prepare(dir);
        // Drops the event of the successful capture above, so the single event expected below
        // belongs to the failing one.
        h.clearTrace();
        std::vector<std::pair<bool, std::string>> calls;
        // The callback writes to calls by reference, so the frame that completes the request is
        // run while calls is still in scope.
        captureScreen(target, [&](bool ok, const std::string& p) { calls.push_back({ok, p}); });
        h.frames(1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_FALSE(calls[0].first);
        // A failed capture still reports the path that was asked for.
        EXPECT_EQ(calls[0].second, target);
        auto ev = h.events("capture");
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_FALSE(ev[0].data.boolean("ok", true));
        EXPECT_EQ(ev[0].str("path"), target);
        EXPECT_EQ(bytesOf(old), oldBytes) << "the old photo changed";
        // A folder of that name is allowed, as one case makes it on purpose; a regular file would
        // be a temporary left behind.
        EXPECT_FALSE(fs::exists(target + ".part") && fs::is_regular_file(target + ".part"));
        if (c.mustStay) {
            EXPECT_TRUE(fs::exists(target + c.mustStay));
        }
    }
}

}  // namespace
