/*
 * Gathers helpers that start actions on nodes, change scenes with a fade, keep a touch flag in the
 * store and test where nodes lie on screen. The action helpers ignore a null node and return at
 * once; the looping ones run until the node's actions are stopped. The hit tests take world points
 * and count only nodes that are shown, and drawnOnTopAt adds the draw order to choose among
 * overlapping candidates.
 */
#include "Animations.h"

#include <algorithm>
#include <cmath>

#include "StoreKeys.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/frame_animation.h"
#include "engine/log.h"
#include "engine/store.h"

using namespace engine;

// Each construction writes true to the store, so an earlier disableSceneTouch does not outlast the
// next Animations object.
Animations::Animations() { enableSceneTouch(); }

void Animations::enableSceneTouch() { Store::get().setBool(keys::kTouchState, true); }
void Animations::disableSceneTouch() { Store::get().setBool(keys::kTouchState, false); }
bool Animations::isSceneTouchEnable() { return Store::get().getBool(keys::kTouchState, true); }

void Animations::runScene(Scene* scene) { Director::getInstance()->replaceSceneWithFade(scene, 0.5f); }
void Animations::runWithInterScene(Scene* scene) { runScene(scene); }

// The two moves cancel out, so the node is back at its start after every 2 * t seconds. Stopping
// midway leaves it displaced.
void Animations::shakeNode(Node* node, float dx, float dy, float t) {
    if (!node) return;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(t, Vec2(dx, dy)), MoveBy::create(t, Vec2(-dx, -dy)))));
}

void Animations::shakeNodeEase(Node* node, float dx, float dy, float t) {
    if (!node) return;
    node->runAction(RepeatForever::create(ease(
        Ease::ExpoInOut, Sequence::create(MoveBy::create(t, Vec2(dx, dy)), MoveBy::create(t, Vec2(-dx, -dy))))));
}

// The easing covers the whole cycle rather than each step. One cycle lasts 4 * t seconds, so t =
// 0.5 repeats every 2 seconds.
void Animations::scaleUpDown(Node* node, float t, float s1, float s2) {
    if (!node) return;
    node->runAction(RepeatForever::create(
        ease(Ease::BounceInOut, Sequence::create(DelayTime::create(t), ScaleTo::create(t, s1), DelayTime::create(t),
                                                 ScaleTo::create(t, s2)))));
}

void Animations::playAnimation(Node* node, int count, const std::string& prefix, float delay, int times,
                               bool reverse) {
    if (!node) return;
    // The count is taken as unsigned: -1 repeats 4294967295 times.
    node->runAction(FrameAnimation::create(prefix, count, delay, static_cast<unsigned>(times), reverse));
}

void Animations::changeTexture(Sprite* sprite, const std::string& fileName) {
    if (sprite) sprite->setTexture(fileName);
}

void Animations::reSetNode(Node* node) {
    if (!node) return;
    // Stopping comes first, otherwise a running tint or scale action could overwrite the reset
    // values on a later frame.
    node->stopAllActions();
    node->runAction(TintTo::create(0, 255, 255, 255));
    node->setScale(1);
}

// One cycle lasts t + 5.1 seconds: shown for t, hidden for 5, with a 0.05 second fade each way.
void Animations::eyeBlink(Node* node, float t) {
    if (!node) return;
    node->runAction(RepeatForever::create(Sequence::create(FadeIn::create(0.05), DelayTime::create(t),
                                                           FadeOut::create(0.05), DelayTime::create(5))));
}

// Running actions are dropped first, including callbacks queued on this node by after. The node is
// not detached: it ends transparent, parked at (-1000, 960).
void Animations::removeNodeFromScreen(Node* node, float delay) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(Sequence::create(DelayTime::create(delay),
                                     Spawn::create(MoveBy::create(0.5, Vec2(500, 0)), FadeOut::create(0.5)),
                                     Place::create(Vec2(-1000, 960))));
}

// Each box is in its own parent's space, so the answer holds for nodes sharing a parent; boxesMeet
// compares across parents.
bool Animations::checkCollosion(Node* a, Node* b) {
    if (!a || !b) return false;
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

Rect Animations::getChildRect(Node* parent, Node* child) {
    if (!parent || !child) return {};
    const Rect box = child->getBoundingBox();
    const Vec2 origin = parent->nodeToParentTransform().apply(box.origin);
    return Rect(origin.x, origin.y, box.size.width, box.size.height);
}

// Quadrants run counterclockwise from 1 at the upper right, and a point level with the origin on
// either axis gives 0.
int Animations::getQuardent(Vec2 origin, Vec2 p) {
    if (p.x == origin.x || p.y == origin.y) return 0;
    if (p.x > origin.x) return p.y > origin.y ? 1 : 4;
    return p.y > origin.y ? 2 : 3;
}

void Animations::iMover(float ratio, Node* node, Vec2 base, Vec2 target) {
    if (!node) return;
    node->stopAllActions();
    const Vec2 w = node->convertToWorldSpace(node->getPosition());
    WB_LOGD("Animations", "eye position  = %f,%f", static_cast<double>(w.x), static_cast<double>(w.y));
    const int q = getQuardent(w, target);
    // On the right or top edge the ratio has no room to move in: stay put.
    if (q >= 1 && q <= 4 && w.x != 960 && w.y != 640) {
        // The offset is ratio times the share of the way to the far edge: with ratio 10, w.x = 480
        // and target.x = 720, x becomes base.x + 5.
        node->setPosition(base.x + ratio * (target.x - w.x) / (960 - w.x),
                          base.y + ratio * (target.y - w.y) / (640 - w.y));
    } else {
        node->setPosition(w);
    }
    WB_LOGD("Animations", "%d", q);
}

float Animations::getAngle(Vec2 p) {
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 c(std::trunc(win.width / 2), std::trunc(win.height / 2));
    // Returning here also keeps the division below from having a zero divisor.
    if (p.x == c.x || p.y == c.y) return 0;  // on an axis: no quadrant
    // This lies between 90 and 180, and the quadrant then turns it. Around a centre of (480, 320),
    // 45 degree diagonals give 135, so (580, 420) returns 315, (380, 420) returns 405, (380, 220)
    // returns 135 and (580, 220) returns -135.
    const double a = std::fabs(std::atan((p.y - c.y) / (p.x - c.x))) * 180.0 / M_PI + 90;
    if (p.x > c.x && p.y > c.y) return static_cast<float>(a + 180);
    if (p.x < c.x && p.y > c.y) return static_cast<float>(540 - a);
    if (p.x < c.x && p.y < c.y) return static_cast<float>(a);
    return static_cast<float>(-a);
}

// One hidden or zero-scaled ancestor hides the node, so the walk goes up to the root. Opacity is
// not considered.
bool Animations::isShown(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible() || n->getScaleX() == 0 || n->getScaleY() == 0) return false;
    return node != nullptr;
}

bool Animations::hitsWorld(const Node* node, Vec2 world) {
    if (!isShown(node) || !node->getParent()) return false;
    // The bounding box is in the parent's space, so the point is brought there; a node without a
    // parent is never hit.
    return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
}

namespace {
// The node's bounding box (in its parent's space) as an upright box on screen.
Rect worldBox(const Node* n) {
    const Rect b = n->getBoundingBox();
    if (!n->getParent()) return b;
    const AffineTransform t = n->getParent()->nodeToWorldTransform();
    // A rotated parent can make any corner the outermost, so all four are transformed. The result
    // encloses the turned box and can be larger than it.
    const Vec2 corners[] = {t.apply({b.minX(), b.minY()}), t.apply({b.maxX(), b.minY()}),
                            t.apply({b.minX(), b.maxY()}), t.apply({b.maxX(), b.maxY()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}
}  // namespace

bool Animations::boxesMeet(const Node* a, const Node* b) {
    if (!a || !b) return false;
    return worldBox(a).intersectsRect(worldBox(b));
}

bool Animations::hits(const Node* node, Vec2 p) const { return hitsWorld(node, convertToWorldSpace(p)); }

Node* Animations::drawnOnTopAt(const std::vector<Node*>& candidates, Vec2 world) {
    Node* root = nullptr;
    for (Node* c : candidates)
        if (c) {
            root = c;
            break;
        }
    // The tree is found from the first non-null candidate, so candidates under another root cannot
    // be matched.
    if (!root) return nullptr;
    while (root->getParent()) root = root->getParent();
    const std::vector<Node*> order = drawOrder(root, false);
    // From the top of the drawing down: the first picture under the point decides.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const auto* picture = dynamic_cast<const Sprite*>(*it);
        // Sprites with no texture or fully faded out draw nothing, so they are passed over.
        if (!picture || !picture->getTexture() || picture->getDisplayedOpacity() == 0) continue;
        if (!hitsWorld(picture, world)) continue;
        // A candidate matches through itself or any descendant picture. If nested candidates both
        // hold the picture, the earlier one in the list is returned.
        for (Node* c : candidates)
            for (const Node* n = picture; c && n; n = n->getParent())
                if (n == c) return c;
    }
    return nullptr;
}

// The wait is an action on the node, so stopping the node's actions before the time is up means fn
// does not run. A tag of -1 leaves the action's tag untouched.
Action* Animations::after(Node* on, float seconds, std::function<void()> fn, int tag) {
    if (!on) return nullptr;
    Action* a = on->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(fn))));
    if (a && tag != -1) a->setTag(tag);
    return a;
}
