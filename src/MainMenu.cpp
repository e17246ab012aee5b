/*
 * Runs the title screen from loading to the moment play is tapped. init loads the nodes, timelines
 * and tap reactions; onEnter puts them in the tree and binds each timeline to its node;
 * onEnterTransitionDidFinish then plays the timed introduction, which ends by setting
 * welcomeReady_. Touches try the buttons first and the reactions last, while a heart emitter
 * follows the finger. A flag in the Store, read afresh at each touch, blocks input while an ad is
 * showing.
 */
#include "MainMenu.h"

#include "GamePlaySceneSelection.h"
#include "NDKHelper.h"
#include "StoreKeys.h"
#include "ads/ParentalGate.h"
#include "ads/mainAd.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/scene_file.h"
#include "engine/store.h"
#include "engine/texture.h"

using namespace engine;

namespace {
// The position in this list is the shared index of family_, gestures_ and breathing_, and each
// name is also a file name: index 0 is the node mom and the file mom.csb. Reordering it changes
// who gestures together in girlAnimations.
const char* const kFamilyNodes[4] = {"mom", "girl1", "girl2", "boy"};

using reactions::Move;
using namespace reactions;
// Back to front: a tap goes to the one drawn on top.
const std::vector<reactions::Reaction> kMenuReactions = {
    {"sun", Move::Squash, kWobbleSound},
    {"house", Move::Wobble, kCreak},
    {"tree", Move::Wobble, kFlutter},
    {"cloud1", Move::Squash, kSquish},
    {"cloud2", Move::Squash, kSquish},
    {"cloud3", Move::Squash, kSquish},
    {"title/word", Move::Wobble, kWobbleSound},
    {"titleBee", Move::Shake, kBuzz},
    person("mom", kMomWord),
    person("girl1", kGirlWord),
    person("girl2", kGirlWord, Move::Wobble),
    person("boy", kBoyWord),
};
}  // namespace

// This is the same table that init attaches, so callers see what really answers taps.
const std::vector<reactions::Reaction>& MainMenu::reactionTable() { return kMenuReactions; }

// The scene needs a physics world because init gives the layer's edge node a physics body. If the
// layer can't be created, the scene comes back without it.
Scene* MainMenu::createScene() {
    Scene* scene = Scene::createWithPhysics();
    if (MainMenu* layer = MainMenu::create()) scene->addChild(layer);
    return scene;
}

bool MainMenu::init() {
    if (!loadAd::init()) return false;
    Store& st = Store::get();
    st.setBool(keys::kBannerAllowed, true);
    st.setInt(keys::kIndi, 0);
    welcomeReady_ = false;
    adShowing_ = false;

    // A static box from the screen's floor to 200 points above its top; the game
    // drops nothing into it.
    const Size vis = Director::getInstance()->getVisibleSize();
    const Size box(vis.width, vis.height + 200);
    edgeBody_ = PhysicsBody::createEdgeBox(box, PhysicsMaterial(), 3);
    Node* edge = Node::create();
    edge->setName("edgeBox");
    // The edge box is centred on its node, so the node sits at half the box's size. With a visible
    // size of 960 by 640 the box is 960 by 840, its centre is (480, 420) and it spans heights 0 to
    // 840.
    edge->setPosition(box.width / 2, box.height / 2);
    edge->setPhysicsBody(edgeBody_.get());
    addChild(edge);

    listenForAcceleration();
    listenForTouches(true);

    hearts_ = ParticleSystem::create("particles/playHeart.plist");

    menu_ = SceneFile::createNode("MainMenu.csb");
    menuTimeline_ = SceneFile::createTimeline("MainMenu.csb");
    if (menu_) {
        playBtn_ = menu_->getChildByName("playBtn");
        moreGames_ = menu_->getChildByName("moreGames");
        title_ = menu_->getChildByName("title");
        for (int i = 0; i < 4; ++i) family_[i] = menu_->getChildByName(kFamilyNodes[i]);
        for (const char* name : {"playBtn", "moreGames", "title", "mom", "girl1", "girl2", "boy"})
            if (!menu_->getChildByName(name)) WB_LOGW("MainMenu", "MainMenu.csb has no node %s", name);
        // Reactions are attached only when the menu has loaded, since they work on its nodes.
        // Their sounds go through this layer's playEffect; the second argument is not used.
        reactions_.attach(menu_, kMenuReactions, [this](const std::string& file, bool) { playEffect(file); });
    } else {
        WB_LOGE("MainMenu", "MainMenu.csb is missing: a plainer menu");
    }
    playTimeline_ = SceneFile::createTimeline("playBtn.csb");
    moreGamesTimeline_ = SceneFile::createTimeline("moreGames.csb");
    titleTimeline_ = SceneFile::createTimeline("title.csb");
    // Two timelines are made from each file so that the looping breathing and the one-shot gesture
    // are separate objects on the same node, each played without touching the other.
    for (int i = 0; i < 4; ++i) {
        const std::string file = std::string(kFamilyNodes[i]) + ".csb";
        gestures_[i] = SceneFile::createTimeline(file);
        breathing_[i] = SceneFile::createTimeline(file);
    }
    return true;
}

void MainMenu::onEnter() {
    loadAd::onEnter();
    playbackGroundMusic("sounds/bg.mp3");
    addSoundButton(40, 360, this);
    if (hearts_) {
        hearts_->setPosition(480, 320);
        addChild(hearts_, 6);
        // The emitter joins the tree silent; onTouchBegan starts it.
        hearts_->stopSystem();
    }
    if (menu_) {
        addChild(menu_, 0);
        auto runOn = [](Timeline* t, Node* n) {
            if (t && n) t->runOn(n);
        };
        runOn(menuTimeline_.get(), menu_);
        runOn(playTimeline_.get(), playBtn_);
        runOn(moreGamesTimeline_.get(), moreGames_);
        runOn(titleTimeline_.get(), title_);
        // The more-games button keeps to the screen's top-right corner.
        if (moreGames_) Director::getInstance()->pinToScreen(moreGames_, moreGames_->getPosition());
        for (int i = 0; i < 4; ++i) runOn(gestures_[i].get(), family_[i]);
        for (int i = 0; i < 4; ++i) {
            // Breathing loops from the moment of entry, while the gestures wait for
            // girlAnimations.
            runOn(breathing_[i].get(), family_[i]);
            if (breathing_[i]) breathing_[i]->play("breathing", true);
        }
    }
    Store& st = Store::get();
    st.setBool(keys::kBannerAllowed, true);
    promotion_ = mainAd::createmainAd(nullptr, this);
    // onTouchBegan refuses touches while this is true, so the menu starts with it cleared.
    st.setBool(keys::kIsAdShowing, false);
    st.setBool(keys::kIsOnMain, true);
    SendMessageWithParams("hideAd");
    setScaleY(1);
    // Order 30 draws the promotion above the hearts at 6 and the menu at 0.
    if (promotion_) addChild(promotion_, 30);
}

// Counted from the end of the transition, the title comes in at 1 s, the welcome sounds at 2.67 s,
// the family starts at 3.17 s and the buttons move at 3.67 s. At 4.67 s welcomeReady_ lets a tap
// on the title play its own welcome. The play and more-games buttons don't wait for that.
void MainMenu::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    // Captured by value in the callbacks, because they run long after this function has returned.
    auto play = [](Timeline* t, const char* name, bool loop) {
        if (t) t->play(name, loop);
    };
    runAction(Sequence::create(
        DelayTime::create(1), CallFunc::create([this, play] { play(menuTimeline_.get(), "titleCome", false); }),
        DelayTime::create(1.67), CallFunc::create([this, play] {
            play(titleTimeline_.get(), "titleAni", true);
            playEffect("sounds/welcome.mp3");
        }),
        DelayTime::create(0.5), CallFunc::create([this] { girlAnimations(); }), DelayTime::create(0.5),
        CallFunc::create([this, play] {
            play(titleTimeline_.get(), "ani1", true);
            play(playTimeline_.get(), "playAni", true);
            play(moreGamesTimeline_.get(), "moreGameAni", true);
        }),
        DelayTime::create(1), CallFunc::create([this] { welcomeReady_ = true; })));
}

// Mom and girl1 gesture at once, girl2 and the boy 3 s later, and the round repeats every 6 s.
// Each call starts another endless loop, so one call per visit is enough.
void MainMenu::girlAnimations() {
    auto gesture = [this](int i) {
        if (gestures_[i]) gestures_[i]->play("ani0", false);
    };
    runAction(RepeatForever::create(Sequence::create(CallFunc::create([gesture] {
                                                         gesture(0);
                                                         gesture(1);
                                                     }),
                                                     DelayTime::create(3), CallFunc::create([gesture] {
                                                         gesture(2);
                                                         gesture(3);
                                                     }),
                                                     DelayTime::create(3))));
}

bool MainMenu::onTouchBegan(Touch* touch, Event*) {
    adShowing_ = Store::get().getBool(keys::kIsAdShowing, false);
    // The emitter is a child of this layer and needs the point in layer space; the button tests
    // below take the world position instead.
    const Vec2 p = convertTouchToNodeSpace(touch);
    if (!isSceneTouchEnable() || adShowing_) return false;
    if (hearts_) {
        hearts_->resetSystem();
        hearts_->setPosition(p);
    }
    // The buttons live in the menu node's space.
    const Vec2 q = touch->getLocation();
    if (hitsWorld(moreGames_, q)) {
        stopAllEffect();
        playEffect("sounds/selection.mp3");
        if (ParentalGate::isOn()) {
            // The gate comes up over the menu: this tap starts nothing else.
            ParentalGate::guard("moreGames", [] { openURL(kMoreGamesLink); });
            return true;
        }
        openURL(kMoreGamesLink);
    }
    if (hitsWorld(playBtn_, q)) {
        stopAllEffect();
        playEffect("sounds/selection.mp3");
        // Listeners go and scene touches are disabled before the one-second wait, so a second tap
        // can't start another scene change while the button's animation plays.
        Director::getInstance()->eventDispatcher().removeAllEventListeners();
        disableSceneTouch();
        if (playTimeline_) playTimeline_->play("touchOnPlay", false);
        after(playBtn_, 1, [this] {
            cleanup();
            runScene(GamePlaySceneSelection::createScene());
        });
        return false;
    }
    if (hitsWorld(title_, q) && welcomeReady_) playEffect("sounds/main-page/welcome.mp3");
    reactions_.tap(q);
    // Claiming the touch is what brings the later moved and ended events, which drag the hearts
    // along and stop them.
    return true;
}

void MainMenu::onTouchMoved(Touch* touch, Event*) {
    if (hearts_) hearts_->setPosition(convertTouchToNodeSpace(touch));
}

void MainMenu::onTouchEnded(Touch*, Event*) {
    // This ends emission only; hearts already in the air live out their time.
    if (hearts_) hearts_->stopSystem();
}

// A cancelled touch gets no ended event, so without this the hearts would go on streaming.
void MainMenu::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

void MainMenu::clickBtnHandler(Node*) {
    if (panelA_) panelA_->setVisible(true);
    if (panelB_) panelB_->setVisible(true);
}

void MainMenu::crossBtnHandler(Node*) {
    if (panelA_) panelA_->setVisible(false);
    if (panelB_) panelB_->setVisible(false);
}
