#pragma once
// The frame every activity stands on: the scene file and its characters, the three
// corner buttons (home, next, photo), the sound button, the touch prefix, the photo
// capture with its fly-away thumbnail, the hand-over to the level-up panel at the
// end, and the item tray two activities use. An activity fills the slots
// (ActivitySlots) and the hooks below with its own tasks.
#include <set>
#include <string>
#include <vector>

#include "activities/ActivitySlots.h"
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

    const ActivitySlots& slots() const { return slots_; }
    engine::Node* sceneNode() const { return scene_; }
    engine::Timeline* sceneTimeline() const { return sceneTimeline_.get(); }
    engine::Sprite* homeButton() const { return home_; }
    engine::Sprite* nextButton() const { return next_; }
    engine::Sprite* photoButton() const { return photo_; }
    LevelUp* levelUpPanel() const { return levelUp_; }
    engine::Node* character(const std::string& name) const;
    engine::Timeline* characterTimeline(const std::string& name) const;
    bool isLocked() const { return lock_; }

protected:
    explicit ActivityFrame(const ActivitySlots& slots) : slots_(slots) {}

    struct CharacterSlot {
        std::string name;       // child of the scene node
        std::string file;       // its own scene file, for its timeline
        std::string startAnim;  // played looping once it is set up ("" for none)
    };

    // ---- slots an activity fills
    virtual std::vector<CharacterSlot> characterSlots() const { return {}; }
    // Creates the activity's particle systems with addParticles (slot "particles").
    virtual void createParticles() {}
    virtual void resetTasks() {}                 // clears task flags and counters
    virtual void onEnterActivity() {}            // its own opening actions when entering
    virtual std::string startVoice() const { return ""; }
    virtual void startOpeningHands() {}          // shakes the first pointing hand(s)
    virtual void runOpeningSequence() {}         // btnCome, the first prompt...
    // The task tests after the frame's own; the return value claims the touch.
    virtual bool taskTouchBegan(engine::Touch*, engine::Vec2 /*p*/) { return true; }
    virtual void taskTouchMoved(engine::Touch*, engine::Vec2 /*p*/) {}
    virtual void taskTouchEnded(engine::Touch*, engine::Vec2 /*p*/) {}
    // Called once a capture has started (after the buttons are hidden).
    virtual void onPhotoStarted() {}

    // ---- helpers for activities
    // A particle system placed at (480, 320) and stopped when the layer enters.
    engine::ParticleSystem* addParticles(const std::string& file, int z, bool followsFinger = false);
    void takePhoto();
    // The end of the activity: the star sound, the level-up panel, buttons away.
    void endActivity();
    void setLocked(bool on) { lock_ = on; }
    // A node of the scene file by name or path; a missing one is logged once.
    engine::Node* sceneChild(const std::string& path) const;

    // ---- the item tray (flat index group*100 + page*10 + item)
    void setTray(std::vector<engine::Node*> items, int groups, int pages, int perPage);
    void gridFun();
    virtual void gridFunOut();
    void updateTexture(int item, const std::string& picture, engine::Node* source, engine::Node* target, int tag);
    virtual void applyItem(int /*item*/, const std::string& /*picture*/, engine::Sprite* /*flying*/,
                           engine::Node* /*target*/, int /*tag*/) {}
    virtual const char* traySound() const { return "completion-2.mp3"; }
    virtual float trayItemScale() const { return 0.6f; }
    int trayGroup_ = 0, trayPage_ = 0;
    engine::ParticleSystem* trayMoveEmitter_ = nullptr;
    engine::ParticleSystem* trayTargetEmitter_ = nullptr;

    // ---- the family's idle loop (one activity uses it)
    void girlAnimations();

    ActivitySlots slots_;
    engine::Node* scene_ = nullptr;
    engine::RefPtr<engine::Timeline> sceneTimeline_;
    engine::ParticleSystem* touchEmitter_ = nullptr;

private:
    void setUpAds(bool banner, bool panel);
    void leaveTo(engine::Scene* scene, bool storePointer);

    struct Character {
        engine::Node* node = nullptr;
        engine::RefPtr<engine::Timeline> timeline;
        std::string name;
    };
    std::vector<Character> characters_;
    struct Particles {
        engine::ParticleSystem* system;
        int z;
    };
    std::vector<Particles> particles_;
    // Made at initialisation, added when the layer enters: kept alive till then.
    std::vector<engine::RefPtr<engine::Node>> waitingForEnter_;
    engine::Sprite* home_ = nullptr;
    engine::Sprite* next_ = nullptr;
    engine::Sprite* photo_ = nullptr;
    exitMenu* exitPanel_ = nullptr;
    LevelUp* levelUp_ = nullptr;
    bool lock_ = false;
    std::vector<engine::Node*> trayItems_;
    mutable std::set<std::string> reportedMissing_;
    int trayGroups_ = 0, trayPages_ = 0, trayPerPage_ = 0;
};
