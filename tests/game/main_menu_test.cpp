// The title screen: its opening sequence, the welcome voice, the buttons, and the
// touches it ignores.
#include <gtest/gtest.h>

#include "MainMenu.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/store.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {
// Plays the title screen on the harness clock and checks it through the trace of sounds,
// animations and links, the store and the name of the running scene. The fixture fills the store
// before it creates the scene, then runs it, so each test begins at the opening sequence. Tests
// that tap buttons first wait past the 4 s during which the promotion overlay holds the touch gate
// shut. Promotion keeps state outside the fixture, so it is reset on the way in and out.
struct TitleScreen {
    Harness h;
    MainMenu* menu = nullptr;
    TitleScreen() {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Promotion::resetForTests();
        h.store().setBool("soundState", true);
        h.store().setString("rulesMetaResponce", "NULL");
        h.store().setString("rulesExitMetaResponce", "NULL");
        Scene* s = MainMenu::createScene();
        menu = dynamic_cast<MainMenu*>(s->getChildren().front());
        h.run(s);
    }
    ~TitleScreen() { Promotion::resetForTests(); }
    // The opening voice and the voice for a tap on the title are different files, so each can be
    // counted without the other.
    double welcomeAt() const { return h.firstTime("effect", "file", "sounds/welcome.mp3"); }
    size_t titleVoices() const { return h.events("effect", "file", "sounds/main-page/welcome.mp3").size(); }
};
}  // namespace

TEST(MainMenu, OpeningSequenceAndTheWelcomeVoice) {
    TitleScreen m;
    const double start = m.h.now();
    EXPECT_TRUE(m.h.saw("music", "file", "sounds/bg.mp3"));
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(m.h.store().getInt("indi", -1), 0);
    EXPECT_TRUE(m.h.store().getBool("bannerAllowed", false));
    EXPECT_TRUE(m.h.store().getBool("isOnMain", false));
    EXPECT_TRUE(m.h.saw("host", "msg", "hideAd"));
    // The promotion overlay keeps the gate closed for its first 4 s.
    m.h.advance(4.1);
    const auto anims = m.h.events("anim");
    // Gives the seconds from the start to the first event of that name. A missing animation gives
    // -1, which is outside every range checked below.
    auto firstAnim = [&](const std::string& anim) {
        for (auto& e : anims)
            if (e.str("anim") == anim) return e.t - start;
        return -1.0;
    };
    EXPECT_NEAR(firstAnim("titleCome"), 1.0, 0.05);
    EXPECT_NEAR(firstAnim("titleAni"), 2.67, 0.05);
    EXPECT_NEAR(m.welcomeAt() - start, 2.67, 0.05);
    EXPECT_NEAR(firstAnim("ani0"), 3.17, 0.1);  // a new loop starts on the next frame
    EXPECT_NEAR(firstAnim("playAni"), 3.67, 0.05);

    // The title before the sequence is over: no voice; afterwards, every tap.
    EXPECT_FALSE(m.menu->isWelcomeReady());
    ASSERT_TRUE(m.h.tap("title"));
    EXPECT_EQ(m.titleVoices(), 0u);
    // The sequence ends somewhere between 4.1 s and 5.1 s, and only then does the title answer.
    m.h.advance(1.0);
    EXPECT_TRUE(m.menu->isWelcomeReady());
    ASSERT_TRUE(m.h.tap("title"));
    ASSERT_TRUE(m.h.tap("title"));
    EXPECT_EQ(m.titleVoices(), 2u);
    // The family gestures take turns every 3 s.
    const size_t gestures = m.h.events("anim", "anim", "ani0").size();
    m.h.advance(6);
    // Two turns fit into 6 s, and together they add four ani0 events.
    EXPECT_EQ(m.h.events("anim", "anim", "ani0").size(), gestures + 4);
}

TEST(MainMenu, MoreGamesOverThePlayButtonOpensTheLinkThenStartsTheGame) {
    TitleScreen m;
    m.h.advance(4.5);
    Node* more = m.h.find("moreGames");
    Node* play = m.h.find("playBtn");
    ASSERT_TRUE(more && play);
    more->setPosition(play->getPosition());  // the two boxes overlap
    // One tap at this point reaches both buttons, so the link must open once and the game must
    // still start.
    ASSERT_TRUE(m.h.tap("playBtn"));
    auto urls = m.h.events("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].str("url"), MainMenu::kMoreGamesLink);
    EXPECT_TRUE(m.h.saw("anim", "anim", "touchOnPlay"));
    // Starting the game shuts the gate; the fallback of true makes a missing key fail here.
    EXPECT_FALSE(m.h.store().getBool("touchState", true));
    m.h.advance(1.6);
    EXPECT_EQ(m.h.sceneName(), "GamePlaySceneSelection");
    EXPECT_EQ(m.h.events("effect", "file", "sounds/selection.mp3").size(), 2u);
}

TEST(MainMenu, TouchesAreIgnoredWhileAnAdIsShowingOrTheGateIsShut) {
    TitleScreen m;
    m.h.advance(4.5);
    m.h.store().setBool("isAdShowing", true);
    // A true result means only that the node was found and tapped, not that the menu acted on it.
    ASSERT_TRUE(m.h.tap("playBtn"));
    // Longer than the 1.6 s that an accepted tap is given to change the scene, so a late change
    // would be caught.
    m.h.advance(2);
    EXPECT_EQ(m.h.sceneName(), "MainMenu");
    EXPECT_FALSE(m.h.saw("anim", "anim", "touchOnPlay"));
    // The advert flag is cleared first, leaving touchState as the only thing that holds the next
    // tap back.
    m.h.store().setBool("isAdShowing", false);
    m.h.store().setBool("touchState", false);
    ASSERT_TRUE(m.h.tap("playBtn"));
    EXPECT_FALSE(m.h.saw("anim", "anim", "touchOnPlay"));
    m.h.store().setBool("touchState", true);
    // The same tap works once both conditions allow it, which shows that the earlier ones were
    // refused and did not simply miss.
    ASSERT_TRUE(m.h.tap("playBtn"));
    EXPECT_TRUE(m.h.saw("anim", "anim", "touchOnPlay"));
}

TEST(MainMenu, MutedMusicIsNotStarted) {
    Harness h;
    for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
    h.store().setBool("soundState", false);
    h.run(MainMenu::createScene());
    EXPECT_FALSE(h.saw("music", "file", "sounds/bg.mp3"));
    auto* item = h.find("soundBtn");
    ASSERT_NE(item, nullptr);
}
