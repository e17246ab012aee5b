#pragma once
// Activity 10, dish washing: eight plates, each picked from the pile, soaped, scrubbed,
// rinsed, dried and put in the rack; then the panel, whose capture button takes the
// morning's photo to the snapshot screen.
#include <vector>

#include "activities/ActivityFrame.h"
#include "activities/kit/Steps.h"

class GamePlaySceneDishWashing : public ActivityFrame {
public:
    enum Step : int {
        None = kNoStep,
        Pick,  // Pick + N: tap dirty plate N (8 rows)
        Soap = Pick + 8,
        Scrub,
        Rinse,
        Dry,
        Place,
        Done,
    };

    GamePlaySceneDishWashing() : ActivityFrame(definition()), steps_(*this, steps()) {}
    static engine::Scene* createScene();

    static const ActivityDef& definition();
    static const std::vector<StepRow<GamePlaySceneDishWashing>>& steps();
    static const RubDef& scrub();
    static const RubDef& dry();

    Step step() const { return static_cast<Step>(steps_.armed()); }
    int plate() const { return plate_; }
    int rubCount() const { return steps_.rub().count(); }
    bool isHeld() const { return steps_.isHeld(); }

    // The photo's completion: to the snapshot screen, or (failed) the panel back.
    void onScreenShot(bool ok, const std::string& path);
    void onScreenShot2(bool ok, const std::string& path) override { onScreenShot(ok, path); }

protected:
    void resetTasks() override;
    void onEnterActivity() override;
    void runOpeningSequence() override;
    void onPhotoStarted() override;

private:
    void pickPlate();
    void rinse();
    void rinsed();
    void dried();
    void placePlate();
    void putAway();
    void farewell();
    void finish();

    StepRunner<GamePlaySceneDishWashing> steps_;
    int plate_ = 0;
    engine::Vec2 captureHome_;
};
