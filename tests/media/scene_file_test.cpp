// Scene files as node trees: every node property, sprites, particle nodes,
// references nested two deep, and what happens with missing, broken and cyclic files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "../fixtures/media/media_support.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/scene_file.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;
using engine::testing::Harness;
using media_test::logsWith;

namespace {

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string dir = media_test::generatedDir(h);
        media_test::writePicture(dir, "lamp.png", 8, 6);
        media_test::writePicture(dir, "eye.png", 4, 4);
        media_test::writePicture(dir, "brim.png", 10, 3);
    }
    Harness h{media_test::options()};
};

TEST_F(SceneFileTest, NodePropertiesComeFromTheFile) {
    RefPtr<Node> room = SceneFile::createNode("room.csb");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->getName(), "room");
    EXPECT_EQ(room->getContentSize(), Size(960, 640));
    EXPECT_EQ(room->getAnchorPoint(), Vec2(0, 0));

    auto* lamp = dynamic_cast<Sprite*>(room->getChildByName("lamp"));
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->getPosition(), Vec2(200, 300));
    EXPECT_FLOAT_EQ(lamp->getRotation(), 15);
    EXPECT_EQ(lamp->getOpacity(), 200);
    EXPECT_EQ(lamp->getColor(), Color3B(255, 128, 0));
    EXPECT_EQ(lamp->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(lamp->getGlobalZOrder(), 2);
    EXPECT_EQ(lamp->getTag(), 7);
    EXPECT_EQ(lamp->getBlendMode(), BlendMode::Additive);
    EXPECT_EQ(lamp->getAnchorPoint(), Vec2(0.5f, 0.5f));  // a sprite's default
    EXPECT_EQ(lamp->getContentSize(), Size(8, 6));         // the picture's size

    auto* cell = dynamic_cast<Sprite*>(room->getChildByName("sheetCell"));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getTextureRect(), Rect(2, 1, 4, 2));
    EXPECT_EQ(cell->getContentSize(), Size(4, 2));
    EXPECT_EQ(cell->getAnchorPoint(), Vec2(0, 1));

    Node* box = room->getChildByName("box");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isCascadeOpacityEnabled());
    EXPECT_FALSE(box->isCascadeColorEnabled());
    EXPECT_EQ(box->getContentSize(), Size(10, 20));
    EXPECT_EQ(box->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The node of unknown type is left out, with a line saying so; its sibling stays.
    EXPECT_EQ(box->getChildrenCount(), 1u);
    EXPECT_NE(box->getChildByName("inBox"), nullptr);
    EXPECT_FALSE(logsWith({"room.csb", "oddOne", "wobbly"}).empty());

    auto* sparkle = dynamic_cast<ParticleSystem*>(room->getChildByName("sparkle"));
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->config().maxParticles, 20);
    EXPECT_EQ(sparkle->getPosition(), Vec2(480, 320));
    EXPECT_TRUE(sparkle->isActive());
}

TEST_F(SceneFileTest, ReferencesEmbedOtherFilesTwoLevelsDeep) {
    RefPtr<Node> room = SceneFile::createNode("room.csb");
    ASSERT_TRUE(room);

    // The ref's own fields replace the referenced root's; the others stay as that file has them.
    Node* kid = room->getChildByName("kid");
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->getPosition(), Vec2(100, 50));
    EXPECT_FLOAT_EQ(kid->getScaleX(), 2);
    EXPECT_FLOAT_EQ(kid->getScaleY(), 2);
    EXPECT_EQ(kid->getContentSize(), Size(100, 200));
    EXPECT_EQ(kid->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(kid->getRotation(), 5);
    EXPECT_EQ(kid->getOpacity(), 128);
    EXPECT_EQ(room->findByPath("kidRoot"), nullptr);

    auto* eye = dynamic_cast<Sprite*>(room->findByPath("kid/mainBone/faceBone/eye"));
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->getContentSize(), Size(4, 4));
    EXPECT_EQ(eye->getParent()->getPosition(), Vec2(0, 60));

    // The second level: hat.csb inside kid.csb.
    Node* hat = room->findByPath("kid/hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->getPosition(), Vec2(50, 200));
    auto* brim = dynamic_cast<Sprite*>(room->findByPath("kid/hat/brim"));
    ASSERT_NE(brim, nullptr);
    EXPECT_EQ(brim->getContentSize(), Size(10, 3));

    // The same file referenced twice gives two separate trees; children on the ref come after.
    Node* kid2 = room->getChildByName("kid2");
    ASSERT_NE(kid2, nullptr);
    EXPECT_NE(room->findByPath("kid2/hat/brim"), brim);
    EXPECT_FLOAT_EQ(kid2->getScaleY(), 0.5f);
    ASSERT_EQ(kid2->getChildrenCount(), 3u);
    EXPECT_EQ(kid2->getChildren().back()->getName(), "balloon");
}

TEST_F(SceneFileTest, MissingPictureLeavesAnEmptySpriteOfTheGivenSize) {
    RefPtr<Node> room = SceneFile::createNode("room.csb");
    ASSERT_TRUE(room);
    auto* ghost = dynamic_cast<Sprite*>(room->getChildByName("ghost"));
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->getTexture(), nullptr);
    EXPECT_EQ(ghost->getContentSize(), Size(30, 40));
    EXPECT_FALSE(ghost->isVisible());
    EXPECT_FALSE(logsWith({"room.csb", "nowhere.png"}).empty());
}

TEST_F(SceneFileTest, FilesThatCannotBeReadGiveNullAndNameTheFile) {
    struct Case {
        const char* file;
        const char* reason;  // a part of the log line
    };
    const Case cases[] = {
        {"noSuchScene.csb", "not found"},
        {"notJson.csb", "line 3"},  // the parser's message with its line
        {"array.csb", "not an object"},
        {"noRoot.csb", "no root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        h.clearTrace();
        EXPECT_EQ(SceneFile::createNode(c.file), nullptr);
        EXPECT_FALSE(logsWith({c.file, c.reason}).empty());
        if (std::string(c.file) != "noRoot.csb") {
            h.clearTrace();
            EXPECT_EQ(SceneFile::createTimeline(c.file), nullptr);
            EXPECT_FALSE(logsWith({c.file, c.reason}).empty());
        }
    }
}

TEST_F(SceneFileTest, ReferenceCyclesAreRefused) {
    RefPtr<Node> a = SceneFile::createNode("cycleA.csb");
    ASSERT_TRUE(a);
    // a -> toB (= b) -> toA would be a again: it stays an empty node with its own fields.
    Node* toA = a->findByPath("toB/toA");
    ASSERT_NE(toA, nullptr);
    EXPECT_EQ(toA->getChildrenCount(), 0u);
    EXPECT_EQ(toA->getPosition(), Vec2(5, 5));
    EXPECT_NE(a->findByPath("toB/afterToA"), nullptr);
    EXPECT_FALSE(logsWith({"cycleB.csb", "cycleA.csb", "cycle"}).empty());

    h.clearTrace();
    RefPtr<Node> self = SceneFile::createNode("selfRef.csb");
    ASSERT_TRUE(self);
    ASSERT_NE(self->getChildByName("again"), nullptr);
    EXPECT_EQ(self->getChildByName("again")->getChildrenCount(), 0u);
    EXPECT_FALSE(logsWith({"selfRef.csb", "cycle"}).empty());
}

TEST_F(SceneFileTest, EachLoadIsAFreshTree) {
    RefPtr<Node> one = SceneFile::createNode("room.csb");
    RefPtr<Node> two = SceneFile::createNode("room.csb");
    ASSERT_TRUE(one && two);
    EXPECT_NE(one.get(), two.get());
    one->getChildByName("lamp")->setPosition(0, 0);
    EXPECT_EQ(two->getChildByName("lamp")->getPosition(), Vec2(200, 300));
    // Both share the cached picture.
    EXPECT_EQ(dynamic_cast<Sprite*>(one->getChildByName("lamp"))->getTexture(),
              dynamic_cast<Sprite*>(two->getChildByName("lamp"))->getTexture());
}

TEST_F(SceneFileTest, TimelineDataOfAFile) {
    auto data = SceneFile::loadTimelineData("room.csb");
    ASSERT_TRUE(data);
    EXPECT_DOUBLE_EQ(data->fps, 60);
    EXPECT_EQ(data->duration, 120);
    ASSERT_NE(data->find("blink"), nullptr);
    EXPECT_EQ(data->find("blink")->start, 61);
    EXPECT_EQ(data->find("blink")->end, 90);
    EXPECT_EQ(data->find("dance"), nullptr);
    EXPECT_EQ(data->tracks.size(), 11u);

    // A file with no timeline still gives one, with nothing to play.
    RefPtr<Timeline> none = SceneFile::createTimeline("noTimeline.csb");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->data().animations.empty());
    // The duration, when not given, is the last frame in the file.
    auto kid = SceneFile::loadTimelineData("kid.csb");
    ASSERT_TRUE(kid);
    EXPECT_EQ(kid->duration, 10);
    EXPECT_DOUBLE_EQ(kid->fps, 30);
}

// A scene file of exactly `bytes` characters whose root is named `name` (padded with
// spaces), written with a fixed modification time, so that a rewrite of the same size
// looks unchanged unless the time moves.
void writeSceneFile(const std::string& path, const std::string& name, size_t bytes, long long mtime) {
    std::string text = R"({"version": 1, "root": {"type": "node", "name": ")" + name + R"("}, "timeline": {"fps": 30}})";
    ASSERT_LE(text.size(), bytes);
    text.append(bytes - text.size(), ' ');
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << text;
    }
    const timespec times[2] = {{mtime, 0}, {mtime, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A screen with its characters and panels is many files, and replaying it reads them all
// again in the same order: every one must still be in memory then, not only the last few.
// Rewrites with the same stamp tell a file served from memory from one read again.
TEST_F(SceneFileTest, AReplaysFilesAreReadFromMemoryAndAChangedFileFromDisk) {
    const std::string dir = media_test::generatedDir(h);
    constexpr int kFiles = 12;
    auto path = [&](int i) { return dir + "/part" + std::to_string(i) + ".csb"; };
    auto rootName = [](const std::string& file) {
        RefPtr<Node> n = SceneFile::createNode(file);
        return n ? n->getName() : std::string("(none)");
    };
    for (int i = 0; i < kFiles; ++i) writeSceneFile(path(i), "first", 8000, 1000000);
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < kFiles; ++i) {
            const std::string f = "part" + std::to_string(i) + ".csb";
            ASSERT_EQ(rootName(f), "first") << f;
            SceneFile::createTimeline(f);  // the tree, then the timeline, as a screen reads them
        }
    for (int i = 0; i < kFiles; ++i) writeSceneFile(path(i), "later", 8000, 1000000);
    for (int i = 0; i < kFiles; ++i)
        EXPECT_EQ(rootName("part" + std::to_string(i) + ".csb"), "first") << i << ": from memory";

    auto before = SceneFile::loadTimelineData("part3.csb");
    EXPECT_EQ(SceneFile::loadTimelineData("part3.csb"), before) << "one file's timeline data is read once";
    writeSceneFile(path(3), "changed", 8000, 2000000);
    EXPECT_EQ(rootName("part3.csb"), "changed") << "a file changed on disk is read again";
    EXPECT_NE(SceneFile::loadTimelineData("part3.csb"), before);

    // Memory is bounded: a file larger than all that is kept is never held.
    writeSceneFile(dir + "/huge.csb", "first", 400 * 1024, 1000000);
    EXPECT_EQ(rootName("huge.csb"), "first");
    writeSceneFile(dir + "/huge.csb", "later", 400 * 1024, 1000000);
    EXPECT_EQ(rootName("huge.csb"), "later");
    // Nor many files past the budget: the first of forty read is gone by the end.
    for (int i = 0; i < 40; ++i) writeSceneFile(dir + "/many" + std::to_string(i) + ".csb", "first", 8000, 1000000);
    for (int i = 0; i < 40; ++i) rootName("many" + std::to_string(i) + ".csb");
    writeSceneFile(dir + "/many0.csb", "later", 8000, 1000000);
    EXPECT_EQ(rootName("many0.csb"), "later");
}

}  // namespace

// Numbers a file gives that no whole number holds: refused with a log line, the
// rest of the file kept.
TEST_F(SceneFileTest, NumbersOutOfRangeAreRefusedAndTheRestIsKept) {
    const std::string file = engine::testing::sourceDir() + "/tests/fuzz/corpus/scene/crash-numbers-out-of-range.csb";
    RefPtr<Node> root(SceneFile::createNode(file));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getTag(), RefPtr<Node>(Node::create())->getTag()) << "a tag of 1e30 was taken";
    EXPECT_EQ(root->getOpacity(), 255);
    Node* kid = root->getChildByName("kid");
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->getTag(), RefPtr<Node>(Node::create())->getTag());
    EXPECT_FALSE(media_test::logsWith({"bad tag"}).empty());

    auto data = SceneFile::loadTimelineData(file);
    ASSERT_TRUE(data);
    std::vector<std::string> names;
    for (auto& a : data->animations) names.push_back(a.name);
    EXPECT_EQ(names, std::vector<std::string>{"ok"});
    ASSERT_EQ(data->tracks.size(), 1u);
    std::vector<int> frames;
    for (auto& k : data->tracks[0].frames) frames.push_back(k.frame);
    EXPECT_EQ(frames, (std::vector<int>{0, 10}));
    EXPECT_EQ(data->duration, 10) << "a duration of 1e20 was taken";
    EXPECT_FALSE(media_test::logsWith({"bad timeline duration"}).empty());
}
