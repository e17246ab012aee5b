// The audio player on SDL's dummy audio driver: the background track, effects
// with ids, volumes, and missing or undecodable files, all seen in the trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "../fixtures/media/media_support.h"
#include "as_nobody.h"
#include "engine/audio.h"
#include "engine/trace.h"

using namespace engine;
using engine::testing::Harness;
using media_test::logsWith;

namespace {

class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void SetUp() override {
        const std::string dir = media_test::generatedDir(h);
        media_test::writeWav(dir + "/tick.wav");
        media_test::writeWav(dir + "/song.wav", 1.0);
        std::ofstream(dir + "/noise.mp3") << "this is no sound at all";
    }
    void TearDown() override { Audio::shutdown(); }
    Harness h{media_test::options()};
    Audio& audio = Audio::get();
};

TEST_F(AudioTest, BackgroundTrack) {
    audio.playBackgroundMusic("song.wav", true);
    EXPECT_TRUE(audio.isOpen());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.backgroundMusicFile(), "song.wav");
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.backgroundMusicFile(), "song.wav");  // stopped, data kept
    audio.playBackgroundMusic("song.wav", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    const auto music = h.events("music");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0].str("file"), "song.wav");
    EXPECT_TRUE(music[0].boolean("loop"));
    EXPECT_TRUE(music[0].boolean("ok"));
    EXPECT_FALSE(music[1].data.boolean("loop", true));
    EXPECT_EQ(h.events("music-stop").size(), 1u);
}

TEST_F(AudioTest, VolumeIsClampedAndTraced) {
    const struct {
        float asked, kept;
    } cases[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {2.5f, 1}, {-1, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.asked);
        h.clearTrace();
        audio.setBackgroundMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.kept);
        const auto v = h.events("volume");
        ASSERT_EQ(v.size(), 1u);
        EXPECT_NEAR(v[0].num("v"), c.kept, 1e-6);
    }
    // A track at volume 0 still plays (the sound button mutes this way).
    audio.playBackgroundMusic("song.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioTest, EffectsHaveIdsAndCanBeStoppedOneByOne) {
    const unsigned a = audio.playEffect("tick.wav", true);
    const unsigned b = audio.playEffect("tick.wav", true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    audio.pauseEffect(a);
    audio.resumeEffect(a);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    audio.stopEffect(a);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(b));

    const auto effects = h.events("effect");
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].str("file"), "tick.wav");
    EXPECT_TRUE(effects[0].boolean("loop"));
    EXPECT_EQ(static_cast<unsigned>(effects[0].num("id")), a);
    EXPECT_EQ(static_cast<unsigned>(effects[1].num("id")), b);
    EXPECT_EQ(static_cast<unsigned>(h.events("effect-pause")[0].num("id")), a);
    EXPECT_EQ(static_cast<unsigned>(h.events("effect-resume")[0].num("id")), a);
    EXPECT_EQ(static_cast<unsigned>(h.events("effect-stop")[0].num("id")), a);
    EXPECT_EQ(h.events("effects-stop").size(), 1u);
}

TEST_F(AudioTest, ManyEffectsAtOnceAllGetAChannel) {
    std::vector<unsigned> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(audio.playEffect("tick.wav", true));
    for (unsigned id : ids) EXPECT_TRUE(audio.isEffectPlaying(id)) << id;
}

// More sounds than channels (a fast headless run, a flurry of rubs): each new one-shot
// takes the place of the oldest one-shot, and looping effects keep theirs.
TEST_F(AudioTest, BeyondTheLastChannelTheOldestOneShotGivesWay) {
    const unsigned loopA = audio.playEffect("song.wav", true);
    std::vector<unsigned> shots;
    for (int i = 0; i < 100; ++i) shots.push_back(audio.playEffect("song.wav", false));
    const unsigned loopB = audio.playEffect("song.wav", true);
    for (unsigned id : shots) ASSERT_NE(id, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(loopA));
    EXPECT_TRUE(audio.isEffectPlaying(loopB));
    EXPECT_FALSE(audio.isEffectPlaying(shots.front())) << "the oldest one-shot should have given way";
    EXPECT_TRUE(audio.isEffectPlaying(shots.back()));
    EXPECT_TRUE(logsWith({"no free channel"}).empty());
}

// Once a scene change is over, the effects decoded for the old scene go, unless they
// still play or the new scene asked for them.
TEST_F(AudioTest, AfterASceneChangeOnlyIdleEffectsOfTheOldSceneAreFreed) {
    const std::string dir = media_test::generatedDir(h);
    media_test::writeWav(dir + "/old.wav");
    media_test::writeWav(dir + "/looping.wav");
    media_test::writeWav(dir + "/new.wav");
    Trace::get().setTime(10);
    audio.preloadEffect("old.wav");
    const unsigned loop = audio.playEffect("looping.wav", true);
    Trace::get().setTime(20);  // the change is asked for; the new scene preloads its own
    audio.preloadEffect("new.wav");
    ASSERT_EQ(audio.decodedEffects(), 3u);
    Audio::dropIdleEffects(20);
    EXPECT_EQ(audio.decodedEffects(), 2u) << "old.wav goes; the looping one plays on, new.wav is wanted";
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    EXPECT_NE(audio.playEffect("old.wav", false), 0u) << "decoded again when asked for";
}

TEST_F(AudioTest, EffectsVolume) {
    audio.setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.25f);
    EXPECT_NEAR(h.events("effects-volume")[0].num("v"), 0.25, 1e-6);
}

TEST_F(AudioTest, MissingOrUndecodableFilesPlayNothing) {
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {{"sounds/nowhere.mp3", "not found"}, {"noise.mp3", "cannot be decoded"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        h.clearTrace();
        EXPECT_EQ(audio.playEffect(c.file, false), 0u);
        audio.playBackgroundMusic(c.file, true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        EXPECT_EQ(logsWith({"effect", c.file, c.reason}).size(), 1u);
        EXPECT_EQ(logsWith({"music", c.file, c.reason}).size(), 1u);
        // The trace still says what was asked.
        ASSERT_EQ(h.events("effect", "file", c.file).size(), 1u);
        EXPECT_FALSE(h.events("effect", "file", c.file)[0].data.boolean("ok", true));
        ASSERT_EQ(h.events("music", "file", c.file).size(), 1u);
        EXPECT_FALSE(h.events("music", "file", c.file)[0].data.boolean("ok", true));
    }
    // Stopping an effect that never played is harmless.
    audio.stopEffect(0);
    audio.stopEffect(12345);
}

// The reader of sounds calls a file it cannot open "NULL src", and the game asks for an
// effect at every play: each fault is said once a file, with the file and its reason.
TEST_F(AudioTest, AnEffectThatCannotBeHadIsNamedOnceWithItsReason) {
    const std::string dir = media_test::generatedDir(h);
    const std::string locked = dir + "/locked.wav";
    media_test::writeWav(locked);
    ::chmod(locked.c_str(), 0);
    test_support::letNobodyIn(h.dataDir());
    test_support::letNobodyIn(dir);
    const int code = test_support::asNobody([&] {
        for (int i = 0; i < 3; ++i) {
            if (audio.playEffect(locked, false) != 0) return 11;
            if (audio.playEffect("sounds/nowhere.wav", false) != 0) return 12;
            if (audio.playEffect("noise.mp3", false) != 0) return 13;
        }
        if (logsWith({"effect", locked, "cannot be read", "Permission denied"}).size() != 1) return 14;
        if (logsWith({"effect", "sounds/nowhere.wav", "not found"}).size() != 1) return 15;
        if (logsWith({"effect", "noise.mp3", "cannot be decoded"}).size() != 1) return 16;
        if (!logsWith({"NULL src"}).empty()) return 17;
        audio.playBackgroundMusic(locked, true);
        if (logsWith({"music", locked, "Permission denied"}).size() != 1) return 18;
        return 0;
    });
    EXPECT_EQ(code, 0) << "10: no user to run as; 11-13: played; 14-16: not one line with its reason; "
                          "17: the reader's own words; 18: music";
}

TEST_F(AudioTest, ShutdownStartsAfresh) {
    const unsigned id = audio.playEffect("tick.wav", true);
    ASSERT_NE(id, 0u);
    audio.setBackgroundMusicVolume(0.3f);
    Audio::shutdown();
    Audio& again = Audio::get();
    EXPECT_FALSE(again.isOpen());
    EXPECT_FLOAT_EQ(again.getBackgroundMusicVolume(), 1);
    EXPECT_FALSE(again.isEffectPlaying(id));
    EXPECT_NE(again.playEffect("tick.wav", false), 0u);
    EXPECT_TRUE(again.isOpen());
}

}  // namespace
