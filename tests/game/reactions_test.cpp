// Characters and props that answer a tap, on the title screen and the map: each row of
// a screen's table reacts to a tap on what it draws, with its sound, at most once in the
// cool-down, ends where it began, and leaves the screen's own taps alone; with the
// reactions off nothing reacts.
#include <gtest/gtest.h>

#include "Extras.h"
#include "GamePlaySceneSelection.h"
#include "MainMenu.h"
#include "Reactions.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "extras_scope.h"
#include "harness.h"
#include "tap_points.h"

using namespace engine;
using engine::testing::Harness;

namespace {

struct ReactionsOn : ExtrasScope {
    explicit ReactionsOn(bool on) {
        extras::setReactions(on);
        extras::setVoicesOverMusic(true);  // tells voice lines from effects
    }
};

struct Screen {
    Harness h;
    Screen() {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Promotion::resetForTests();
        h.store().setBool("soundState", true);
        h.store().setString("rulesMetaResponce", "NULL");
        h.store().setString("rulesExitMetaResponce", "NULL");
    }
    ~Screen() { Promotion::resetForTests(); }
    void showMenu() {
        h.run(MainMenu::createScene());
        h.advance(4.6);  // the promotion overlay's closed gate and the opening are over
    }
    void showMap() {
        h.store().setBool("downloadExitImageComplete", false);
        h.run(GamePlaySceneSelection::createScene());
        h.advance(3.1);  // the exit panel keeps the gate shut for 3 s
    }
    Vec2 centreOf(const char* path) const {
        const Rect r = reactions::drawnBoxOnScreen(h.find(path));
        return {r.midX(), r.midY()};
    }
    // A point on what the row draws that nothing drawn above it (a later row, a button)
    // covers.
    Vec2 pointOn(const std::vector<reactions::Reaction>& table, size_t row, const std::vector<const char*>& buttons) const {
        std::vector<const Node*> above;
        for (const char* b : buttons) above.push_back(h.find(b));
        for (size_t i = row + 1; i < table.size(); ++i) above.push_back(h.find(table[i].node));
        return uncoveredPointOn(h.find(table[row].node), above);
    }
    bool heardSince(const std::string& file, double from) const {
        for (auto& e : h.events("effect", "file", file))
            if (e.t >= from - 1e-3) return true;
        return false;
    }
    // The reactions seen since `from`, by node.
    std::vector<std::string> reactedSince(double from) const {
        std::vector<std::string> out;
        for (auto& e : h.events("react"))
            if (e.t >= from - 1e-3) out.push_back(e.str("node"));
        return out;
    }
};

std::string lastName(const char* path) {
    const std::string p(path);
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Every row: a tap on it reacts within 0.3 s with its own sound (or its word).
void everyRowReacts(Screen& s, const std::vector<reactions::Reaction>& table, std::vector<const char*> buttons) {
    for (size_t i = 0; i < table.size(); ++i) {
        const reactions::Reaction& row = table[i];
        SCOPED_TRACE(row.node);
        Node* n = s.h.find(row.node);
        ASSERT_NE(n, nullptr);
        Audio::get().stopAllEffects();
        s.h.advance(0.7);  // no voice line sounding: a character says its word
        const double at = s.h.now();
        const Vec2 p = s.pointOn(table, i, buttons);
        ASSERT_GE(p.x, 0) << "nothing of it is in sight";
        s.h.tapAt(p);
        s.h.advance(0.2);
        const auto seen = s.reactedSince(at);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], lastName(row.node));
        EXPECT_LE(s.h.events("react").back().t - at, 0.3);
        const char* heard = *row.word ? row.word : row.sound;
        EXPECT_TRUE(s.heardSince(heard, at)) << heard;
        s.h.advance(1.0);
    }
}

}  // namespace

TEST(Reactions, EveryCharacterAndPropOfTheTitleScreenAnswersATap) {
    ReactionsOn on(true);
    Screen s;
    s.showMenu();
    ASSERT_GE(MainMenu::reactionTable().size(), 7u);  // the family and at least three props
    everyRowReacts(s, MainMenu::reactionTable(), {"playBtn", "moreGames"});
    EXPECT_EQ(s.h.sceneName(), "MainMenu");
}

TEST(Reactions, EveryPropOfTheMapAnswersATapAndTheRoomsStillStartTheirActivity) {
    ReactionsOn on(true);
    Screen s;
    s.showMap();
    ASSERT_GE(GamePlaySceneSelection::reactionTable().size(), 3u);
    std::vector<const char*> rooms;
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < 10; ++i) n.push_back("rect" + std::to_string(i));
        n.push_back("home");
        n.push_back("soundBtn");
        return n;
    }();
    for (const auto& n : names) rooms.push_back(n.c_str());
    everyRowReacts(s, GamePlaySceneSelection::reactionTable(), rooms);
    EXPECT_EQ(s.h.sceneName(), "GamePlaySceneSelection");
    // A room under nothing that reacts starts its activity and reacts not.
    const double at = s.h.now();
    ASSERT_TRUE(s.h.tap("rect0"));
    s.h.advance(1);
    EXPECT_TRUE(s.reactedSince(at).empty());
    EXPECT_EQ(s.h.sceneName(), "GamePlaySceneAwake");
}

TEST(Reactions, AThingReactsOnlyOnceInItsCoolDownAndACharacterNeverTalksOverAVoice) {
    ReactionsOn on(true);
    Screen s;
    s.showMenu();
    const Vec2 mom = s.centreOf("mom");
    const double at = s.h.now();
    s.h.tapAt(mom);
    s.h.advance(reactions::kCoolDown * 0.5f);
    s.h.tapAt(mom);  // too soon: taken, not replayed
    EXPECT_EQ(s.reactedSince(at).size(), 1u);
    s.h.advance(reactions::kCoolDown * 0.6f);
    // Her word is sounding (a voice line): this time she hops with the effect alone.
    ASSERT_TRUE(Audio::get().isVoiceSounding());
    const size_t words = s.h.events("effect", "file", "sounds/reactions/speaking/mom.mp3").size();
    s.h.tapAt(mom);
    EXPECT_EQ(s.reactedSince(at).size(), 2u);
    EXPECT_EQ(s.h.events("effect", "file", "sounds/reactions/speaking/mom.mp3").size(), words);
    EXPECT_TRUE(s.heardSince("sounds/reactions/boing.mp3", at));
}

TEST(Reactions, EachMovementEndsWhereItBegan) {
    ReactionsOn on(true);
    Screen s;
    s.showMenu();
    for (reactions::Move m : {reactions::Move::Wobble, reactions::Move::Hop, reactions::Move::Squash,
                              reactions::Move::Shake}) {
        SCOPED_TRACE(static_cast<int>(m));
        Node* n = Node::create();
        n->setName("thing" + std::to_string(static_cast<int>(m)));
        n->setPosition(300, 200);
        n->setRotation(10);
        n->setScale(0.5f, -0.7f);  // a mirrored thing stays mirrored
        s.h.scene()->addChild(n);
        Reactions r;
        r.attach(nullptr, {}, nullptr);
        ASSERT_TRUE(r.react(n, m, ""));
        s.h.advance(0.1);
        const bool moved = n->getPosition().x != 300 || n->getPosition().y != 200 || n->getRotation() != 10 ||
                           n->getScaleX() != 0.5f || n->getScaleY() != -0.7f;
        EXPECT_TRUE(moved);
        s.h.advance(1.0);
        EXPECT_NEAR(n->getPosition().x, 300, 0.01f);
        EXPECT_NEAR(n->getPosition().y, 200, 0.01f);
        EXPECT_NEAR(n->getRotation(), 10, 0.01f);
        EXPECT_NEAR(n->getScaleX(), 0.5f, 0.001f);
        EXPECT_NEAR(n->getScaleY(), -0.7f, 0.001f);
        EXPECT_TRUE(s.h.saw("react", "node", n->getName()));
    }
}

// A close-up over the room hides what is under it: a tap there makes nothing of the room
// react. A smaller picture over a part of a thing (a hand, a blanket) leaves it tappable.
TEST(Reactions, WhatACloseUpCoversDoesNotAnswer) {
    ReactionsOn on(true);
    Screen s;
    s.showMenu();
    Node* thing = Node::create();
    thing->setName("thing");
    thing->setPosition(300, 200);
    Sprite* body = Sprite::create("home.png");
    ASSERT_NE(body, nullptr);
    thing->addChild(body);
    s.h.scene()->addChild(thing);
    Reactions r;
    r.attach(nullptr, {}, nullptr);
    r.add(thing, reactions::hops("thing"));
    const Vec2 at = thing->convertToWorldSpace(Vec2());

    Sprite* hand = Sprite::create("home.png");  // over a corner of it
    hand->setScale(0.5f);
    hand->setPosition(310, 210);
    s.h.scene()->addChild(hand);
    EXPECT_EQ(r.tap(at), thing) << "a small picture over a part of it";

    s.h.advance(1.0);  // past the cool-down
    Sprite* closeUp = Sprite::create("home.png");
    closeUp->setScale(20);
    closeUp->setPosition(480, 320);
    s.h.scene()->addChild(closeUp);
    EXPECT_EQ(r.tap(at), nullptr) << "under the close-up";
    closeUp->setVisible(false);
    EXPECT_EQ(r.tap(at), thing) << "the close-up gone";
}

TEST(Reactions, OffNothingReacts) {
    ReactionsOn off(false);
    Screen s;
    s.showMenu();
    for (const auto& row : MainMenu::reactionTable()) s.h.tapAt(s.centreOf(row.node));
    s.showMap();
    for (const auto& row : GamePlaySceneSelection::reactionTable()) s.h.tapAt(s.centreOf(row.node));
    EXPECT_TRUE(s.h.events("react").empty());
    EXPECT_FALSE(s.h.saw("effect", "file", "sounds/reactions/boing.mp3"));
}
