// Scene files as node trees: every node property, sprites, particle nodes,
// references nested two deep, and what happens with missing, broken and cyclic files.
#include <gtest/gtest.h>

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
