/*
 * Makes nodes move and sound when tapped or when a screen asks for it. attach() and add() fill a
 * list of rows; tap() searches it by screen point and react() by node, and both end in run(),
 * which applies the cool-down, starts the movement, plays the sound or word and writes the trace.
 * The time of the last reaction lives in the row, so taps and direct requests share one cool-down
 * per row. The box helper serves both the tap test and the check for pictures lying on top.
 */
#include "Reactions.h"

#include <algorithm>

#include "Animations.h"
#include "Extras.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/trace.h"

using namespace engine;
using reactions::Move;

namespace reactions {

namespace {
void growBy(const Node* n, bool& any, float& x0, float& y0, float& x1, float& y1) {
    // A hidden node takes its whole subtree out of the box, whereas a visible node without a size
    // still passes on to its children.
    if (!n->isVisible()) return;
    const Size s = n->getContentSize();
    if (s.width > 0 && s.height > 0) {
        const AffineTransform t = n->nodeToWorldTransform();
        // All four corners are needed because the node may be rotated: a 100 by 50 picture turned
        // by 90 degrees fills a box 50 wide and 100 high.
        for (Vec2 c : {Vec2(0, 0), Vec2(s.width, 0), Vec2(0, s.height), Vec2(s.width, s.height)}) {
            const Vec2 w = t.apply(c);
            // The first corner sets the box; starting from zeros would stretch it to the screen's
            // origin.
            if (!any) {
                x0 = x1 = w.x, y0 = y1 = w.y;
                any = true;
            }
            x0 = std::min(x0, w.x), x1 = std::max(x1, w.x);
            y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
        }
    }
    for (const Node* c : n->getChildren()) growBy(c, any, x0, y0, x1, y1);
}
}  // namespace

Rect drawnBoxOnScreen(const Node* node) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (node) growBy(node, any, x0, y0, x1, y1);
    return any ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

assets::ScreenAssets assetTable(const char* screen, const char* sceneFile, const std::vector<Reaction>& table) {
    assets::ScreenAssets t;
    t.screen = std::string(screen) + " reactions";
    assets::SceneFileUse use;
    use.file = sceneFile;
    for (const Reaction& r : table) {
        use.nodes.emplace_back(r.node);
        // Null and empty names mean no file, so they are not listed as sounds.
        for (const char* f : {r.sound, r.word})
            if (f && *f) t.sounds.emplace_back(f);
    }
    t.sceneFiles.push_back(std::move(use));
    return t;
}

}  // namespace reactions

namespace {
// Each movement is made of relative steps that add up to nothing.
FiniteActionPtr movement(Move m) {
    switch (m) {
        case Move::Wobble:
            // The angles cancel out: 8 - 16 + 13 - 5 = 0, in 0.48 seconds.
            return Sequence::create(RotateBy::create(0.08, 8), RotateBy::create(0.16, -16), RotateBy::create(0.14, 13),
                                    RotateBy::create(0.1, -5));
        case Move::Hop:
            // The jump goes 22 up and 22 down. Scale steps multiply instead of adding, so the
            // landing squash is undone by the reciprocals 1 / 1.06 and 1 / 0.92.
            return Sequence::create(ease(Ease::QuadOut, MoveBy::create(0.15, Vec2(0, 22))),
                                    ease(Ease::QuadIn, MoveBy::create(0.15, Vec2(0, -22))),
                                    ScaleBy::create(0.06, 1.06f, 0.92f),
                                    ScaleBy::create(0.08, 1 / 1.06f, 1 / 0.92f));
        case Move::Squash:
            // Across, 1.15 * (0.85 / 1.15) * (1 / 0.85) = 1, and likewise for the height. A
            // changed factor must be changed in every step that uses it, or the node is left a
            // little larger or smaller after each reaction.
            return Sequence::create(ScaleBy::create(0.1, 1.15f, 0.85f), ScaleBy::create(0.12, 0.85f / 1.15f, 1.15f / 0.85f),
                                    ScaleBy::create(0.1, 1 / 0.85f, 1 / 1.15f));
        case Move::Shake:
            return Sequence::create(MoveBy::create(0.04, Vec2(5, 0)), MoveBy::create(0.08, Vec2(-10, 0)),
                                    MoveBy::create(0.08, Vec2(10, 0)), MoveBy::create(0.08, Vec2(-10, 0)),
                                    MoveBy::create(0.04, Vec2(5, 0)));
    }
    return DelayTime::create(0);
}
}  // namespace

void Reactions::attach(Node* root, const std::vector<reactions::Reaction>& table, PlaySound play) {
    // Without a root no row can be found, but the player is still stored, so nodes given to add()
    // or react() later have their sound.
    if (!root) {
        play_ = std::move(play);
        return;
    }
    attach([root](const char* path) { return root->findByPath(path); }, table, std::move(play));
}

void Reactions::attach(const Find& find, const std::vector<reactions::Reaction>& table, PlaySound play) {
    play_ = std::move(play);
    // Rows are appended to those already there; attaching does not clear the list.
    for (const reactions::Reaction& r : table) {
        Node* n = find(r.node);
        if (!n) {
            WB_LOGW("react", "no node %s: it does not react", r.node);
            continue;
        }
        add(n, r);
    }
}

std::vector<Node*> Reactions::characters() const {
    std::vector<Node*> out;
    for (const Row& r : rows_)
        if (r.how.word && *r.how.word) out.push_back(r.node);
    return out;
}

void Reactions::add(Node* node, reactions::Reaction how) {
    // The row keeps plain pointers to the node and to the texts in how, so both must outlive it.
    if (node) rows_.push_back({node, how});
}

namespace {
// Whether a close-up or a panel lies over the thing at the point: a picture drawn after
// all of the thing's own, under the point, that covers the whole of what the thing draws.
// (A smaller one over a part of it, a hand or a blanket, leaves it to be tapped.)
bool hiddenAt(Node* node, Vec2 world) {
    // Anything in the scene may lie on top, not just siblings, so the draw order is taken from the
    // topmost ancestor.
    Node* root = node;
    while (root->getParent()) root = root->getParent();
    const std::vector<Node*> order = engine::drawOrder(root, false);
    auto partOf = [node](const Node* n) {
        for (; n; n = n->getParent())
            if (n == node) return true;
        return false;
    };
    // If no part of the node is in the draw order, this stays at the end, the second loop has
    // nothing to visit and the node counts as not hidden.
    size_t after = order.size();
    // Searched from the back for the last part drawn; the test comes before the decrement, so the
    // unsigned index stops cleanly at 0.
    for (size_t i = order.size(); i-- > 0;)
        if (partOf(order[i])) {
            after = i + 1;
            break;
        }
    const Rect mine = reactions::drawnBoxOnScreen(node);
    for (size_t i = after; i < order.size(); ++i) {
        const auto* picture = dynamic_cast<const Sprite*>(order[i]);
        if (!picture || !picture->getTexture() || picture->getDisplayedOpacity() == 0) continue;
        if (!Animations::hitsWorld(picture, world)) continue;
        // For a thing spanning 100 to 200 both ways, a picture reaching only to 190 leaves it
        // tappable, even when the point is under that picture.
        const Rect over = reactions::drawnBoxOnScreen(picture);
        if (over.minX() <= mine.minX() && over.minY() <= mine.minY() && over.maxX() >= mine.maxX() &&
            over.maxY() >= mine.maxY())
            return true;
    }
    return false;
}
}  // namespace

Node* Reactions::tap(Vec2 world, bool words) {
    if (!extras::reactions()) return nullptr;
    for (auto row = rows_.rbegin(); row != rows_.rend(); ++row) {
        if (!Animations::isShown(row->node)) continue;
        // This is the upright box around all the parts, so a tap in an empty corner between them
        // counts too.
        if (!reactions::drawnBoxOnScreen(row->node).containsPoint(world)) continue;
        if (hiddenAt(row->node, world)) continue;
        run(*row, words);
        return row->node;
    }
    return nullptr;
}

bool Reactions::react(Node* node, Move move, const char* sound) {
    if (!extras::reactions() || !node) return false;
    for (Row& row : rows_)
        if (row.node == node) {
            // The row is changed for this one run and then put back. Working on the row itself,
            // not a copy, lets run() record the reaction time in it.
            const reactions::Reaction was = row.how;
            row.how.move = move;
            row.how.sound = sound;
            run(row);
            row.how = was;
            return true;
        }
    // The node gains a lasting row, which carries its cool-down. From then on tap() finds it too,
    // with this movement and sound, so the sound text must stay valid.
    rows_.push_back({node, {"", move, sound}});
    run(rows_.back());
    return true;
}

bool Reactions::react(Node* node) {
    if (!extras::reactions() || !node) return false;
    for (Row& row : rows_)
        if (row.node == node) {
            run(row);
            return true;
        }
    return react(node, Move::Hop, reactions::kHopSound);
}

void Reactions::run(Row& row, bool words) {
    const double now = Director::getInstance()->totalTime();
    // After a reaction at 10.0 a call at 10.5 does nothing and one at 10.9 runs. The first call
    // passes because last starts far in the past.
    if (now - row.last < reactions::kCoolDown) return;
    // The one still running ends where it began before the next starts (none can, given
    // the cool-down, but a wrong try's wiggle may come while a tap's runs).
    if (row.node->getActionByTag(reactions::kMovementTag)) return;
    // Set only when a reaction really starts, so repeated taps during the wait do not prolong it.
    row.last = now;
    Action* a = row.node->runAction(movement(row.how.move));
    if (a) a->setTag(reactions::kMovementTag);
    // Without a player the node still moves and is traced.
    if (play_) {
        const bool speak = words && row.how.word && *row.how.word && !Audio::get().isVoiceSounding();
        if (speak)
            play_(row.how.word, true);
        else if (row.how.sound && *row.how.sound)
            play_(row.how.sound, false);
    }
    Json f = Json::object();
    f.set("node", row.node->getName());
    Trace::get().emit("react", f);
}
