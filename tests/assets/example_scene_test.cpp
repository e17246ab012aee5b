// The pipeline's example scene as the engine loads it: the referenced child keeps its
// bones and parts, pictures come in at their drawn size, and the room's timeline moves
// the child it names.
#include <gtest/gtest.h>

#include "assets/manifest.h"
#include "engine/particles.h"
#include "engine/scene_file.h"
#include "engine/sprite.h"
#include "harness.h"

namespace {

using namespace engine;

engine::testing::HarnessOptions fixtureOptions() {
    engine::testing::HarnessOptions o;
    o.assetRoot = std::string(WB_SOURCE_DIR) + "/tests/fixtures/assets";
    o.searchPaths = assets::searchPaths();
    o.searchPaths.push_back(std::string(WB_SOURCE_DIR) + "/assets/misc");
    return o;
}

TEST(ExampleScene, LoadsWithTheChildsBonesPartsAndTimeline) {
    engine::testing::Harness h{fixtureOptions()};
    RefPtr<Node> room = SceneFile::createNode("exampleRoom.csb");
    ASSERT_TRUE(room);
    Node* kid = room->findByPath("kid");
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->getPosition(), Vec2(480, 120));
    const struct {
        const char* path;
        float w, h;  // the picture's size in tools/fixture-art
    } parts[] = {{"kid/bodyBone/body", 76, 100}, {"kid/headBone/head", 84, 84},
                 {"kid/faceBone/eyes", 44, 16},  {"kid/hairBone/hair", 84, 44},
                 {"kid/leftArmBone/leftArm", 22, 70}};
    for (const auto& p : parts) {
        auto* s = dynamic_cast<Sprite*>(room->findByPath(p.path));
        ASSERT_NE(s, nullptr) << p.path;
        EXPECT_EQ(s->getContentSize(), Size(p.w, p.h)) << p.path;
    }
    EXPECT_EQ(room->findByPath("home")->getContentSize(), Size(58, 58));  // the game's own home.png
    EXPECT_NE(dynamic_cast<ParticleSystem*>(room->findByPath("tapSparkle")), nullptr);

    RefPtr<Timeline> tl = SceneFile::createTimeline("exampleRoom.csb");
    ASSERT_TRUE(tl);
    EXPECT_TRUE(tl->hasAnimation("btnCome"));
    EXPECT_TRUE(tl->hasAnimation("kidJump"));
    tl->runOn(room.get());
    tl->gotoFrameAndPause(45);  // the top of the jump
    EXPECT_EQ(kid->getPosition(), Vec2(480, 180));
}

}  // namespace
