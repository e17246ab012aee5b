// The child's photos, kept: each photo its own file, the newest 50, the gallery's file as
// it was; the snapshot's strip shows them and a tap shows one large; with the photos not
// kept (as the original) there is one file and no strip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ActivityScenes.h"
#include "Extras.h"
#include "GamePlaySceneSnapShot.h"
#include "PhotoAlbum.h"
#include "activities/ActivityFrame.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "extras_scope.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
namespace fs = std::filesystem;

namespace {

struct PhotosKept : ExtrasScope {
    explicit PhotosKept(bool on) { extras::setKeptPhotos(on); }
};

struct AlbumMorning {
    Harness h;
    AlbumMorning() {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Promotion::resetForTests();
        h.store().setString("rulesMetaResponce", "NULL");
        h.store().setString("rulesExitMetaResponce", "NULL");
        h.store().setBool("downloadExitImageComplete", false);
        h.store().setInt("useCase", 3);  // the short loading overlay
    }
    ~AlbumMorning() { Promotion::resetForTests(); }
    // Opens activity n and takes `photos` photos in it, each after the last has flown away.
    void photograph(int n, int photos) {
        h.run(activityScene(n));
        h.advance(3.2);  // the exit panel keeps the gate shut for 3 s
        for (int i = 0; i < photos; ++i) {
            ASSERT_TRUE(h.tap("photoBtn"));
            h.advance(2.5);
        }
    }
    GamePlaySceneSnapShot* snapshot() {
        h.director().replaceScene(GamePlaySceneSnapShot::createScene());
        h.frames(2);
        return dynamic_cast<GamePlaySceneSnapShot*>(h.scene()->getChildren().front());
    }
    std::string gallery() const { return h.dataDir() + "/" + ActivityFrame::kPhotoFile; }
};

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A photo file by number, as the album names them.
std::string numbered(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "photo-%06d.png", n);
    return photoAlbum::folder() + name;
}

}  // namespace

TEST(PhotoAlbum, FivePhotosInAMorningAreFiveFilesAndTheStripShowsThem) {
    PhotosKept on(true);
    AlbumMorning m;
    m.photograph(1, 2);
    m.photograph(4, 3);
    const auto kept = photoAlbum::photos();
    ASSERT_EQ(kept.size(), 5u);
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], numbered(static_cast<int>(i) + 1));
    // The gallery's file is the last capture, and the newest kept photo is that capture.
    ASSERT_TRUE(fs::exists(m.gallery()));
    EXPECT_EQ(fileText(kept.back()), fileText(m.gallery()));
    EXPECT_EQ(m.h.events("photo", "op", "kept").size(), 5u);
    // The wake-up's photos are not the dress-up's.
    EXPECT_NE(fileText(kept[0]), fileText(kept[4]));

    GamePlaySceneSnapShot* snap = m.snapshot();
    ASSERT_NE(snap, nullptr);
    EXPECT_EQ(snap->stripFiles(), kept);
    EXPECT_EQ(snap->shownFile(), kept.back());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Animations::isShown(m.h.find("stripPhoto" + std::to_string(i)))) << i;
    m.h.advance(3.1);  // the exit panel's closed gate
    ASSERT_TRUE(m.h.tap("stripPhoto0"));
    EXPECT_EQ(snap->shownFile(), kept[0]);
    EXPECT_TRUE(m.h.saw("photo", "path", kept[0]));
    // The large one is the first photo, over the whole design area.
    const Rect box = snap->photo()->getBoundingBox();
    EXPECT_NEAR(box.size.width, 960, 1e-3);
    EXPECT_NEAR(box.size.height, 640, 1e-3);
    EXPECT_EQ(m.h.sceneName(), "GamePlaySceneSnapShot");
}

TEST(PhotoAlbum, PastFiftyTheOldestGoOnlyOnceTheNewOneIsWritten) {
    PhotosKept on(true);
    AlbumMorning m;
    ASSERT_TRUE(Files::makeDirs(photoAlbum::folder()));
    for (int n = 3; n <= 52; ++n) std::ofstream(numbered(n)) << "photo " << n;  // 50 older photos
    std::ofstream(photoAlbum::folder() + "note.txt") << "not a photo";
    std::ofstream(photoAlbum::folder() + "photo-x.png") << "not the album's name";
    // A photo that cannot be read is not kept, and nothing goes for it.
    EXPECT_EQ(photoAlbum::keep(m.h.dataDir() + "/no-such.png"), "");
    EXPECT_EQ(photoAlbum::photos().size(), 50u);

    m.photograph(1, 2);
    const auto kept = photoAlbum::photos();
    ASSERT_EQ(kept.size(), photoAlbum::kPhotosKept);
    EXPECT_EQ(kept.front(), numbered(5));
    EXPECT_EQ(kept[kept.size() - 2], numbered(53));
    EXPECT_EQ(kept.back(), numbered(54));
    EXPECT_FALSE(fs::exists(numbered(3)));
    EXPECT_FALSE(fs::exists(numbered(4)));
    EXPECT_TRUE(m.h.saw("photo", "path", numbered(3)));
    EXPECT_TRUE(fs::exists(photoAlbum::folder() + "note.txt"));
    EXPECT_TRUE(fs::exists(photoAlbum::folder() + "photo-x.png"));

    // The strip takes the newest six; the two that are not pictures are left out with a line.
    GamePlaySceneSnapShot* snap = m.snapshot();
    ASSERT_NE(snap, nullptr);
    EXPECT_EQ(snap->stripFiles(), (std::vector<std::string>{numbered(53), numbered(54)}));
    bool told = false;
    for (auto& e : m.h.events("log")) told |= e.str("text").find("cannot be shown") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST(PhotoAlbum, AsTheOriginalOneFileAndNoStrip) {
    PhotosKept off(false);
    AlbumMorning m;
    m.photograph(1, 2);
    EXPECT_TRUE(fs::exists(m.gallery()));
    EXPECT_TRUE(photoAlbum::photos().empty());
    EXPECT_FALSE(m.h.saw("photo", "op", "kept"));
    GamePlaySceneSnapShot* snap = m.snapshot();
    ASSERT_NE(snap, nullptr);
    ASSERT_NE(snap->photo(), nullptr);
    EXPECT_TRUE(snap->stripFiles().empty());
    EXPECT_EQ(m.h.find("stripPhoto0"), nullptr);
}
