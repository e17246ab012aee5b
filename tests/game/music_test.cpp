// The sound switch across screens, the sound button and its sparkle, and effects.
#include <gtest/gtest.h>

#include "stand_in_screen.h"
#include "engine/audio.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/files.h"
#include "harness.h"
#include "loadAd.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// A bare screen with the sound button at (900, 580).
class SoundScreen : public loadAd {
public:
    // The base class must be set up before the button is added; if that fails, the failure is
    // passed on and no button is made.
    bool init() override {
        if (!loadAd::init()) return false;
        addSoundButton(900, 580, this);
        return true;
    }
    static Scene* createScene() {
        Scene* s = Scene::create();
        s->addChild(createLayer<SoundScreen>());
        return s;
    }
};

// Each test starts with both switches on. A test that needs the music off overwrites soundState
// before it runs a screen.
struct Game {
    Harness h;
    Game() {
        Audio::shutdown();  // the player is process-wide: start each test with a silent one
        for (const char* p : {"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"})
            Files::get().addSearchPath(p);
        h.store().setBool("soundState", true);
        h.store().setBool("effectState", true);
    }
    // Looks the screen up afresh on each call, so after replaceScene it gives the new screen. A
    // pointer kept from before the change must not be used.
    SoundScreen* screen() const { return dynamic_cast<SoundScreen*>(h.scene()->getChildren().front()); }
    // An image that is not a Sprite gives an empty name, so the comparison with a picture file
    // fails cleanly.
    std::string buttonPicture() const {
        auto* img = dynamic_cast<Sprite*>(screen()->soundItem()->getNormalImage());
        return img ? img->getFile() : "";
    }
    // Needs at least one volume event in the trace, as back() on an empty list is undefined.
    double lastVolume() const { return h.events("volume").back().num("v"); }
};

}  // namespace

TEST(Music, SwitchingOffCarriesOverToTheNextScreen) {
    Game g;
    g.h.run(SoundScreen::createScene());
    g.screen()->playbackGroundMusic("sounds/bg.mp3");
    EXPECT_TRUE(g.h.saw("music", "file", "sounds/bg.mp3"));
    EXPECT_EQ(g.buttonPicture(), "soundOn.png");
    ASSERT_TRUE(g.h.tap("soundBtn"));
    EXPECT_FALSE(g.h.store().getBool("soundState", true));
    EXPECT_EQ(g.buttonPicture(), "soundOff.png");
    EXPECT_EQ(g.lastVolume(), 0.0);
    EXPECT_TRUE(g.h.events("music-stop").empty());  // the track plays on, silent

    g.h.director().replaceScene(SoundScreen::createScene());
    // The replacement takes effect as frames run, so screen() is not asked for the new screen
    // until then.
    g.h.frames(2);
    EXPECT_EQ(g.buttonPicture(), "soundOff.png");
    EXPECT_EQ(g.lastVolume(), 0.0);
    EXPECT_FALSE(g.screen()->isMusicOn());

    // Switched back on: loud again, the same track (not started a second time).
    const size_t started = g.h.events("music").size();
    // Switching on only raises the volume of the track that has been playing silently, so the
    // count of music events must stay as it was.
    ASSERT_TRUE(g.h.tap("soundBtn"));
    EXPECT_EQ(g.lastVolume(), 1.0);
    EXPECT_EQ(g.buttonPicture(), "soundOn.png");
    EXPECT_EQ(g.h.events("music").size(), started);
}

TEST(Music, ATrackNeverStartedIsNotStartedBySwitchingOn) {
    Game g;
    g.h.store().setBool("soundState", false);
    g.h.run(SoundScreen::createScene());
    g.screen()->playbackGroundMusic("sounds/bg.mp3");  // music off: nothing
    g.screen()->stopbackGroundMusic();                 // nothing either
    // The request made while the music was off is not remembered: the volume goes to 1, but no
    // track starts.
    ASSERT_TRUE(g.h.tap("soundBtn"));
    EXPECT_TRUE(g.screen()->isMusicOn());
    EXPECT_EQ(g.lastVolume(), 1.0);
    EXPECT_TRUE(g.h.events("music").empty());
    EXPECT_TRUE(g.h.events("music-stop").empty());
    EXPECT_FALSE(g.screen()->isBackGroundMusicPlaying());
}

TEST(Music, HiddenButtonIgnoresTapsAndTheSparkleFollowsTheButton) {
    Game g;
    g.h.run(SoundScreen::createScene());
    SoundScreen* s = g.screen();
    ASSERT_NE(s->soundSparkle(), nullptr);
    s->hideSoundBtn();
    EXPECT_FALSE(s->soundMenu()->isVisible());
    ASSERT_TRUE(g.h.tap("soundBtn"));  // the node is there, the tap does nothing
    EXPECT_TRUE(s->isMusicOn());
    // The fallback is false, so this passes only if the stored value is still there and still
    // true.
    EXPECT_TRUE(g.h.store().getBool("soundState", false));
    EXPECT_TRUE(s->soundSparkle()->isActive());  // restarted when hidden
    s->showSoundBtn();
    EXPECT_FALSE(s->soundSparkle()->isActive());  // stopped when shown
    // Proves that the earlier tap failed because the button was hidden, not because it missed.
    ASSERT_TRUE(g.h.tap("soundBtn"));
    EXPECT_FALSE(s->isMusicOn());
    // Before a button exists, show and hide do nothing.
    Scene* bare = StandInScreen::createScene("bare", 1);
    // This scene is never run; its layer is used directly as one to which no sound button was
    // added.
    auto* layer = dynamic_cast<StandInScreen*>(bare->getChildren().front());
    layer->hideSoundBtn();
    layer->showSoundBtn();
    EXPECT_EQ(layer->soundMenu(), nullptr);
}

TEST(Music, EffectsPlayWhateverTheSwitchAndDelayedOnesDieWithTheirLayer) {
    Game g;
    g.h.store().setBool("soundState", false);
    g.h.run(SoundScreen::createScene());
    SoundScreen* s = g.screen();
    s->playEffect("sounds/selection.mp3");
    EXPECT_TRUE(g.h.saw("effect", "file", "sounds/selection.mp3"));
    {
        std::string name = "sounds/completion.mp3";
        // Due at 0.5 s, so the checks at 0.4 s and 0.6 s fall on either side of it.
        s->playEffectWithDelay(name, 0.5f, s);
        name = "overwritten";  // the caller's text changes: the copy is played
    }
    g.h.advance(0.4);
    EXPECT_FALSE(g.h.saw("effect", "file", "sounds/completion.mp3"));
    g.h.advance(0.2);
    EXPECT_TRUE(g.h.saw("effect", "file", "sounds/completion.mp3"));

    // Queued on a layer that is then left: never played.
    s->playEffectWithDelay("sounds/camera.mp3", 0.5f, s);
    g.h.director().replaceScene(Scene::create());
    // Runs well past the 0.5 s at which the sound was due, so one that outlived its layer would be
    // heard.
    g.h.advance(1);
    EXPECT_FALSE(g.h.saw("effect", "file", "sounds/camera.mp3"));
}

// A double chime is two: a one-shot asked for again in the frame it started is heard
// again Music::kSameSoundApart later (played at once it would be one louder chime).
TEST(Music, OneSoundAskedTwiceInOneInstantIsHeardTwiceApart) {
    struct Case {
        const char* what;
        const char* second;
        bool loop;
        bool stopBetween;  // every effect stopped between the two asks
        bool stopAfter;    // ... and after them, in the same frame
        int framesBetween;
        int plays;      // "effect" lines within 0.3 s
        double apart;   // seconds between the two, when they are two
        bool sameId;    // the second ask answers with the first's id
    };
    const double frame = 1.0 / 30;
    const Case cases[] = {
        {"the same sound in one frame", "sounds/completion.mp3", false, false, false, 0, 2, Music::kSameSoundApart, true},
        {"the same sound a frame later", "sounds/completion.mp3", false, false, false, 1, 2, frame, false},
        {"another sound in the same frame", "sounds/camera.mp3", false, false, false, 0, 2, 0, false},
        {"a loop asked for twice", "sounds/completion.mp3", true, false, false, 0, 2, 0, false},
        {"the same sound after stopping every effect", "sounds/completion.mp3", false, true, false, 0, 2, 0, false},
        {"every effect stopped before the second sounds", "sounds/completion.mp3", false, false, true, 0, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        g.h.run(SoundScreen::createScene());
        SoundScreen* s = g.screen();
        const unsigned first = s->playEffect("sounds/completion.mp3", c.loop);
        ASSERT_NE(first, 0u) << "the sound must really play for this to mean anything";
        if (c.stopBetween) s->stopAllEffect();
        if (c.framesBetween) g.h.frames(c.framesBetween);
        const unsigned second = s->playEffect(c.second, c.loop);
        if (c.stopAfter) s->stopAllEffect();
        g.h.advance(0.3);
        const auto played = g.h.events("effect");
        ASSERT_EQ(played.size(), static_cast<size_t>(c.plays));
        // On the first frame it is due: up to a frame later.
        if (c.plays == 2) {
            EXPECT_GE(played[1].t - played[0].t, c.apart - 0.002);
            EXPECT_LT(played[1].t - played[0].t, c.apart + frame);
        }
        if (c.sameId) {
            EXPECT_EQ(second, first);  // the caller can still stop the sound it asked for
        } else {
            EXPECT_NE(second, first);
        }
    }
}
