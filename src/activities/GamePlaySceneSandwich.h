#pragma once
// Activity 6, sandwich making: boil potatoes and mash and season them, toast a slice,
// spread mayonnaise, drag five toppings onto the sandwich, fry an egg.
#include <vector>

#include "activities/ActivityFrame.h"
#include "activities/kit/Steps.h"

class GamePlaySceneSandwich : public ActivityFrame {
public:
    // The steps in the order the child meets them.
    enum Step : int {
        None = kNoStep,
        Water,        // tap the sink: the pot fills
        BowlToStove,  // tap the pot
        StoveOn,      // tap the switch
        PotatoesIn,   // tap the plate of potatoes
        Mash,         // tap the spoon
        BlackSalt,    // tap the black-salt shaker
        Salt,         // tap the salt shaker
        Toast,        // tap the slice of bread
        Mayonnaise,   // tap the knife in the jar
        Toppings,     // five toppings dragged onto the sandwich
        Oil,          // tap the oil bottle
        EggIn,        // tap the egg
        Fry,          // tap the spatula
        Done,
    };

    GamePlaySceneSandwich() : ActivityFrame(definition()), steps_(*this, steps()) {}
    static engine::Scene* createScene();

    static const ActivityDef& definition();
    static const std::vector<StepRow<GamePlaySceneSandwich>>& steps();
    static const std::vector<DragDef>& toppings();

    Step step() const { return static_cast<Step>(steps_.armed()); }
    int item() const { return steps_.item(); }
    bool isHeld() const { return steps_.isHeld(); }

    // The particle systems the definition names.
    enum Particle : int { TouchBurst, Trail, CompletionBurst, ExtraBurst };

protected:
    void resetTasks() override { steps_.disarm(); }
    void onEnterActivity() override;
    void startOpeningHands() override;
    void runOpeningSequence() override;
    bool taskTouchBegan(engine::Touch* touch, engine::Vec2 p) override;
    void taskTouchMoved(engine::Touch* touch, engine::Vec2 p) override;
    void taskTouchEnded(engine::Touch* touch, engine::Vec2 p) override;

private:
    // The moments that are this activity's own.
    void stoveOn();
    void stoveOff();
    void gesture(const char* who, float backToBreathingAfter);
    void hintTopping(int t);
    void toppingLanded(int t);
    void fryEgg();

    StepRunner<GamePlaySceneSandwich> steps_;
    engine::RefPtr<engine::Timeline> secondTimeline_;
};
