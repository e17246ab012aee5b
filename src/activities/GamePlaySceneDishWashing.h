#pragma once
// Activity 10, dish washing: eight plates, each picked from the pile, soaped, scrubbed,
// rinsed, dried and put in the rack; then the panel, whose capture button takes the
// morning's photo to the snapshot screen.
#include <vector>

#include "activities/ActivityFrame.h"
#include "activities/kit/Steps.h"

class GamePlaySceneDishWashing : public StepActivity<GamePlaySceneDishWashing> {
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

    static const ActivityDef& definition();
    static const std::vector<StepRow<GamePlaySceneDishWashing>>& steps();
    static const RubDef& scrub();
    static const RubDef& dry();

    int plate() const { return plate_; }

    // The photo's completion: to the snapshot screen, or (failed) the panel back.
    void onScreenShot(bool ok, const std::string& path);
    void onScreenShot2(bool ok, const std::string& path) override { onScreenShot(ok, path); }

protected:
    void resetTasks() override;  // the steps, the first plate, and the morning not completed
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

    int plate_ = 0;
    engine::Vec2 captureHome_;
};
