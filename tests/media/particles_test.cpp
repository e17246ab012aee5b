// Particle systems: reading particle files, emission counts with a seeded random
// source, finite and endless systems, stop and reset, position types, drawing,
// and the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../fixtures/media/media_support.h"
#include "as_nobody.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/texture.h"

using namespace engine;
using engine::testing::Harness;
using media_test::logsWith;

namespace {

class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        media_test::writePicture(media_test::generatedDir(h), "spark.png", 8, 8);
        scene = Scene::create();
        h.run(scene);
        h.director().setRenderBackend(&backend);
    }
    ParticleSystem* add(const std::string& file, Node* parent = nullptr) {
        ParticleSystem* p = ParticleSystem::create(file);
        EXPECT_NE(p, nullptr) << file;
        if (p) (parent ? parent : scene)->addChild(p);
        return p;
    }
    // Centres of the particle quads drawn in the last frame.
    std::vector<Vec2> drawnCentres() const {
        std::vector<Vec2> out;
        for (auto& c : backend.calls)
            for (size_t i = 0; i + 3 < c.vertices.size(); i += 4)
                out.push_back({(c.vertices[i].x + c.vertices[i + 2].x) / 2, (c.vertices[i].y + c.vertices[i + 2].y) / 2});
        return out;
    }

    Harness h{media_test::options()};
    media_test::RecordingBackend backend;
    Scene* scene = nullptr;
};

TEST_F(ParticlesTest, EveryKeyOfTheFileIsRead) {
    ParticleConfig c;
    ASSERT_TRUE(ParticleConfig::load("full.plist", c));
    EXPECT_EQ(c.texture, "spark.png");
    EXPECT_EQ(c.maxParticles, 42);
    EXPECT_FLOAT_EQ(c.emissionRate, 12.5f);
    EXPECT_FLOAT_EQ(c.duration, 3);
    EXPECT_FLOAT_EQ(c.life, 0.75f);
    EXPECT_FLOAT_EQ(c.lifeVariance, 0.25f);
    EXPECT_FLOAT_EQ(c.speed, 80);
    EXPECT_FLOAT_EQ(c.speedVariance, 20);
    EXPECT_FLOAT_EQ(c.angle, 45);
    EXPECT_FLOAT_EQ(c.angleVariance, 10);
    EXPECT_EQ(c.gravity, Vec2(1.5f, -98));
    EXPECT_EQ(c.sourceVariance, Vec2(7, 3));
    EXPECT_FLOAT_EQ(c.startSize, 20);
    EXPECT_FLOAT_EQ(c.startSizeVariance, 4);
    EXPECT_FLOAT_EQ(c.endSize, 2);
    EXPECT_FLOAT_EQ(c.endSizeVariance, 1);
    EXPECT_FLOAT_EQ(c.startSpin, 10);
    EXPECT_FLOAT_EQ(c.startSpinVariance, 5);
    EXPECT_FLOAT_EQ(c.endSpin, 180);
    EXPECT_FLOAT_EQ(c.endSpinVariance, 15);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.startColor.b, 0.25f);
    EXPECT_FLOAT_EQ(c.startColorVariance.b, 0.2f);
    EXPECT_FLOAT_EQ(c.endColor.b, 1);
    EXPECT_FLOAT_EQ(c.endColor.a, 0.5f);
    EXPECT_FLOAT_EQ(c.endColorVariance.r, 0.05f);
    EXPECT_TRUE(c.blendAdditive);
    EXPECT_EQ(c.positionType, ParticleConfig::PositionType::Grouped);

    ParticleSystem* p = add("full.plist");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->width(), 8);
}

TEST_F(ParticlesTest, KeysLeftOutTakeTheirDefaults) {
    ParticleSystem* p = add("sparkle.plist");  // only maxParticles 20 and life 2
    ASSERT_NE(p, nullptr);
    const ParticleConfig& c = p->config();
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_FLOAT_EQ(c.speed, 100);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.endSize, -1);
    EXPECT_FLOAT_EQ(c.endColor.a, 0);
    EXPECT_FALSE(c.blendAdditive);
    EXPECT_EQ(c.positionType, ParticleConfig::PositionType::Free);
    ASSERT_NE(p->getTexture(), nullptr);  // the soft dot
    // The rate is maxParticles / life = 10 a second: 3 after 0.3 s.
    h.frames(9);
    EXPECT_EQ(p->getEmittedCount(), 3u);
}

TEST_F(ParticlesTest, FilesThatCannotBeReadGiveNull) {
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"noSuch.plist", "not found"},
        {"badXml.plist", "not valid XML"},
        {"noDict.plist", "no <dict>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        h.clearTrace();
        EXPECT_EQ(ParticleSystem::create(c.file), nullptr);
        EXPECT_FALSE(logsWith({c.file, c.reason}).empty());
        EXPECT_TRUE(h.events("particle").empty());
    }
}

// The XML reader says "File was not found" of a file it may not open.
TEST_F(ParticlesTest, AnUnreadableFileIsNamedWithItsReason) {
    const std::string dir = media_test::generatedDir(h);
    const std::string locked = dir + "/locked.plist";
    std::filesystem::copy_file(media_test::fixtureDir() + "/burst.plist", locked);
    ::chmod(locked.c_str(), 0);
    test_support::letNobodyIn(h.dataDir());
    test_support::letNobodyIn(dir);
    const int code = test_support::asNobody([&] {
        if (ParticleSystem::create(locked) != nullptr) return 11;
        if (logsWith({"particle file", locked, "cannot be read", "Permission denied"}).size() != 1) return 12;
        if (!logsWith({"File was not found"}).empty()) return 13;
        return 0;
    });
    EXPECT_EQ(code, 0) << "10: no user to run as; 11: made; 12: not one line with its reason; 13: the reader's words";
}

TEST_F(ParticlesTest, EmissionCountsFollowTheRate) {
    ParticleSystem* steady = add("steady.plist");  // 30 a second, life 1.5 s
    ParticleSystem* capped = add("capped.plist");  // 30 a second, at most 20
    ASSERT_TRUE(steady && capped);
    EXPECT_EQ(steady->getParticleCount(), 0u);  // made this frame, stepped from the next
    const struct {
        int frames;  // total game frames since they were added
        size_t steady, capped;
    } checks[] = {{1, 1, 1}, {10, 10, 10}, {20, 20, 20}, {30, 30, 20}, {40, 40, 20}};
    int done = 0;
    for (auto& c : checks) {
        h.frames(c.frames - done);
        done = c.frames;
        SCOPED_TRACE(done);
        EXPECT_EQ(steady->getParticleCount(), c.steady);
        EXPECT_EQ(capped->getParticleCount(), c.capped);
    }
    EXPECT_EQ(capped->getEmittedCount(), 20u);  // a full system does not save up a burst
    // Past its life the steady one holds about life * rate alive.
    h.frames(60);
    EXPECT_NEAR(static_cast<double>(steady->getParticleCount()), 45, 1);
    EXPECT_EQ(steady->getEmittedCount(), 100u);
}

TEST_F(ParticlesTest, FiniteSystemEndsAndGoesIdle) {
    ParticleSystem* p = add("burst.plist");  // 0.5 s of 30 a second, life 0.5 s
    ASSERT_NE(p, nullptr);
    h.frames(15);
    EXPECT_EQ(p->getEmittedCount(), 15u);
    EXPECT_FALSE(p->isActive());
    EXPECT_FALSE(p->isIdle());  // the last ones still live
    h.frames(15);
    EXPECT_EQ(p->getEmittedCount(), 15u);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_TRUE(p->isIdle());
    EXPECT_EQ(p->getParent(), scene);  // idle, not removed
    // Reset starts it again.
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    h.frames(5);
    EXPECT_EQ(p->getEmittedCount(), 20u);
}

TEST_F(ParticlesTest, StopLetsTheLiveParticlesFinish) {
    ParticleSystem* p = add("steady.plist");
    ASSERT_NE(p, nullptr);
    h.frames(10);
    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    h.frames(1);
    EXPECT_EQ(p->getParticleCount(), 10u);
    h.frames(20);
    EXPECT_EQ(p->getParticleCount(), 10u);  // the first was born 1 s ago of its 1.5 s
    h.frames(30);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getEmittedCount(), 10u);
    EXPECT_TRUE(p->isIdle());
}

TEST_F(ParticlesTest, ResetClearsAndStartsAgain) {
    ParticleSystem* p = add("steady.plist");
    ASSERT_NE(p, nullptr);
    h.frames(10);
    p->resetSystem();
    EXPECT_EQ(p->getParticleCount(), 0u);
    h.frames(3);
    EXPECT_EQ(p->getParticleCount(), 3u);
    EXPECT_EQ(p->getEmittedCount(), 13u);
}

TEST_F(ParticlesTest, NothingIsEmittedOffStage) {
    RefPtr<ParticleSystem> p = ParticleSystem::create("steady.plist");
    ASSERT_TRUE(p);
    h.frames(10);
    EXPECT_EQ(p->getEmittedCount(), 0u);
    scene->addChild(p.get());
    h.frames(10);
    EXPECT_EQ(p->getEmittedCount(), 10u);
    // Taken off with cleanup and put back: it still steps.
    p->removeFromParent();
    scene->addChild(p.get());
    h.frames(5);
    EXPECT_EQ(p->getEmittedCount(), 15u);
}

TEST_F(ParticlesTest, TheSameSeedGivesTheSameParticles) {
    auto runWithSeed = [&](uint64_t seed) {
        Random::get().seed(seed);
        ParticleSystem* p = add("scattered.plist");
        p->setPosition(300, 200);
        h.frames(20);
        std::vector<float> out;
        for (auto& q : p->particles()) {
            out.push_back(q.pos.x);
            out.push_back(q.pos.y);
            out.push_back(q.life);
        }
        p->removeFromParent();
        return out;
    };
    const auto a = runWithSeed(7), b = runWithSeed(7), c = runWithSeed(8);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticlesTest, PositionTypesDecideWhatParticlesFollow) {
    struct Case {
        const char* file;
        Vec2 afterEmitterMoves, afterParentMoves;  // where the one particle is drawn
    };
    // The parent starts at (100, 0) and the emitter at (10, 10) in it: birth at (110, 10).
    // Then the emitter moves by (5, 0), then the parent by (0, 50).
    const Case cases[] = {
        {"still_free.plist", {110, 10}, {110, 10}},      // stays where it was born
        {"still_relative.plist", {110, 10}, {110, 60}},  // follows the parent only
        {"still_grouped.plist", {115, 10}, {115, 60}},   // moves with the emitter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Node* parent = Node::create();
        parent->setPosition(100, 0);
        scene->addChild(parent);
        ParticleSystem* p = add(c.file, parent);
        p->setPosition(10, 10);
        h.frames(1);
        ASSERT_EQ(p->getParticleCount(), 1u);
        p->setPosition(15, 10);
        h.frames(1);
        auto at = drawnCentres();
        ASSERT_EQ(at.size(), 1u);
        EXPECT_NEAR(at[0].x, c.afterEmitterMoves.x, 1e-3);
        EXPECT_NEAR(at[0].y, c.afterEmitterMoves.y, 1e-3);
        parent->setPosition(100, 50);
        h.frames(1);
        at = drawnCentres();
        ASSERT_EQ(at.size(), 1u);
        EXPECT_NEAR(at[0].x, c.afterParentMoves.x, 1e-3);
        EXPECT_NEAR(at[0].y, c.afterParentMoves.y, 1e-3);
        parent->removeFromParent();
    }
}

TEST_F(ParticlesTest, DrawnAsTexturedQuadsWithTheFilesBlending) {
    ParticleSystem* p = add("steady.plist");  // additive, size 10, white
    ASSERT_NE(p, nullptr);
    p->setPosition(50, 60);
    h.frames(3);
    ASSERT_EQ(backend.calls.size(), 1u);  // one batch for the whole system
    const auto& call = backend.calls[0];
    EXPECT_EQ(call.blend, BlendMode::Additive);
    EXPECT_EQ(call.texture, p->getTexture());
    ASSERT_EQ(call.vertices.size(), 12u);
    ASSERT_EQ(call.indices.size(), 18u);
    const auto& v = call.vertices;
    EXPECT_NEAR(v[2].x - v[0].x, 10, 1e-3);
    EXPECT_NEAR(v[2].y - v[0].y, 10, 1e-3);
    EXPECT_NEAR((v[0].x + v[2].x) / 2, 50, 1e-3);
    for (auto& vert : v) {
        EXPECT_GE(vert.u, 0);
        EXPECT_LE(vert.u, 1);
        EXPECT_GE(vert.v, 0);
        EXPECT_LE(vert.v, 1);
    }
    // Fading the node fades its particles.
    const uint8_t before = v[0].color.a;
    p->setOpacity(0);
    h.frames(1);
    EXPECT_TRUE(backend.calls.empty());
    EXPECT_GT(before, 0);
}

TEST_F(ParticlesTest, CallsGoToTheTrace) {
    h.clearTrace();
    ParticleSystem* p = add("steady.plist");
    p->resetSystem();
    p->stopSystem();
    const auto ev = h.events("particle");
    ASSERT_EQ(ev.size(), 3u);
    const char* ops[] = {"create", "reset", "stop"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ev[i].str("file"), "steady.plist");
        EXPECT_EQ(ev[i].str("op"), ops[i]);
    }
}

}  // namespace

// Particle files a fuzzer found at fault: each plays on, in bounded time, within
// the most particles a system may hold, and says what it refused.
TEST_F(ParticlesTest, OutOfRangeNumbersAreRefusedAndEmissionIsBoundedEachFrame) {
    struct Case {
        const char* file;
        const char* refused;  // the key named in the log line
        int most;             // the most particles the system may hold
    };
    const std::string dir = engine::testing::sourceDir() + "/tests/fuzz/corpus/particles/";
    for (const Case& c : {Case{"crash-endless-rate-dead-at-birth.plist", "emissionRate", 100},
                          Case{"crash-max-particles-overflow.plist", "maxParticles", 100}}) {
        ParticleSystem* p = add(dir + c.file);
        ASSERT_NE(p, nullptr) << c.file;
        EXPECT_FALSE(logsWith({c.refused, "out of"}).empty()) << c.file;
        EXPECT_LE(p->config().maxParticles, c.most) << c.file;
        h.advance(1.0);  // returns: no frame emits for ever
        EXPECT_LE(p->getParticleCount(), static_cast<size_t>(c.most)) << c.file;
        p->removeFromParent();
    }
}

TEST_F(ParticlesTest, AParticleBornDeadAtAHugeRateCostsAtMostAFullSystemAFrame) {
    ParticleConfig c;
    c.maxParticles = 50;
    c.life = 0;
    c.emissionRate = 1e30f;  // made in code, not read from a file: no load check stops it
    ParticleSystem* p = ParticleSystem::createWithConfig(c, "dead");
    ASSERT_NE(p, nullptr);
    scene->addChild(p);
    h.advance(10.0 / 30);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_LE(p->getEmittedCount(), 50ul * 11);
    EXPECT_GT(p->getEmittedCount(), 0ul);
}
