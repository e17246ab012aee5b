#pragma once
// Activity 3, spa and make-up: wash, rinse and dry the boy; clean the first girl's ear
// of dirt, germs and rashes, steam her face and take her pimples away; take the
// second girl's dark circles away, then make her up with earrings and blush for as
// long as the child likes. It ends in free play, with no level-up panel.
#include <string>
#include <vector>

#include "activities/ActivityFrame.h"
#include "activities/kit/Steps.h"

class GamePlaySceneSpaAndMakeUp : public StepActivity<GamePlaySceneSpaAndMakeUp> {
public:
    // The tasks in the order the child meets them.
    enum Step : int {
        None = kNoStep,
        Soap,           // rub the soap on the boy's face
        Shower,         // tap the shower
        Towel,          // rub him dry
        EarStick,       // tap the ear sticks: the ear panel comes in
        EarDirt,        // the cleaner on four dirt spots
        EarGerms,       // the laser on two germs
        EarRashes,      // the cotton pad on three rashes; the panel goes
        Steamer,        // the steamer onto the first girl's face
        PimpleRemover,  // the remover onto her face
        DarkCircles,    // tap the cucumber slices
        MakeUp,         // categories, pages and pictures, without end
    };

    bool init() override;  // the window's frames and the tray

    static const ActivityDef& definition();
    static const std::vector<StepRow<GamePlaySceneSpaAndMakeUp>>& steps();
    struct Rubs {
        RubDef soap, towel, earDirt, germs, rashes;
    };
    static const Rubs& rubs();
    struct Drags {
        std::vector<DragDef> steamer, pimpleRemover;
    };
    static const Drags& drags();

    static constexpr int kCategories = 2, kPages = 2, kSlots = 3;

    bool makeUpArmed() const { return makeUpArmed_; }
    int trayCategory() const { return tray().group; }
    int trayPage() const { return tray().page; }
    const std::string& appliedPicture() const { return appliedPicture_; }
    int appliedItem() const { return appliedItem_; }
    // The tray's picture of category c, page p, slot k (named "thumb" + its item).
    engine::Node* trayPicture(int c, int p, int k) const { return tray().at(c, p, k); }

protected:
    void resetTasks() override;  // the steps, and the make-up neither armed nor applied
    void onEnterActivity() override;
    void startOpeningHands() override;
    void runOpeningSequence() override;
    bool taskTouchBegan(engine::Touch* touch, engine::Vec2 p) override;
    void onPhotoStarted() override;
    void onScreenShot2(bool ok, const std::string& path) override;
    void gridFunOut() override;
    void applyItem(int item, const std::string& picture, engine::Sprite* flying, engine::Node* target,
                   int tag) override;
    TrayFlight trayFlight() const override;

private:
    // The moments that are this activity's own.
    void soaped();
    void showerOn();
    void dried();
    void earPanelIn();
    void earToolDone(const char* sound, bool girlCheers);
    void earPanelOut();
    void steamOn();
    void steamOff();
    void pimplesPressed();
    void pimplesGone();
    void darkCirclesFade();
    void darkCirclesGone();
    void makeTray();
    bool makeUpTouch(const engine::Touch* touch, engine::Vec2 p);
    void applyPicked(const TrayTouch& t);

    bool makeUpArmed_ = false;
    std::string appliedPicture_;
    int appliedItem_ = -1;
    int picks_ = 0;  // make-up picks that have landed
};
