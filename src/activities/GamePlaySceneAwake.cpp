#include "activities/GamePlaySceneAwake.h"

#include "engine/action.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/scene_file.h"

using namespace engine;

namespace {
const char* const kSounds = "sounds/awake-up-scene/";
std::string sound(const char* name) { return std::string(kSounds) + name; }
}  // namespace

// A tool the child rubs with: where it lies, what it wears away, what it says.
struct GamePlaySceneAwake::Tool {
    Step step;
    const char* inHand;   // the tool in the hand, dragged
    const char* atRest;   // its resting picture
    const char* prompt;   // the step's hint animation
    const char* rubSound;
    const char* voice;
    Vec2 home;                           // where it glides back to
    std::vector<const char*> progress;   // nodes that fade as it rubs; the first is read
    std::vector<const char*> sparkles;   // shown while rubbing
    bool usesPaste;
};

namespace {
using S = GamePlaySceneAwake::Step;
}

static const std::vector<GamePlaySceneAwake::Tool>& tools() {
    static const std::vector<GamePlaySceneAwake::Tool> t = {
        {S::BrushBoy, "brushW", "brushShelf", "brushBoyAni", "teeth-brush.mp3", "speaking/0.mp3", {555.16f, 91.72f},
         {"boy/dirt0", "boy/dirt1", "boy/dirt2"}, {"boy/teethParticle"}, true},
        {S::BrushGirl, "brushW", "brushShelf", "brushGirlAni", "teeth-brush.mp3", "speaking/1.mp3", {555.16f, 91.72f},
         {"girl2/dirt0", "girl2/dirt1", "girl2/dirt2"}, {"girl2/teethParticle"}, true},
        {S::Comb, "combW", "comb", "combAni", "combing.mp3", "speaking/2.mp3", {76.55f, 404.88f}, {"girl1/combHair"},
         {}, false},
        {S::Shine, "faceShinerW", "skinShiner", "faceShinerAni", "paste-apply.mp3", "speaking/3.mp3",
         {55.98f, 317.55f}, {"rect"}, {"girl1/ParticlePowder0", "girl1/ParticlePowder1"}, false},
    };
    return t;
}

// The geometry box and the school bag: their items, markers and return places.
struct GamePlaySceneAwake::Container {
    const char* node;
    std::vector<const char*> items;
    std::vector<Vec2> homes;
};

static GamePlaySceneAwake::Container& box() {
    static GamePlaySceneAwake::Container c{"geometry",
                                           {"sharpner", "scale", "pencil", "rubber", "instrument"},
                                           {{296.06f, 500.29f}, {293.01f, 414.38f}, {298.51f, 316.53f},
                                            {296.98f, 225.41f}, {292.39f, 130.92f}}};
    return c;
}
static GamePlaySceneAwake::Container& bag() {
    static GamePlaySceneAwake::Container c{"bagW",
                                           {"book", "geometry", "pencil", "instrument"},
                                           {{303.19f, 495.6f}, {299.85f, 378.23f}, {298.57f, 265.98f}, {296.79f, 138.69f}}};
    return c;
}

Scene* GamePlaySceneAwake::createScene() { return createSceneWith<GamePlaySceneAwake>(); }

std::vector<ActivityFrame::CharacterSlot> GamePlaySceneAwake::characterSlots() const {
    return {{"boy", "awakeBoy.csb", "sleeping"},
            {"girl1", "awakeGirl1.csb", "sleeping"},
            {"girl2", "awakeGirl2.csb", "sleeping"},
            {"mom", "awakeMom.csb", "ani0"}};
}

void GamePlaySceneAwake::createParticles() {
    addParticles("particles/tinyExp.plist", 6, true);
    addParticles("particles/moveParticle.plist", 6);
    addParticles("particles/itemApplyParticle.plist", 6);
    endA_ = addParticles("particles/endScene1.plist", 5);
    endB_ = addParticles("particles/endScene1.plist", 5);
}

void GamePlaySceneAwake::resetTasks() {
    step_ = Step::None;
    item_ = 0;
    held_ = false;
    rubCount_ = 0;
}

void GamePlaySceneAwake::onEnterActivity() {
    // Mom breathes on a second timeline of her own file; the box and the bag wait
    // on their first frames.
    if (Node* mom = character("mom")) {
        momBreathing_ = SceneFile::createTimeline("awakeMom.csb");
        if (momBreathing_) {
            momBreathing_->runOn(mom);
            momBreathing_->play("breathing", true);
        }
    }
    auto hold = [](RefPtr<Timeline>& slot, Node* n, const char* file) {
        if (!n) return;
        slot = SceneFile::createTimeline(file);
        if (!slot) return;
        slot->runOn(n);
        slot->gotoFrameAndPause(0);
    };
    hold(boxTimeline_, node("geometry"), "awakeGeometery.csb");
    hold(bagTimeline_, node("bagW"), "awakeBag.csb");
}

Node* GamePlaySceneAwake::node(const char* path) const { return sceneChild(path); }

void GamePlaySceneAwake::after(float seconds, std::function<void()> then) {
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(then))));
}

bool GamePlaySceneAwake::tapped(const char* path, Vec2 p) const {
    Node* n = node(path);
    if (!n || !n->getParent()) return false;
    return n->getBoundingBox().containsPoint(n->getParent()->convertToNodeSpace(convertToWorldSpace(p)));
}

// ---------------------------------------------------------------- opening, arming

void GamePlaySceneAwake::startOpeningHands() { shakeNode(node("handP1"), 7, 0, 0.25f); }

void GamePlaySceneAwake::runOpeningSequence() {
    after(1, [this] {
        if (sceneTimeline_) sceneTimeline_->play("btnCome", false);
        after(1, [this] { arm(Step::Alarm); });
    });
}

void GamePlaySceneAwake::arm(Step s) {
    step_ = s;
    held_ = false;
    auto loop = [this](const char* anim) {
        if (sceneTimeline_) sceneTimeline_->play(anim, true);
    };
    switch (s) {
        case Step::Alarm:
            if (Node* hand = node("handP0")) {
                shakeNode(hand, 7, 0, 0.25f);
                hand->setVisible(true);
            }
            playEffect(sound("clock-tick.mp3"), true);
            loop("alarmAni");
            break;
        case Step::BathroomBtn: loop("btn0Ani"); break;
        case Step::Paste: loop("tubeAni"); break;
        case Step::PasteAgain: loop("tubeAni2"); break;
        case Step::BrushBoy:
        case Step::BrushGirl:
        case Step::Comb:
        case Step::Shine: loop(currentTool()->prompt); break;
        case Step::BoxBtn: loop("geometeryAni"); break;
        case Step::BagBtn: loop("bagAni"); break;
        case Step::BoxItems:
        case Step::BagItems: {
            Timeline* t = s == Step::BoxItems ? boxTimeline_.get() : bagTimeline_.get();
            if (t) t->play(("ani" + std::to_string(item_)).c_str(), true);
            break;
        }
        case Step::None:
        case Step::Done: break;
    }
}

const GamePlaySceneAwake::Tool* GamePlaySceneAwake::currentTool() const {
    for (const Tool& t : tools())
        if (t.step == step_) return &t;
    return nullptr;
}

GamePlaySceneAwake::Container& GamePlaySceneAwake::currentContainer() {
    return step_ == Step::BagItems ? bag() : box();
}

// ---------------------------------------------------------------- touches

bool GamePlaySceneAwake::taskTouchBegan(Touch*, Vec2 p) {
    auto tapSound = [this] { playEffect("sounds/selection.mp3"); };
    switch (step_) {
        case Step::Alarm:
            if (!tapped("clock", p)) break;
            tapSound();
            step_ = Step::None;
            stopAllEffect();  // the ticking too
            if (sceneTimeline_) sceneTimeline_->play("kidsAwake", false);
            for (const char* kid : {"boy", "girl1", "girl2"})
                if (Timeline* t = characterTimeline(kid)) t->play("awake", false);
            if (Node* hand = node("handP0")) hand->setVisible(false);
            after(1.5f, [this] {
                for (const char* kid : {"boy", "girl1", "girl2"})
                    if (Timeline* t = characterTimeline(kid)) t->play("ani0", true);
                after(1.5f, [this] { arm(Step::BathroomBtn); });
            });
            break;
        case Step::BathroomBtn:
            if (!tapped("btn0", p)) break;
            tapSound();
            step_ = Step::None;
            if (sceneTimeline_) sceneTimeline_->play("brushPasteCome", false);
            after(1, [this] { arm(Step::Paste); });
            break;
        case Step::Paste:
            if (!tapped("tubePaste", p)) break;
            step_ = Step::None;
            if (sceneTimeline_) sceneTimeline_->play("tubeW", false);
            playEffect(sound("speaking/0.mp3"));
            after(1.5f, [this] { arm(Step::BrushBoy); });
            break;
        case Step::PasteAgain:
            if (!tapped("tubePaste", p)) break;
            tapSound();
            step_ = Step::None;
            if (sceneTimeline_) sceneTimeline_->play("tubeW2", false);
            after(1.5f, [this] { arm(Step::BrushGirl); });
            break;
        case Step::BrushBoy:
        case Step::BrushGirl:
        case Step::Comb:
        case Step::Shine: {
            const Tool& t = *currentTool();
            if (held_ || !(tapped(t.inHand, p) || tapped(t.atRest, p))) break;
            tapSound();
            held_ = true;
            if (Node* n = node(t.inHand)) n->setVisible(true);
            if (Node* n = node(t.atRest)) n->setVisible(false);
            if (Node* hand = node("handP1")) hand->setVisible(true);
            break;
        }
        case Step::BoxBtn:
        case Step::BagBtn: {
            const bool isBox = step_ == Step::BoxBtn;
            if (!tapped(isBox ? "btn3" : "btn4", p)) break;
            tapSound();
            step_ = Step::None;
            if (sceneTimeline_) sceneTimeline_->pause();
            if (Node* c = node(isBox ? "geometry" : "bagW")) c->runAction(MoveTo::create(0.5, Vec2(0, 0)));
            after(0.5f, [this, isBox] {
                item_ = 0;
                arm(isBox ? Step::BoxItems : Step::BagItems);
            });
            break;
        }
        case Step::BoxItems:
        case Step::BagItems: {
            Container& c = currentContainer();
            const std::string item = std::string(c.node) + "/" + c.items[static_cast<size_t>(item_)];
            if (held_ || !tapped(item.c_str(), p)) break;
            tapSound();
            held_ = true;
            Timeline* t = step_ == Step::BoxItems ? boxTimeline_.get() : bagTimeline_.get();
            if (t) t->pause();
            const std::string marker = std::string(c.node) + "/" + std::to_string(item_);
            if (Node* m = node(marker.c_str())) m->setVisible(true);
            break;
        }
        case Step::None:
        case Step::Done: break;
    }
    return true;
}

void GamePlaySceneAwake::taskTouchMoved(Touch*, Vec2 p) {
    if (!held_) return;
    if (const Tool* t = currentTool()) {
        Node* tool = node(t->inHand);
        if (!tool) return;
        tool->setPosition(tool->getParent()->convertToNodeSpace(convertToWorldSpace(p)));
        Node* rect = node("rect");
        if (rect && tool->getBoundingBox().intersectsRect(rect->getBoundingBox())) rub();
        return;
    }
    if (step_ == Step::BoxItems || step_ == Step::BagItems) moveItem(p);
}

void GamePlaySceneAwake::taskTouchEnded(Touch*, Vec2) {
    if (!held_) return;
    if (const Tool* t = currentTool()) {
        letGoOfTool(*t);
        return;
    }
    if (step_ == Step::BoxItems || step_ == Step::BagItems) letGoOfItem();
}

// ---------------------------------------------------------------- rubbing

void GamePlaySceneAwake::rub() {
    const Tool& t = *currentTool();
    ++rubCount_;
    if (rubCount_ % kRubSoundEvery == 0) playEffect(sound(t.rubSound));
    if (Node* hand = node("handP1")) hand->setVisible(false);
    for (const char* s : t.sparkles)
        if (Node* n = node(s)) n->setVisible(true);
    Node* first = node(t.progress.front());
    if (!first) return;
    if (first->getOpacity() >= kFadeStop) {
        for (const char* pr : t.progress)
            if (Node* n = node(pr)) n->setOpacity(static_cast<uint8_t>(n->getOpacity() - 1));
        return;
    }
    finishRub(t);
}

void GamePlaySceneAwake::finishRub(const Tool& t) {
    stopAllEffect();
    rubCount_ = 0;
    playEffect(sound(t.voice));
    for (const char* s : t.sparkles)
        if (Node* n = node(s)) n->setVisible(false);
    for (const char* pr : t.progress)
        if (Node* n = node(pr)) n->setOpacity(0);
    if (t.usesPaste)
        if (Node* paste = node("brushShelf/paste")) paste->setScale(0);
    const Step done = step_;
    step_ = Step::None;
    held_ = false;
    playEffect("sounds/completion.mp3");
    if (endA_) endA_->resetSystem();
    if (Node* tool = node(t.inHand)) tool->runAction(MoveTo::create(0.5, t.home));
    const Tool* tool = &t;
    after(0.5f, [this, tool, done] {
        if (Node* n = node(tool->inHand)) n->setVisible(false);
        if (Node* n = node(tool->atRest)) n->setVisible(true);
        switch (done) {
            case Step::BrushBoy:
                if (sceneTimeline_) sceneTimeline_->play("girlCome", false);
                after(1, [this] { arm(Step::PasteAgain); });
                break;
            case Step::BrushGirl:
                if (sceneTimeline_) sceneTimeline_->play("girl2Come", false);
                after(1, [this] { arm(Step::Comb); });
                break;
            case Step::Comb: after(1, [this] { arm(Step::Shine); }); break;
            default:  // the face is shone
                after(1, [this] {
                    if (sceneTimeline_) sceneTimeline_->play("girl2Back", false);
                    after(1, [this] { arm(Step::BoxBtn); });
                });
        }
    });
}

void GamePlaySceneAwake::letGoOfTool(const Tool& t) {
    held_ = false;
    if (Node* tool = node(t.inHand)) tool->runAction(MoveTo::create(0.5, t.home));
    if (Node* hand = node("handP1")) hand->setVisible(false);
    for (const char* s : t.sparkles)
        if (Node* n = node(s)) n->setVisible(false);
    const Tool* tool = &t;
    const Step armedAt = step_;
    after(0.5f, [this, tool, armedAt] {
        if (step_ != armedAt || held_) return;  // picked up again meanwhile
        if (Node* n = node(tool->inHand)) n->setVisible(false);
        if (Node* n = node(tool->atRest)) n->setVisible(true);
        if (sceneTimeline_) sceneTimeline_->play(tool->prompt, true);
    });
}

// ---------------------------------------------------------------- the box and the bag

void GamePlaySceneAwake::moveItem(Vec2 p) {
    Container& c = currentContainer();
    Node* item = node((std::string(c.node) + "/" + c.items[static_cast<size_t>(item_)]).c_str());
    Node* marker = node((std::string(c.node) + "/" + std::to_string(item_)).c_str());
    if (!item) return;
    item->setPosition(item->getParent()->convertToNodeSpace(convertToWorldSpace(p)));
    if (marker && item->getBoundingBox().intersectsRect(marker->getBoundingBox())) dropItem();
}

void GamePlaySceneAwake::dropItem() {
    Container& c = currentContainer();
    Node* item = node((std::string(c.node) + "/" + c.items[static_cast<size_t>(item_)]).c_str());
    Node* marker = node((std::string(c.node) + "/" + std::to_string(item_)).c_str());
    playEffect(sound("items-dragged.mp3"));
    held_ = false;
    const Step inStep = step_;
    step_ = Step::None;
    if (item) item->setVisible(false);
    if (marker) marker->runAction(Sequence::create(MoveBy::create(0.25, Vec2(0, 40)), MoveBy::create(0.25, Vec2(0, -40))));
    const int next = item_ + 1;
    const bool last = next >= static_cast<int>(c.items.size());
    after(0.25f, [this, inStep, next, last] {
        if (last) {
            inStep == Step::BoxItems ? closeBox() : closeBag();
            return;
        }
        item_ = next;
        arm(inStep);
    });
}

void GamePlaySceneAwake::letGoOfItem() {
    Container& c = currentContainer();
    const size_t i = static_cast<size_t>(item_);
    if (Node* marker = node((std::string(c.node) + "/" + std::to_string(item_)).c_str())) marker->setVisible(false);
    held_ = false;
    if (Node* item = node((std::string(c.node) + "/" + c.items[i]).c_str())) item->runAction(MoveTo::create(0.5, c.homes[i]));
    const Step inStep = step_;
    const int armedItem = item_;
    after(0.5f, [this, inStep, armedItem] {
        if (step_ != inStep || item_ != armedItem || held_) return;
        Timeline* t = inStep == Step::BoxItems ? boxTimeline_.get() : bagTimeline_.get();
        if (t) t->play(("ani" + std::to_string(armedItem)).c_str(), true);
    });
}

void GamePlaySceneAwake::closeBox() {
    after(1, [this] {
        if (Node* n = node("geometry/open")) n->setVisible(false);
        if (Node* n = node("geometry/close")) n->setVisible(true);
        for (int i = 0; i < 5; ++i)
            if (Node* m = node(("geometry/" + std::to_string(i)).c_str())) m->setVisible(false);
        playEffect("sounds/completion.mp3");
        playEffect("sounds/completion.mp3");
        if (endB_) endB_->resetSystem();
        if (endA_) endA_->resetSystem();
        after(0.75f, [this] {
            if (Node* g = node("geometry")) g->runAction(MoveTo::create(0.5, Vec2(0, -1060)));
            arm(Step::BagBtn);
        });
    });
}

void GamePlaySceneAwake::closeBag() {
    after(1, [this] {
        playEffect("sounds/completion.mp3");
        if (endA_) endA_->resetSystem();
        if (endB_) endB_->resetSystem();
        for (int i = 0; i < 4; ++i)
            if (Node* m = node(("bagW/" + std::to_string(i)).c_str())) m->setVisible(false);
        if (Node* n = node("bagW/close")) n->setVisible(true);
        after(0.5f, [this] {
            if (Node* b = node("bagW")) b->runAction(MoveTo::create(0.75, Vec2(0, -1060)));
            after(1.25f, [this] {  // the 0.75 s slide and 0.5 s
                step_ = Step::Done;
                endActivity();
            });
        });
    });
}
