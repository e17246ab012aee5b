#include "MonkeyGuide.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ActivityScenes.h"
#include "Extras.h"
#include "LevelUp.h"
#include "RoomStars.h"
#include "activities/ActivityFrame.h"
#include "activities/kit/DragTask.h"
#include "activities/kit/RubTask.h"
#include "ads/ExitPanel.h"
#include "ads/ParentalGate.h"
#include "engine/director.h"
#include "engine/monkey.h"
#include "engine/node.h"
#include "engine/script.h"
#include "engine/sprite.h"
#include "engine/trace.h"

using namespace engine;

namespace {

// The two activities that end in free play, not in a reward panel.
constexpr const char* kSpa = "GamePlaySceneSpaAndMakeUp";
constexpr const char* kDressUp = "GamePlaySceneDressUp";

bool isFreePlay(const std::string& layerClass) { return layerClass == kSpa || layerClass == kDressUp; }

bool shownInTree(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MonkeyAsk tapOn(const Node* n) { return {MonkeyAsk::Kind::Tap, nodeCentre(n), nodeCentre(n), {}}; }

// Shown and within reach: a node parked off the screen (buttons waiting at the edge, a
// tray below it) asks for nothing.
void tapIfShown(std::vector<MonkeyAsk>& asks, const Node* n) {
    if (n && shownInTree(n) && Director::getInstance()->getVisibleRect().containsPoint(nodeCentre(n)))
        asks.push_back(tapOn(n));
}

template <class T>
T* findOf(Node* root) {
    if (!root) return nullptr;
    if (auto* t = dynamic_cast<T*>(root)) return t;
    for (Node* c : root->getChildren())
        if (T* t = findOf<T>(c)) return t;
    return nullptr;
}

Node* layerOf(Scene* scene) {
    if (!scene) return nullptr;
    for (Node* c : scene->getChildren())
        if (dynamic_cast<Layer*>(c)) return c;
    return nullptr;
}

// The question is three word pictures ("gate/word7.png"), left to right.
std::vector<MonkeyAsk> gateAsks(ParentalGate& gate) {
    std::vector<std::pair<float, int>> words;
    for (Node* c : gate.getChildren()) {
        auto* s = dynamic_cast<Sprite*>(c);
        if (!s) continue;
        const std::string& f = s->getFile();
        const size_t at = f.rfind("word");
        if (at == std::string::npos || at + 5 >= f.size() || f[at + 4] < '0' || f[at + 4] > '9') continue;
        words.emplace_back(s->getPositionX(), f[at + 4] - '0');
    }
    std::sort(words.begin(), words.end());
    const size_t next = gate.entered().size();
    if (next >= words.size()) return {};
    const Node* key = gate.getChildByName(std::to_string(words[next].second));
    if (!key) return {};
    return {tapOn(key)};
}

// The rooms whose star the map does not show yet (none when stars are off).
std::vector<int> unstarredRooms() {
    std::vector<int> rooms;
    if (!extras::roomStars()) return rooms;
    const std::set<int> done = roomStars::finished();
    for (int n = 1; n <= activityCount(); ++n)
        if (!done.count(n)) rooms.push_back(n);
    return rooms;
}

// Where the finger goes so that `moved`, following it, has its box centred on `onto`:
// a node that follows sits at the finger less `grab` (its box centre a fixed way off).
Vec2 fingerFor(const Node* moved, const Node* onto, Vec2 grab) {
    const Vec2 pos = moved->getParent() ? moved->getParent()->convertToWorldSpace(moved->getPosition())
                                        : moved->getPosition();
    return nodeCentre(onto) - (nodeCentre(moved) - pos) + grab;
}

std::vector<MonkeyAsk> stepAsks(ActivityFrame& a) {
    const StepAsk s = a.stepAsk();
    if (s.tap) return {tapOn(s.tap)};
    if (const DragDef* d = s.drag; d && !d->moves.empty()) {
        Node* grip = a.sceneChild(*d->grip ? d->grip : d->moves.front().node);
        Node* tested = a.sceneChild(*d->tested ? d->tested : d->moves.front().node);
        Node* marker = a.sceneChild(d->marker);
        if (!grip || !tested || !marker) return {};
        bool follows = false;
        for (const Follower& f : d->moves) follows = follows || a.sceneChild(f.node) == tested;
        const Vec2 from = nodeCentre(grip);
        const Vec2 to = follows ? fingerFor(tested, marker, d->grab) : from + (nodeCentre(marker) - nodeCentre(tested));
        return {{MonkeyAsk::Kind::Drag, from, to, {}}};
    }
    if (const RubDef* r = s.rub) {
        Node* tool = a.sceneChild(r->tool);
        Node* rest = a.sceneChild(r->toolAtRest);
        Node* pick = tool && shownInTree(tool) ? tool : rest ? rest : tool;
        if (!tool || !pick) return {};
        MonkeyAsk ask{MonkeyAsk::Kind::Rub, nodeCentre(pick), {}, {}};
        if (r->spots.empty()) {
            Node* area = a.sceneChild(r->area);
            if (!area) return {};
            ask.to = fingerFor(tool, area, {});
        } else {
            for (const RubSpot& sp : r->spots)
                if (Node* n = a.sceneChild(sp.node)) ask.spots.push_back(fingerFor(tool, n, {}));
            if (ask.spots.empty()) return {};
            ask.to = ask.spots.back();
        }
        return {ask};
    }
    return {};
}

// The spa's and the dress-up's free play: whatever of theirs is on screen.
std::vector<MonkeyAsk> freePlayAsks(ActivityFrame& a) {
    std::vector<MonkeyAsk> asks;
    for (int i = 1; i <= 3; ++i)
        tapIfShown(asks, a.sceneChildIfAny("char" + std::to_string(i) + "/rect" + std::to_string(i)));
    const ItemTray& tray = static_cast<const ActivityFrame&>(a).tray();
    for (const Node* button : tray.categoryButtons()) tapIfShown(asks, button);
    // The open tray's items, as often as all the rest together: they are what dresses.
    std::vector<MonkeyAsk> items;
    for (int i = 0; i < tray.perPage(); ++i) tapIfShown(items, tray.at(tray.group, tray.page, i));
    if (items.empty()) return asks;
    const size_t others = asks.size();
    for (size_t k = 0; k < std::max<size_t>(1, others / items.size()); ++k) asks.insert(asks.end(), items.begin(), items.end());
    return asks;
}

std::vector<MonkeyAsk> activityAsks(ActivityFrame& a, bool finishedHere) {
    if (LevelUp* panel = a.levelUpPanel(); panel && shownInTree(panel)) {
        std::vector<MonkeyAsk> asks;
        // Home to the map, which picks a room without a star by the seed: every room as
        // likely, not those after the first one chosen. Once every room has its star, on
        // to the next (replay is the random half's); the last room's panel leads on
        // through its photo.
        if (unstarredRooms().empty()) tapIfShown(asks, panel->findDescendant("next_btn"));
        if (a.photoTarget() != a.photoButton()) tapIfShown(asks, a.photoTarget());
        if (asks.empty()) tapIfShown(asks, panel->findDescendant("home"));
        return asks;
    }
    std::vector<MonkeyAsk> asks = stepAsks(a);
    for (const Node* n : a.askedTaps()) tapIfShown(asks, n);
    if (!asks.empty() || !isFreePlay(a.className())) return asks;
    // Free play done: on to the next room, or home, as a child would.
    if (finishedHere) {
        tapIfShown(asks, a.nextButton());
        tapIfShown(asks, a.homeButton());
        return asks;
    }
    return freePlayAsks(a);
}

std::vector<MonkeyAsk> asksNow(bool finishedHere) {
    Director* d = Director::getInstance();
    if (d->isInTransition()) return {};
    Scene* scene = d->getRunningScene();
    if (ParentalGate* gate = ParentalGate::showing()) return gateAsks(*gate);
    if (ExitPanel* exit = findOf<ExitPanel>(scene); exit && exit->isOpen()) {
        std::vector<MonkeyAsk> asks;
        tapIfShown(asks, exit->findDescendant("no"));
        return asks;
    }
    Node* layer = layerOf(scene);
    if (!layer) return {};
    if (auto* a = dynamic_cast<ActivityFrame*>(layer)) return activityAsks(*a, finishedHere);
    std::vector<MonkeyAsk> asks;
    const std::string screen = layer->className();
    if (screen == "GamePlaySceneSelection") {
        // A room without its star, as a child goes for, picked by the seed; all of them
        // once every room has one (or with no stars, --as-original).
        std::vector<int> rooms = unstarredRooms();
        if (rooms.empty())
            for (int n = 1; n <= activityCount(); ++n) rooms.push_back(n);
        for (int n : rooms) tapIfShown(asks, layer->findDescendant("rect" + std::to_string(n - 1)));
    }
    else if (screen == "MainMenu")
        tapIfShown(asks, layer->findDescendant("playBtn"));
    else if (screen == "GamePlaySceneSnapShot")
        tapIfShown(asks, layer->findDescendant("home"));
    return asks;
}

// Reads milestones from the trace as it is written; one instance per run.
class Milestones {
public:
    std::vector<std::string> of(const TraceEvent& e) {
        if (e.ev == "scene") {
            screen_ = e.str("layer");
            finishedHere_ = false;
            if (screen_ == "GamePlaySceneSnapShot") return {"snapshot"};
            return {};
        }
        // Once a visit: the dress-up says so again at every item after the third child.
        if (e.ev == "room-finished" && !finishedHere_) {
            finishedHere_ = true;
            const std::string prefix = "GamePlayScene";
            return {"finished " + (screen_.rfind(prefix, 0) == 0 ? screen_.substr(prefix.size()) : screen_)};
        }
        if (e.ev == "anim" && e.str("anim") == "ToyRewardGiven") return {"panel"};
        if (e.ev == "store" && e.str("key") == roomStars::kKey) return {"star earned"};
        if (e.ev == "gate" && e.str("state") == "passed") return {"gate passed"};
        return {};
    }

    bool finishedHere() const { return finishedHere_; }

private:
    std::string screen_;
    bool finishedHere_ = false;
};

}  // namespace

void installMonkeyGuide() {
    auto milestones = std::make_shared<Milestones>();
    MonkeyGuide guide;
    guide.asks = [milestones] { return asksNow(milestones->finishedHere()); };
    guide.milestones = [milestones](const TraceEvent& e) { return milestones->of(e); };
    setMonkeyGuide(std::move(guide));
}
