#pragma once
// Activity 4, dress-up: free play. The child picks one of the three children, opens a
// tray of clothes, bags or glasses for them and taps a thumbnail; the item flies onto
// the child, who is delighted. No tasks in order, no end: home or next leaves.
#include <array>
#include <string>

#include "activities/ActivityFrame.h"
#include "engine/math.h"
#include "engine/particles.h"
#include "engine/ref.h"

class GamePlaySceneDressUp : public ActivityFrame {
public:
    GamePlaySceneDressUp() : ActivityFrame(definition()) {}
    static engine::Scene* createScene();
    bool init() override;  // the tray's thumbnails and controls

    static const ActivityDef& definition();

    static constexpr int kCategoryCount = 9, kPageCount = 2, kItemsPerPage = 3;
    // Where each child goes, and how large, when a child is chosen: [chosen][child].
    struct Place {
        engine::Vec2 at;
        float scale;
    };
    static const Place kArrangements[3][3];
    // The three spots at the left edge for the chosen child's buttons; the others wait
    // at x = kButtonsAway on the same heights.
    static const engine::Vec2 kButtonSpots[3];
    static constexpr float kButtonsAway = -95;
    static const engine::Vec2 kSlots[3];  // thumbnail slots in the tray, top to bottom
    static constexpr float kMoveTime = 0.5f;     // the children rearranging
    static constexpr float kIdleAfter = 3;       // a reaction, then the idle loop
    static constexpr float kGateOpensAfter = 0.5f;  // after an item has landed

    int currentCategory() const { return tray().group; }
    int currentPage() const { return tray().page; }
    bool characterMoving(int i) const { return characterMoving_[static_cast<size_t>(i)]; }
    const std::string& appliedPicture() const { return appliedPicture_; }
    // The thumbnail of category c, page p, slot s; a clothing part (0 … 14).
    engine::Node* thumbnail(int c, int p, int s) { return tray().at(c, p, s); }
    engine::Sprite* part(int i) const { return parts_[static_cast<size_t>(i)]; }

protected:
    void onEnterActivity() override;
    void startOpeningHands() override;
    void runOpeningSequence() override;
    bool taskTouchBegan(engine::Touch* touch, engine::Vec2 p) override;
    void taskTouchMoved(engine::Touch*, engine::Vec2) override {}
    void taskTouchEnded(engine::Touch* touch, engine::Vec2 p) override;
    void onPhotoStarted() override;
    void onScreenShot2(bool ok, const std::string& path) override;
    void gridFunOut() override;
    void applyItem(int category, const std::string& picture, engine::Sprite* flying, engine::Node* target,
                   int item) override;
    TrayFlight trayFlight() const override;

private:
    int childDrawnAt(engine::Vec2 p) const;
    void chooseCharacter(int who);
    void chooseCategory(int k);
    void pickThumbnail(const TrayTouch& t);
    void playIdleLater(int who, float seconds, const char* idle);
    void setControlsVisible(bool on);

    std::array<bool, 3> characterMoving_{};
    std::array<bool, 3> dressed_{};  // each child has worn something
    std::string appliedPicture_;
    std::array<engine::Sprite*, 15> parts_{};
    // Made and kept, never shown.
    engine::RefPtr<engine::ParticleSystem> heartFall_, change_;
};
