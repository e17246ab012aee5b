#pragma once
// The rig an activity test plays one activity in, on the game's own assets.
//
// Step by step, making one: the game's asset folders on the search path, the promotion
// state reset (it is global, and a test before may have left it), the sound switched on
// unless asked otherwise ("soundState": the music plays), the short loading overlay
// ("useCase" 3), the activity's scene run, then `settle` seconds of game time (by default
// the opening, the overlay and the exit panel's quiet time). Going, it resets the
// promotion state again.
//
// It does not: tap, drag or rub (the harness does, on h), nor know an activity's steps
// beyond the step()/item() the activity answers.
#include "ads/Promotion.h"
#include "assets/manifest.h"
#include "engine/files.h"
#include "harness.h"

struct RigOptions {
    engine::testing::HarnessOptions harness = {};
    bool soundOn = true;
    double settle = 3.3;  // 0: none, the test times the opening itself
};

template <class Activity>
class ActivityRig {
public:
    engine::testing::Harness h;
    double ranAt = 0;  // the game time the scene was run at

    explicit ActivityRig(RigOptions o = {}) : h(o.harness) {
        for (const auto& p : assets::searchPaths()) engine::Files::get().addSearchPath(p);
        Promotion::resetForTests();
        if (o.soundOn) h.store().setBool("soundState", true);
        h.store().setInt("useCase", 3);
        ranAt = h.now();
        h.run(Activity::createScene());
        if (o.settle > 0) h.advance(o.settle);
    }
    ~ActivityRig() { Promotion::resetForTests(); }
    ActivityRig(const ActivityRig&) = delete;
    ActivityRig& operator=(const ActivityRig&) = delete;

    // The activity on screen (nullptr once another screen has come).
    Activity* game() const { return dynamic_cast<Activity*>(h.scene()->getChildren().front()); }

    // Frame by frame until `done` holds, at most `limit` seconds of game time; whether it holds.
    template <class Done>
    bool waitFor(Done done, double limit) {
        for (int i = 0; i < limit * 30 && !done(); ++i) h.frames(1);
        return done();
    }
    // ... until the activity has armed step s (at any of its items), or item `item` of it.
    bool until(int s, double limit = 8) {
        return waitFor([&] { return game()->step() == s; }, limit);
    }
    bool untilArmed(int s, int item, double limit = 8) {
        return waitFor([&] { return game()->step() == s && game()->item() == item; }, limit);
    }
};
