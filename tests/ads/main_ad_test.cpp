// The main menu's promotion overlay, built from the game's own scene files, with
// the start and exit rules from a server on 127.0.0.1 and pictures written on the
// spot into the writable folder.
#include <gtest/gtest.h>

#include "../fixtures/ads/panel_rig.h"
#include "Animations.h"
#include "ads/ExitPanel.h"
#include "ads/mainAd.h"
#include "GameOptions.h"
#include "engine/app.h"
#include "engine/director.h"
#include "engine/sprite.h"

using namespace engine;
using panel_test::Rig;

namespace {

// The order matters: startRules joins the ids in it, and the tests expect cell i of the sheet to
// open entry i.
const char* const kThumbIds[4] = {"com.thumb.zero", "com.thumb.one", "com.thumb.two", "com.thumb.three"};
const char* const kExitIds[4] = {"com.exit.zero", "com.exit.one", "com.exit.two", "com.exit.three"};
constexpr const char* kPromoId = "com.maker.promo";

// The numbers are tied to the checks: rulesApplied waits for useCase 3, and the switch test reads
// load 7 and show 2 back from the store. Change them together.
std::string startRules(const char* a, const char* b, const std::string& promoId = kPromoId) {
    return std::string("a=") + a + "|b=" + b + "|useCase=3|load=7|show=2|ids=" + kThumbIds[0] + "," + kThumbIds[1] +
           "," + kThumbIds[2] + "," + kThumbIds[3] + "|thumb=http://127.0.0.1:1/t.png|pro=" + promoId +
           "|proImg=http://127.0.0.1:1/p.png";
}

// The exit rules use tags where the start rules use key=value pairs parted by bars, so the two
// texts cannot stand in for each other.
std::string exitRules() {
    return std::string("<ids>") + kExitIds[0] + "," + kExitIds[1] + "," + kExitIds[2] + "," + kExitIds[3] +
           "</ids><img>http://127.0.0.1:1/exit.png</img>";
}

// The tests compare the whole address, so one differing character in what the overlay opens makes
// them fail.
std::string storePage(const std::string& id) { return "market://details?id=" + id; }

// What Promotion and the splash have left for the menu.
struct Given {
    // The text NULL, not an empty string, stands for no rules here; with it the overlay is
    // expected to send no request at all.
    std::string rules = "NULL";  // the stored start rules
    bool promoPicture = false;
    bool thumbSheet = false;
    // Unlike the other two flags this one also stores and serves the exit rules, which the rich
    // exit panel takes its ids from.
    bool exitPicture = false;
};

// Fills the store and the server before it makes the overlay, so that whatever the overlay reads
// or asks for while it is being made is already there. A test that must delay the answer cannot
// use this helper and sets the store up by hand.
mainAd* stageOverlay(Rig& r, const Given& g) {
    Store& st = r.h.store();
    st.setBool("isOnMain", true);
    st.setString("rulesMetaResponce", g.rules);
    // The server gives the same text that is stored, so the stored rules and the answer never
    // disagree.
    r.server.serve(Promotion::kStartRulesPath, g.rules);
    // The completion flag and the path are set as a pair. The switch test breaks the pair in both
    // ways to show that either one missing keeps the picture away.
    if (g.promoPicture) {
        st.setBool("downloadAdImageComplete", true);
        st.setString("adImagePath", r.picture("adImage.png", 600, 380));
    }
    if (g.thumbSheet) {
        st.setBool("downloadThumbImageComplete", true);
        st.setString("newImagePath", r.picture("newImage.png", 300, 300));
    }
    if (g.exitPicture) {
        st.setBool("downloadExitImageComplete", true);
        st.setString("rulesExitMetaResponce", exitRules());
        st.setString("exitImagePath", r.picture("exitImage.png", 400, 400));
        r.server.serve(Promotion::kExitRulesPath, exitRules());
    }
    return r.stage([](Node* screen) { return mainAd::createmainAd(nullptr, screen); });
}

// The start rules answered and applied (their "useCase" is 3), and the 0.1 s after.
bool rulesApplied(Rig& r) {
    // The default of 0 differs from the 3 waited for, so a key that was never written cannot pass
    // for applied rules.
    const bool ok = r.settle([&] { return r.h.store().getInt("useCase", 0) == 3; });
    // Runs even when the wait failed, but the result was taken before it. The 0.15 s leaves 0.05 s
    // to spare over the 0.1 s delay.
    r.h.advance(0.15);
    return ok;
}

// Searches everything traced since the last clearTrace, so an old animation still counts until the
// trace is cleared. The tests ask it about outgoing animations and the exit panel's too.
bool cameIn(Rig& r, const char* anim) { return r.h.saw("anim", "anim", anim); }

// Past the overlay's 4 s busy time (counted from when it was made).
void pastBusyTime(Rig& r, double made) { r.h.advance(std::max(0.0, made + mainAd::kBusyTime + 0.1 - r.h.now())); }

}  // namespace

TEST(MenuOverlay, WithoutStoredRulesNothingIsAskedForOrShown) {
    // Also when the picture flags say there are pictures: without rules nothing says
    // what they are for.
    for (bool flags : {false, true}) {
        SCOPED_TRACE(flags ? "pictures flagged" : "no pictures");
        Rig r;
        Given g;
        g.promoPicture = g.thumbSheet = flags;
        mainAd* overlay = stageOverlay(r, g);
        ASSERT_NE(overlay, nullptr);
        engine::testing::framesFor(r.h, 0.3);
        // Goes past the 4 s busy time, which is why the touch gate can be expected open at the
        // end; a late request or animation would show up as well.
        r.h.advance(5);
        EXPECT_EQ(r.server.totalHits(), 0);
        EXPECT_FALSE(cameIn(r, "adIncoming"));
        EXPECT_FALSE(cameIn(r, "policyInComing"));
        auto* ad = r.h.find<Sprite>("ad");
        auto* thumb = r.h.find<Sprite>("newImg");
        ASSERT_TRUE(ad && thumb);
        EXPECT_EQ(ad->getOpacity(), 0);
        EXPECT_EQ(thumb->getOpacity(), 0);
        // The stored path must not reach the sprite, even in the pass where the completion flag is
        // set and a real picture lies there.
        EXPECT_NE(ad->getFile(), r.h.store().getString("adImagePath"));
        // The default is the opposite of what is expected, so the check passes only if the overlay
        // really wrote false.
        EXPECT_FALSE(r.h.store().getBool("isAdShowing", true));
        EXPECT_TRUE(r.h.find("privacyBtn")->isVisible());
        EXPECT_TRUE(Animations::isSceneTouchEnable());
    }
}

TEST(MenuOverlay, TheSwitchesSayWhatComesInAndOnlyThatHoldsTheMenu) {
    struct Case {
        const char* what;
        const char *a, *b;
        bool promoPicture;
        bool picturePathSet;
        std::string promoId;
        const char* comesIn;  // animation played, or null
    };
    // Both switches on bring in nothing, B alone brings the privacy card, and the other two
    // settings bring the picture. The last three rows keep both off, where the picture would
    // otherwise come in, so only the one thing they change can explain its absence.
    const Case cases[] = {
        {"both on", "on", "on", true, true, kPromoId, nullptr},
        {"both off", "off", "off", true, true, kPromoId, "adIncoming"},
        {"A on", "on", "off", true, true, kPromoId, "adIncoming"},
        {"B on", "off", "on", true, true, kPromoId, "policyInComing"},
        // The picture switched off by its completion flag: nothing comes in, and the
        // menu must keep taking taps.
        {"no promotion picture", "off", "off", false, true, kPromoId, nullptr},
        {"picture path NULL", "off", "off", true, false, kPromoId, nullptr},
        {"promotion id not a store name", "off", "off", true, true, "javascript:alert(1)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case keeps stored values, server hits and traced animations of one
        // case out of the next.
        Rig r;
        Given g;
        g.rules = startRules(c.a, c.b, c.promoId);
        g.promoPicture = c.promoPicture;
        mainAd* overlay = stageOverlay(r, g);
        // Comes after staging, which has just stored a real path, and before the wait for the
        // rules. The expected result therefore rests on the path being read when the answer is
        // applied, not when the overlay is made.
        if (!c.picturePathSet) r.h.store().setString("adImagePath", "NULL");
        ASSERT_TRUE(rulesApplied(r));
        EXPECT_EQ(r.server.hits(Promotion::kStartRulesPath), 1);
        EXPECT_EQ(overlay->switchA(), std::string(c.a) == "on");
        EXPECT_EQ(overlay->switchB(), std::string(c.b) == "on");
        EXPECT_EQ(r.h.store().getInt("load", 0), 7);
        EXPECT_EQ(r.h.store().getInt("show", 0), 2);

        const bool in = c.comesIn != nullptr;
        EXPECT_EQ(cameIn(r, "adIncoming"), in && std::string(c.comesIn) == "adIncoming");
        EXPECT_EQ(cameIn(r, "policyInComing"), in && std::string(c.comesIn) == "policyInComing");
        // The default is again the reverse of the expected value, so a missing key fails in both
        // directions. The flag is true for the picture and for the card alike, while isModalShown
        // is true for the card only.
        EXPECT_EQ(r.h.store().getBool("isAdShowing", !in), in);
        EXPECT_EQ(overlay->isModalShown(), in && std::string(c.comesIn) == "policyInComing");
    }
}

TEST(MenuOverlay, ThumbnailsCycleThroughTheSheetAndATapOpensTheAppOnScreen) {
    Rig r;
    Given g;
    g.rules = startRules("on", "on");
    g.thumbSheet = true;
    mainAd* overlay = stageOverlay(r, g);
    // Taken right after staging because the busy time counts from the overlay's making; the wait
    // for the rules uses up part of it.
    const double made = r.h.now();
    ASSERT_TRUE(rulesApplied(r));
    auto* thumb = r.h.find<Sprite>("newImg");
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->getFile(), r.h.store().getString("newImagePath"));
    EXPECT_TRUE(thumb->isVisible());
    EXPECT_EQ(thumb->getOpacity(), 255);
    EXPECT_EQ(r.h.find("newImg/newAppImages")->getPosition(), Vec2(75.9f, 85.76f));
    // This is the bottom left cell, number 2 in the table below, although the counter is still 0.
    // Until the first turn the counter and the cell on screen do not agree.
    EXPECT_EQ(thumb->getTextureRect(), Rect(0, 150, 150, 150));
    EXPECT_EQ(overlay->thumbCounter(), 0);
    EXPECT_EQ(overlay->thumbIds(), (std::array<std::string, 4>{kThumbIds[0], kThumbIds[1], kThumbIds[2], kThumbIds[3]}));

    // Every 0.7 s the next cell; after the fourth the first again.
    const Rect cells[4] = {{0, 0, 150, 150}, {150, 0, 150, 150}, {0, 150, 150, 150}, {150, 150, 150, 150}};
    std::vector<int> seen;
    // Steps one frame at a time and notes the counter only when it changes. Six changes cover one
    // full round and the start of the next: 1, 2, 3, 0, 1, 2.
    while (seen.size() < 6) {
        r.h.frames(1);
        const int c = overlay->thumbCounter();
        if (!seen.empty() && seen.back() == c) continue;
        // Skips the 0 from before the first turn, when the sheet shows cell 2 and a comparison
        // with cells[0] would fail. A later 0 is a real turn and is checked.
        if (seen.empty() && c == 0) continue;
        seen.push_back(c);
        EXPECT_EQ(thumb->getTextureRect(), cells[c]) << "counter " << c;
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1, 2}));

    // A tap opens the app whose cell is on screen, whichever it is.
    pastBusyTime(r, made);
    for (int i = 0; i < 4; ++i) {
        r.h.clearTrace();
        // Read just before the tap, since the loop above and the busy time leave the sheet at a
        // cell the test does not work out beforehand.
        const int cell = overlay->thumbCellShown();
        EXPECT_EQ(thumb->getTextureRect(), cells[cell]);
        ASSERT_TRUE(r.h.tap("newImg"));
        EXPECT_EQ(r.urls(), std::vector<std::string>{storePage(kThumbIds[cell])});
        // One turn of the sheet, so that the four passes meet the four cells, whichever came
        // first.
        r.h.advance(0.7);
    }
}

TEST(MenuOverlay, BeforeTheFirstTurnTheThumbnailShowsTheThirdApp) {
    // Rules that come after the busy time leave a moment in which the first cell,
    // the sheet's bottom left, is on screen while the counter is still 0.
    Rig r;
    Given g;
    g.rules = startRules("on", "on");
    g.thumbSheet = true;
    // Holding the answer keeps the rules from being applied until release, so the busy time can
    // run out first. The stored values are set by hand because stageOverlay would serve the answer
    // at once.
    r.server.hold(Promotion::kStartRulesPath, g.rules, 0);
    r.h.store().setString("rulesMetaResponce", g.rules);
    r.h.store().setBool("downloadThumbImageComplete", true);
    r.h.store().setString("newImagePath", r.picture("newImage.png", 300, 300));
    mainAd* overlay = r.stage([](Node* screen) { return mainAd::createmainAd(nullptr, screen); });
    // The request must have reached the server before time is moved on, so that the release
    // answers one that is already waiting.
    ASSERT_TRUE(r.settle([&] { return r.server.hits(Promotion::kStartRulesPath) == 1; }));
    r.h.advance(mainAd::kBusyTime + 0.1);
    r.server.release(Promotion::kStartRulesPath);
    ASSERT_TRUE(r.settle([&] { return r.h.store().getInt("useCase", 0) == 3; }));
    // Both conditions must hold before the tap, or the test would not be about this moment:
    // counter 0 would point to the first id, but cell 2 is on screen and the third app must open.
    ASSERT_EQ(overlay->thumbCounter(), 0);
    ASSERT_EQ(overlay->thumbCellShown(), 2);
    r.h.clearTrace();
    ASSERT_TRUE(r.h.tap("newImg"));
    EXPECT_EQ(r.urls(), std::vector<std::string>{storePage(kThumbIds[2])});
}

TEST(MenuOverlay, ThePromotionPictureTakesTapsOnlyOnceFullyIn) {
    struct Case {
        const char* what;
        uint8_t opacity;
        const char* target;
        bool closes;
        bool opensStore;
    };
    // The limit lies between 250 and 251, and the cross obeys it as the picture does. Only the
    // picture itself opens the store; the cross just closes.
    const Case cases[] = {
        {"still fading in", 250, "ad", false, false},
        {"just in", 251, "ad", true, true},
        {"its cross", 255, "ad/cross", true, false},
        {"its cross while fading in", 200, "ad/cross", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        Given g;
        g.rules = startRules("off", "off");
        g.promoPicture = true;
        mainAd* overlay = stageOverlay(r, g);
        const double made = r.h.now();
        ASSERT_TRUE(rulesApplied(r));
        pastBusyTime(r, made);
        ASSERT_TRUE(cameIn(r, "adIncoming"));
        Node* ad = r.h.find("ad");
        // The fade must be over before the opacity is forced, or the animation could overwrite the
        // value under test.
        ASSERT_EQ(ad->getOpacity(), 255);
        ad->setOpacity(c.opacity);
        r.h.clearTrace();
        const int screenTouches = r.screen->touches;
        ASSERT_TRUE(r.h.tap(c.target));
        EXPECT_EQ(r.screen->touches, screenTouches + 1);  // the overlay never claims a touch
        EXPECT_EQ(cameIn(r, "adOutGoing"), c.closes);
        // Gives the closing time to finish: the store page and the cleared isAdShowing are looked
        // for only after it.
        r.h.advance(0.6);
        EXPECT_EQ(r.urls(), c.opensStore ? std::vector<std::string>{storePage(kPromoId)} : std::vector<std::string>{});
        EXPECT_EQ(r.h.store().getBool("isAdShowing", false), !c.closes);
        EXPECT_TRUE(Animations::isSceneTouchEnable());
        EXPECT_EQ(overlay->promoId(), kPromoId);
    }
}

TEST(MenuOverlay, TouchesAreIgnoredForTheFirstFourSeconds) {
    Rig r;
    Given g;
    g.rules = startRules("off", "off");  // no picture: only the privacy button
    mainAd* overlay = stageOverlay(r, g);
    const double made = r.h.now();
    ASSERT_TRUE(rulesApplied(r));
    EXPECT_TRUE(overlay->isBusy());
    EXPECT_FALSE(r.h.store().getBool("isAdShowing", true));

    // The rules came in early; the gate (and with it the menu's play button) stays
    // closed all the same.
    r.h.advance(made + 3.8 - r.h.now());
    EXPECT_FALSE(Animations::isSceneTouchEnable());
    ASSERT_TRUE(r.h.tap("privacyBtn"));
    EXPECT_FALSE(overlay->isModalShown());
    EXPECT_FALSE(cameIn(r, "policyInComing"));
    // The text is matched as the program logs it, triple s included. A count of 0 shows that the
    // touch was turned away before the handler logged anything.
    EXPECT_EQ(r.logCount("inside promotion classs touch"), 0);

    pastBusyTime(r, made);
    EXPECT_FALSE(overlay->isBusy());
    EXPECT_TRUE(Animations::isSceneTouchEnable());
    ASSERT_TRUE(r.h.tap("privacyBtn"));
    EXPECT_EQ(r.logCount("inside promotion classs touch"), 1);
    EXPECT_TRUE(overlay->isModalShown());
    EXPECT_TRUE(cameIn(r, "policyInComing"));
}

TEST(MenuOverlay, ThePrivacyCardOpensFromItsButtonAndClosesEveryWay) {
    struct Case {
        const char* how;
        const char* target;
        std::string page;  // the privacy page setting
        bool opensPage;
    };
    const Case cases[] = {
        {"ok", "modal/btnOk", "", false},
        {"cross", "modal/cross", "", false},
        {"link, no page set", "modal/link", "", false},
        {"link", "modal/link", "https://example.com/privacy", true},
    };
    Rig r;
    Given g;
    // With both switches on nothing comes in by itself, so the card can only have come from the
    // button.
    g.rules = startRules("on", "on");
    mainAd* overlay = stageOverlay(r, g);
    EXPECT_EQ(overlay->privacyUrl(), gameOptions().privacyUrl);
    const double made = r.h.now();
    ASSERT_TRUE(rulesApplied(r));
    pastBusyTime(r, made);
    // All cases share one rig, so each way of closing must also leave the overlay ready to open
    // the card again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        overlay->setPrivacyUrl(c.page);
        r.h.clearTrace();
        ASSERT_TRUE(r.h.tap("privacyBtn"));
        EXPECT_TRUE(overlay->isModalShown());
        EXPECT_FALSE(r.h.find("privacyBtn")->isVisible());
        EXPECT_TRUE(r.h.store().getBool("isAdShowing", false));
        r.h.advance(0.6);
        // 320 - 105 is 215, so the button may lie between 175 and 255; a card still waiting
        // outside the screen fails.
        EXPECT_NEAR(r.h.pointOf("modal/btnOk").y, 320 - 105, 40);  // the card is on screen

        ASSERT_TRUE(r.h.tap(c.target));
        EXPECT_FALSE(overlay->isModalShown());
        // The button is back at once, while isAdShowing is only expected to fall after the closing
        // animation.
        EXPECT_TRUE(r.h.find("privacyBtn")->isVisible());
        EXPECT_TRUE(cameIn(r, "policyOutGoing"));
        r.h.advance(0.6);
        EXPECT_FALSE(r.h.store().getBool("isAdShowing", true));
        EXPECT_TRUE(Animations::isSceneTouchEnable());
        EXPECT_EQ(r.urls(), c.opensPage ? std::vector<std::string>{c.page} : std::vector<std::string>{});
        // Only the link logs these lines. Without a page it still closes the card, but logs that
        // there is none and opens nothing.
        if (std::string(c.target) == "modal/link") {
            EXPECT_EQ(r.logCount("me clicked"), 1);
            EXPECT_EQ(r.logCount("current opacity = 255"), 1);
            EXPECT_EQ(r.logCount("no privacy page"), c.opensPage ? 0 : 1);
        }
    }
}

TEST(MenuOverlay, TheMenusOwnExitPanel) {
    Rig r;
    Given g;
    g.rules = startRules("off", "off");
    g.promoPicture = true;
    g.exitPicture = true;
    mainAd* overlay = stageOverlay(r, g);
    const double made = r.h.now();
    ASSERT_TRUE(rulesApplied(r));
    // The exit rules arrive separately from the start rules, so having those applied does not mean
    // that the panel has its ids yet.
    ASSERT_TRUE(r.settle([&] { return overlay->quitPanel()->isRich(); }));
    EXPECT_EQ(overlay->quitPanel()->exitIds(), (std::array<std::string, 4>{kExitIds[0], kExitIds[1], kExitIds[2], kExitIds[3]}));
    pastBusyTime(r, made);
    ASSERT_TRUE(cameIn(r, "adIncoming"));

    // The first back key takes the promotion picture away, the next opens the panel.
    r.h.clearTrace();
    r.h.key(KeyCode::Back);
    EXPECT_TRUE(cameIn(r, "adOutGoing"));
    EXPECT_FALSE(overlay->isExitOpen());
    r.h.advance(0.6);
    EXPECT_FALSE(r.h.store().getBool("isAdShowing", true));

    // Fixes the random draw so that tileChoice is 1. Seed right before the key that opens the
    // panel, since another draw in between could change the outcome.
    panel_test::seedForDraw(1);
    // Drops the messages sent so far, so that the check below sees only what opening the panel
    // sends.
    r.sent.clear();
    r.h.key(KeyCode::Escape);
    EXPECT_TRUE(overlay->isExitOpen());
    EXPECT_TRUE(cameIn(r, "exitIn"));
    EXPECT_EQ(overlay->quitPanel()->tileChoice(), 1);
    EXPECT_TRUE(r.h.store().getBool("isAdShowing", false));
    EXPECT_EQ(r.sent, std::vector<std::string>{"hideAd"});
    EXPECT_FLOAT_EQ(r.screen->getScaleY(), 1.0f);
    r.h.advance(0.6);

    // A back key closes it again; the menu takes taps 0.5 s later.
    r.h.key(KeyCode::Backspace);
    EXPECT_FALSE(overlay->isExitOpen());
    EXPECT_TRUE(cameIn(r, "exitOut"));
    // Still true straight after the panel closes, so a tap meant for the panel does not fall
    // through to the menu.
    EXPECT_TRUE(r.h.store().getBool("isAdShowing", false));
    r.h.advance(0.6);
    EXPECT_FALSE(r.h.store().getBool("isAdShowing", true));

    // With r = 1 the second tile is ID3's.
    panel_test::seedForDraw(1);
    r.h.key(KeyCode::Back);
    r.h.advance(0.6);
    r.h.clearTrace();
    ASSERT_TRUE(r.h.tap("text/exitAd_1"));
    EXPECT_EQ(r.logCount("inside exit touch"), 1);
    EXPECT_FALSE(overlay->isExitOpen());
    // The tile's number is not the id's number: with this draw tile 1 carries the last of the four
    // ids.
    EXPECT_EQ(r.urls(), std::vector<std::string>{storePage(kExitIds[3])});
    r.h.advance(0.6);
    EXPECT_FALSE(r.h.store().getBool("isAdShowing", true));

    // And "yes" ends the program with 0.
    r.h.key(KeyCode::Back);
    r.h.advance(0.6);
    ASSERT_TRUE(r.h.tap("text/yes"));
    EXPECT_TRUE(r.h.director().hasEnded());
    EXPECT_EQ(r.h.director().exitCode(), 0);
    ASSERT_EQ(r.h.events("exit").size(), 1u);
}

TEST(MenuOverlay, PlainExitPanelWithoutAnExitPicture) {
    Rig r;
    Given g;
    mainAd* overlay = stageOverlay(r, g);
    EXPECT_FALSE(overlay->quitPanel()->isRich());
    ASSERT_NE(r.h.find("text/yes"), nullptr);
    EXPECT_EQ(r.h.find("text/exitAd_0"), nullptr);
    EXPECT_FLOAT_EQ(r.h.find("text/Sprite_1")->getPositionY(), 270);
    // Counting from after staging, 4.1 s is surely past the 4 s busy time, so the making time is
    // not needed.
    r.h.advance(4.1);
    // One key is enough here because no promotion picture is in the way; with one shown, the first
    // key would only remove that.
    r.h.key(KeyCode::Back);
    r.h.advance(0.6);
    ASSERT_TRUE(overlay->isExitOpen());
    ASSERT_TRUE(r.h.tap("text/no"));
    EXPECT_FALSE(overlay->isExitOpen());
    EXPECT_TRUE(cameIn(r, "exitOut"));
    EXPECT_TRUE(r.urls().empty());
}

// Covers both ends an overlay can meet while its request is under way: taken off the stage but
// still referenced, and freed altogether. In neither may the late answer change the store or start
// an animation.
TEST(MenuOverlay, ARulesAnswerAfterTheMenuIsGoneIsDropped) {
    for (bool keepAlive : {true, false}) {
        SCOPED_TRACE(keepAlive ? "off the stage" : "freed");
        Rig r;
        Given g;
        g.rules = startRules("off", "off");
        g.promoPicture = true;
        r.server.hold(Promotion::kStartRulesPath, g.rules, 0);
        r.h.store().setString("rulesMetaResponce", g.rules);
        r.h.store().setBool("downloadAdImageComplete", true);
        r.h.store().setString("adImagePath", r.picture("adImage.png", 600, 380));
        // Declared after the rig, so it lets go of the overlay before the rig is torn down.
        RefPtr<mainAd> kept;
        if (keepAlive) {
            kept = r.stage([](Node* screen) { return mainAd::createmainAd(nullptr, screen); });
        } else {
            r.h.run(Scene::create());
            mainAd::createmainAd(nullptr, nullptr);  // never added: freed at the end of the frame
        }
        ASSERT_TRUE(r.settle([&] { return r.server.hits(Promotion::kStartRulesPath) == 1; }));
        r.h.run(Scene::create());  // the next screen takes over
        // Clears what the first screen played, so that any animation found at the end must come
        // from the late answer.
        r.h.clearTrace();
        r.server.release(Promotion::kStartRulesPath);
        engine::testing::framesFor(r.h, 0.3);
        r.h.advance(0.3);
        // Getting the default -1 back shows that the rules were not stored at all, not merely that
        // nothing was shown.
        EXPECT_EQ(r.h.store().getInt("useCase", -1), -1);
        EXPECT_TRUE(r.h.events("anim").empty());
        EXPECT_FALSE(r.h.store().getBool("isAdShowing", false));
    }
}

TEST(MenuOverlay, PrivacyPageIsACommandLineSetting) {
    // The engine hands the flag on; the game takes it.
    const char* argv[] = {"wobblebee", "--headless", "--privacy-url", "https://example.com/privacy"};
    AppOptions o;
    GameOptions g;
    std::vector<std::string> rest;
    std::string error;
    // The engine's parser takes --headless for itself and leaves the flags it does not know in
    // rest, which the game's parser then reads.
    ASSERT_TRUE(parseCommandLine(4, const_cast<char**>(argv), o, rest, error)) << error;
    EXPECT_TRUE(o.headless);
    ASSERT_TRUE(parseGameOptions(rest, g, error)) << error;
    EXPECT_EQ(g.privacyUrl, "https://example.com/privacy");
    const char* bare[] = {"wobblebee", "--privacy-url"};
    // The vector is used again, so it is emptied to keep the first command line's flags out of the
    // second parse.
    rest.clear();
    // The engine does not judge a flag it hands on, so this succeeds although the value is
    // missing. It is the game's parser that refuses, naming the flag in its error.
    ASSERT_TRUE(parseCommandLine(2, const_cast<char**>(bare), o, rest, error)) << error;
    EXPECT_FALSE(parseGameOptions(rest, g, error));
    EXPECT_NE(error.find("--privacy-url"), std::string::npos) << error;
    EXPECT_NE(usageText("wobblebee", gameFlagsUsage()).find("--privacy-url"), std::string::npos);
}
