// Every step a child performs, in every activity with step rows, asks for itself: its
// row has a request (a voice line naming what to do with what), the line is there, is a
// voice line, is no praise of a finished step and no other step's request; and left
// alone 15 s, the help says exactly that request (a drag's also with the help hand on
// the item).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Extras.h"
#include "activities/GamePlaySceneAwake.h"
#include "activities/GamePlaySceneCleaning.h"
#include "activities/GamePlaySceneDishWashing.h"
#include "activities/GamePlaySceneEating.h"
#include "activities/GamePlaySceneJuiceMaking.h"
#include "activities/GamePlaySceneSandwich.h"
#include "activities/GamePlaySceneShopping.h"
#include "activities/GamePlaySceneSpaAndMakeUp.h"
#include "activities/GamePlaySceneWashCut.h"
#include "activities/kit/Steps.h"
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// One row as the test sees it, whatever its activity.
struct Row {
    int id;
    bool performed;
    bool drag;
    std::vector<std::string> requests;  // one an item
    std::vector<std::string> grips;     // a drag's item i: the node picked up
    std::string doneSound, tapSound;
};

template <class A>
std::vector<Row> rowsOf() {
    std::vector<Row> out;
    for (const StepRow<A>& r : A::steps()) {
        Row row{r.id, isPerformed(r), r.drags != nullptr, {}, {}, r.doneSound, r.tapSound};
        const int items = r.drags ? static_cast<int>(r.drags->size()) : r.taps ? static_cast<int>(r.taps->size()) : r.items;
        for (int i = 0; i < items; ++i) {
            row.requests.push_back(requestOf(r, i));
            if (r.drags) {
                const DragDef& d = (*r.drags)[static_cast<size_t>(i)];
                row.grips.push_back(*d.grip ? d.grip : d.moves.empty() ? "" : d.moves.front().node);
            }
        }
        out.push_back(row);
    }
    return out;
}

struct Activity {
    const char* name;
    std::function<Scene*()> create;
    std::function<std::vector<Row>()> rows;
    std::vector<int> oneStepForTheChild;  // rows that are the same step again (one request)
};

std::vector<Activity> activities() {
    return {
        {"WakeUp", GamePlaySceneAwake::createScene, rowsOf<GamePlaySceneAwake>, {}},
        {"Shopping", GamePlaySceneShopping::createScene, rowsOf<GamePlaySceneShopping>, {}},
        {"Spa", GamePlaySceneSpaAndMakeUp::createScene, rowsOf<GamePlaySceneSpaAndMakeUp>, {}},
        {"WashAndCut", GamePlaySceneWashCut::createScene, rowsOf<GamePlaySceneWashCut>, {}},
        {"Sandwich", GamePlaySceneSandwich::createScene, rowsOf<GamePlaySceneSandwich>, {}},
        {"Juice", GamePlaySceneJuiceMaking::createScene, rowsOf<GamePlaySceneJuiceMaking>, {}},
        {"Cleaning", GamePlaySceneCleaning::createScene, rowsOf<GamePlaySceneCleaning>, {}},
        {"Eating", GamePlaySceneEating::createScene, rowsOf<GamePlaySceneEating>, {}},
        // The eight plates: each pick is "take the next dirty plate".
        {"DishWashing", GamePlaySceneDishWashing::createScene, rowsOf<GamePlaySceneDishWashing>,
         {GamePlaySceneDishWashing::Pick, GamePlaySceneDishWashing::Pick + 1, GamePlaySceneDishWashing::Pick + 2,
          GamePlaySceneDishWashing::Pick + 3, GamePlaySceneDishWashing::Pick + 4, GamePlaySceneDishWashing::Pick + 5,
          GamePlaySceneDishWashing::Pick + 6, GamePlaySceneDishWashing::Pick + 7}},
    };
}

void PrintTo(const Activity& a, std::ostream* os) { *os << a.name; }

class StepRequests : public ::testing::TestWithParam<Activity> {
protected:
    void SetUp() override {
        for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
        Promotion::resetForTests();
    }
    void TearDown() override {
        extras::setIdleHelp(false);
        Audio::setVoiceRule(nullptr);
        Promotion::resetForTests();
    }
    Harness h;
};

bool among(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

TEST_P(StepRequests, EveryStepAChildPerformsHasItsOwnRequest) {
    const Activity& a = GetParam();
    const std::vector<Row> rows = a.rows();
    std::map<std::string, int> askedBy;  // request: the row that asks with it
    std::vector<std::string> praise;
    for (const Row& r : rows)
        for (const std::string& s : {r.doneSound, r.tapSound})
            if (!s.empty()) praise.push_back(s);
    int performed = 0;
    for (const Row& r : rows) {
        if (!r.performed) continue;
        ++performed;
        for (size_t i = 0; i < r.requests.size(); ++i) {
            const std::string& q = r.requests[i];
            SCOPED_TRACE(std::string(a.name) + " step " + std::to_string(r.id) + " item " + std::to_string(i));
            ASSERT_FALSE(q.empty()) << "a step the child performs has no request";
            EXPECT_TRUE(extras::isVoiceLine(q)) << q;
            EXPECT_FALSE(Files::get().fullPathFor(q).empty()) << q << " is not among the assets";
            EXPECT_EQ(std::find(praise.begin(), praise.end(), q), praise.end()) << q << " is a step's own sound";
            auto [at, fresh] = askedBy.emplace(q, r.id);
            if (!fresh && at->second != r.id)
                EXPECT_TRUE(among(a.oneStepForTheChild, r.id) && among(a.oneStepForTheChild, at->second))
                    << q << " asks for step " << at->second << " too";
            if (fresh) continue;
            // Items of one row are different things: each asks for its own, or all share one.
            if (at->second == r.id && r.requests.size() > 1 && i > 0)
                EXPECT_TRUE(r.requests[0] == q) << q << " asks for another item of the row too";
        }
    }
    EXPECT_GT(performed, 2);
}

// Each step armed in turn (out of the story's order: the help looks only at the armed
// row) and left alone: after 15 s the help says that step's request.
TEST_P(StepRequests, LeftAloneFifteenSecondsEachStepSaysItsRequest) {
    const Activity& a = GetParam();
    extras::setIdleHelp(true);  // its voice rule too
    h.store().setBool("soundState", true);
    h.store().setInt("useCase", 3);  // the short loading overlay
    h.run(a.create());
    h.advance(3.3);
    auto* frame = dynamic_cast<ActivityFrame*>(h.scene()->getChildren().front());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->stepRunner(), nullptr);
    // The opening over: its own first step armed, nothing of it left to arm one later.
    for (int i = 0; i < 10 * 30 && !*frame->stepRequest(); ++i) h.frames(1);
    ASSERT_STRNE(frame->stepRequest(), "") << "the opening armed no step";
    for (const Row& r : a.rows()) {
        if (!r.performed) continue;
        for (size_t i = 0; i < r.requests.size(); ++i) {
            SCOPED_TRACE(std::string(a.name) + " step " + std::to_string(r.id) + " item " + std::to_string(i));
            frame->stepRunner()->armStep(r.id, static_cast<int>(i));
            EXPECT_EQ(frame->stepRequest(), r.requests[i]);
            h.clearTrace();
            h.advance(kIdleHelpAfter + 0.2);
            const auto help = h.events("help");
            ASSERT_EQ(help.size(), 1u);
            EXPECT_EQ(static_cast<int>(help[0].num("step")), r.id);
            EXPECT_EQ(help[0].str("voice"), r.requests[i]);
            EXPECT_TRUE(h.saw("voice", "file", r.requests[i]) || h.saw("voice-wait", "file", r.requests[i]) ||
                        h.saw("voice-again", "file", r.requests[i]))
                << "the request was not said";
            if (r.drag) {
                Node* hand = h.find("helpHand");
                ASSERT_NE(hand, nullptr) << "no hand on the item";
                EXPECT_TRUE(hand->isVisible());
                Node* item = frame->sceneChild(r.grips[i]);
                ASSERT_NE(item, nullptr);
                // On the item (which may hop under its hint meanwhile).
                const Rect b = item->getBoundingBox();
                const Vec2 tip = hand->getParent()->convertToWorldSpace(hand->getPosition());
                const Vec2 lo = item->getParent()->convertToWorldSpace({b.minX(), b.minY()});
                const Vec2 hi = item->getParent()->convertToWorldSpace({b.maxX(), b.maxY()});
                EXPECT_TRUE(tip.x >= lo.x - 20 && tip.x <= hi.x + 20 && tip.y >= lo.y - 20 && tip.y <= hi.y + 20)
                    << "the hand points at (" << tip.x << ", " << tip.y << "), the item is (" << lo.x << ", " << lo.y
                    << ") to (" << hi.x << ", " << hi.y << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Activities, StepRequests, ::testing::ValuesIn(activities()),
                         [](const ::testing::TestParamInfo<Activity>& i) { return std::string(i.param.name); });
