/*
 * Shows the photo file saved under the writable path, stretched over the window, with a menu of
 * picture buttons on top. init builds the buttons, loads the photo and attaches the exit panel.
 * Button taps arrive in eventHandler, which tells them apart by comparing the sender with the
 * stored pointers. Home and replay change the scene, while save starts a screen capture whose
 * result comes back later in onScreenShot.
 */
#include "GamePlaySceneSnapShot.h"

#include "ActivityScenes.h"
#include "MainMenu.h"
#include "NDKHelper.h"
#include "activities/ActivityFrame.h"
#include "ads/exitMenu.h"
#include "engine/capture.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;

Scene* GamePlaySceneSnapShot::createScene() { return createSceneWith<GamePlaySceneSnapShot>(); }

bool GamePlaySceneSnapShot::init() {
    if (!loadAd::init()) return false;
    // The same picture serves as normal and pressed image. The result may be null, so each button
    // is tested before it is set up or put in the menu.
    auto item = [this](const char* picture, const char* name) {
        MenuItemImage* i = MenuItemImage::create(picture, picture, [this](Ref* s) { eventHandler(static_cast<Node*>(s)); });
        if (i) i->setName(name);
        return i;
    };
    home_ = item("home.png", "home");
    save_ = item("save.png", "save");
    replay_ = item("refresh.png", "replay");
    if (home_) {
        home_->setPosition(800, 550);
        scaleUpDown(home_, 0.3f, 1.1f, 1.0f);
    }
    if (save_) {
        // Save shares replay's spot at (870, 550), so it starts hidden and at scale 0 and leaves
        // replay as the one seen there.
        save_->setPosition(870, 550);
        save_->setVisible(false);
        save_->setScale(0);
    }
    if (replay_) {
        replay_->setPosition(870, 550);
        replay_->setVisible(true);
        scaleUpDown(replay_, 0.3f, 1.1f, 1.0f);
    }
    std::vector<MenuItem*> items;
    // The casts give the braced list one common element type, which the range loop needs. Null
    // items are left out of the menu.
    for (MenuItem* i : {static_cast<MenuItem*>(home_), static_cast<MenuItem*>(replay_), static_cast<MenuItem*>(save_)})
        if (i) items.push_back(i);
    menu_ = Menu::create(items);
    menu_->setPosition(0, 0);
    addChild(menu_, 5);

    // The photo of the last activity, stretched per axis over the window. A missing
    // or empty picture leaves the screen without one.
    const std::string path = Files::get().writablePath() + ActivityFrame::kPhotoFile;
    photo_ = Sprite::create(path);
    if (photo_ && photo_->getContentSize().width > 0 && photo_->getContentSize().height > 0) {
        photo_->setName("photo");
        photo_->setPosition(0, 0);
        photo_->setAnchorPoint({0, 0});
        addChild(photo_, 0);
        // The photo is at the physical resolution; the window in pixels is the design size.
        const Size win = Director::getInstance()->getWinSizeInPixels();
        // Each axis gets its own factor, so the photo's proportions may change. A 1920x1280 photo
        // in a 960x640 window gets 0.5 and 0.5. The size test above also keeps these divisions
        // from dividing by zero.
        photo_->setScale(win.width / photo_->getContentSize().width, win.height / photo_->getContentSize().height);
    } else {
        WB_LOGW("snapshot", "no photo to show (%s)", path.c_str());
        // An empty sprite was not added to the scene, so the pointer is cleared and photo()
        // reports null.
        photo_ = nullptr;
    }
    Director::getInstance()->textureCache().removeUnusedTextures();

    exitPanel_ = exitMenu::attach(this);
    return true;
}

void GamePlaySceneSnapShot::eventHandler(Node* sender) {
    // Must come before the new sound, or it would cut that off too.
    stopAllEffect();
    playEffect("sounds/selection.mp3");
    if (sender == home_) {
        home_->setEnabled(false);
        // With the listeners gone and the button disabled, a second tap cannot start another scene
        // change.
        Director::getInstance()->eventDispatcher().removeAllEventListeners();
        runScene(MainMenu::createScene());
    } else if (sender == replay_) {
        replay_->setEnabled(false);
        Director::getInstance()->eventDispatcher().removeAllEventListeners();
        runScene(activityScene(kActivityCount));
    } else if (sender == save_) {
        save_->setEnabled(false);
        // Hidden before the capture so that the buttons are not in the picture.
        menu_->setVisible(false);
        playEffect("sounds/camera.mp3");
        // The capture answers through a callback, by which time this layer may be gone. The raw
        // this is used only while the weak reference still holds.
        WeakRef<Node> self(this);
        captureScreen(ActivityFrame::kPhotoFile, [this, self](bool ok, const std::string& path) {
            if (self) onScreenShot(ok, path);
        });
    }
}

void GamePlaySceneSnapShot::onScreenShot(bool ok, const std::string&) {
    if (!ok) return;
    SendMessageWithParams("savePhoto");
    menu_->setVisible(true);
}
