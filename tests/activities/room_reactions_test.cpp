// Every room's characters and props answer a tap (the frame's reactions, from each
// activity's table): a react within 0.3 s for every character in sight and at least
// three props, the armed step unchanged; as the original nothing reacts.
#include <gtest/gtest.h>

#include "ActivityScenes.h"
#include "Extras.h"
#include "Reactions.h"
#include "activities/ActivityFrame.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "extras_scope.h"
#include "harness.h"
#include "tap_points.h"

using namespace engine;
using engine::testing::Harness;

namespace {

struct ReactionSwitches : ExtrasScope {
    explicit ReactionSwitches(bool on) {
        extras::setReactions(on);
        extras::setVoicesOverMusic(true);
    }
};

// Brings room n to the point where a step is armed and touch is open, since both tests judge taps
// against an armed step. The wait gives up after 12 * 30 = 360 frames.
struct ReactionsRoom {
    Harness h;
    explicit ReactionsRoom(int n) {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Promotion::resetForTests();
        h.store().setInt("useCase", 3);  // the short loading overlay
        h.store().setBool("downloadExitImageComplete", false);
        h.run(activityScene(n));
        // The overlay, the exit panel's closed gate and the opening: a step is armed.
        for (int i = 0; i < 12 * 30 && (frame()->armedStep() == 0 || !isTouchOpen()); ++i) h.frames(1);
        h.advance(0.5);
    }
    // Promotion's state is static and outlives the room, so it is reset on the way out as well as
    // on the way in.
    ~ReactionsRoom() { Promotion::resetForTests(); }
    // The activity frame has to be the scene's first child; a first child of another type gives
    // null, which the tests assert against.
    ActivityFrame* frame() const { return dynamic_cast<ActivityFrame*>(h.scene()->getChildren().front()); }
    // A store with no "touchState" yet counts as open.
    bool isTouchOpen() const { return h.store().getBool("touchState", true); }
};

// Points exactly on an edge count as on the screen: x = 960 passes, 961 does not.
bool offScreen(Vec2 p) { return p.x < 0 || p.y < 0 || p.x > 960 || p.y > 640; }

// Shown, and at least partly on the screen (a panel may wait beside it).
bool inSight(const Node* n) {
    return Animations::isShown(n) && reactions::drawnBoxOnScreen(n).intersectsRect(Rect(0, 0, 960, 640));
}

// The react event is compared by the node's bare name, while a table row may hold a path: "a/b"
// gives "b", and a name without a slash comes back whole.
std::string lastName(const char* path) {
    const std::string p(path);
    return p.substr(p.rfind('/') == std::string::npos ? 0 : p.rfind('/') + 1);
}

}  // namespace

TEST(RoomReactions, EveryCharacterAndThreePropsInEachRoomAnswerATap) {
    for (int n = 1; n <= activityCount(); ++n) {
        const ActivityDef& def = activityDef(n);
        SCOPED_TRACE(def.className);
        ASSERT_FALSE(def.reactions.empty());
        // Declared before the room, so the switches are set before the scene is built and outlast
        // it.
        ReactionSwitches on(true);
        ReactionsRoom r(n);
        ActivityFrame* f = r.frame();
        ASSERT_NE(f, nullptr);
        const int armed = f->armedStep();
        std::vector<const Node*> buttons = {f->homeButton(), f->nextButton(), f->photoButton(),
                                           static_cast<const Node*>(f->soundItem())};
        int characters = 0, props = 0, charactersInSight = 0;
        const auto& table = def.reactions;
        for (size_t i = 0; i < table.size(); ++i) {
            const reactions::Reaction& row = table[i];
            SCOPED_TRACE(row.node);
            Node* thing = f->sceneChild(row.node);
            ASSERT_NE(thing, nullptr);
            if (!inSight(thing)) continue;  // a panel not yet come
            // A row with a non-empty word is a character, one with an empty word a prop.
            const bool character = *row.word;
            // Counted before a free point is looked for, so a character that is in sight but can't
            // be tapped still fails the equality below.
            charactersInSight += character;
            std::vector<const Node*> above = buttons;
            // Later rows are taken to lie over this one: in a table of five, row index 2 avoids
            // the four buttons and rows 3 and 4.
            for (size_t k = i + 1; k < table.size(); ++k) above.push_back(f->sceneChild(table[k].node));
            // A tap on the armed target could move the step on, so such points are refused along
            // with those off the screen.
            const Vec2 p = uncoveredPointOn(thing, above, [f](Vec2 q) { return offScreen(q) || f->isOnArmedTarget(q); });
            if (p.x < 0) continue;  // the armed target itself, or hidden under another
            const double at = r.h.now();
            r.h.tapAt(p);
            r.h.advance(0.3);
            std::vector<std::string> seen;
            // The harness still holds the reacts of earlier rows, so only events from this tap on
            // count, with a millisecond of slack.
            for (auto& e : r.h.events("react"))
                if (e.t >= at - 1e-3) seen.push_back(e.str("node"));
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0], lastName(row.node));
            EXPECT_EQ(f->armedStep(), armed) << "the tap changed the step";
            (character ? characters : props) += 1;
            r.h.advance(0.6);
        }
        // Without this, a room showing no characters would pass the next check as 0 == 0.
        EXPECT_GE(charactersInSight, 1);
        EXPECT_EQ(characters, charactersInSight) << "a character in sight gave no reaction";
        EXPECT_GE(props, 3);
        EXPECT_EQ(f->armedStep(), armed);
    }
}

TEST(RoomReactions, AsTheOriginalNothingInTheRoomsReacts) {
    for (int n : {1, 6, 9}) {
        ReactionSwitches off(false);
        ReactionsRoom r(n);
        ActivityFrame* f = r.frame();
        ASSERT_NE(f, nullptr);
        for (const auto& row : activityDef(n).reactions) {
            Node* thing = f->sceneChild(row.node);
            if (!thing || !inSight(thing)) continue;
            // Later rows aren't avoided here: whichever thing takes the tap, no react may follow.
            const Vec2 p = uncoveredPointOn(thing, {f->homeButton(), f->nextButton(), f->photoButton()},
                                            [f](Vec2 q) { return offScreen(q) || f->isOnArmedTarget(q); });
            if (p.x >= 0) r.h.tapAt(p);
        }
        EXPECT_TRUE(r.h.events("react").empty()) << n;
    }
}
