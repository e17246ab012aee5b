// The grown-ups' gate in front of the seven ways out of the game: the menu's
// more-games button, the exit panel's rate-us button and two tiles, and the menu
// overlay's promotion picture, thumbnail and privacy link. Each is tried on the
// game's own screens and scene files, with the rules from a server on 127.0.0.1.
#include <gtest/gtest.h>

#include <functional>

#include "../fixtures/ads/panel_rig.h"
#include "Animations.h"
#include "MainMenu.h"
#include "ads/ExitPanel.h"
#include "ads/ParentalGate.h"
#include "ads/exitMenu.h"
#include "ads/mainAd.h"
#include "engine/director.h"

using namespace engine;
using panel_test::Rig;

namespace {

// Fed to both the start rules and the exit rules. Four entries, because both parsers turn down a
// list of any other length tried in the tests, such as three. The order matters too: the two exit
// tiles are expected to open entries 0 and 1.
const char* const kIds[4] = {"com.maker.zero", "com.maker.one", "com.maker.two", "com.maker.three"};
constexpr const char* kPromoId = "com.maker.promo";
constexpr const char* kPrivacy = "https://example.com/privacy";

std::string storePage(const std::string& id) { return "market://details?id=" + id; }

// Eight entries joined by '|', which the parser reads by position, so their order must stay. The
// picture addresses need not answer: the tests put ready pictures and their completion flags in
// the store instead.
std::string startRules(const char* a, const char* b) {
    return std::string("a=") + a + "|b=" + b + "|useCase=3|load=7|show=2|ids=" + kIds[0] + "," + kIds[1] + "," +
           kIds[2] + "," + kIds[3] + "|thumb=http://127.0.0.1:1/t.png|pro=" + kPromoId +
           "|proImg=http://127.0.0.1:1/p.png";
}

std::string exitRules() {
    return std::string("<ids>") + kIds[0] + "," + kIds[1] + "," + kIds[2] + "," + kIds[3] +
           "</ids><img>http://127.0.0.1:1/exit.png</img>";
}

// Keeps the gate on for one scope. The destructor turns it off even when a failed ASSERT leaves
// the test early; otherwise the setting would leak into the last test, which requires it off.
// Declared before the Rig, it is destroyed after it, so the gate stays on for the rig's whole
// life.
struct GateOn {
    GateOn() { ParentalGate::setOn(true); }
    ~GateOn() { ParentalGate::setOn(false); }
};

// A way out, brought to the point where one tap takes it.
struct Way {
    const char* name;                        // as the gate traces it
    std::function<void(Rig&)> bringUp;       // the screen, up to the tap
    const char* tap;                         // the node tapped
    // Empty for the thumbnail, whose app is not known beforehand; the test then checks only how
    // the link begins.
    std::string opens;                       // the link it opens once passed
    std::function<bool(Rig&)> asItWas;       // the screen still shows what it showed before the tap
};

// Stores the flag, rules and picture path before the panel is created and serves the same rules,
// then waits for the rich layout before pressing back. Without that wait the back key would open
// the plain panel, which has no tiles to tap. A failed ASSERT in here leaves only this helper, and
// the calling test goes on.
void exitPanelOpen(Rig& r) {
    Store& st = r.h.store();
    st.setBool("downloadExitImageComplete", true);
    st.setString("rulesExitMetaResponce", exitRules());
    st.setString("exitImagePath", r.picture("exitImage.png", 400, 400));
    r.server.serve(Promotion::kExitRulesPath, exitRules());
    auto* panel = r.stage([](Node* screen) { return exitMenu::createExitMenu(nullptr, screen); });
    ASSERT_TRUE(r.settle([&] { return panel->quitPanel()->isRich(); }));
    r.h.advance(exitMenu::kBusyTime + 0.1);
    // Seeded right before the back key, so that the tiles come out as kIds[0] and kIds[1], as
    // sevenWays expects.
    panel_test::seedForDraw(0);
    r.h.key(KeyCode::Back);
    r.h.advance(0.6);
}

// A panel that can no longer be found counts as closed rather than crashing the check.
bool exitStillOpen(Rig& r) {
    auto* panel = r.h.find<ExitPanel>("exitPanel");
    return panel && panel->isOpen();
}

// The two flags choose which picture is stored as already downloaded, so each way out is brought
// up with only the picture it needs. Everything is written to the store before the overlay is
// created.
void overlay(Rig& r, const char* a, const char* b, bool promo, bool thumbs) {
    Store& st = r.h.store();
    const std::string rules = startRules(a, b);
    st.setBool("isOnMain", true);
    st.setString("rulesMetaResponce", rules);
    r.server.serve(Promotion::kStartRulesPath, rules);
    if (promo) {
        st.setBool("downloadAdImageComplete", true);
        st.setString("adImagePath", r.picture("adImage.png", 600, 380));
    }
    if (thumbs) {
        st.setBool("downloadThumbImageComplete", true);
        st.setString("newImagePath", r.picture("newImage.png", 300, 300));
    }
    auto* o = r.stage([](Node* screen) { return mainAd::createmainAd(nullptr, screen); });
    o->setPrivacyUrl(kPrivacy);
    // The default of 0 makes this wait for a stored 3, the value in startRules, which shows that
    // the rules have been read and applied.
    ASSERT_TRUE(r.settle([&] { return st.getInt("useCase", 0) == 3; }));
    r.h.advance(mainAd::kBusyTime + 0.2);
}

// One table drives the tests, so a new way out added here is checked with the gate on, closed and
// off. Keep moreGames first: the keypad test takes it by index 0.
std::vector<Way> sevenWays() {
    return {
        {"moreGames",
         [](Rig& r) {
             // This way runs the real menu scene instead of staging a panel on a test screen,
             // which is why the touch checks must allow for a null r.screen.
             r.h.run(MainMenu::createScene());
             r.h.advance(mainAd::kBusyTime + 0.2);
         },
         "moreGames", MainMenu::kMoreGamesLink, [](Rig& r) { return r.h.sceneName() == "MainMenu" && !r.h.director().isInTransition(); }},
        {"rateus", exitPanelOpen, "text/rateus", storePage(ExitPanel::kOwnPackage), exitStillOpen},
        {"exitAd_0", exitPanelOpen, "text/exitAd_0", storePage(kIds[0]), exitStillOpen},
        {"exitAd_1", exitPanelOpen, "text/exitAd_1", storePage(kIds[1]), exitStillOpen},
        {"ad", [](Rig& r) { overlay(r, "off", "off", true, false); }, "ad", storePage(kPromoId),
         [](Rig& r) { return r.h.find("ad")->getOpacity() == 255 && r.h.store().getBool("isAdShowing", false); }},
        {"newImg", [](Rig& r) { overlay(r, "on", "on", false, true); }, "newImg", "",
         [](Rig& r) { return r.h.find("newImg")->isVisible(); }},
        {"link",
         [](Rig& r) {
             // The link sits inside a window that the privacy button opens, so two taps are needed
             // and the first belongs to the set-up. While the window is up the button is hidden,
             // and asItWas checks both.
             overlay(r, "on", "on", false, false);
             ASSERT_TRUE(r.h.tap("privacyBtn"));
             r.h.advance(0.6);
         },
         "modal/link", kPrivacy,
         [](Rig& r) { return r.h.find("modal/link")->isVisible() && !r.h.find("privacyBtn")->isVisible(); }},
    };
}

// Reads the answer from the trace, taking the latest "shown" event in case the gate has come up
// more than once. Empty when it has not been shown since the trace was last cleared.
std::string shownAnswer(Rig& r) {
    auto shown = r.h.events("gate", "state", "shown");
    return shown.empty() ? "" : shown.back().str("answer");
}

// Each key is a child node of the gate named by its digit, so "407" taps the keys 4, 0 and 7 in
// turn.
void enter(Rig& r, const std::string& digits) {
    for (char d : digits) ASSERT_TRUE(r.h.tap(std::string(ParentalGate::kName) + "/" + d));
}

// Three digits that are not the answer: each one off by one.
std::string wrongFor(const std::string& answer) {
    // Adding one modulo ten changes every digit and keeps it a digit: "409" becomes "510", the 9
    // wrapping round to 0.
    std::string w = answer;
    for (char& c : w) c = static_cast<char>('0' + (c - '0' + 1) % 10);
    return w;
}

}  // namespace

TEST(ParentalGate, EveryWayOutAsksFirstAndOpensItsLinkOnlyOnceAnswered) {
    for (const Way& w : sevenWays()) {
        SCOPED_TRACE(w.name);
        GateOn on;
        Rig r;
        w.bringUp(r);
        // Drops what the set-up traced, so that the event counts below belong to this tap alone.
        r.h.clearTrace();
        ASSERT_TRUE(r.h.tap(w.tap));
        r.h.advance(1);
        EXPECT_TRUE(r.urls().empty()) << "a link opened without the gate";
        auto shown = r.h.events("gate", "state", "shown");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].str("way"), w.name);
        ASSERT_NE(ParentalGate::showing(), nullptr);
        const std::string answer = shownAnswer(r);
        ASSERT_EQ(answer.size(), 3u);
        EXPECT_TRUE(w.asItWas(r)) << "the screen changed under the gate";

        // While it is up nothing behind it hears a tap.
        const int screenTouches = r.screen ? r.screen->touches : 0;
        r.h.tapAt({100, 600});
        if (r.screen) {
            EXPECT_EQ(r.screen->touches, screenTouches);
        }
        // Still one: the tap beside the gate did not bring up a second.
        EXPECT_EQ(r.h.events("gate", "state", "shown").size(), 1u);

        enter(r, answer);
        r.h.advance(1);
        EXPECT_TRUE(r.h.saw("gate", "state", "passed"));
        EXPECT_EQ(ParentalGate::showing(), nullptr);
        EXPECT_EQ(r.h.find(ParentalGate::kName), nullptr);
        const auto urls = r.urls();
        // Exactly one, so a passed gate must neither swallow the link nor open it twice.
        ASSERT_EQ(urls.size(), 1u);
        // The thumbnail's app is the one on screen when it was tapped.
        if (*w.opens.c_str()) EXPECT_EQ(urls[0], w.opens);
        else EXPECT_EQ(urls[0].rfind("market://details?id=com.maker.", 0), 0u) << urls[0];
    }
}

TEST(ParentalGate, ClosingItOrThreeWrongAnswersLeaveTheScreenAsItWas) {
    struct Ending {
        // Does double duty: it labels the failure and is the reason the gate must trace when it
        // closes.
        const char* why;
        std::function<void(Rig&)> end;
    };
    const Ending endings[] = {
        {"cross", [](Rig& r) { ASSERT_TRUE(r.h.tap(std::string(ParentalGate::kName) + "/cross")); }},
        {"back", [](Rig& r) { r.h.key(KeyCode::Back); }},
        {"wrong",
         [](Rig& r) {
             const std::string wrong = wrongFor(shownAnswer(r));
             // Before each go the gate must be up and have counted i wrong tries. The last of the
             // kTries goes is the one that closes it.
             for (int i = 0; i < ParentalGate::kTries; ++i) {
                 ASSERT_NE(ParentalGate::showing(), nullptr) << "gone after " << i << " wrong answers";
                 EXPECT_EQ(ParentalGate::showing()->wrongTries(), i);
                 enter(r, wrong);
             }
         }},
    };
    for (const Way& w : sevenWays()) {
        for (const Ending& e : endings) {
            SCOPED_TRACE(std::string(w.name) + ", " + e.why);
            GateOn on;
            Rig r;
            w.bringUp(r);
            r.h.clearTrace();
            ASSERT_TRUE(r.h.tap(w.tap));
            r.h.advance(0.5);
            e.end(r);
            // Gives the gate time to go, so that asItWas looks at the screen without it.
            r.h.advance(1);
            auto closed = r.h.events("gate", "state", "closed");
            ASSERT_EQ(closed.size(), 1u);
            EXPECT_EQ(closed[0].str("why"), e.why);
            EXPECT_FALSE(r.h.saw("gate", "state", "passed"));
            EXPECT_EQ(ParentalGate::showing(), nullptr);
            EXPECT_TRUE(r.urls().empty());
            EXPECT_TRUE(w.asItWas(r));
            // And the way out asks again the next time.
            ASSERT_TRUE(r.h.tap(w.tap));
            // The trace was not cleared in between, so the two are the first tap's gate and this
            // one's. A way out that remembered an earlier answer would leave the count at one.
            EXPECT_EQ(r.h.events("gate", "state", "shown").size(), 2u);
        }
    }
}

TEST(ParentalGate, TappingAboutTheKeypadDoesNotGetThrough) {
    // A child's taps: any keys, the board, the dim screen around it; never the answer
    // in three goes, since every try here misses its first digit.
    GateOn on;
    Rig r;
    sevenWays()[0].bringUp(r);
    ASSERT_TRUE(r.h.tap("moreGames"));
    const std::string answer = shownAnswer(r);
    // Five away modulo ten can never be the same digit: for "736" the first key is 2 and the try
    // is "236". The other two digits are right, so a gate that overlooked the first one would let
    // this through.
    const char notFirst = static_cast<char>('0' + (answer[0] - '0' + 5) % 10);
    const std::vector<Vec2> about = {{480, 386}, {60, 600}, {900, 40}, {480, 456}, {160, 300}};
    for (int t = 0; t < 3; ++t) {
        // These taps must leave the entry empty; a stray digit would shift the three typed below
        // and the round would no longer be one whole try.
        for (Vec2 p : about) r.h.tapAt(p);
        ASSERT_NE(ParentalGate::showing(), nullptr);
        EXPECT_EQ(ParentalGate::showing()->entered(), "") << "a tap beside the keys counted";
        enter(r, std::string(1, notFirst) + answer.substr(1));
    }
    EXPECT_EQ(ParentalGate::showing(), nullptr);
    EXPECT_TRUE(r.urls().empty());
    EXPECT_EQ(r.h.sceneName(), "MainMenu");
}

TEST(ParentalGate, OffEveryWayOutOpensAtOnceAndNoGateIsTraced) {
    for (const Way& w : sevenWays()) {
        SCOPED_TRACE(w.name);
        // Depends on every earlier GateOn having put the setting back.
        ASSERT_FALSE(ParentalGate::isOn());
        Rig r;
        w.bringUp(r);
        r.h.clearTrace();
        ASSERT_TRUE(r.h.tap(w.tap));
        r.h.advance(1);
        // Asks for gate events in any state, not just "shown".
        EXPECT_TRUE(r.h.events("gate").empty());
        EXPECT_EQ(r.urls().size(), 1u);
    }
}
