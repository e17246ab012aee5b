#pragma once
// Activity 9, eating: nine dishes fed to the second girl and the boy, then bread, eggs and
// biscuits packed into the lunch box, then a glass of milk.
#include <vector>

#include "activities/ActivityFrame.h"
#include "activities/kit/Steps.h"

class GamePlaySceneEating : public StepActivity<GamePlaySceneEating> {
public:
    enum Step : int {
        None = kNoStep,
        Dishes,  // tap dish 0 … 8 in turn
        Foods,   // bread, eggs, biscuits into the lunch box
        Milk,    // tap the bottle
        Done,
    };

    static const ActivityDef& definition();
    static const std::vector<StepRow<GamePlaySceneEating>>& steps();
    static const std::vector<DragDef>& foods();

    // One dish of the table: who eats it and what is said.
    struct Dish;
    static const std::vector<Dish>& dishes();

protected:
    void resetTasks() override;  // the steps, and the milk not poured
    void onEnterActivity() override;
    void runOpeningSequence() override;
    bool taskTouchBegan(engine::Touch* touch, engine::Vec2 p) override;
    void onPhotoStarted() override;

private:
    engine::Timeline* eater(int dish) const;
    engine::Timeline* box() const { return boxTimeline_.get(); }
    void reward(bool big);
    void tapDish(int dish);
    void hintDish(int dish);
    void showFood(int food, bool on);
    void foodIn(int food);
    void pourMilk();

    engine::RefPtr<engine::Timeline> boxTimeline_, bottleTimeline_;
    bool poured_ = false;
};
