/*
 * Shows the last activity's photo over the whole screen with buttons above it and, when kept
 * photos are on, a strip of thumbnails to choose from. init builds the screen and addStrip the
 * thumbnails; a tap on one goes through show, which changes the large picture, and then mark,
 * which updates the strip. stripFiles_ and thumbs_ run in step, so one index serves both, and
 * shownFile_ names the picture on show. The buttons share eventHandler, which tells them apart by
 * pointer.
 */
#include "GamePlaySceneSnapShot.h"

#include <algorithm>

#include "ActivityScenes.h"
#include "Extras.h"
#include "PhotoAlbum.h"
#include "MainMenu.h"
#include "NDKHelper.h"
#include "activities/ActivityFrame.h"
#include "ads/exitMenu.h"
#include "engine/capture.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/trace.h"

using namespace engine;

Scene* GamePlaySceneSnapShot::createScene() { return createSceneWith<GamePlaySceneSnapShot>(); }

bool GamePlaySceneSnapShot::init() {
    if (!loadAd::init()) return false;
    // A picture that cannot be loaded gives a null button, so each use below is guarded and the
    // menu receives just the buttons that exist.
    auto item = [this](const char* picture, const char* name) {
        MenuItemImage* i = MenuItemImage::create(picture, picture, [this](Ref* s) { eventHandler(static_cast<Node*>(s)); });
        if (i) i->setName(name);
        return i;
    };
    home_ = item("home.png", "home");
    save_ = item("save.png", "save");
    replay_ = item("refresh.png", "replay");
    // The buttons keep to the screen's top-right corner.
    Director* d = Director::getInstance();
    if (home_) {
        d->pinToScreen(home_, {800, 550});
        scaleUpDown(home_, 0.3f, 1.1f, 1.0f);
    }
    if (save_) {
        d->pinToScreen(save_, {870, 550});
        save_->setVisible(false);
        save_->setScale(0);
    }
    if (replay_) {
        d->pinToScreen(replay_, {870, 550});
        replay_->setVisible(true);
        scaleUpDown(replay_, 0.3f, 1.1f, 1.0f);
    }
    std::vector<MenuItem*> items;
    for (MenuItem* i : {static_cast<MenuItem*>(home_), static_cast<MenuItem*>(replay_), static_cast<MenuItem*>(save_)})
        if (i) items.push_back(i);
    menu_ = Menu::create(items);
    menu_->setPosition(0, 0);
    addChild(menu_, 5);

    // The photo of the last activity, stretched per axis over the window (in the
    // keep-shapes view at its own shape over the screen it was taken of). A missing or
    // empty picture leaves the screen without one.
    const std::string path = Files::get().writablePath() + ActivityFrame::kPhotoFile;
    photo_ = Sprite::create(path);
    // The size is tested as well as the pointer because fitToWindow divides by it.
    if (photo_ && photo_->getContentSize().width > 0 && photo_->getContentSize().height > 0) {
        photo_->setName("photo");
        photo_->setPosition(0, 0);
        photo_->setAnchorPoint({0, 0});
        addChild(photo_, 0);
        placeWholeScreen(photo_);
        shownFile_ = path;
    } else {
        WB_LOGW("snapshot", "no photo to show (%s)", path.c_str());
        // Null tells addStrip that nothing is shown yet, so it puts up the newest kept photo
        // instead.
        photo_ = nullptr;
    }
    Director::getInstance()->textureCache().removeUnusedTextures();
    if (extras::keptPhotos()) addStrip();

    exitPanel_ = exitMenu::attach(this);
    return true;
}

// The photo is at the physical resolution; the window in pixels is the design size. In the
// keep-shapes view a photo keeps its own shape: one scale, share of the whole screen.
void GamePlaySceneSnapShot::fitToWindow(Sprite* s, float share) const {
    Director* d = Director::getInstance();
    const Size px = s->getContentSize();
    if (d->viewPolicy() == ViewPolicy::KeepShapes) {
        const Size screen = d->view().screen().size;
        // The smaller ratio keeps the whole photo in view: 1920x1280 on a 1200x640 screen gives
        // 0.625 and 0.5, so 0.5 is used and bands remain at the sides.
        s->setScale(std::min(screen.width / px.width, screen.height / px.height) * share);
        return;
    }
    const Size win = d->getWinSizeInPixels();
    // Each axis is scaled on its own, so the shape may change: a 2048x1536 photo in a 960x640
    // window gets about 0.47 across and 0.42 up.
    s->setScale(win.width / px.width * share, win.height / px.height * share);
}

// A photo (anchored at its bottom-left) over the whole screen it was taken of.
void GamePlaySceneSnapShot::placeWholeScreen(Sprite* s) const {
    fitToWindow(s, 1);
    Director* d = Director::getInstance();
    // In the stretched view the photo fills the window from the origin, so its position needs no
    // change.
    if (d->viewPolicy() != ViewPolicy::KeepShapes) return;
    const Rect screen = d->view().screen();
    const Size px = s->getContentSize();
    // Centres the photo by its scaled size, since its anchor is the bottom-left corner. With the
    // screen's middle at x 480 and a photo 1920 wide at scale 0.5, the left edge lands at 480 -
    // 480 = 0.
    s->setPosition(screen.midX() - px.width * s->getScaleX() / 2, screen.midY() - px.height * s->getScaleY() / 2);
}

void GamePlaySceneSnapShot::addStrip() {
    std::vector<std::string> album = photoAlbum::photos();
    // Drops entries from the front, as the end of the album is taken as the newest.
    if (album.size() > kStripLength) album.erase(album.begin(), album.end() - kStripLength);
    constexpr float kGap = 150, kY = 62;
    for (const std::string& file : album) {
        Sprite* t = Sprite::create(file);
        if (!t || t->getContentSize().width <= 0 || t->getContentSize().height <= 0) {
            WB_LOGW("snapshot", "the kept photo %s cannot be shown: left out of the strip", file.c_str());
            continue;
        }
        // Both lists grow only once the picture has loaded, which keeps their indices matched when
        // a file is left out.
        stripFiles_.push_back(file);
        thumbs_.push_back(t);
    }
    // onTouchBegan looks at nothing but the strip, so touches are listened for only when there is
    // one.
    listenForTouches(false);
    // Centres the row on x 480: three thumbnails start at 480 - 150 * 2 / 2 = 330 and stand at
    // 330, 480 and 630.
    const float first = 480 - kGap * (static_cast<float>(thumbs_.size()) - 1) / 2;
    for (size_t i = 0; i < thumbs_.size(); ++i) {
        Sprite* t = thumbs_[i];
        t->setName("stripPhoto" + std::to_string(i));
        t->setPosition(first + kGap * static_cast<float>(i), kY);
        addChild(t, 2);
    }
    // The newest is the capture that led here, the one shown already (or, when that file
    // is gone, shown now).
    if (thumbs_.empty()) return;
    if (photo_) {
        // The same picture now goes by its album path, so a tap on the newest thumbnail counts as
        // already shown. The return above also keeps size() - 1 from wrapping round on an empty
        // strip.
        shownFile_ = stripFiles_.back();
        mark(thumbs_.size() - 1);
    } else {
        show(thumbs_.size() - 1);
    }
}

// Refits every thumbnail from its picture's own size, so repeated calls do not add up and the one
// marked before shrinks back.
void GamePlaySceneSnapShot::mark(size_t shown) {
    for (size_t k = 0; k < thumbs_.size(); ++k) {
        fitToWindow(thumbs_[k], k == shown ? kThumbShare * 1.2f : kThumbShare);
        // The others a little dimmer: the bright one is the one shown.
        thumbs_[k]->setColor(k == shown ? Color3B(255, 255, 255) : Color3B(190, 190, 190));
    }
}

// A picture that fails to load returns before shownFile_ and mark are reached, so the strip goes
// on marking the photo still on screen.
void GamePlaySceneSnapShot::show(size_t i) {
    if (i >= thumbs_.size()) return;
    if (!photo_) {
        photo_ = Sprite::create(stripFiles_[i]);
        if (!photo_) return;
        photo_->setName("photo");
        photo_->setAnchorPoint({0, 0});
        addChild(photo_, 0);
    } else if (!photo_->setTexture(stripFiles_[i])) {
        return;
    }
    // Placed again after each change, because the scale depends on the new picture's size.
    placeWholeScreen(photo_);
    shownFile_ = stripFiles_[i];
    mark(i);
    Json f = Json::object();
    f.set("op", "show");
    f.set("path", shownFile_);
    Trace::get().emit("photo", f);
}

bool GamePlaySceneSnapShot::onTouchBegan(Touch* touch, Event*) {
    if (!isSceneTouchEnable()) return false;
    const Vec2 p = touch->getLocation();
    for (size_t i = 0; i < thumbs_.size(); ++i)
        if (hitsWorld(thumbs_[i], p)) {
            // A tap on the photo already shown is still consumed, but without a sound or a reload.
            if (stripFiles_[i] != shownFile_) {
                playEffect("sounds/selection.mp3");
                show(i);
            }
            return true;
        }
    return false;
}

void GamePlaySceneSnapShot::eventHandler(Node* sender) {
    // Earlier effects are stopped first so that the selection sound itself is not cut.
    stopAllEffect();
    playEffect("sounds/selection.mp3");
    if (sender == home_) {
        home_->setEnabled(false);
        Director::getInstance()->eventDispatcher().removeAllEventListeners();
        runScene(MainMenu::createScene());
    } else if (sender == replay_) {
        replay_->setEnabled(false);
        // Taking the listeners away before the fade keeps a second tap from starting another
        // scene.
        Director::getInstance()->eventDispatcher().removeAllEventListeners();
        runScene(activityScene(lastActivity()));
    } else if (sender == save_) {
        save_->setEnabled(false);
        // Hidden before the capture so that the buttons do not appear in the picture.
        menu_->setVisible(false);
        playEffect("sounds/camera.mp3");
        // The callback may run after this screen has gone; the weak reference is tested before the
        // raw this is used.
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
