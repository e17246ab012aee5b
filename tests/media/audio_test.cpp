// The audio player on SDL's dummy audio driver: the background track, effects
// with ids, volumes, and missing or undecodable files, all seen in the trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "../fixtures/media/media_support.h"
#include "as_nobody.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/trace.h"

using namespace engine;
using engine::testing::Harness;
using media_test::logsWith;

namespace {

// Fixture for every test here. Each test gets its own harness and generated sound files, and the
// audio player is shut down after it, so volumes, ids and playing sounds don't carry over to the
// next test.
class AudioTest : public ::testing::Test {
protected:
    // Runs before the first fixture is built, so the driver is chosen before a test can open the
    // device. The final 1 overwrites a driver already set in the environment.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void SetUp() override {
        const std::string dir = media_test::generatedDir(h);
        media_test::writeWav(dir + "/tick.wav");
        media_test::writeWav(dir + "/song.wav", 1.0);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test asks for it. The file can be found, but its content is no sound, which separates
        // a decoding fault from a missing file.
        std::ofstream(dir + "/noise.mp3") << "this is no sound at all";
    }
    void TearDown() override { Audio::shutdown(); }
    // Members are built in the order they are declared: the harness must stand above `audio`, so
    // that it is up before Audio::get() is first called.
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
    // The fallback is true, so a "loop" field missing from the trace fails the check instead of
    // passing as false.
    EXPECT_FALSE(music[1].data.boolean("loop", true));
    // One stop for two plays: starting the track again after a stop traces no further stop.
    EXPECT_EQ(h.events("music-stop").size(), 1u);
}

TEST_F(AudioTest, VolumeIsClampedAndTraced) {
    // Values outside 0 ... 1 go to the nearer end: 2.5 is kept as 1 and -1 as 0. The trace must
    // carry the kept value, not the asked one.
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
    // The last case above asked for -1 and left the volume at 0, and this check relies on that.
    // Reordering the cases would change what it proves.
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioTest, EffectsHaveIdsAndCanBeStoppedOneByOne) {
    // Both effects loop, so neither can run out by itself before the checks below; only a stop can
    // end them.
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
    // Stopping everything is traced as a single "effects-stop", apart from the "effect-stop" that
    // names one id.
    EXPECT_EQ(h.events("effects-stop").size(), 1u);
}

TEST_F(AudioTest, ManyEffectsAtOnceAllGetAChannel) {
    std::vector<unsigned> ids;
    // Forty is well above the 8 channels SDL_mixer starts with, so the player has to make room for
    // more. All are started before the first is checked, which would show a later sound taking an
    // earlier one's channel.
    for (int i = 0; i < 40; ++i) ids.push_back(audio.playEffect("tick.wav", true));
    for (unsigned id : ids) EXPECT_TRUE(audio.isEffectPlaying(id)) << id;
}

// More sounds than channels (a fast headless run, a flurry of rubs): each new one-shot
// takes the place of the oldest one-shot, and looping effects keep theirs.
TEST_F(AudioTest, BeyondTheLastChannelTheOldestOneShotGivesWay) {
    // This loop is the oldest sound of all. If age alone decided which sound gives way, it would
    // be the first to go.
    const unsigned loopA = audio.playEffect("song.wav", true);
    std::vector<unsigned> shots;
    // The count must stay above the number of channels. With room for all 102 sounds nothing would
    // have to give way, and the check on the first one-shot would fail.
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
    // The trace's clock stamps when each effect was last asked for. Setting it by hand puts
    // old.wav and looping.wav at 10 and new.wav at 20.
    Trace::get().setTime(10);
    audio.preloadEffect("old.wav");
    const unsigned loop = audio.playEffect("looping.wav", true);
    Trace::get().setTime(20);  // the change is asked for; the new scene preloads its own
    audio.preloadEffect("new.wav");
    ASSERT_EQ(audio.decodedEffects(), 3u);
    // The limit is the time of the change, and an effect asked for at exactly that time stays. Of
    // the three, old.wav (10, idle) goes, looping.wav (10) stays because it plays, and new.wav
    // (20) stays because it is not older than 20.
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
    // The two files fail at different steps: the first is not found at all, while the second,
    // written by SetUp, is found and then refused by the decoder.
    const Case cases[] = {{"sounds/nowhere.mp3", "not found"}, {"noise.mp3", "cannot be decoded"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        h.clearTrace();
        EXPECT_EQ(audio.playEffect(c.file, false), 0u);
        audio.playBackgroundMusic(c.file, true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        // The same file fails once as an effect and once as music, and each use logs its own line,
        // so the leading word is needed to tell them apart.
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
    // Neither id belongs to a sound: 0 is what a failed play returns, and no play in this test
    // succeeded, so 12345 was not handed out either.
    audio.stopEffect(12345);
}

// The reader of sounds calls a file it cannot open "NULL src", and the game asks for an
// effect at every play: each fault is said once a file, with the file and its reason.
TEST_F(AudioTest, AnEffectThatCannotBeHadIsNamedOnceWithItsReason) {
    const std::string dir = media_test::generatedDir(h);
    const std::string locked = dir + "/locked.wav";
    // The file is written first and then loses all its permission bits, so it exists but cannot be
    // opened. That must be reported differently from a file that is not there.
    media_test::writeWav(locked);
    ::chmod(locked.c_str(), 0);
    // The other user must be able to get through these directories. Otherwise the refusal would
    // come from the path and not from the locked file itself.
    test_support::letNobodyIn(h.dataDir());
    test_support::letNobodyIn(dir);
    // Root ignores permission bits, so the asking is done as another user. The body reports by its
    // return value, one number for each step, and the message below explains the numbers.
    const int code = test_support::asNobody([&] {
        // Three rounds over three files make nine failed asks, which must leave only three log
        // lines.
        for (int i = 0; i < 3; ++i) {
            if (audio.playEffect(locked, false) != 0) return 11;
            if (audio.playEffect("sounds/nowhere.wav", false) != 0) return 12;
            if (audio.playEffect("noise.mp3", false) != 0) return 13;
        }
        if (logsWith({"effect", locked, "cannot be read", "Permission denied"}).size() != 1) return 14;
        if (logsWith({"effect", "sounds/nowhere.wav", "not found"}).size() != 1) return 15;
        if (logsWith({"effect", "noise.mp3", "cannot be decoded"}).size() != 1) return 16;
        if (!logsWith({"NULL src"}).empty()) return 17;
        // The locked file has already been named as an effect. Its failure as music must still be
        // said, so the two uses are counted apart.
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
    // Fetched again, because the fixture's `audio` was bound before the shutdown.
    Audio& again = Audio::get();
    // This has to come before the play below: getting the player does not open the device, the
    // first sound does.
    EXPECT_FALSE(again.isOpen());
    EXPECT_FLOAT_EQ(again.getBackgroundMusicVolume(), 1);
    EXPECT_FALSE(again.isEffectPlaying(id));
    EXPECT_NE(again.playEffect("tick.wav", false), 0u);
    EXPECT_TRUE(again.isOpen());
}

// ---------------------------------------------------------------- one voice at a time

// The files named "voice..." are voice lines here.
bool namedVoice(const std::string& file) { return file.rfind("voice", 0) == 0; }

// Adds voice lines to the fixture: three files of known length, a rule that tells them from
// effects by name, and a running scene. The tests move game time with the harness and read from
// the trace which line sounded when.
class VoiceLines : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        const std::string dir = media_test::generatedDir(h);
        media_test::writeWav(dir + "/voiceLong.wav", 1.0);
        media_test::writeWav(dir + "/voiceShort.wav", 0.4);
        media_test::writeWav(dir + "/voiceAsk.wav", 0.6);
        // The rule has to be in place before the first play, since it decides whether a file takes
        // its turn as a voice or sounds at once like tick.wav.
        Audio::setVoiceRule(&namedVoice);
        h.run(Scene::create());
        h.clearTrace();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the rule is set by a static call and not on the
        // fixture's player, so it is taken off before the base class shuts the audio down.
        Audio::setVoiceRule(nullptr);
        AudioTest::TearDown();
    }
    struct Said {
        std::string file;
        double from, to;  // game time it sounded
    };
    // Each line as it sounded: from its "voice" line for its length, or up to its cut.
    std::vector<Said> said() const {
        std::vector<Said> out;
        for (auto& e : h.events("voice")) out.push_back({e.str("file"), e.t, e.t + e.num("secs")});
        // A cut carries only a file name and a time, so it shortens the saying that was sounding
        // then. A line from 5.0 with 1 s to run ends at 6.0; cut at 5.3, it ends at 5.3. Another
        // saying of the same file, earlier or later, keeps its end.
        for (auto& c : h.events("voice-cut"))
            for (auto& s : out)
                if (s.file == c.str("file") && s.from <= c.t && c.t < s.to) s.to = c.t;
        return out;
    }
    static std::vector<std::string> files(const std::vector<Said>& s) {
        std::vector<std::string> f;
        for (auto& x : s) f.push_back(x.file);
        return f;
    }
    static void expectNoOverlap(const std::vector<Said>& s) {
        // Comparing neighbours is enough, because the list is in the order the lines started. An
        // empty or single list passes, so the tests also check which files were heard.
        for (size_t i = 1; i < s.size(); ++i)
            EXPECT_GE(s[i].from + 1e-6, s[i - 1].to) << s[i].file << " over " << s[i - 1].file;
    }
};

TEST_F(VoiceLines, ALineAskedForWhileAnotherSpeaksWaitsForItsEndInTheOrderAsked) {
    const unsigned longId = audio.playEffect("voiceLong.wav");
    h.advance(0.2);
    const unsigned effect = audio.playEffect("tick.wav");  // effects wait for nothing
    // say() and playEffect() join the same queue when the file is a voice. Both return an id at
    // once, though the line is not yet playing.
    const unsigned askId = audio.say("voiceAsk.wav");
    const unsigned shortId = audio.playEffect("voiceShort.wav");
    ASSERT_NE(longId, 0u);
    ASSERT_NE(askId, 0u);
    ASSERT_NE(shortId, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(effect));
    EXPECT_FALSE(audio.isEffectPlaying(askId));
    EXPECT_EQ(audio.waitingLines(), 2u);
    // The long line ends at 1.0, the ask at 1.6 and the short one at 2.0. With the 0.2 s already
    // gone this reaches 2.7, past them all.
    h.advance(2.5);
    const auto s = said();
    EXPECT_EQ(files(s), (std::vector<std::string>{"voiceLong.wav", "voiceAsk.wav", "voiceShort.wav"}));
    ASSERT_EQ(s.size(), 3u);
    expectNoOverlap(s);
    // Each starts in the frame the one before it ends.
    EXPECT_NEAR(s[1].from, s[0].to, 1.0 / 30 + 1e-6);
    EXPECT_NEAR(s[2].from, s[1].to, 1.0 / 30 + 1e-6);
    EXPECT_NEAR(s[0].to - s[0].from, 1.0, 0.01);  // its length from its samples
    EXPECT_FALSE(audio.isVoiceSounding());
    EXPECT_TRUE(h.events("voice-cut").empty());
}

TEST_F(VoiceLines, ALineAskedForAgainRightAfterItselfIsSaidOnce) {
    struct Case {
        const char* what;
        std::vector<const char*> asked;  // 0.25 s apart
        std::vector<std::string> heard;
    };
    // A repeat is dropped only when it matches the last line asked for. In the third case
    // voiceLong is still sounding when asked for again at 0.5 s, but voiceAsk stands between, so
    // it is queued a second time.
    const Case cases[] = {
        {"three asks while it speaks", {"voiceLong.wav", "voiceLong.wav", "voiceLong.wav"}, {"voiceLong.wav"}},
        {"twice at the end of the queue", {"voiceLong.wav", "voiceAsk.wav", "voiceAsk.wav"}, {"voiceLong.wav", "voiceAsk.wav"}},
        {"again after another line", {"voiceLong.wav", "voiceAsk.wav", "voiceLong.wav"},
         {"voiceLong.wav", "voiceAsk.wav", "voiceLong.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before may have left sounding or waiting. The trace is cleared
        // afterwards, so this cut is not counted.
        audio.cutVoices();
        h.advance(0.1);
        h.clearTrace();
        std::vector<unsigned> ids;
        for (const char* f : c.asked) {
            ids.push_back(audio.playEffect(f));
            h.advance(0.25);
        }
        // The longest case needs 1.0 + 0.6 + 1.0 = 2.6 s from its first ask; 0.75 s have passed
        // already, so this reaches 3.75.
        h.advance(3);
        EXPECT_EQ(files(said()), c.heard);
        expectNoOverlap(said());
        if (c.heard.size() == 1) {
            // A dropped repeat returns the id of the line already speaking, so a caller can still
            // stop or query it by that id.
            EXPECT_EQ(ids[1], ids[0]);
            EXPECT_EQ(ids[2], ids[0]);
        }
    }
}

TEST_F(VoiceLines, OnlyAChangeOfSceneOrItsOwnStopCutsALine) {
    // Stopping every effect leaves the line and those waiting.
    audio.playEffect("voiceLong.wav");
    const unsigned waiting = audio.say("voiceShort.wav");
    const unsigned loop = audio.playEffect("tick.wav", true);
    h.advance(0.3);
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    EXPECT_TRUE(audio.isVoiceSounding());
    EXPECT_EQ(audio.waitingLines(), 1u);
    EXPECT_TRUE(h.events("voice-cut").empty());

    // A change of scene: the line is cut where it stood, the waiting one is forgotten.
    h.director().replaceScene(Scene::create());
    // No frame has run since the change was asked for, so the cut happens within replaceScene()
    // itself.
    ASSERT_EQ(h.events("voice-cut").size(), 1u);
    const auto cut = h.events("voice-cut")[0];
    EXPECT_EQ(cut.str("file"), "voiceLong.wav");
    EXPECT_NEAR(cut.num("at"), 0.3, 0.02);
    EXPECT_FALSE(audio.isVoiceSounding());
    EXPECT_EQ(audio.waitingLines(), 0u);
    // Long enough for the waiting 0.4 s line to have been heard if it had survived the change.
    h.advance(1.5);
    EXPECT_EQ(files(said()), std::vector<std::string>{"voiceLong.wav"});
    EXPECT_FALSE(audio.isEffectPlaying(waiting));

    // Its own stop cuts it too, and the next one goes on.
    h.clearTrace();
    const unsigned first = audio.say("voiceLong.wav");
    audio.say("voiceShort.wav");
    h.advance(0.5);
    audio.stopEffect(first);
    ASSERT_EQ(h.events("voice-cut").size(), 1u);
    // Again no frame runs after the stop: the waiting line must already have started inside
    // stopEffect(). The first one's span then ends at the cut, where the second begins.
    EXPECT_EQ(files(said()), (std::vector<std::string>{"voiceLong.wav", "voiceShort.wav"}));
    expectNoOverlap(said());
}

TEST_F(VoiceLines, HeldVoicesWaitAndStartInOrderOnceTheLastHolderLetsGo) {
    // Only the addresses matter, as two distinct holders; the values are not used.
    int overlay = 0, advert = 0;
    audio.holdVoices(&overlay, true);
    audio.holdVoices(&advert, true);
    audio.say("voiceShort.wav");
    audio.say("voiceAsk.wav");
    h.advance(1);
    EXPECT_TRUE(h.events("voice").empty());
    audio.holdVoices(&overlay, false);
    // Holders must be remembered by who they are, not counted. A plain count would go 2, 1, 0 here
    // and let the voices go while the advert still holds them.
    audio.holdVoices(&overlay, false);  // twice is once
    h.advance(0.2);
    EXPECT_TRUE(h.events("voice").empty()) << "the advert still holds them";
    audio.holdVoices(&advert, false);
    const double released = h.now();
    h.advance(1.5);
    const auto s = said();
    EXPECT_EQ(files(s), (std::vector<std::string>{"voiceShort.wav", "voiceAsk.wav"}));
    ASSERT_EQ(s.size(), 2u);
    // The tolerance is far below the 1/30 s allowed for a frame elsewhere, so the first line has
    // to start with the release and not a frame later.
    EXPECT_NEAR(s[0].from, released, 0.002);  // the trace's times are to the millisecond
    expectNoOverlap(s);
    const auto held = h.events("voices-held");
    ASSERT_EQ(held.size(), 2u);  // on once, off once
    EXPECT_TRUE(held[0].boolean("on"));
    EXPECT_FALSE(held[1].boolean("on"));
}

TEST_F(VoiceLines, ALineThatCannotPlayWaitsForNothing) {
    audio.playEffect("voiceLong.wav");
    // The file is checked when it is asked for, not when its turn comes. The caller gets 0 at
    // once, even though another line is speaking, and nothing joins the queue.
    EXPECT_EQ(audio.say("voiceNowhere.wav"), 0u);
    EXPECT_EQ(audio.waitingLines(), 0u);
    EXPECT_EQ(logsWith({"effect", "voiceNowhere.wav", "not found"}).size(), 1u);
}

}  // namespace
