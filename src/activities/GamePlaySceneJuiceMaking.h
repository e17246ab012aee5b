#pragma once
// Activity 7, juice, tea and biscuits: cut three fruits and blend them with milk, sugar
// and ice; make tea on the stove; lay four biscuits on the plate.
#include <vector>

#include "activities/ActivityFrame.h"
#include "activities/kit/Steps.h"

class GamePlaySceneJuiceMaking : public StepActivity<GamePlaySceneJuiceMaking> {
public:
    // The steps in the order the child meets them.
    enum Step : int {
        None = kNoStep,
        CutApple,    // tap the knife
        CutMango,    // the same knife, 4 s after the last cut
        CutPear,
        JugFruit,    // tap the plate of chunks
        Milk,        // the kitchen's milk, sugar and ice
        Sugar,
        Ice,
        BlenderOn,   // tap the switch
        BlenderOff,  // tap the lit switch
        TeaMilk,     // the tea corner's milk, sugar, water
        TeaSugar,
        Water,
        Stove,       // light the stove
        Kettle,      // pour the tea
        Cookies,     // fetch the biscuits
        Biscuits,    // four biscuits onto their places
    };

    bool init() override;  // the tea corner's and the biscuits' timelines

    static const ActivityDef& definition();
    static const std::vector<StepRow<GamePlaySceneJuiceMaking>>& steps();
    static const std::vector<DragDef>& biscuits();

    engine::Timeline* teaTimeline() const { return teaTimeline_.get(); }
    engine::Timeline* biscuitTimeline() const { return biscuitTimeline_.get(); }

    // The particle systems the definition names.
    enum Particle : int { Trail, Click, Completion, Extra };

protected:
    void startOpeningHands() override;
    void runOpeningSequence() override;

private:
    // The moments that are this activity's own.
    void tea(const char* anim, bool loop);  // on the tea corner's timeline; null pauses
    void landed(int biscuit);

    engine::RefPtr<engine::Timeline> teaTimeline_, biscuitTimeline_;
};
