#include "activities/GamePlaySceneShopping.h"

#include <array>
#include <string>

#include "assets/screens/shopping.h"
#include "assets/shared.h"
#include "engine/particles.h"
#include "engine/scene_file.h"
#include "engine/sprite.h"

using namespace engine;
using namespace assets::shopping;
using A = GamePlaySceneShopping;

namespace {
enum Particle : int { TouchEmitter, CartBurst, CartBurst2 };

// Each good's place on its shelf as the shop's two sides show it (the screen's space
// while the shop has not turned) and its handle's home (in the room's space). Goods 2 to
// 4 stand in the fridge, which shows once the shelf has turned: their handles sit where
// they are seen then.
struct Good {
    Vec2 shelf, handle;
};
const std::array<Good, kItemCount> kGoods = {{
    {{351.74f, 523.9f}, {355.87f, 524.37f}},
    {{256.99f, 523.76f}, {255.41f, 523.05f}},
    {{1034.47f, 439.93f}, {551.57f, 443.2f}},
    {{1088.72f, 518.46f}, {611.13f, 518.82f}},
    {{900.92f, 430.51f}, {416.09f, 427.7f}},
    {{584.34f, 439.28f}, {597.34f, 433.47f}},
    {{583.47f, 234.64f}, {589.31f, 236.46f}},
    {{586.97f, 340.46f}, {599.31f, 332.36f}},
    {{209.17f, 427.91f}, {208.24f, 428.26f}},
    {{228.41f, 340.46f}, {222.74f, 321.37f}},
    {{412.07f, 522.36f}, {409.24f, 519.95f}},
    {{300.12f, 322.97f}, {308.09f, 321.65f}},
}};

// The shop's drawing reaches past its two sides (for wide screens), so a good's home in
// the space of "bg" is its place on the shelf that much further in from the corner.
constexpr Vec2 kShopMargin{240, 40};

// The cart steps after which a second burst and a second chime come.
bool isDoubleStep(int n) { return n == 2 || n == 6 || n == 10; }

// The drags of goods [from, to), for one row.
std::vector<DragDef> slice(int from, int to) {
    const auto& all = GamePlaySceneShopping::goods();
    return {all.begin() + from, all.begin() + to};
}
}  // namespace

const ActivityDef& GamePlaySceneShopping::definition() {
    using namespace reactions;
    static const ActivityDef d{
        .number = 2, .className = "GamePlaySceneShopping", .sceneFile = kScene, .highlight = 2, .nextActivity = 3,
        .photoPicture = assets::shared::kCapture, .homePointer = 2, .adSetup = AdSetup::AtInit,
        .sceneAddedAtInit = true,
        .home = {40, 40}, .next = {253, 40}, .photo = {180, 40}, .sound = {110, 40},
        .characters = {{kMom, kMomFile, kMomIdle}},
        .particles = {{TouchEmitter, kTouchEmitter, 6, true}, {CartBurst, kCartBurst, 5},
                      {CartBurst2, kCartBurst, 5}},
        .startVoice = kStartVoice,
        .reactions = {
            wobbles("item0"),
            squashes("item2"),
            squashes("item4"),
            wobbles("item6"),
            wobbles("item8"),
            squashes("item10"),
            person("mom", kMomWord),
            squashes("bas"),
            wobbles("book"),
        },
    };
    return d;
}

const std::vector<DragDef>& GamePlaySceneShopping::goods() {
    static const std::vector<DragDef> d = [] {
        // The definitions keep pointers to the names: they live as long as the program.
        static std::array<std::string, kItemCount> handles, shelves;
        std::vector<DragDef> all;
        for (int n = 0; n < kItemCount; ++n) {
            const size_t i = static_cast<size_t>(n);
            handles[i] = handle(n);
            shelves[i] = shelfItemPath(n);
            // The handle is tested against the cart; the good itself follows in bg's space.
            all.push_back({.moves = {{handles[i].c_str(), kGoods[i].handle}, {shelves[i].c_str(), kGoods[i].shelf + kShopMargin}},
                           .marker = kBas, .pickSound = kItemsDragged, .hand = kHandP1});
        }
        return all;
    }();
    return d;
}

// The morning's shopping, a row a step. Times count from the step's completion; a
// good's cart step comes 1 s after it lands, and the next good is asked for with it.
const std::vector<StepRow<A>>& GamePlaySceneShopping::steps() {
    const char* const tap = assets::shared::kSelection;
    static const std::vector<DragDef> first = slice(0, 2), fridge = slice(2, 5), rest = slice(5, kItemCount);
    // Each good asked for by its name, as the mother's bubble shows it.
    static const std::vector<const char*> askFirst = {ask::kMilk, ask::kBread},
                                          askFridge = {ask::kCheese, ask::kOrangeJuice, ask::kEggs},
                                          askRest = {ask::kApples, ask::kCarrots, ask::kBananas, ask::kCereal,
                                                     ask::kJam, ask::kWater, ask::kCookies};
    static const std::vector<StepRow<A>> rows = {
        {.id = List, .hand = kHandP0, .prompt = ask::kNotepad, .tap = kListArea, .tapSound = tap, .doneAnim = kBookListCome,
         .then = {{1, [](A& a) { a.play(kPenCome); }}}, .nextAt = 2},
        {.id = Pen1, .hint = kPen0Ani, .prompt = ask::kPen, .tap = kPen, .tapSound = tap, .doneAnim = kPenW0, .nextAt = 5.17f},
        {.id = Pen2, .hint = kPen1Ani, .prompt = ask::kPenAgain, .tap = kPen, .tapSound = tap, .doneAnim = kPenW2,
         .then = {{6, [](A& a) { a.play(kBookListBack); }}}, .nextAt = 7},
        {.id = Goods0to1, .prompts = &askFirst, .onArm = [](A& a, int i) { a.request(i); },
         .onHold = [](A& a, int i) { a.pickUp(i); }, .drags = &first, .itemNextAt = 1,
         .onDone = [](A& a, int i) { a.landed(i); },
         .then = {{2, [](A& a) { a.play(kBgRotate); }}}, .nextAt = 3.5f},
        {.id = Goods2to4, .prompts = &askFridge, .onArm = [](A& a, int i) { a.request(2 + i); },
         .onHold = [](A& a, int i) { a.pickUp(2 + i); }, .drags = &fridge, .itemNextAt = 1,
         .onDone = [](A& a, int i) { a.landed(2 + i); },
         .then = {{2, [](A& a) { a.play(kBgRotateBack); }}}, .nextAt = 3.5f},
        {.id = Goods5to11, .prompts = &askRest, .onArm = [](A& a, int i) { a.request(5 + i); },
         .onHold = [](A& a, int i) { a.pickUp(5 + i); }, .drags = &rest, .itemNextAt = 1,
         .onDone = [](A& a, int i) { a.landed(5 + i); },
         .then = {{2, [](A& a) { a.endActivity(); }}}, .next = kNoStep},
    };
    return rows;
}

int GamePlaySceneShopping::requested() const {
    switch (step()) {
        case Goods0to1: return steps_.item();
        case Goods2to4: return 2 + steps_.item();
        case Goods5to11: return 5 + steps_.item();
        default: return -1;
    }
}

void GamePlaySceneShopping::resetTasks() {
    steps_.disarm();
    shownRequest_ = -1;
}

void GamePlaySceneShopping::onEnterActivity() {
    // She breathes on a second timeline of her own file, beside her gestures.
    momBreath_ = timelineOn(character(kMom), kMomFile);
    if (momBreath_) {
        momBreath_->gotoFrameAndPause(0);
        momBreath_->play(kBreathing, true);
    }
}

void GamePlaySceneShopping::startOpeningHands() {
    shakeNode(sceneChild(kHandP0), 7, 0, 0.25f);
    shakeNode(sceneChild(kHandP1), 7, 0, 0.25f);
}

// No buttons come in here: the voice starts at once, her bubble 2 s later, the list
// 4 s after that.
void GamePlaySceneShopping::runOpeningSequence() {
    after(2, [this] {
        playEffect(kPopupSound);
        playOn(kMom, kPopup, false);
        after(4, [this] { steps_.arm(List); });
    });
}

// ---------------------------------------------------------------- its own moments

// Armed for good n: its shelf picture shakes. The first time only, the bubble and the
// tag show it (a good let go and back home is not asked for again).
void GamePlaySceneShopping::request(int n) {
    shakeGood(n);
    if (shownRequest_ == n) return;
    shownRequest_ = n;
    if (n > 0) {
        if (auto* tag = dynamic_cast<Sprite*>(sceneChild(std::string(kMom) + "/" + kCartTagPath)))
            changeTexture(tag, tagPicture(n));
        if (auto* item = dynamic_cast<Sprite*>(sceneChild(std::string(kMom) + "/" + kBubbleItemPath)))
            changeTexture(item, bubblePicture(n));
    }
    playOn(kMom, kItemPopupCome, false);
    if (n == 0) playEffect(assets::shared::kPopupCome);
}

void GamePlaySceneShopping::shakeGood(int n) { shakeNode(sceneChild(shelfItemPath(n)), 0, 7, 0.25f); }

// Picked up: the shake ends (and with it anything else the good was doing).
void GamePlaySceneShopping::pickUp(int n) {
    if (Node* good = sceneChild(shelfItemPath(n))) good->stopAllActions();
}

// The handle met the cart while the finger is still down. The handle stays where it is.
void GamePlaySceneShopping::landed(int n) {
    playEffect(landingVoice(n));
    playOn(momBreath_.get(), nullptr);
    show(shelfItemPath(n), false);
    playOn(kMom, kItemInCart, false);
    after(1, [this, n] { cartStep(n); });
}

void GamePlaySceneShopping::cartStep(int n) {
    playOn(momBreath_.get(), kBreathing, true);
    show(std::string(kMom) + "/" + cartItemPath(n), true);
    celebrate(CartBurst);
    if (isDoubleStep(n)) {
        burst({CartBurst2});
        // The second chime a beat later: two at the same instant would sound as one.
        after(kSecondChimeAfter, [this] { playEffect(assets::shared::kCompletion); });
    }
}
