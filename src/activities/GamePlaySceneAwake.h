#pragma once
// Activity 1, waking up: ring off the alarm, brush two children's teeth, comb and
// shine the third, fill the geometry box and the school bag.
#include <array>

#include "activities/ActivityFrame.h"

class GamePlaySceneAwake : public ActivityFrame {
public:
    // The steps in the order the child meets them.
    enum class Step {
        None,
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

    GamePlaySceneAwake() : ActivityFrame(activitySlots(1)) {}
    static engine::Scene* createScene();
    bool init() override { return ActivityFrame::init(); }

    Step step() const { return step_; }
    int item() const { return item_; }
    int rubCount() const { return rubCount_; }
    bool isHeld() const { return held_; }

    static constexpr int kRubSoundEvery = 30;
    static constexpr int kFadeStop = 31;  // progress opacity below this: done

protected:
    std::vector<CharacterSlot> characterSlots() const override;
    void createParticles() override;
    void resetTasks() override;
    std::string startVoice() const override { return "sounds/awake-up-scene/speaking/start.mp3"; }
    void startOpeningHands() override;
    void runOpeningSequence() override;
    bool taskTouchBegan(engine::Touch* touch, engine::Vec2 p) override;
    void taskTouchMoved(engine::Touch* touch, engine::Vec2 p) override;
    void taskTouchEnded(engine::Touch* touch, engine::Vec2 p) override;
    void onEnterActivity() override;

public:
    // The rubbing tools and the two containers, as tables (defined with the code).
    struct Tool;
    struct Container;

private:
    const Tool* currentTool() const;
    Container& currentContainer();

    engine::Node* node(const char* path) const;
    void arm(Step s);
    void after(float seconds, std::function<void()> then);
    bool tapped(const char* path, engine::Vec2 p) const;
    void rub();
    void finishRub(const Tool& t);
    void letGoOfTool(const Tool& t);
    void moveItem(engine::Vec2 p);
    void dropItem();
    void letGoOfItem();
    void closeBox();
    void closeBag();

    Step step_ = Step::None;
    int item_ = 0;  // which item of the box or bag is armed
    bool held_ = false;
    int rubCount_ = 0;
    engine::RefPtr<engine::Timeline> momBreathing_;
    engine::RefPtr<engine::Timeline> boxTimeline_, bagTimeline_;
    engine::ParticleSystem* endA_ = nullptr;
    engine::ParticleSystem* endB_ = nullptr;
};
