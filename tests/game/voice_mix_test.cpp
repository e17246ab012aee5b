// Voices above the music: the real mixer (SDL's dummy driver) with the game's own
// track, voice lines and effects. While a voice line sounds the music plays at its
// share, the sound button's volume stays what it was, and the music comes back
// when the line ends or is stopped; an effect lowers nothing; off, nothing moves.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>

#include "Extras.h"
#include "Music.h"
#include "assets/manifest.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// The music's share of the sound button's volume while a voice line sounds, as the game
// promises it (about 8 dB down); written here so that a changed constant fails.
constexpr double kPromisedShare = 0.4;
constexpr const char* kTrack = "sounds/bg.mp3";
constexpr const char* kVoice = "sounds/awake-up-scene/speaking/0.mp3";
constexpr const char* kEffect = "sounds/selection.mp3";

struct Mix {
    Harness h;
    explicit Mix(bool on) {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        extras::setVoicesOverMusic(on);
    }
    ~Mix() {
        extras::setVoicesOverMusic(false);
        Audio::setVoiceRule(nullptr);
    }
    Audio& audio() const { return Audio::get(); }
    // What the mixer plays the music at, 0 ... 1.
    static double mixed() { return Mix_VolumeMusic(-1) / static_cast<double>(MIX_MAX_VOLUME); }
    // Frames until the voice lines have ended (at most `limit` seconds); their length.
    // `loudest`: the most the music was mixed at while a line sounded.
    double untilVoicesEnd(double* loudest = nullptr, double limit = 10) {
        const double from = h.now();
        if (loudest) *loudest = 0;
        while (audio().isVoiceSounding() && h.now() - from < limit) {
            if (loudest) *loudest = std::max(*loudest, mixed());
            h.frames(1);
        }
        return h.now() - from;
    }
};

}  // namespace

TEST(VoiceMix, TheMusicGoesDownUnderAVoiceLineAndComesBackAfterIt) {
    for (float button : {1.0f, 0.5f}) {
        SCOPED_TRACE(button);
        Mix m(true);
        m.audio().playBackgroundMusic(kTrack, true);
        m.audio().setBackgroundMusicVolume(button);
        m.h.frames(2);
        ASSERT_TRUE(m.audio().isOpen());
        EXPECT_NEAR(Mix::mixed(), button, 0.01);

        m.audio().playEffect(kVoice);
        EXPECT_TRUE(m.audio().isVoiceSounding());
        m.h.advance(Audio::kDuckDown + 0.05);
        EXPECT_NEAR(Mix::mixed(), button * kPromisedShare, 0.01);
        EXPECT_EQ(m.audio().getBackgroundMusicVolume(), button) << "the sound button's volume moved";
        auto down = m.h.events("music-duck");
        ASSERT_EQ(down.size(), 1u);
        EXPECT_TRUE(down[0].boolean("on"));

        // Down for as long as the line lasts (a second or more), then back up.
        double loudest = 0;
        const double length = m.untilVoicesEnd(&loudest);
        EXPECT_GT(length, 1.0);
        EXPECT_LT(length, 6.0);
        EXPECT_NEAR(loudest, button * kPromisedShare, 0.01);
        m.h.advance(Audio::kDuckUp + 0.05);
        EXPECT_NEAR(Mix::mixed(), button, 0.01);
        auto all = m.h.events("music-duck");
        ASSERT_EQ(all.size(), 2u);
        EXPECT_FALSE(all[1].boolean("on"));
    }
}

TEST(VoiceMix, AStoppedLineGivesTheMusicBackAndAnEffectLowersNothing) {
    struct Case {
        const char* what;
        const char* file;
        void (*stop)(Audio&, unsigned id);
        bool lowers;
    };
    const Case cases[] = {
        {"a voice stopped by its id", kVoice, [](Audio& a, unsigned id) { a.stopEffect(id); }, true},
        {"a voice cut by a change of scene", kVoice, [](Audio& a, unsigned) { a.cutVoices(); }, true},
        {"a tap sound", kEffect, [](Audio&, unsigned) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mix m(true);
        m.audio().playBackgroundMusic(kTrack, true);
        const unsigned id = m.audio().playEffect(c.file);
        ASSERT_NE(id, 0u);
        m.h.advance(0.3);
        EXPECT_NEAR(Mix::mixed(), c.lowers ? kPromisedShare : 1.0, 0.01);
        c.stop(m.audio(), id);
        m.h.advance(Audio::kDuckUp + 0.05);
        EXPECT_NEAR(Mix::mixed(), 1.0, 0.01);
        EXPECT_FALSE(m.audio().isVoiceSounding());
    }
}

TEST(VoiceMix, OffOrWithTheMusicSwitchedOffTheMusicNeverMoves) {
    {
        Mix m(false);
        m.audio().playBackgroundMusic(kTrack, true);
        m.audio().playEffect(kVoice);
        for (int i = 0; i < 30; ++i) {
            m.h.frames(1);
            EXPECT_NEAR(Mix::mixed(), 1.0, 0.01);
        }
        EXPECT_TRUE(m.h.events("music-duck").empty());
    }
    {
        // The sound button says off: a voice line leaves the music at nothing, and after
        // it the music is still at nothing.
        Mix m(true);
        m.h.store().setBool("soundState", false);
        Music music;  // reads the switch: volume 0
        m.audio().playBackgroundMusic(kTrack, true);
        music.playEffect(kVoice);
        m.h.advance(0.5);
        EXPECT_NEAR(Mix::mixed(), 0.0, 0.01);
        m.untilVoicesEnd();
        m.h.advance(Audio::kDuckUp + 0.05);
        EXPECT_NEAR(Mix::mixed(), 0.0, 0.01);
    }
}

TEST(VoiceMix, ALoopingEffectGoesDownWithTheMusicAndAOneShotDoesNot) {
    constexpr const char* kTick = "sounds/awake-up-scene/clock-tick.mp3";
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        Mix m(on);
        m.audio().playBackgroundMusic(kTrack, true);
        const unsigned tick = m.audio().playEffect(kTick, true);
        m.h.frames(2);
        ASSERT_TRUE(m.audio().isOpen());
        ASSERT_NE(tick, 0u);
        EXPECT_NEAR(m.audio().effectMix(tick), 1.0, 0.01);
        const unsigned voice = m.audio().playEffect(kVoice);
        m.h.advance(Audio::kDuckDown + 0.05);
        const double under = on ? kPromisedShare : 1.0;
        EXPECT_NEAR(m.audio().effectMix(tick), under, 0.01);
        EXPECT_NEAR(Mix::mixed(), under, 0.01);
        EXPECT_NEAR(m.audio().effectMix(voice), 1.0, 0.01) << "the line itself is not lowered";
        const unsigned tap = m.audio().playEffect(kEffect);
        EXPECT_NEAR(m.audio().effectMix(tap), 1.0, 0.01) << "a one-shot effect is not lowered";
        // A loop that starts under the line starts lowered.
        const unsigned second = m.audio().playEffect(kTick, true);
        EXPECT_NEAR(m.audio().effectMix(second), under, 0.01);
        m.untilVoicesEnd();
        m.h.advance(Audio::kDuckUp + 0.05);
        EXPECT_NEAR(m.audio().effectMix(tick), 1.0, 0.01);
        EXPECT_NEAR(m.audio().effectMix(second), 1.0, 0.01);
        m.audio().stopAllEffects();
    }
}
