// The shared particle files as the engine reads them: each is tuned to its job. A touch
// emitter or the sound button's sparkle must emit until stopped; a burst must end, or it
// would never fall idle and would keep piling particles on the screen.
#include <gtest/gtest.h>

#include "assets/manifest.h"
#include "assets/shared.h"
#include "engine/files.h"
#include "engine/particles.h"

namespace {

class SharedParticles : public ::testing::Test {
protected:
    void SetUp() override {
        auto& f = engine::Files::get();
        saved_ = f;
        f.setAssetRoot(std::string(WB_SOURCE_DIR) + "/assets");
        f.clearSearchPaths();
        for (const auto& p : assets::searchPaths()) f.addSearchPath(p);
    }
    void TearDown() override { engine::Files::get() = saved_; }
    engine::Files saved_;
};

TEST_F(SharedParticles, EachFileLoadsAndEmitsForAsLongAsItsJobNeeds) {
    using namespace assets::shared;
    const struct {
        const char* file;
        bool endless;
    } cases[] = {
        {kTinySound, true},      {kTinyExp, true},          {kMoveParticle, true},
        {kClick, false},         {kEndScene, false},        {kEndScene1, false},
        {kSceneEndMini, false},  {kEndMiniExplosion, false}, {kHeartFall, false},
        {kChange, false},        {kPizzaParticle, false},   {kCompletionParticle, false},
    };
    ASSERT_EQ(std::size(cases), assets::sharedAssets().particles.size()) << "a shared particle file has no case";
    for (const auto& c : cases) {
        engine::ParticleConfig cfg;
        ASSERT_TRUE(engine::ParticleConfig::load(c.file, cfg)) << c.file;
        EXPECT_FALSE(cfg.texture.empty()) << c.file << " uses no picture of ours";
        EXPECT_TRUE(engine::Files::get().exists(cfg.texture)) << c.file << ": " << cfg.texture;
        EXPECT_GT(cfg.maxParticles, 0) << c.file;
        EXPECT_GT(cfg.life, 0) << c.file;
        if (c.endless) {
            EXPECT_EQ(cfg.duration, -1) << c.file << " must emit until stopped";
        } else {
            EXPECT_GT(cfg.duration, 0) << c.file << " must end";
            // A burst: everything it emits fits at once, so restarting it shows the whole burst.
            EXPECT_LE(cfg.emissionRate * cfg.duration, cfg.maxParticles + 1) << c.file;
        }
    }
}

}  // namespace
