/*
 * Keeps one DragDef armed at a time and turns a finger's touches into moves of the nodes it names.
 * pickUp() sets held_ and finger_ for a tap and for a resumed move alike; a landing in
 * touchMoved() or a lift in touchEnded() clears held_. The definition is kept by pointer, so it
 * must outlive the glide's callback.
 */
#include "activities/kit/DragTask.h"

#include "activities/ActivityFrame.h"
#include "engine/action.h"

using namespace engine;

int newTaskTag() {
    // Drag and rub tasks draw from this one counter, so stopping by one task's tag leaves another
    // task's glide running.
    static int next = 0x6b00;
    return ++next;
}

DragTask::DragTask(ActivityFrame& host) : host_(host), tag_(newTaskTag()) {}

Node* DragTask::node(const char* path) const { return path && *path ? host_.sceneChild(path) : nullptr; }

void DragTask::arm(const DragDef* def) {
    def_ = def;
    held_ = false;
    letGo_ = false;
}

bool DragTask::touchBegan(int finger, Vec2 p) {
    if (!def_ || held_ || def_->moves.empty()) return false;
    Node* grip = node(*def_->grip ? def_->grip : def_->moves.front().node);
    if (!host_.hits(grip, p)) return false;
    pickUp(finger, true);
    if (onPickedUp) onPickedUp();
    return true;
}

void DragTask::pickUp(int finger, bool sound) {
    // A callback left from the last let-go would come too early: let go at 0 s with a 0.5 s glide,
    // caught at 0.3 and let go again at 0.4, it would run at 0.5, while the new glide lasts until
    // 0.9.
    host_.stopActionByTag(tag_);
    for (const Follower& f : def_->moves)
        if (Node* n = node(f.node)) n->stopActionByTag(tag_);
    held_ = true;
    finger_ = finger;
    letGo_ = false;
    if (sound && *def_->pickSound) host_.playEffect(def_->pickSound);
    if (Node* hand = node(def_->hand)) hand->setVisible(true);
    if (def_->showMarkerWhileHeld)
        if (Node* m = node(def_->marker)) m->setVisible(true);
}

void DragTask::follow(Vec2 p) const {
    const Vec2 world = host_.convertToWorldSpace(p - def_->grab);
    for (const Follower& f : def_->moves)
        if (Node* n = node(f.node); n && n->getParent()) n->setPosition(n->getParent()->convertToNodeSpace(world));
}

bool DragTask::touchMoved(int finger, Vec2 p) {
    if (def_ && !held_ && letGo_) {
        pickUp(finger, false);
        if (onResumed) onResumed();
    }
    if (!def_ || !held_ || finger != finger_) return false;
    follow(p);
    Node* tested = node(*def_->tested ? def_->tested : def_->moves.front().node);
    if (!Animations::boxesMeet(tested, node(def_->marker))) return false;
    // pickUp() already cleared letGo_, and with held_ false the finger's lift is ignored, so the
    // landed nodes stay where they are.
    held_ = false;
    if (Node* hand = node(def_->hand)) hand->setVisible(false);
    return true;
}

void DragTask::touchEnded(int finger) {
    if (!def_ || !held_ || finger != finger_) return;
    held_ = false;
    letGo_ = def_->resumesOnMove;
    if (Node* hand = node(def_->hand)) hand->setVisible(false);
    if (def_->showMarkerWhileHeld)
        if (Node* m = node(def_->marker)) m->setVisible(false);
    for (const Follower& f : def_->moves)
        if (Node* n = node(f.node)) {
            n->stopActionByTag(tag_);
            if (Action* a = n->runAction(MoveTo::create(def_->glide, f.home))) a->setTag(tag_);
        }
    const DragDef* d = def_;
    host_.after(d->glide, [this, d] {
        if (def_ == d && !held_ && onBackHome) onBackHome();
    }, tag_);
}
