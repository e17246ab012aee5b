#pragma once
// Activity 5, washing and cutting food: scrub and rinse six fruits at the sink, carry
// them to a basket, peel and cut a potato and a tomato, carry the pieces to the second
// basket, cut four vegetables and carry them there too.
#include <vector>

#include "activities/ActivityFrame.h"
#include "activities/kit/Steps.h"

class GamePlaySceneWashCut : public StepActivity<GamePlaySceneWashCut> {
public:
    // The steps in the order the child meets them.
    enum Step : int {
        None = kNoStep,
        Start,         // tap the dirty fruits ("rect0")
        Scrub,         // rub the sponge over the fruit in the sink until it foams
        Rinse,         // tap the tap ("nullButton")
        FruitBasket,   // the six clean fruits into "basket0"
        Board,         // tap the cutting board ("cutter")
        Potato,        // on the board panel: the potato,
        Peeler,        // the peeler,
        Tomato,        // the tomato,
        CutBoth,       // the knife
        PiecesBasket,  // the cut potato and tomato into "basket1"
        Cut0,          // the knife cuts the cucumber,
        Cut1,          // the onion,
        Cut2,          // the egg plant,
        Cut3,          // the pepper
        VegetablesBasket,  // the twelve pieces into "basket1"
        Done,
    };

    bool init() override;  // the sink's and the board's timelines

    static const ActivityDef& definition();
    static const std::vector<StepRow<GamePlaySceneWashCut>>& steps();
    static const RubDef& sponge();
    static const std::vector<DragDef>& fruitsDrag();
    static const std::vector<DragDef>& piecesDrag();
    static const std::vector<DragDef>& vegetablesDrag();

    int fruit() const { return fruit_; }  // the fruit at the sink, 0 … 5
    int scrubCount() const { return steps_.rub().count(); }
    engine::Timeline* washTimeline() const { return washTimeline_.get(); }
    engine::Timeline* ptTimeline() const { return ptTimeline_.get(); }

    static constexpr int kScrubSoundEvery = 30;
    static constexpr int kFoamDone = 250;  // a counted move at this foam opacity or more finishes
    static constexpr float kCutTime[4] = {3.33f, 3.33f, 3.55f, 3.33f};

protected:
    void resetTasks() override;  // the steps, and the first fruit in the sink
    void onEnterActivity() override;
    void startOpeningHands() override;
    void runOpeningSequence() override;

private:
    // The moments that are this activity's own.
    void hintSponge();
    void scrubbed();
    void rinse();
    void fruitLeaves();
    void nextFruitArrives();
    void nextFruitOrBasket();
    void fruitsIn();
    void peel();
    void peeled();
    void cutBoth();
    void gatherPieces();
    void piecesOnBoard();
    void piecesIn();
    void cut(int k);
    void cutDone(int k);
    void vegetablesIn();
    void playWash(const char* anim, bool loop) const;
    void playPT(const char* anim, bool loop) const;

    engine::Node* washNode_ = nullptr;
    engine::Node* ptNode_ = nullptr;
    engine::RefPtr<engine::Timeline> washTimeline_, ptTimeline_;
    int fruit_ = 0;
};
