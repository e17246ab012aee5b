#pragma once
// Activity 2, shopping: write the shopping list with the mother, then fetch twelve
// goods from the shelves into her cart, one at a time as she asks for them.
#include <vector>

#include "activities/ActivityFrame.h"
#include "activities/kit/Steps.h"

class GamePlaySceneShopping : public StepActivity<GamePlaySceneShopping> {
public:
    // The steps in the order the child meets them.
    enum Step : int {
        None = kNoStep,
        List,       // tap the notepad
        Pen1,       // tap the pen: the first line is written
        Pen2,       // tap the pen again: the second line
        Goods0to1,  // goods 0 and 1, then the shelf turns to the fridge
        Goods2to4,  // goods 2 to 4 from the fridge, then the shelf turns back
        Goods5to11,
    };

    static const ActivityDef& definition();
    static const std::vector<StepRow<GamePlaySceneShopping>>& steps();
    // Good n dragged from its shelf onto the cart, all twelve in the order asked for.
    static const std::vector<DragDef>& goods();

    // The good asked for now (-1 before the first and once the last has landed).
    int requested() const;
    engine::Timeline* momBreathTimeline() const { return momBreath_.get(); }

    static constexpr float kSecondChimeAfter = 0.15f;  // a double cart step chimes twice

protected:
    void resetTasks() override;  // the steps, and no good asked for yet
    void onEnterActivity() override;
    void startOpeningHands() override;
    void runOpeningSequence() override;

private:
    // The moments that are this activity's own; n is the good's number 0 … 11.
    void request(int n);
    void shakeGood(int n);
    void pickUp(int n);
    void landed(int n);
    void cartStep(int n);

    engine::RefPtr<engine::Timeline> momBreath_;
    int shownRequest_ = -1;  // the good whose picture the bubble shows
};
