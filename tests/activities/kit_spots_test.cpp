// The kit on a room with three spots and a tray button: a tool working on several
// spots at once (each met spot a counted move of its own, done only off the last),
// and a tray picture's flight (the trail runs on past the tap's end, stops where the
// picture lands, and the burst fires there).
#include <gtest/gtest.h>

#include "activities/ActivityFrame.h"
#include "activities/kit/Steps.h"
#include "ads/Promotion.h"
#include "engine/files.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

class SpotsRoom : public ActivityFrame {
public:
    enum Step { None = kNoStep, Spots };
    SpotsRoom() : ActivityFrame(def()), steps_(*this, rows()) {}
    static const ActivityDef& def() {
        static const ActivityDef d{
            .number = 3,
            .className = "SpotsRoom",
            .sceneFile = "kitSpots.csb",
            .particles = {{0, "particles/moveParticle.plist", 6, true}, {1, "particles/endScene.plist", 6}},
        };
        return d;
    }
    static const RubDef& rub() {
        static const RubDef r = [] {
            RubDef d;
            d.tool = "tool";
            d.toolAtRest = "toolRest";
            d.spots = {{"spot0", -10, 100, 0}, {"spot1", -10, 100, 0}, {"spot2", -10, 100, 0}};
            d.spotsDoneBelow = 120;
            d.soundEvery = 4;
            d.sound = "sounds/rub.mp3";
            d.home = {100, 100};
            d.guide = "guide0";
            d.guides = {"guide1"};
            return d;
        }();
        return r;
    }
    static const std::vector<StepRow<SpotsRoom>>& rows() {
        static const std::vector<StepRow<SpotsRoom>> r = {{.id = Spots, .rub = &rub(), .next = kNoStep}};
        return r;
    }
    static Scene* createScene() { return createSceneWith<SpotsRoom>(); }
    StepRunner<SpotsRoom>& steps() { return steps_; }
    void fly() { updateTexture(0, "home.png", sceneChild("button"), sceneChild("target"), 0); }

protected:
    TrayFlight trayFlight() const override {
        TrayFlight f;
        f.moveEmitter = particle(0);
        f.targetEmitter = particle(1);
        return f;
    }

private:
    StepRunner<SpotsRoom> steps_;
};

struct SpotsRig {
    Harness h;
    SpotsRig() {
        Files::get().addSearchPath(engine::testing::sourceDir() + "/assets/misc");
        Files::get().addSearchPath(engine::testing::sourceDir() + "/tests/fixtures/kit");
        Promotion::resetForTests();
        h.store().setInt("useCase", 3);
        h.run(SpotsRoom::createScene());
        h.advance(3.2);
    }
    ~SpotsRig() { Promotion::resetForTests(); }
    SpotsRoom& room() const { return *dynamic_cast<SpotsRoom*>(h.scene()->getChildren().front()); }
    int opacity(const char* n) const { return h.find(n)->getOpacity(); }
    void moveTo(Vec2 p) {
        h.moveAt(p);
        h.frames(1);
    }
};

}  // namespace

TEST(KitSpots, EachSpotMetCountsAndFadesAloneAndTheRubEndsOnlyOffTheLastSpot) {
    SpotsRig r;
    r.room().steps().arm(SpotsRoom::Spots);
    r.h.pressAt(r.h.pointOf("toolRest"));
    r.h.frames(1);
    EXPECT_TRUE(r.h.find("guide0")->isVisible());
    EXPECT_TRUE(r.h.find("guide1")->isVisible());
    r.moveTo({420, 300});  // on spot0 and spot1 at once
    EXPECT_EQ(r.room().steps().rub().count(), 2);
    EXPECT_EQ(r.opacity("spot0"), 245);
    EXPECT_EQ(r.opacity("spot1"), 245);
    EXPECT_EQ(r.opacity("spot2"), 255);
    EXPECT_FALSE(r.h.find("guide0")->isVisible());
    EXPECT_FALSE(r.h.find("guide1")->isVisible());
    EXPECT_EQ(r.h.events("effect", "file", "sounds/rub.mp3").size(), 0u);
    r.moveTo({421, 300});
    EXPECT_EQ(r.h.events("effect", "file", "sounds/rub.mp3").size(), 1u);  // the 4th counted move
    // Steps stop once a spot is down to `until`.
    for (int i = 0; i < 20; ++i) r.moveTo({420.f + static_cast<float>(i % 2), 300});
    EXPECT_EQ(r.opacity("spot0"), 95);
    EXPECT_EQ(r.room().steps().armed(), SpotsRoom::Spots) << "spot2 is still dark";
    // On the last spot nothing finishes, however faint every spot is.
    for (int i = 0; i < 20; ++i) r.moveTo({700.f + static_cast<float>(i % 2), 300});
    EXPECT_EQ(r.opacity("spot2"), 95);
    EXPECT_EQ(r.room().steps().armed(), SpotsRoom::Spots);
    r.moveTo({600, 500});  // off every spot: done
    EXPECT_EQ(r.room().steps().armed(), kNoStep);
    for (const char* s : {"spot0", "spot1", "spot2"}) EXPECT_EQ(r.opacity(s), 0) << s;
}

TEST(KitSpots, AFlightsTrailOutlivesTheTapAndItsBurstFiresWhereThePictureLandsForASecond) {
    SpotsRig r;
    r.h.pressAt({600, 100});  // the tap that starts the flight ends just after it
    r.h.frames(1);
    r.h.clearTrace();
    r.room().fly();
    r.h.releaseAt({600, 100});
    auto ops = [&](const char* file) {
        std::vector<std::pair<std::string, double>> v;
        for (auto& e : r.h.events("particle", "file", file)) v.emplace_back(e.str("op"), e.t);
        return v;
    };
    const double t0 = r.h.now();
    r.h.advance(2);
    const auto trail = ops("particles/moveParticle.plist");
    const auto burst = ops("particles/endScene.plist");
    ASSERT_EQ(trail.size(), 2u);
    EXPECT_EQ(trail[0].first, "reset");
    EXPECT_EQ(trail[1].first, "stop");
    EXPECT_NEAR(trail[1].second - t0, 0.7, 0.05);
    ASSERT_EQ(burst.size(), 2u);
    EXPECT_EQ(burst[0].first, "reset");
    EXPECT_NEAR(burst[0].second - t0, 0.7, 0.05);
    EXPECT_EQ(burst[1].first, "stop");
    EXPECT_NEAR(burst[1].second - t0, 1.7, 0.05);
}
