#pragma once
// Activity 8, table cleaning: five dirty things into the bin, two puddles wiped, two
// cobwebs brushed away, a plate and a glass laid, then a tablecloth chosen from a tray.
#include <vector>

#include "activities/ActivityFrame.h"
#include "activities/kit/Steps.h"

class GamePlaySceneCleaning : public StepActivity<GamePlaySceneCleaning> {
public:
    enum Step : int {
        None = kNoStep,
        Dirt,   // five things into the bin, one after another
        Wiper,  // the puddles
        Brush,  // the cobwebs
        Plate,
        Glass,
        Table,  // tap the tablecloth button
        Done,
    };

    static const ActivityDef& definition();
    static const std::vector<StepRow<GamePlaySceneCleaning>>& steps();
    static const std::vector<DragDef>& dirt();
    static const std::vector<DragDef>& plate();
    static const std::vector<DragDef>& glass();
    static const RubDef& wiper();
    static const RubDef& brush();

    bool choosingCloth() const { return clothArmed_; }
    // The swatches while a cloth may be chosen, the tick until it is tapped.
    std::vector<engine::Node*> askedTaps() const override;

protected:
    void resetTasks() override;  // the steps, and neither the cloth tray nor the tick armed
    void runOpeningSequence() override;
    bool taskTouchBegan(engine::Touch* touch, engine::Vec2 p) override;
    void onPhotoStarted() override;

private:
    void promptDirt(int n);
    void holdDirt(int n);
    void thrown(int n);
    void laid(bool glass);
    void chooseCloth(int k);
    void tick();

    bool clothArmed_ = false;  // a swatch may be tapped
    bool tickArmed_ = false;   // the tray is in and the tick not tapped yet
};
