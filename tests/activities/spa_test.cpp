// Spa and make-up, played by node names: the boy, the first girl's ear and face, the
// second girl's make-up, and the parts that would break first (move counts, spots
// met at once, the last spot, let-go tools, the tray's arrows, flights, the seed).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Extras.h"
#include "activities/GamePlaySceneSpaAndMakeUp.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "assets/shared.h"
#include "assets/screens/spa.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "activity_rig.h"
#include "Extras.h"
#include "assets/screens/spa.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;
using Spa = GamePlaySceneSpaAndMakeUp;
using SpaStep = GamePlaySceneSpaAndMakeUp::Step;

namespace {

const std::string kVoices = "sounds/spa-scene/speaking/";
using assets::shared::kCompletion;
const char* kEarring = "girl2/mainBone/faceBone/earing";
const char* kBlush = "girl2/mainBone/faceBone/blushOn";

HarnessOptions seeded(uint64_t seed) {
    HarnessOptions o;
    o.seed = seed;
    return o;
}

struct SpaRoom : ActivityRig<Spa> {
    explicit SpaRoom(uint64_t seed = 1) : ActivityRig({.harness = seeded(seed)}) {}
    Node* node(const std::string& path) const { return h.find(path); }
    int opacity(const std::string& path) const { return node(path) ? node(path)->getOpacity() : -1; }
    size_t count(const std::string& file) const { return h.events("effect", "file", file).size(); }
    // Picks the tool up where it lies; then n moves at `at`, a point apart each time.
    void pick(const std::string& tool) {
        h.pressAt(h.pointOf(tool));
        h.frames(1);
    }
    void moves(int n, Vec2 at) {
        for (int i = 0; i < n; ++i) {
            h.moveAt(at + Vec2(static_cast<float>(i % 2), 0));
            h.frames(1);
        }
    }
    void letGo(Vec2 at) {
        h.releaseAt(at);
        h.frames(1);
    }
    // Rubs the tool over each target in turn (the last spot first, so that the task
    // can finish while the tool is on another), picking it up again each time.
    void rubOver(const std::string& tool, const std::vector<std::string>& targets, int each) {
        for (const std::string& t : targets) {
            if (game()->step() == SpaStep::None) return;
            pick(tool);
            moves(each, h.pointOf(t));
            letGo(h.pointOf(t));
            h.advance(0.6);
        }
    }
    void toTowel() {
        ASSERT_TRUE(until(SpaStep::Soap));
        ASSERT_TRUE(h.rub("soap", "rect0", 255));
        ASSERT_TRUE(until(SpaStep::Shower));
        ASSERT_TRUE(h.tap("shower"));
        ASSERT_TRUE(until(SpaStep::Towel));
    }
    void toEarDirt() {
        toTowel();
        ASSERT_TRUE(h.rub("towel", "rect0", 250));
        ASSERT_TRUE(until(SpaStep::EarStick));
        ASSERT_TRUE(h.tap("earCottonStick"));
        ASSERT_TRUE(until(SpaStep::EarDirt));
    }
    void toEarGerms() {
        toEarDirt();
        rubOver("earClean/0", {"earClean/dirt3", "earClean/dirt0", "earClean/dirt1", "earClean/dirt2"}, 240);
        ASSERT_TRUE(until(SpaStep::EarGerms));
    }
    void toMakeUp() {
        toEarGerms();
        rubOver("earClean/1", {"earClean/germ1", "earClean/germ0"}, 110);
        ASSERT_TRUE(until(SpaStep::EarRashes));
        rubOver("earClean/2", {"earClean/rashes2", "earClean/rashes0", "earClean/rashes1"}, 230);
        ASSERT_TRUE(until(SpaStep::Steamer));
        ASSERT_TRUE(h.drag("steamer", "rect0", 0.3));
        ASSERT_TRUE(until(SpaStep::PimpleRemover));
        ASSERT_TRUE(h.drag("pimpleRemover", "rect0", 0.3));
        ASSERT_TRUE(until(SpaStep::DarkCircles));
        ASSERT_TRUE(h.tap("eyeDarkRemover"));
        ASSERT_TRUE(until(SpaStep::MakeUp));
        ASSERT_TRUE(game()->makeUpArmed());
    }
    // Opens category c, turns to page p and taps slot k's picture.
    void makeUp(int c, int p, int k) {
        ASSERT_TRUE(h.tap(c == 0 ? "btn0" : "btn1"));
        while (game()->trayPage() != p) ASSERT_TRUE(h.tap("grid/up"));
        ASSERT_TRUE(h.tap("grid/thumb" + std::to_string(3 * p + k)));
    }
    std::vector<std::string> voices() const {
        std::vector<std::string> v;
        for (auto& e : h.events("effect"))
            if (e.str("file").find("/speaking/") != std::string::npos) v.push_back(e.str("file"));
        return v;
    }
};

}  // namespace

TEST(SpaAndMakeUp, TheWholeSpaThenFourMakeUps) {
    SpaRoom s;
    s.toMakeUp();
    s.h.advance(3.5);
    const size_t voicesBefore = s.voices().size();
    s.makeUp(0, 0, 0);
    s.h.advance(1.5);
    s.makeUp(1, 1, 1);
    s.h.advance(1.5);
    s.makeUp(0, 0, 2);
    s.h.advance(1.5);
    s.makeUp(1, 0, 1);
    s.h.advance(2.0);

    // The prompts, voices and completions came in the order of the spa.
    const std::vector<std::string> v = s.voices();
    ASSERT_GE(v.size(), voicesBefore);
    const std::vector<std::string> tasks(v.begin(), v.begin() + static_cast<long>(voicesBefore));
    EXPECT_EQ(tasks, (std::vector<std::string>{kVoices + "start.mp3", kVoices + "soap.mp3", kVoices + "shower.mp3",
                                               kVoices + "0.mp3", kVoices + "ear-germ-kill.mp3", kVoices + "2.mp3",
                                               kVoices + "ear-germ-kill.mp3", kVoices + "cotton.mp3"}));
    auto at = [&](const std::string& file) { return s.h.firstTime("effect", "file", file); };
    EXPECT_LT(at("sounds/spa-scene/towel.mp3"), at(kVoices + "0.mp3"));
    EXPECT_LT(at(kVoices + "0.mp3"), at("sounds/spa-scene/rubbing-ear.mp3"));
    EXPECT_LT(at("sounds/spa-scene/rubbing-ear.mp3"), at(kVoices + "2.mp3"));
    // The shower's loop is stopped before its voice.
    double stopped = -1;
    for (auto& e : s.h.events("effects-stop"))
        if (e.t > at("sounds/spa-scene/shower.mp3") && stopped < 0) stopped = e.t;
    EXPECT_GT(stopped, 0);
    EXPECT_LE(stopped, at(kVoices + "shower.mp3"));
    // Eight completions: soap, towel (two at once), dirt, germs, rashes, dark circles (two
    // at once); a sound asked for twice in one instant is heard twice, 0.15 s apart.
    EXPECT_EQ(s.count(kCompletion), 8u);
    std::vector<double> twice;
    for (auto& e : s.h.events("effect", "file", kCompletion)) twice.push_back(e.t);
    ASSERT_EQ(twice.size(), 8u);
    EXPECT_NEAR(twice[1], at("sounds/spa-scene/towel.mp3") + 0.5, 0.05);
    EXPECT_NEAR(twice[2] - twice[1], 0.15, 0.035);  // on the first frame due
    EXPECT_NEAR(twice[6], at(kVoices + "cotton.mp3") + 5.33, 0.05);
    EXPECT_NEAR(twice[7] - twice[6], 0.15, 0.035);

    // Each make-up: a pick voice 0 ... 3, the flight, the girl's delight 1 ... 4, the burst.
    ASSERT_EQ(v.size(), voicesBefore + 8);
    for (size_t i = voicesBefore; i < v.size(); i += 2) {
        EXPECT_EQ(v[i].rfind(kVoices, 0), 0u) << v[i];
        EXPECT_EQ(v[i + 1].rfind("sounds/dressUp/speaking/", 0), 0u) << v[i + 1];
        const char n = v[i + 1][v[i + 1].size() - 5];
        EXPECT_TRUE(n >= '1' && n <= '4') << v[i + 1];
    }
    EXPECT_EQ(s.count("completion-2.mp3"), 4u);
    // The burst where each picture lands: fired on arrival, stopped a second later.
    std::vector<std::string> burst;
    for (auto& e : s.h.events("particle", "file", "particles/endScene.plist"))
        if (e.str("op") != "create") burst.push_back(e.str("op"));
    // (The first stop is the frame's, as the layer enters.)
    EXPECT_EQ(burst, (std::vector<std::string>{"stop", "reset", "stop", "reset", "stop", "reset", "stop", "reset",
                                               "stop"}));
    EXPECT_TRUE(s.node(kEarring)->isVisible());
    EXPECT_EQ(dynamic_cast<Sprite*>(s.node(kEarring))->getFile(), "spaAndMakeUp/item_0/2.png");
    EXPECT_EQ(dynamic_cast<Sprite*>(s.node(kBlush))->getFile(), "spaAndMakeUp/item_1/1.png");
    // Free play: no reward panel, the make-up still armed.
    EXPECT_EQ(s.game()->levelUpPanel(), nullptr);
    EXPECT_FALSE(s.h.saw("effect", "file", "sounds/star-particles-2.mp3"));
    EXPECT_TRUE(s.game()->makeUpArmed());
    for (auto& e : s.h.events("log"))
        EXPECT_TRUE(e.str("level") != "warn" && e.str("level") != "error") << e.str("tag") << ": " << e.str("text");
}

TEST(SpaAndMakeUp, RubbingCountsMovesNotDistanceOrTime) {
    // The soap finishes at the 251st move over "rect0" from foam 0, the towel at the
    // 246th from drops 255, however the moves are spread out in time.
    struct Case {
        const char* tool;
        const char* progress;
        int startOpacity;
        int doneAtMove;
    };
    for (const Case& c : {Case{"soap", "boy/mainBone/faceBone/soap", 0, 251},
                          Case{"towel", "boy/mainBone/faceBone/drops", 255, 246}}) {
        SCOPED_TRACE(c.tool);
        SpaRoom s;
        if (std::string(c.tool) == "soap") ASSERT_TRUE(s.until(SpaStep::Soap));
        else s.toTowel();
        const SpaStep armed = s.game()->step();
        ASSERT_EQ(s.opacity(c.progress), c.startOpacity);
        s.pick(c.tool);
        const Vec2 face = s.h.pointOf("rect0");
        s.moves(c.doneAtMove - 100, face);
        s.h.advance(2);  // a pause with the tool held still counts nothing
        s.moves(99, face);
        EXPECT_EQ(s.game()->step(), armed);
        EXPECT_EQ(s.game()->rubCount(), c.doneAtMove - 1);
        s.moves(1, face);
        EXPECT_NE(s.game()->step(), armed);
        EXPECT_EQ(s.game()->rubCount(), 0);
        EXPECT_EQ(s.opacity(c.progress), c.startOpacity == 0 ? 255 : 0);
    }
}

TEST(SpaAndMakeUp, EarSpotsCountOnceEachAndTheTaskEndsOnlyOffTheLastSpot) {
    SpaRoom s;
    s.toEarDirt();
    // Between dirt0 and dirt1 the cleaner covers both: the move counts twice, both fade.
    const Vec2 both = (s.h.pointOf("earClean/dirt0") + s.h.pointOf("earClean/dirt1")) * 0.5f;
    s.pick("earClean/0");
    s.moves(1, both);
    EXPECT_EQ(s.game()->rubCount(), 2);
    EXPECT_EQ(s.opacity("earClean/dirt0"), 254);
    EXPECT_EQ(s.opacity("earClean/dirt1"), 254);
    EXPECT_EQ(s.opacity("earClean/dirt2"), 255);
    // All faint but the last: resting on it, however long, finishes nothing.
    for (const char* d : {"earClean/dirt0", "earClean/dirt1", "earClean/dirt2"}) s.node(d)->setOpacity(15);
    s.node("earClean/dirt3")->setOpacity(22);
    s.moves(40, s.h.pointOf("earClean/dirt3"));
    EXPECT_EQ(s.opacity("earClean/dirt3"), 10) << "steps stop at 10";
    EXPECT_EQ(s.game()->step(), SpaStep::EarDirt);
    s.moves(1, {300, 560});  // off every spot
    EXPECT_EQ(s.game()->step(), SpaStep::None);
    for (const char* d : {"earClean/dirt0", "earClean/dirt1", "earClean/dirt2", "earClean/dirt3"})
        EXPECT_EQ(s.opacity(d), 0) << d;
    EXPECT_TRUE(s.h.saw("effect", "file", kVoices + "0.mp3"));

    // The germs fade by 2 a move and stop at 49: 255, 253 ... 51, 49.
    ASSERT_TRUE(s.until(SpaStep::EarGerms));
    s.letGo({300, 560});
    s.pick("earClean/1");
    std::vector<int> seen;
    for (int i = 0; i < 110; ++i) {
        s.moves(1, s.h.pointOf("earClean/germ0") + Vec2(static_cast<float>(i % 2), 0));
        seen.push_back(s.opacity("earClean/germ0"));
    }
    EXPECT_EQ(seen.front(), 253);
    EXPECT_EQ(seen[101], 51);
    EXPECT_EQ(seen[102], 49);
    EXPECT_EQ(seen.back(), 49);
    EXPECT_EQ(s.game()->step(), SpaStep::EarGerms) << "germ1 is still there";
    EXPECT_EQ(s.count("sounds/spa-scene/laser-light.mp3"), 5u);  // every 20th of 110 moves
}

TEST(SpaAndMakeUp, ALetGoToolStaysHomeUntilPickedUpAgainAndKeepsItsProgress) {
    SpaRoom s;
    s.toTowel();
    const Vec2 face = s.h.pointOf("rect0");
    s.pick("towel");
    s.moves(50, face);
    const int drops = s.opacity("boy/mainBone/faceBone/drops");
    EXPECT_EQ(drops, 255 - 50);
    s.letGo(face);
    s.h.advance(0.6);
    EXPECT_FALSE(s.node("towelW")->isVisible());
    EXPECT_TRUE(s.node("towel")->isVisible());
    // A drag begun elsewhere carries nothing, rubs nothing.
    s.h.pressAt({620, 560});
    s.h.frames(1);
    s.moves(60, face);
    s.letGo(face);
    EXPECT_EQ(s.opacity("boy/mainBone/faceBone/drops"), drops);
    EXPECT_FALSE(s.node("towelW")->isVisible());
    EXPECT_EQ(s.node("towelW")->getPosition(), Vec2(496.25f, 100.43f));
    // Picked up again: it rubs on from where it was.
    s.h.advance(0.6);
    s.pick("towel");
    s.moves(10, face);
    EXPECT_EQ(s.opacity("boy/mainBone/faceBone/drops"), drops - 10);
}

TEST(SpaAndMakeUp, TheTrayAnswersOnlyWhileItShowsAndAFlightRefusesTaps) {
    SpaRoom s;
    // Before the make-up the hidden tray's arrow does not answer.
    ASSERT_TRUE(s.until(SpaStep::Soap));
    s.h.tap("grid/up");
    EXPECT_EQ(s.game()->trayPage(), 0);
    s.toMakeUp();
    s.h.tap("grid/up");
    EXPECT_EQ(s.game()->trayPage(), 0) << "the tray is not shown yet";
    ASSERT_TRUE(s.h.tap("btn0"));
    EXPECT_TRUE(s.node("grid")->isVisible());
    ASSERT_TRUE(s.h.tap("grid/up"));
    EXPECT_EQ(s.game()->trayPage(), 1);
    EXPECT_TRUE(s.game()->trayPicture(0, 1, 0)->isVisible());
    EXPECT_FALSE(s.game()->trayPicture(0, 0, 0)->isVisible());
    ASSERT_TRUE(s.h.tap("grid/down"));
    ASSERT_TRUE(s.h.tap("grid/down"));  // wraps from page 0 to page 1
    EXPECT_EQ(s.game()->trayPage(), 1);

    // A picture: it flies; taps are refused from the start of the flight until 0.5 s
    // after it lands.
    ASSERT_TRUE(s.h.tap("grid/thumb3"));
    EXPECT_EQ(s.game()->appliedItem(), 3);
    EXPECT_EQ(s.game()->appliedPicture(), "spaAndMakeUp/item_0/3.png");
    EXPECT_FALSE(s.node("grid")->isVisible());
    s.h.advance(0.9);  // landed, the gate still shut
    ASSERT_TRUE(s.h.tap("btn1"));
    EXPECT_FALSE(s.node("grid")->isVisible()) << "refused during the flight";
    s.h.advance(0.4);
    ASSERT_TRUE(s.h.tap("btn1"));
    EXPECT_TRUE(s.node("grid")->isVisible());
    EXPECT_EQ(s.game()->trayCategory(), 1);
    // Pictures of the hidden category are not tapped through the shown one.
    EXPECT_FALSE(s.game()->trayPicture(0, 1, 0)->isVisible());
}

TEST(SpaAndMakeUp, ASecondEarringReplacesTheFirstAndEachReactionWaitsItsOwnThreeSeconds) {
    SpaRoom s;
    s.toMakeUp();
    s.h.advance(8.5);  // past the dark circles' own wait for the idle loop
    const size_t children = s.game()->getChildren().size();
    s.makeUp(0, 0, 0);
    s.h.advance(2.0);  // landed at 0.7 s
    s.h.clearTrace();
    s.makeUp(0, 1, 1);  // 2 s after the first
    s.h.advance(1.0);
    EXPECT_EQ(dynamic_cast<Sprite*>(s.node(kEarring))->getFile(), "spaAndMakeUp/item_0/4.png");
    EXPECT_EQ(s.game()->getChildren().size(), children) << "each flying picture is gone once it has landed";
    // The first reaction's wait would end 3 s after its landing; only the second's counts.
    s.h.advance(1.5);  // 3.7 s after the first landing
    EXPECT_FALSE(s.h.saw("anim", "anim", "breaking"));
    s.h.advance(1.5);  // 3.3 s after the second landing
    EXPECT_EQ(s.h.events("anim", "anim", "breaking").size(), 1u);
}

TEST(SpaAndMakeUp, TheSameSeedReplaysTheSameMakeUpVoices) {
    auto play = [](uint64_t seed) {
        SpaRoom s(seed);
        s.toMakeUp();
        s.h.clearTrace();
        for (int i = 0; i < 4; ++i) {
            s.makeUp(i % 2, 0, i % 3);
            s.h.advance(1.5);
        }
        return s.voices();
    };
    const std::vector<std::string> first = play(7);
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(play(7), first);
}

TEST(SpaAndMakeUp, ThePhotoHidesTheTrayAndTheButtonsAndBringsTheButtonsBack) {
    SpaRoom s;
    s.toMakeUp();
    ASSERT_TRUE(s.h.tap("btn1"));
    ASSERT_TRUE(s.node("grid")->isVisible());
    s.h.pressAt(s.h.pointOf("photoBtn"));
    EXPECT_FALSE(s.node("grid")->isVisible());
    EXPECT_FALSE(s.node("btn0")->isVisible());
    EXPECT_FALSE(s.node("btn1")->isVisible());
    s.h.frames(2);
    s.h.releaseAt(s.h.pointOf("photoBtn"));
    s.h.advance(0.2);
    ASSERT_EQ(s.h.events("capture").size(), 1u);
    EXPECT_TRUE(s.node("btn0")->isVisible()) << "back once the photo is taken";
    EXPECT_TRUE(s.node("btn1")->isVisible());
    EXPECT_FALSE(s.node("grid")->isVisible()) << "the tray stays away";
}

TEST(SpaAndMakeUp, ItHighlightsTheThirdRoomHomeStoresZeroAndNextLeadsToDressUp) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"homeBtn", "GamePlaySceneSelection"}, Case{"nextBtn", "GamePlaySceneDressUp"}}) {
        SCOPED_TRACE(c.button);
        SpaRoom s;
        EXPECT_EQ(s.h.store().getInt("indi", -1), 3);
        s.h.store().setInt("HandPointerPosition", 7);
        ASSERT_TRUE(s.until(SpaStep::Soap));
        ASSERT_TRUE(s.h.tap(c.button));
        s.h.advance(1.5);
        // (An activity still to come is a numbered card whose layer carries its class name.)
        const Node* layer = s.h.scene()->getChildren().front();
        EXPECT_TRUE(s.h.sceneName() == c.scene || layer->getName() == c.scene) << s.h.sceneName();
        EXPECT_EQ(s.h.store().getInt("HandPointerPosition", -1), std::string(c.button) == "homeBtn" ? 0 : 7);
    }
}

TEST(SpaAndMakeUp, EachPanelHandShownWithAToolPointsAtOneOfThatToolsOwnSpots) {
    SpaRoom s;
    struct Kind {
        SpaStep step;
        const char* tool;
        std::vector<std::string> spots;
        int moves;
    };
    const std::vector<Kind> kinds = {
        {SpaStep::EarDirt, "earClean/0", {"earClean/dirt0", "earClean/dirt1", "earClean/dirt2", "earClean/dirt3"}, 240},
        {SpaStep::EarGerms, "earClean/1", {"earClean/germ0", "earClean/germ1"}, 110},
        {SpaStep::EarRashes, "earClean/2", {"earClean/rashes0", "earClean/rashes1", "earClean/rashes2"}, 230},
    };
    // The glove's fingertip is at the bottom of its picture.
    auto fingertip = [&](const std::string& hand) {
        const Node* n = s.node(hand);
        return s.h.pointOf(hand) - Vec2(0, n->getContentSize().height * n->getScale() * 0.5f);
    };
    auto nearest = [&](Vec2 p, const std::vector<std::string>& spots) {
        float best = 1e9f;
        for (const std::string& spot : spots) best = std::min(best, p.distance(s.h.pointOf(spot)));
        return best;
    };
    s.toEarDirt();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.tool);
        ASSERT_TRUE(s.until(k.step));
        s.h.advance(0.5);  // the tool's hint has placed the hands
        s.pick(k.tool);
        int shown = 0;
        for (const char* hand : {"earClean/handP0", "earClean/handP1", "earClean/handP2"}) {
            if (!s.node(hand)->isVisible()) continue;
            ++shown;
            const Vec2 tip = fingertip(hand);
            EXPECT_LT(nearest(tip, k.spots), 30.f) << hand << " points at none of this tool's spots";
            for (const Kind& other : kinds) {
                if (other.step == k.step) continue;
                EXPECT_GT(nearest(tip, other.spots), 40.f) << hand << " points at a spot for " << other.tool;
            }
        }
        EXPECT_GE(shown, 1);
        s.letGo(s.h.pointOf(k.tool));
        s.h.advance(0.6);
        // The last spot first, so that the task ends off it.
        std::vector<std::string> order = {k.spots.back()};
        order.insert(order.end(), k.spots.begin(), k.spots.end() - 1);
        s.rubOver(k.tool, order, k.moves);
    }
}

// The spa ends without a reward panel: its room is finished when the face care is done
// and the make-up buttons come in (an extra: no star with the extras off).
TEST(SpaAndMakeUp, TheFaceCareDoneFinishesTheRoom) {
    for (bool stars : {true, false}) {
        SCOPED_TRACE(stars ? "stars on" : "stars off");
        extras::setRoomStars(stars);
        SpaRoom s;
        s.toMakeUp();
        EXPECT_EQ(s.h.store().getString("roomsFinished", ""), stars ? "3" : "");
        if (!stars) continue;
        // Kept as the make-up buttons come in, not before.
        const double kept = s.h.firstTime("store", "key", "roomsFinished");
        EXPECT_NEAR(kept, s.h.firstTime("anim", "anim", assets::spa::kMakeUpBtnsAni), 1e-6);
        extras::setRoomStars(false);
    }
}

// Ours: after the face care and three make-up picks the room says it is done and a hand
// points at next; not before the third, once only, and not as the original.
TEST(SpaAndMakeUp, AfterTheFaceCareAndThreeMakeUpsTheRoomSaysItIsDoneAndPointsAtNext) {
    for (bool endings : {true, false}) {
        SCOPED_TRACE(endings);
        struct Endings {
            explicit Endings(bool on) { extras::setRoomEndings(on); }
            ~Endings() { extras::setRoomEndings(false); }
        } on(endings);
        SpaRoom s;
        s.toMakeUp();
        for (int k = 0; k < 2; ++k) {
            s.makeUp(k % 2, 0, k);
            s.h.advance(3.5);
        }
        EXPECT_FALSE(s.h.saw("effect", "file", assets::spa::kAllDoneVoice));
        EXPECT_EQ(s.game()->nextHand(), nullptr);
        s.makeUp(0, 0, 2);
        s.h.advance(3.5);
        ASSERT_EQ(s.h.events("effect", "file", assets::spa::kAllDoneVoice).size(), endings ? 1u : 0u);
        if (!endings) {
            EXPECT_EQ(s.game()->nextHand(), nullptr);
            continue;
        }
        Node* hand = s.game()->nextHand();
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(Animations::isShown(hand));
        EXPECT_LT(hand->getPosition().distance(s.game()->nextButton()->getPosition()), 80);
        s.makeUp(1, 0, 1);
        s.h.advance(3.5);
        EXPECT_EQ(s.h.events("effect", "file", assets::spa::kAllDoneVoice).size(), 1u);
    }
}
