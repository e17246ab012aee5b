// Dress-up, played by node names: each child chosen and dressed from their trays, and
// what would break first (the rearrangement, a second tap while the children move,
// the page across categories, the parts an item changes, the gate during a flight,
// the photo, the seeded voices, a reaction's idle restart).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ActivityScenes.h"
#include "Animations.h"
#include "Extras.h"
#include "activities/GamePlaySceneDressUp.h"
#include "ads/Promotion.h"
#include "ads/exitMenu.h"
#include "assets/manifest.h"
#include "assets/screens/dress_up.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "engine/texture.h"

#include <SDL.h>
#include "activity_rig.h"
#include "box_overlap.h"
#include "Extras.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
using D = GamePlaySceneDressUp;
namespace du = assets::dress_up;

namespace {

struct DressingRoom : ActivityRig<D> {
    explicit DressingRoom(uint64_t seed = 1) : ActivityRig({.harness = {.seed = seed}}) {}
    Node* node(const std::string& path) const { return h.find(path); }
    static std::string area(int who) { return std::string(du::kCharacters[who]) + "/" + du::kTapAreas[who]; }
    // Chooses a child and waits for the children to stand still.
    void choose(int who) {
        ASSERT_TRUE(h.tap(area(who)));
        h.advance(0.6);
    }
    void open(int category) {
        ASSERT_TRUE(h.tap(du::kCategoryButtons[category]));
        h.advance(0.7);  // the tray rises
    }
    // Taps thumbnail n of the open tray and waits for the flight, the landing and the gate.
    void pick(int n, double wait = 1.5) {
        ASSERT_TRUE(h.tap("thumb" + std::to_string(n)));
        h.advance(wait);
    }
    std::vector<std::string> voices() const {
        std::vector<std::string> v;
        for (auto& e : h.events("effect"))
            if (e.str("file").find("dress-up/") != std::string::npos || e.str("file").find("dressUp/") != std::string::npos)
                v.push_back(e.str("file"));
        return v;
    }
    // Every part's picture and whether it shows.
    std::vector<std::string> wardrobe() const {
        std::vector<std::string> w;
        for (int i = 0; i < 15; ++i) {
            Sprite* s = game()->part(i);
            w.push_back(s ? s->getFile() + (s->isVisible() ? "+" : "-") : "missing");
        }
        return w;
    }
};

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.05f && std::abs(a.y - b.y) < 0.05f; }

// The index in the trace of the first event after `from` matching ev/field/value, or -1.
long findAfter(const Harness& h, long from, const char* ev, const char* field, const std::string& value) {
    const auto& t = h.trace();
    for (size_t i = static_cast<size_t>(from + 1); i < t.size(); ++i)
        if (t[i].ev == ev && t[i].str(field) == value) return static_cast<long>(i);
    return -1;
}
long findAfterPrefix(const Harness& h, long from, const char* ev, const char* field, const std::string& prefix) {
    const auto& t = h.trace();
    for (size_t i = static_cast<size_t>(from + 1); i < t.size(); ++i)
        if (t[i].ev == ev && t[i].str(field).rfind(prefix, 0) == 0) return static_cast<long>(i);
    return -1;
}

}  // namespace

TEST(DressUp, EachChildChosenAndDressedFromTheirTrays) {
    DressingRoom b;
    EXPECT_TRUE(b.h.saw("effect", "file", du::kStartVoice));
    EXPECT_TRUE(b.h.saw("anim", "anim", du::kIntro));
    // The children start their idles one after another once the layer has entered.
    for (auto [who, idle] : {std::pair{0, du::kBreathing}, {1, du::kBreaking}, {2, du::kBreathing}}) {
        auto anims = b.h.events("anim", "node", du::kCharacters[who]);
        ASSERT_FALSE(anims.empty());
        EXPECT_EQ(anims.front().str("anim"), idle);
    }

    // child, category, page flips before the pick ("up"), item; both pages of several trays.
    struct Pick {
        int who, category, flips, item;
    };
    const Pick picks[] = {{0, 0, 0, 1}, {0, 2, 1, 4}, {0, 1, 0, 5}, {1, 3, 0, 3}, {1, 4, 1, 0},
                          {1, 5, 0, 2}, {2, 6, 1, 3}, {2, 7, 0, 4}, {2, 8, 1, 2}};
    int chosen = -1;
    for (const Pick& p : picks) {
        SCOPED_TRACE("category " + std::to_string(p.category) + " item " + std::to_string(p.item));
        if (p.who != chosen) b.choose(chosen = p.who);
        const long from = static_cast<long>(b.h.trace().size()) - 1;
        b.open(p.category);
        for (int f = 0; f < p.flips; ++f) ASSERT_TRUE(b.h.tap(du::kUp));
        ASSERT_EQ(b.game()->currentPage(), p.item / 3);
        b.pick(p.item, 4);  // through the reaction to the idle

        const du::Category& cat = du::kCategories[p.category];
        const char* who = du::kCharacters[cat.character];
        long i = findAfter(b.h, from, "anim", "anim", du::kGridCome);
        ASSERT_GE(i, 0);
        i = findAfterPrefix(b.h, i, "effect", "file", "sounds/dress-up/");
        ASSERT_GE(i, 0);
        i = findAfter(b.h, i, "effect", "file", "applyItem.mp3");
        ASSERT_GE(i, 0);
        i = findAfter(b.h, i, "anim", "anim", du::kGridOut);
        ASSERT_GE(i, 0);
        const long burst = findAfter(b.h, i, "particle", "file", du::kBurst);
        ASSERT_GE(burst, 0);
        EXPECT_EQ(b.h.trace()[static_cast<size_t>(burst)].str("op"), "reset");
        i = findAfterPrefix(b.h, burst, "effect", "file", "sounds/dressUp/speaking/");
        ASSERT_GE(i, 0);
        i = findAfter(b.h, i, "effect", "file", "sounds/completion-2.mp3");
        ASSERT_GE(i, 0);
        const long reaction = findAfter(b.h, i, "anim", "node", who);
        ASSERT_GE(reaction, 0);
        EXPECT_EQ(b.h.trace()[static_cast<size_t>(reaction)].str("anim"), cat.reaction);
        const long idle = findAfter(b.h, reaction, "anim", "node", who);
        ASSERT_GE(idle, 0);
        EXPECT_EQ(b.h.trace()[static_cast<size_t>(idle)].str("anim"), cat.idle);
        EXPECT_NEAR(b.h.trace()[static_cast<size_t>(idle)].t - b.h.trace()[static_cast<size_t>(reaction)].t,
                    D::kIdleAfter, 0.05);
        // The item is on the child.
        Sprite* target = b.game()->part(p.category);
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->isVisible());
        EXPECT_EQ(target->getFile(), du::mainPicture(p.category, p.item));
        EXPECT_EQ(b.game()->appliedPicture(), du::mainPicture(p.category, p.item));
    }
    // Free play: no map highlight written, no panel, no star sound; still here.
    for (auto& e : b.h.events("store")) EXPECT_NE(e.str("key"), "indi");
    EXPECT_EQ(b.game()->levelUpPanel(), nullptr);
    EXPECT_FALSE(b.h.saw("effect", "file", "sounds/star-particles-2.mp3"));
    EXPECT_EQ(b.h.sceneName(), "GamePlaySceneDressUp");
    for (auto& e : b.h.events("log"))
        EXPECT_TRUE(e.str("level") != "warn" && e.str("level") != "error") << e.str("tag") << ": " << e.str("text");
}

TEST(DressUp, ChoosingAChildRearrangesAllThreeAndBringsTheirButtons) {
    for (int who : {1, 2, 0}) {
        SCOPED_TRACE("child " + std::to_string(who));
        DressingRoom b;
        b.choose(who);
        for (int i = 0; i < 3; ++i) {
            Node* c = b.node(du::kCharacters[i]);
            EXPECT_TRUE(near(c->getPosition(), D::kArrangements[who][i].at)) << i;
            EXPECT_FLOAT_EQ(c->getScaleX(), D::kArrangements[who][i].scale) << i;
        }
        for (int k = 0; k < 9; ++k) {
            const Vec2 spot = D::kButtonSpots[k % 3];
            EXPECT_TRUE(near(b.node(du::kCategoryButtons[k])->getPosition(),
                             k / 3 == who ? spot : Vec2(D::kButtonsAway, spot.y)))
                << k;
        }
        // The first girl keeps the hands; either of the others sends them away for good.
        b.choose(0);
        for (const char* h : du::kHands) EXPECT_EQ(b.node(h)->getScaleX() == 0, who != 0) << h;
    }
}

TEST(DressUp, TheChildrensAreasTheButtonsAndTheOpenTrayNeverOverlap) {
    for (int who = 0; who < 3; ++who) {
        SCOPED_TRACE("child " + std::to_string(who));
        DressingRoom b;
        b.choose(who);
        b.open(3 * who);
        std::vector<std::pair<std::string, Rect>> boxes;
        for (int i = 0; i < 3; ++i) boxes.push_back({DressingRoom::area(i), screenBox(b.node(DressingRoom::area(i)))});
        for (int k = 3 * who; k < 3 * who + 3; ++k)
            boxes.push_back({du::kCategoryButtons[k], screenBox(b.node(du::kCategoryButtons[k]))});
        boxes.push_back({"gridBg", screenBox(b.node("grid/gridBg"))});
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].second.intersectsRect(boxes[j].second)) << boxes[i].first << " " << boxes[j].first;
        // Every area, button and the tray lie on the screen.
        const Rect screen = screenBox(b.game());
        for (auto& [name, r] : boxes)
            EXPECT_TRUE(screen.containsPoint(r.origin) && screen.containsPoint({r.maxX(), r.maxY()})) << name;
    }
}

TEST(DressUp, ASecondChildTappedWhileTheyMoveIsIgnored) {
    DressingRoom b;
    ASSERT_TRUE(b.h.tap(DressingRoom::area(1)));
    b.h.advance(0.2);
    EXPECT_TRUE(b.game()->characterMoving(0));
    ASSERT_TRUE(b.h.tap(DressingRoom::area(2)));
    b.h.advance(0.5);
    EXPECT_FALSE(b.game()->characterMoving(2));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(near(b.node(du::kCharacters[i])->getPosition(), D::kArrangements[1][i].at)) << i;
    EXPECT_TRUE(near(b.node(du::kCategoryButtons[3])->getPosition(), D::kButtonSpots[0]));
    // Once they stand still the same child again changes nothing.
    b.choose(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(near(b.node(du::kCharacters[i])->getPosition(), D::kArrangements[1][i].at)) << i;
}

TEST(DressUp, ThePageSurvivesACategoryChangeAndBothArrowsFlipIt) {
    DressingRoom b;
    auto shown = [&b] {
        std::vector<int> v;  // c * 100 + p * 10 + s of every thumbnail shown
        for (int c = 0; c < 9; ++c)
            for (int p = 0; p < 2; ++p)
                for (int s = 0; s < 3; ++s)
                    if (b.game()->thumbnail(c, p, s)->isVisible()) v.push_back(c * 100 + p * 10 + s);
        return v;
    };
    b.open(0);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2}));
    // arrow, page after it
    const std::pair<const char*, int> flips[] = {{du::kUp, 1}, {du::kUp, 0}, {du::kDown, 1}, {du::kDown, 0},
                                                 {du::kDown, 1}};
    for (auto [arrow, page] : flips) {
        ASSERT_TRUE(b.h.tap(arrow));
        EXPECT_EQ(b.game()->currentPage(), page) << arrow;
    }
    b.open(1);
    EXPECT_EQ(b.game()->currentCategory(), 1);
    EXPECT_EQ(shown(), (std::vector<int>{110, 111, 112}));
    // A pick empties the tray until a category is chosen again.
    b.pick(4);
    EXPECT_TRUE(shown().empty());
    b.open(2);
    EXPECT_EQ(shown(), (std::vector<int>{210, 211, 212}));
}

TEST(DressUp, AnItemChangesItsOwnPartsOnly) {
    // category, item, parts changed: glasses one, a dress or a backpack two, the shirt three
    const struct {
        int category, item;
        size_t changed;
    } cases[] = {{2, 0, 1}, {5, 3, 1}, {8, 1, 1}, {0, 2, 2}, {3, 4, 2}, {1, 1, 2}, {7, 2, 2}, {4, 5, 1}, {6, 0, 3}};
    for (auto c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        DressingRoom b;
        b.choose(du::kCategories[c.category].character);
        b.open(c.category);
        if (c.item >= 3) {
            ASSERT_TRUE(b.h.tap(du::kUp));
        }
        const auto before = b.wardrobe();
        b.pick(c.item);
        const auto after = b.wardrobe();
        size_t changed = 0;
        for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(after[static_cast<size_t>(c.category)], du::mainPicture(c.category, c.item) + "+");
        for (int k = 0; k < 2; ++k)
            if (int s = du::kCategories[c.category].secondary[k]; s >= 0) {
                EXPECT_EQ(after[static_cast<size_t>(s)], du::partPicture(c.category, c.item, k + 1) + "+");
            }
    }
}

TEST(DressUp, EveryTouchIsRefusedDuringTheFlightAndHalfASecondAfter) {
    DressingRoom b;
    b.open(0);
    ASSERT_TRUE(b.h.tap("thumb0"));
    const double picked = b.h.now();
    // The flight (0.7 s) and the gate's 0.5 s after the landing: the home button, a
    // category button and a child are all refused (each tap takes two frames).
    for (double at : {0.3, 0.8, 0.95}) {
        b.h.advance(picked + at - b.h.now());
        const size_t trays = b.h.events("anim", "anim", du::kGridCome).size();
        ASSERT_TRUE(b.h.tap("homeBtn"));
        ASSERT_EQ(b.h.sceneName(), "GamePlaySceneDressUp") << at;
        ASSERT_TRUE(b.h.tap(du::kCategoryButtons[1]));
        ASSERT_TRUE(b.h.tap(DressingRoom::area(2)));
        EXPECT_EQ(b.h.events("anim", "anim", du::kGridCome).size(), trays) << at;
        EXPECT_FALSE(b.game()->characterMoving(2)) << at;
    }
    b.h.advance(picked + 1.3 - b.h.now());
    EXPECT_EQ(b.h.sceneName(), "GamePlaySceneDressUp");
    ASSERT_TRUE(b.h.tap(du::kCategoryButtons[1]));
    EXPECT_EQ(b.game()->currentCategory(), 1);
}

TEST(DressUp, APhotoLeavesOutTheControlsAndBringsThemBackWithoutTheHands) {
    DressingRoom b;
    b.choose(1);
    ASSERT_TRUE(b.h.tap("photoBtn"));
    b.h.advance(2);
    auto captures = b.h.events("capture");
    ASSERT_EQ(captures.size(), 1u);
    ASSERT_TRUE(captures.front().boolean("ok"));
    for (const char* h : du::kHands) EXPECT_EQ(b.node(h)->getOpacity(), 0) << h;
    for (const char* n : {du::kGrid, du::kButtonGrid}) EXPECT_TRUE(b.node(n)->isVisible()) << n;
    for (int k = 0; k < 9; ++k) {
        Node* btn = b.node(du::kCategoryButtons[k]);
        EXPECT_TRUE(btn->isVisible()) << k;
        EXPECT_EQ(btn->getPositionX() == D::kButtonsAway, k / 3 != 1) << k;
    }
    // The photo lacks the buttons' panel that a picture taken now shows: the left
    // edge differs, the middle of the wall between the wardrobe and the window not.
    std::string now;
    ASSERT_TRUE(b.h.capture("now.png", &now));
    TextureCache cache;
    Texture* photo = cache.addImage(captures.front().str("path"));
    Texture* later = cache.addImage(now);
    ASSERT_TRUE(photo && later);
    auto differing = [&](int x0, int y0, int x1, int y1) {  // design points, y up
        SDL_Surface* a = SDL_ConvertSurfaceFormat(photo->surface(), SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* c = SDL_ConvertSurfaceFormat(later->surface(), SDL_PIXELFORMAT_RGBA32, 0);
        int n = 0, all = 0;
        for (int y = y0; y < y1; y += 4)
            for (int x = x0; x < x1; x += 4) {
                const int row = a->h - 1 - y * a->h / 640, col = x * a->w / 960;
                const auto* pa = static_cast<const uint8_t*>(a->pixels) + row * a->pitch + col * 4;
                const auto* pc = static_cast<const uint8_t*>(c->pixels) + row * c->pitch + col * 4;
                n += std::abs(pa[0] - pc[0]) + std::abs(pa[1] - pc[1]) + std::abs(pa[2] - pc[2]) > 30;
                ++all;
            }
        SDL_FreeSurface(a);
        SDL_FreeSurface(c);
        return static_cast<double>(n) / all;
    };
    EXPECT_GT(differing(5, 150, 85, 510), 0.5);
    EXPECT_LT(differing(505, 400, 530, 500), 0.05);
    // The hands' turns go on, unseen.
    b.h.advance(10);
    for (const char* h : du::kHands) EXPECT_EQ(b.node(h)->getOpacity(), 0) << h;
}

TEST(DressUp, TheSameSeedReplaysTheSameVoices) {
    auto play = [](uint64_t seed) {
        DressingRoom b(seed);
        for (int category : {0, 1, 2}) {
            b.open(category);
            b.pick(category);
        }
        return b.voices();
    };
    const auto first = play(11);
    ASSERT_EQ(first.size(), 1u + 3 * 2);  // the start, then a pick and a joy voice per item
    EXPECT_EQ(play(11), first);
    EXPECT_NE(play(12), first);
}

TEST(DressUp, ALaterReactionIsNotCutShortByAnEarlierIdleRestart) {
    DressingRoom b;
    b.open(0);
    b.pick(0, 1.3);  // landed, gate open again
    const double firstReaction = b.h.events("anim", "anim", du::kAni0).back().t;
    b.open(2);
    b.pick(1, 5);
    const auto anims = b.h.events("anim", "node", du::kCharacters[0]);
    const auto second = std::find_if(anims.begin(), anims.end(), [](auto& e) { return e.str("anim") == du::kAni2; });
    ASSERT_NE(second, anims.end());
    // Nothing between the first reaction and 3 s after the second: no idle cut in.
    std::vector<std::pair<std::string, double>> afterFirst;
    for (auto& e : anims)
        if (e.t > firstReaction) afterFirst.push_back({e.str("anim"), e.t - second->t});
    ASSERT_EQ(afterFirst.size(), 2u);
    EXPECT_EQ(afterFirst[0].first, du::kAni2);
    EXPECT_EQ(afterFirst[1].first, du::kBreathing);
    EXPECT_NEAR(afterFirst[1].second, D::kIdleAfter, 0.05);
}

TEST(DressUp, TheHandsTakeTurnsOverTheChildren) {
    DressingRoom b;  // 3.3 s after entering, about 3.3 s into the cycle
    const double start = b.h.firstTime("anim", "anim", du::kIntro);
    ASSERT_GE(start, 0);
    // seconds into the cycle, which hands show
    const struct {
        double at;
        bool h0, h1, h2;
    } cases[] = {{3.5, false, true, false}, {4.5, false, false, false}, {7.5, false, false, true},
                 {10.5, false, false, false}, {13.5, false, true, false}};
    for (auto c : cases) {
        b.h.advance(start + c.at - b.h.now());
        EXPECT_EQ(b.node(du::kHands[0])->isVisible(), c.h0) << c.at;
        EXPECT_EQ(b.node(du::kHands[1])->isVisible(), c.h1) << c.at;
        EXPECT_EQ(b.node(du::kHands[2])->isVisible(), c.h2) << c.at;
    }
}

TEST(DressUp, TheMapsAreaLeadsHereAndNextLeadsToWashingAndCutting) {
    Harness h;
    for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
    Promotion::resetForTests();
    h.store().setInt("useCase", 3);
    EXPECT_STREQ(activityClassName(4), "GamePlaySceneDressUp");
    h.run(activityScene(4));
    EXPECT_EQ(h.sceneName(), "GamePlaySceneDressUp");
    h.advance(3.3);
    // The exit panel lies above everything of the room.
    int panels = 0;
    for (Node* c : h.scene()->getChildren().front()->getChildren())
        if (dynamic_cast<exitMenu*>(c)) {
            ++panels;
            EXPECT_EQ(c->getLocalZOrder(), 100);
        }
    EXPECT_EQ(panels, 1);
    ASSERT_TRUE(h.tap("nextBtn"));
    h.advance(1);
    EXPECT_EQ(h.sceneName(), activityClassName(5));
    EXPECT_EQ(h.store().getInt("HandPointerPosition", -1), -1);  // only home stores it
    Promotion::resetForTests();
}

TEST(DressUp, WithoutItsRoomTheScreenIsPlainAndStillAnswers) {
    engine::testing::HarnessOptions o;
    o.assetRoot = engine::testing::sourceDir() + "/tests/fixtures/kit";  // no dressUp.csb there
    Harness h(o);
    Promotion::resetForTests();
    h.store().setInt("useCase", 3);
    h.run(D::createScene());
    h.advance(3.3);
    bool named = false;
    for (auto& e : h.events("log")) named = named || e.str("text").find(du::kScene) != std::string::npos;
    EXPECT_TRUE(named);
    for (Vec2 p : {Vec2(515, 275), Vec2(45, 470), Vec2(199, 414), Vec2(480, 320)}) {
        h.tapAt(p);
        h.advance(1.5);
    }
    EXPECT_EQ(h.sceneName(), "GamePlaySceneDressUp");
    EXPECT_TRUE(Animations::isSceneTouchEnable());
    Promotion::resetForTests();
}

namespace {
// Who speaks each line, from the voice tables the voices are made from.
std::map<std::string, std::string> speakers() {
    std::map<std::string, std::string> who;
    for (const auto& f : std::filesystem::directory_iterator(std::string(WB_SOURCE_DIR) + "/tools/voices")) {
        const std::string name = f.path().filename().string();
        if (name.rfind("lines", 0) != 0 || f.path().extension() != ".tsv") continue;
        std::ifstream in(f.path());
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            const size_t a = line.find('\t'), b = line.find('\t', a + 1);
            if (a == std::string::npos || b == std::string::npos) continue;
            who[line.substr(0, a)] = line.substr(a + 1, b - a - 1);
        }
    }
    return who;
}
}  // namespace

// The delight as an item lands is heard for whichever child is dressed: no girl's voice
// for the boy, no boy's voice for the girls.
TEST(DressUp, TheDelightAtAnItemIsNeverTheOtherKindOfChildsVoice) {
    const auto who = speakers();
    ASSERT_FALSE(who.empty());
    const char* wrong[3] = {"boy", "boy", "girl"};
    for (int child = 0; child < 3; ++child) {
        SCOPED_TRACE("child " + std::to_string(child));
        DressingRoom b(static_cast<uint64_t>(7 + child));
        b.choose(child);
        std::set<std::string> heard;
        for (int c = 3 * child; c < 3 * child + 3; ++c)
            for (int n = 0; n < 3; ++n) {
                const size_t before = b.h.trace().size();
                b.open(c);
                b.pick(n, 2.5);
                for (size_t i = before; i < b.h.trace().size(); ++i) {
                    const auto& e = b.h.trace()[i];
                    if (e.str("ev") == "effect" && e.str("file").rfind("sounds/dressUp/speaking/", 0) == 0)
                        heard.insert(e.str("file"));
                }
            }
        EXPECT_GE(heard.size(), 2u) << "nine picks, one line each";
        for (const std::string& f : heard) {
            ASSERT_TRUE(who.count(f)) << f << " is in no voice table";
            EXPECT_NE(who.at(f), wrong[child]) << f;
        }
    }
}

// The tray flight with a palm on the tablet: the finger on a picture holds the tray's
// pictures until it lifts. A second finger still opens a category, but its touch on a
// picture starts no second flight until the first finger is up; the first picture is
// the one worn.
TEST(DressUp, ASecondFingerStartsNoFlightWhileTheFirstIsOnAPicture) {
    DressingRoom b;
    b.choose(0);
    b.open(0);
    const auto flights = [&] { return b.h.events("effect", "file", "applyItem.mp3").size(); };
    const size_t before = flights();
    ASSERT_TRUE(b.h.press("thumb0"));
    b.h.advance(1.5);  // flown, landed, the gate open again; the finger still down
    ASSERT_EQ(flights(), before + 1);
    const std::string worn = du::mainPicture(0, 0) + "+";
    ASSERT_EQ(b.wardrobe()[0], worn);

    ASSERT_TRUE(b.h.press(du::kCategoryButtons[0], 1));
    ASSERT_TRUE(b.h.release(1));
    b.h.advance(0.7);  // the tray rises again for the second finger
    ASSERT_TRUE(b.h.press("thumb1", 1));
    ASSERT_TRUE(b.h.move("thumb2", 1));
    ASSERT_TRUE(b.h.release(1));
    b.h.advance(1.5);
    EXPECT_EQ(flights(), before + 1);
    EXPECT_EQ(b.wardrobe()[0], worn);

    ASSERT_TRUE(b.h.release(0));
    b.pick(1);  // the first finger up: a picture flies again
    EXPECT_EQ(flights(), before + 2);
    EXPECT_EQ(b.wardrobe()[0], du::mainPicture(0, 1) + "+");
}

// The room is finished once each of the three children has worn something: its star
// on the map (an extra: none with the extras off).
TEST(DressUp, EachChildDressedFinishesTheRoom) {
    for (bool stars : {true, false}) {
        SCOPED_TRACE(stars ? "stars on" : "stars off");
        extras::setRoomStars(stars);
        DressingRoom b;
        const auto finished = [&] { return b.h.store().getString("roomsFinished", ""); };
        // The first girl twice, then the boy: two children dressed, not yet finished.
        const auto chooseByFace = [&](int who) {
            ASSERT_TRUE(b.h.tap(std::string(du::kCharacters[who]) + "/head"));
            b.h.advance(0.6);
        };
        for (auto [who, category] : {std::pair{0, 0}, {0, 1}, {2, 6}}) {
            chooseByFace(who);
            b.open(category);
            b.pick(0);
            EXPECT_EQ(finished(), "") << "child " << who;
        }
        chooseByFace(1);
        b.open(3);
        b.pick(0);
        EXPECT_EQ(finished(), stars ? "4" : "");
        EXPECT_EQ(b.h.events("room-finished").size(), 1u);
        // Dressed on after that, it is the same finished room, not finished again.
        b.open(4);
        b.pick(1);
        chooseByFace(0);
        b.open(2);
        b.pick(0);
        EXPECT_EQ(b.h.events("room-finished").size(), 1u);
        EXPECT_EQ(finished(), stars ? "4" : "");
        extras::setRoomStars(false);
    }
}

// A child standing behind the chosen one is chosen by a tap on their face or hair, not
// only on the touch box over their tummy; where the front child's drawing lies over
// theirs, the tap is the front child's.
TEST(DressUp, AChildIsChosenByATapAnywhereOnTheirDrawing) {
    const auto buttonsIn = [](DressingRoom& b, int who) {
        return near(b.node(du::kCategoryButtons[3 * who])->getPosition(), D::kButtonSpots[0]);
    };
    for (int front = 0; front < 3; ++front)
        for (int behind = 0; behind < 3; ++behind) {
            if (behind == front) continue;
            for (const char* part : {"head", "hair"}) {
                SCOPED_TRACE(std::to_string(behind) + "'s " + part + " behind " + std::to_string(front));
                DressingRoom b;
                b.choose(front);
                ASSERT_TRUE(buttonsIn(b, front));
                ASSERT_TRUE(b.h.tap(std::string(du::kCharacters[behind]) + "/" + part));
                b.h.advance(0.6);
                EXPECT_TRUE(buttonsIn(b, behind));
            }
        }
    // The front child's drawing over the one behind: the boy chosen stands over the second
    // girl's touch box.
    DressingRoom b;
    b.choose(2);
    const Vec2 covered = b.h.pointOf(DressingRoom::area(1));
    ASSERT_EQ(Animations::drawnOnTopAt({b.node(du::kCharacters[1]), b.node(du::kCharacters[2])}, covered),
              b.node(du::kCharacters[2]));
    b.h.tapAt(covered);
    b.h.advance(0.6);
    EXPECT_TRUE(buttonsIn(b, 2));
}

// Ours: once each child wears something the room says it is done and a hand points at
// next; not before, not twice, and not as the original.
TEST(DressUp, OnceEachChildWearsSomethingTheRoomSaysItIsDoneAndPointsAtNext) {
    for (bool endings : {true, false}) {
        SCOPED_TRACE(endings);
        struct Endings {
            explicit Endings(bool on) { extras::setRoomEndings(on); }
            ~Endings() { extras::setRoomEndings(false); }
        } on(endings);
        DressingRoom b;
        // Two items on the first child, one on the second: not yet.
        const std::pair<int, int> picks[] = {{0, 0}, {0, 1}, {1, 3}};
        for (auto [who, category] : picks) {
            b.choose(who);
            b.open(category);
            b.pick(1, 4);
        }
        EXPECT_FALSE(b.h.saw("effect", "file", du::kAllDoneVoice));
        EXPECT_EQ(b.game()->nextHand(), nullptr);
        b.choose(2);
        b.open(6);
        const double before = b.h.now();
        b.pick(1, 4);
        ASSERT_EQ(b.h.events("effect", "file", du::kAllDoneVoice).size(), endings ? 1u : 0u);
        if (!endings) {
            EXPECT_EQ(b.game()->nextHand(), nullptr);
            continue;
        }
        EXPECT_GT(b.h.events("effect", "file", du::kAllDoneVoice)[0].t, before + 1.5) << "after the delight";
        Node* hand = b.game()->nextHand();
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(Animations::isShown(hand));
        // Beside the next button, pointing at it.
        const Vec2 next = b.game()->nextButton()->getPosition();
        EXPECT_LT(hand->getPosition().distance(next), 80);
        EXPECT_TRUE(b.h.saw("room-done", "line", du::kAllDoneVoice));
        // Another item later: said once only.
        b.open(7);
        b.pick(1, 4);
        EXPECT_EQ(b.h.events("effect", "file", du::kAllDoneVoice).size(), 1u);
    }
}
