#pragma once
// Activity 6, sandwich making: boil potatoes and mash and season them, toast a slice,
// spread mayonnaise, drag five toppings onto the sandwich, fry an egg.
#include <vector>

#include "activities/ActivityFrame.h"
#include "activities/kit/Steps.h"

class GamePlaySceneSandwich : public StepActivity<GamePlaySceneSandwich> {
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

    static const ActivityDef& definition();
    static const std::vector<StepRow<GamePlaySceneSandwich>>& steps();
    static const std::vector<DragDef>& toppings();

    // The particle systems the definition names.
    enum Particle : int { TouchBurst, Trail, CompletionBurst, ExtraBurst };

protected:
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

    engine::RefPtr<engine::Timeline> secondTimeline_;
};
