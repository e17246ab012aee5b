#pragma once
// Activity 1, waking up: ring off the alarm, brush two children's teeth, comb and
// shine the third, fill the geometry box and the school bag.
#include <vector>

#include "activities/ActivityFrame.h"
#include "activities/kit/Steps.h"

class GamePlaySceneAwake : public StepActivity<GamePlaySceneAwake> {
public:
    // The steps in the order the child meets them.
    enum Step : int {
        None = kNoStep,
        Alarm,        // tap the clock
        BathroomBtn,  // tap "btn0"
        Paste,        // tap the tube
        BrushBoy,     // rub the boy's teeth
        PasteAgain,
        BrushGirl,    // rub girl2's teeth
        Comb,         // comb girl1's hair
        Shine,        // shine girl1's face
        BoxBtn,       // bring the geometry box
        BoxItems,     // five items into the box
        BagBtn,       // bring the bag
        BagItems,     // four items into the bag
        Done,
    };

    static const ActivityDef& definition();
    static const std::vector<StepRow<GamePlaySceneAwake>>& steps();
    // The tools and the two containers' items, as the rows use them.
    struct Tools {
        RubDef boyBrush, girlBrush, comb, shiner;
    };
    static const Tools& tools();
    static const std::vector<DragDef>& boxItems();
    static const std::vector<DragDef>& bagItems();

    static constexpr int kRubSoundEvery = 30;
    static constexpr int kFadeStop = 31;  // progress opacity below this: done

protected:
    void onEnterActivity() override;
    void startOpeningHands() override;
    void runOpeningSequence() override;

private:
    // The moments that are this activity's own.
    void wakeUp();
    void rubbed(const char* voice, bool usedPaste);
    void bringContainer(const char* container, const char* button);
    void itemIn(bool box, int item);
    void holdItem(bool box);
    void hintItem(bool box, int item);
    void closeBox();
    void boxAway();
    void closeBag();
    void bagAway();

    engine::RefPtr<engine::Timeline> momBreathing_;
    engine::RefPtr<engine::Timeline> boxTimeline_, bagTimeline_;
};
