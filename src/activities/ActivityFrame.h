#pragma once
// The frame every activity stands on: the room's scene file and its characters, the
// three corner buttons (home, next, photo), the sound button, the touch prefix, the
// photo with its fly-away thumbnail, the hand-over to the level-up panel, the item
// tray. An activity gives its ActivityDef, its step rows (activities/kit/Steps.h;
// StepActivity there is the base of an activity with rows) and the few hooks below.
//
// Step by step, the frame calls:
//   init():    resetTasks(); the particles, the room, the buttons and the characters
//              of the definition; banner, interstitial and exit panel if set up then.
//   onEnter(): buttons (no next button where the definition has no next activity),
//              sound button, particles, the room (unless added at init), then
//              onEnterActivity(); then the ads set up when entering.
//   the entering transition finished, and the loading overlay and the advert gone
//              (loadAd::whenAdvertGone): the start voice, startOpeningHands(),
//              runOpeningSequence().
//   a touch:   refused while the touch gate is closed or the frame is locked; else the
//              touch emitter, then the corner buttons (the one drawn on top first),
//              then taskTouchBegan(); moves and ends go to taskTouchMoved() and
//              taskTouchEnded() (a cancelled touch ends). A touch off the armed step's
//              target then goes to the room's reactions (ActivityDef::reactions); one
//              that made a thing react is a wrong try for the steps.
//   the end:   endActivity() and showLevelUp() hold the finished room kPayoffHold s,
//              its characters reacting, before the panel (extras::payoffHold).
//   all done:  roomDone() (the rooms without a panel) says so and points at next.
//   a photo:   onPhotoStarted() once the capture has begun; the photo holds what the
//              child made: the hints' hands and gloves and the previews of earlier
//              photos are held out of the frame it is taken in (not hidden: the hints'
//              timelines and the steps go on as ever).
//   the tray:  applyItem() when a picture from the tray has arrived.
//
// An activity may: find nodes of its room with sceneChild(), play its timelines, run
// its own waits with after(), use the small moments below (each a no-op on what is
// missing) instead of writing its own, ask trayTouch() what a touch hit on the tray,
// lock touches, call takePhoto() and endActivity(). It does not: add or remove the
// corner buttons, touch the listeners, or change scene itself (home, next and the
// panel's buttons do that, through leaveTo).
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "activities/kit/ActivityDef.h"
#include "Reactions.h"
#include "activities/kit/ItemTray.h"
#include "assets/screens/activity_frame.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "engine/timeline.h"
#include "loadAd.h"

namespace engine {
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace engine
class exitMenu;
class LevelUp;

struct DragDef;
struct RubDef;

// What the armed step asks the child for (none of them: nothing a touch can do).
struct StepAsk {
    engine::Node* tap = nullptr;
    const DragDef* drag = nullptr;
    const RubDef* rub = nullptr;
};

// What the frame hands touches to when an activity runs its steps (StepRunner): every
// finger's, each with its touch id.
class StepTouches {
public:
    virtual void touchBegan(int finger, engine::Vec2 p) = 0;
    virtual void touchMoved(int finger, engine::Vec2 p) = 0;
    virtual void touchEnded(int finger) = 0;
    virtual StepAsk asked() const = 0;
    // The voice line that asks for the step armed now ("" none).
    virtual const char* request() const = 0;
    // Arms a step by its id (and item) at once, out of turn (tests).
    virtual void armStep(int id, int item) = 0;
    // Whether a touch at p is on what the armed step waits for (its tap, its tool or item,
    // the spot a tool is rubbed on), or is one any touch will do for.
    virtual bool isOnTarget(engine::Vec2 p) const = 0;
    // A touch off the target made `thing` react (the guided wrong try).
    virtual void wrongTry(engine::Node* thing) = 0;
    virtual int armedStep() const = 0;  // the armed row's id (0: none)

protected:
    ~StepTouches() = default;
};

class ActivityFrame : public loadAd {
public:
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    virtual void onScreenShot2(bool ok, const std::string& path);
    static constexpr const char* kPhotoFile = "GalleryImageName.png";
    static constexpr const char* kPhotoThumb = "photoThumb";  // a photo's shrinking preview
    // The last reward panel asks for the photo after its cheer (0.48 s in, 2.2 s long).
    static constexpr const char* kTakePhotoVoice = assets::activity_frame::kTakePhotoVoice;
    static constexpr float kTakePhotoAfter = 2.9f;

    const ActivityDef& def() const { return def_; }
    engine::Node* sceneNode() const { return scene_; }
    engine::Timeline* sceneTimeline() const { return sceneTimeline_.get(); }
    engine::Sprite* homeButton() const { return home_; }
    engine::Sprite* nextButton() const { return next_; }
    engine::Sprite* photoButton() const { return photo_; }
    // What a tap takes the photo with: the photo button, or the level-up panel's capture
    // button once showLevelUp(true) has handed it over.
    engine::Node* photoTarget() const { return photoTarget_ ? photoTarget_ : photo_; }
    LevelUp* levelUpPanel() const { return levelUp_; }
    engine::Node* character(const std::string& name) const;
    engine::Timeline* characterTimeline(const std::string& name) const;
    // The particle system the definition gave this id (nullptr for an id it does not
    // name, or when the file failed to load).
    engine::ParticleSystem* particle(int id) const;
    engine::ParticleSystem* touchEmitter() const { return touchEmitter_; }
    bool isLocked() const { return lock_; }
    // A node of the room by name or path; a missing one is logged once ("" is none, never
    // logged). A path that starts with "/" names children from the room down
    // ("/teaMaking/milkBtn").
    engine::Node* sceneChild(const std::string& path) const;
    // The same for one who only looks whether the room has it (the monkey trying the
    // names free play may have): a missing one is not logged.
    engine::Node* sceneChildIfAny(const std::string& path) const;
    // Speaks a voice line, one at a time: after the line still speaking (engine/audio.h
    // has the rule). The start voice is one.
    unsigned say(const std::string& file);
    // Plays an animation of the room's timeline, once or looping.
    void play(const char* anim, bool loop = false) const;
    // Pauses the room's timeline where it is (a prompt's loop, once the step is taken).
    void pauseRoom() const;

    // ---- small moments, each a no-op on a missing node, timeline or particle system
    // Shows or hides a node of the room (a path as sceneChild() takes it).
    void show(const std::string& path, bool on) const;
    // Plays an animation on a character's timeline, or on any timeline; a null anim
    // pauses it where it is.
    void playOn(const std::string& character, const char* anim, bool loop = false) const;
    static void playOn(engine::Timeline* timeline, const char* anim, bool loop = false);
    // Puts a character's timeline back on its first frame, paused (a pointing hand at rest).
    void rewind(const std::string& character) const;
    // Restarts particle systems by id, in the order given; stops them.
    void burst(std::initializer_list<int> ids) const;
    void stopParticles(std::initializer_list<int> ids) const;
    // A step well done: the completion sound, then a burst of the given system.
    void celebrate(int particleId);
    // A timeline of `file` run on `node` (a panel or a character with a second file of
    // its own); nullptr when the node is missing or the file does not load.
    static engine::RefPtr<engine::Timeline> timelineOn(engine::Node* node, const char* file);
    // The activity's step runner, which then gets every touch past the frame's own.
    void runSteps(StepTouches& steps) { steps_ = &steps; }
    // What its armed step asks for (the monkey's guide plays it).
    StepAsk stepAsk() const { return steps_ ? steps_->asked() : StepAsk{}; }
    // What a tap does something on now outside the step rows (the activity's own
    // moments); the monkey's guide offers them too.
    virtual std::vector<engine::Node*> askedTaps() const { return {}; }
    const ItemTray& tray() const { return tray_; }
    StepTouches* stepRunner() const { return steps_; }
    // The voice line that asks for the step armed now, naming what to do with what ("" when
    // no step a child performs is armed): what the help says, and any reaction that asks
    // the child again.
    const char* stepRequest() const { return steps_ ? steps_->request() : ""; }
    // The help hand ("helpHand", the rooms' small pointing hand) points at the node for a
    // moment, its finger tip on the node's middle, with a nod; then it hides again.
    void pointAt(engine::Node* target);
    static constexpr float kPointingSeconds = 1.6f;
    // What answers a tap in the room (characters and props), from the definition.
    Reactions& reactions() { return reactions_; }
    int armedStep() const { return steps_ ? steps_->armedStep() : 0; }
    // Whether a touch at this screen point would be on the armed step's target.
    bool isOnArmedTarget(engine::Vec2 world) const { return steps_ && steps_->isOnTarget(convertToNodeSpace(world)); }
    // The pointing hand on the next button once the room is done (nullptr before).
    engine::Node* nextHand() const { return nextHand_; }
    static constexpr const char* kPointingHand = assets::activity_frame::kPointingHand;

protected:
    explicit ActivityFrame(const ActivityDef& def) : def_(def) {}

    // ---- hooks an activity fills
    virtual void resetTasks() {}          // clears task flags and counters
    virtual void onEnterActivity() {}     // its own opening actions when entering
    virtual void startOpeningHands() {}   // shakes the first pointing hand(s)
    virtual void runOpeningSequence() {}  // btnCome, the first prompt...
    // The task tests after the frame's own; the return value claims the touch. By
    // default they go to the steps given to runSteps().
    virtual bool taskTouchBegan(engine::Touch*, engine::Vec2 p);
    virtual void taskTouchMoved(engine::Touch*, engine::Vec2 p);
    virtual void taskTouchEnded(engine::Touch*, engine::Vec2 p);
    virtual void onPhotoStarted() {}  // once a capture has started (buttons hidden)

    // ---- helpers for activities
    void takePhoto();
    // The end of the activity: the star sound, the level-up panel, buttons away.
    void endActivity();
    // A room without a reward panel is done: says so (`line`) and points at next, once.
    void roomDone(const char* line);
    // Seconds from the last thing that made a room done to its line (the delight said first).
    static constexpr float kRoomDoneAfter = 2.2f;
    // The star sound and the level-up panel alone; with photoFromPanel the panel's capture
    // button becomes the photo button (the last activity's photo leads on).
    LevelUp* showLevelUp(bool photoFromPanel);
    // The room is finished: traced as "room-finished" {activity}, and its star on the map
    // (the level-up panel says so for the rooms that end with one; the spa and the
    // dress-up, which end without, call it themselves).
    void roomFinished() const;
    void setLocked(bool on) { lock_ = on; }

    // ---- the item tray (the spa and the dress-up)
    ItemTray& tray() { return tray_; }
    // What a touch at p (in this layer's space) hit on the tray; see ItemTray::touch().
    TrayTouch trayTouch(engine::Vec2 p, bool categoriesOpen = true) const {
        return tray_.touch(convertToWorldSpace(p), categoriesOpen);
    }
    // The same for a touch, one finger at a time: while a finger that hit an item is
    // down, another finger's touch hits no item.
    TrayTouch trayTouch(const engine::Touch* touch, engine::Vec2 p, bool categoriesOpen = true) {
        return tray_.touch(touch ? touch->id : 0, convertToWorldSpace(p), categoriesOpen);
    }
    void gridFun() { tray_.show(); }
    virtual void gridFunOut() { tray_.hideAll(); }
    void updateTexture(int item, const std::string& picture, engine::Node* source, engine::Node* target, int tag);
    virtual void applyItem(int /*item*/, const std::string& /*picture*/, engine::Sprite* /*flying*/,
                           engine::Node* /*target*/, int /*tag*/) {}
    virtual TrayFlight trayFlight() const { return {}; }

    // ---- the family's idle loop (one activity uses it): "ani0" on mom and girl1, 3 s,
    // on girl2 and mom, 3 s, for ever
    void girlAnimations();

private:
    void setUpAds(bool banner, bool panel);
    void holdOutOfPhoto();
    void bringBackAfterPhoto();
    // Leaves for the scene `make` builds: listeners, waits and sounds of this screen
    // go first, so the new screen's own listeners survive.
    void leaveTo(std::function<engine::Scene*()> make, bool storePointer);

    struct Character {
        engine::Node* node = nullptr;
        engine::RefPtr<engine::Timeline> timeline;
        std::string name;
    };
    struct Particles {
        engine::ParticleSystem* system;
        int id;
        int z;
        bool sparksAtTouch;
    };

    ActivityDef def_;
    engine::Node* scene_ = nullptr;
    engine::RefPtr<engine::Timeline> sceneTimeline_;
    engine::ParticleSystem* touchEmitter_ = nullptr;
    std::vector<Character> characters_;
    std::vector<Particles> particles_;  // in the definition's order; a failed file leaves a null
    // Made at initialisation, added when the layer enters: kept alive till then.
    std::vector<engine::RefPtr<engine::Node>> waitingForEnter_;
    engine::Sprite* home_ = nullptr;
    engine::Sprite* next_ = nullptr;
    engine::Sprite* photo_ = nullptr;
    engine::Node* photoTarget_ = nullptr;
    exitMenu* exitPanel_ = nullptr;
    LevelUp* levelUp_ = nullptr;
    Reactions reactions_;
    engine::Sprite* nextHand_ = nullptr;
    bool payoffHeld_ = false;
    bool roomDone_ = false;  // said once  // the finished room has been held (once: the panel comes then)
    // The finished room's moment: each character reacts in turn, then `then` runs.
    void holdPayoff(std::function<void()> then);
    bool lock_ = false;
    StepTouches* steps_ = nullptr;
    engine::Sprite* helpHand_ = nullptr;  // made at its first pointing
    ItemTray tray_;
    std::vector<engine::RefPtr<engine::Node>> heldOutOfPhoto_;
    mutable std::set<std::string> reportedMissing_;
};
