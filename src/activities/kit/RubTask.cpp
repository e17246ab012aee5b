/*
 * Drags a tool with one finger and turns its contact with an area or with spots into counted moves
 * that change opacities. touchMoved() places the tool first, then either hands over to rubSpots()
 * or steps the fades itself; both report each contact through countMove() and end in finish(). A
 * lift and a finished rub share glideHome(), which differs only in whether onBackHome may run.
 * held_, finger_ and letGo_ decide which touches are heeded, and count_ runs on across let-gos
 * until finish() clears it.
 */
#include "activities/kit/RubTask.h"

#include <algorithm>

#include "activities/ActivityFrame.h"
#include "activities/kit/DragTask.h"
#include "engine/action.h"
#include "engine/particles.h"

using namespace engine;

RubTask::RubTask(ActivityFrame& host) : host_(host), tag_(newTaskTag()) {}

Node* RubTask::node(const char* path) const { return path && *path ? host_.sceneChild(path) : nullptr; }

void RubTask::arm(const RubDef* def) {
    def_ = def;
    held_ = false;
    letGo_ = false;
}

// Both halves are needed: the tool's glide would pull against the finger, and the host's pending
// callback would hide the tool and show the resting picture in mid-rub. def_ must be set.
void RubTask::stopGoingHome() const {
    host_.stopActionByTag(tag_);
    if (Node* tool = node(def_->tool)) tool->stopActionByTag(tag_);
}

void RubTask::showSparkles(bool on) const {
    for (const char* s : def_->sparkles) {
        Node* n = node(s);
        // countMove() asks for the sparkles on every counted move; skipping nodes already in the
        // wanted state keeps their particle systems from restarting each time.
        if (!n || n->isVisible() == on) continue;
        n->setVisible(on);
        // Foam and powder start afresh where they show, and stop when they hide, so what
        // one child's rub left never comes back on the next one's face.
        if (auto* p = dynamic_cast<ParticleSystem*>(n)) on ? p->resetSystem() : p->stopSystem();
    }
}

void RubTask::showGuides(bool on) const {
    if (Node* guide = node(def_->guide)) guide->setVisible(on);
    for (const char* g : def_->guides)
        if (Node* n = node(g)) n->setVisible(on);
}

void RubTask::countMove() {
    ++count_;
    // With soundEvery 30 the sound comes at counts 30 and 60, not at the first move; the test for
    // more than 0 also guards the remainder.
    if (*def_->sound && def_->soundEvery > 0 && count_ % def_->soundEvery == 0) host_.playEffect(def_->sound);
    showSparkles(true);
    showGuides(false);
    if (onCounted) onCounted();
}

bool RubTask::rubSpots(Node* tool) {
    bool onLast = false;
    for (size_t i = 0; i < def_->spots.size(); ++i) {
        const RubSpot& s = def_->spots[i];
        Node* spot = node(s.node);
        if (!spot || !Animations::boxesMeet(tool, spot)) continue;
        // Spots are met in table order, so a later one overwrites this and it ends true only if
        // the last spot was touched.
        onLast = i + 1 == def_->spots.size();
        countMove();
        const int o = spot->getOpacity();
        // until decides whether to step, not where the step ends: at opacity 105 with until 100
        // and perMove -10 the spot goes to 95 and then stays. The clamp keeps the value from
        // wrapping in a byte.
        if (s.perMove < 0 ? o > s.until : o < s.until)
            spot->setOpacity(static_cast<uint8_t>(std::clamp(o + s.perMove, 0, 255)));
    }
    if (onLast) return false;
    // One spot at or above the limit blocks the end: with spotsDoneBelow 20, opacity 20 is too
    // much and 19 will do. Spots whose node is not found are passed over, and a limit of -1 lets
    // no found spot through.
    for (const RubSpot& s : def_->spots)
        if (Node* n = node(s.node); n && n->getOpacity() >= def_->spotsDoneBelow) return false;
    finish();
    return true;
}

bool RubTask::touchBegan(int finger, Vec2 p) {
    if (!def_ || held_) return false;
    Node* tool = node(def_->tool);
    Node* rest = node(def_->toolAtRest);
    if (!host_.hits(tool, p) && !host_.hits(rest, p)) return false;
    // Caught on its way home: it stays in the finger, and the let-go's steps are void.
    stopGoingHome();
    held_ = true;
    finger_ = finger;
    letGo_ = false;
    if (*def_->pickSound) host_.playEffect(def_->pickSound);
    if (tool) tool->setVisible(true);
    if (rest) rest->setVisible(false);
    if (Node* hand = node(def_->hintHand)) hand->setVisible(false);
    showGuides(true);
    return true;
}

bool RubTask::touchMoved(int finger, Vec2 p) {
    if (def_ && !held_ && letGo_ && def_->resumesOnMove) {
        stopGoingHome();
        held_ = true;
        finger_ = finger;
        letGo_ = false;
        if (Node* tool = node(def_->tool)) tool->setVisible(true);
        if (Node* rest = node(def_->toolAtRest)) rest->setVisible(false);
        if (Node* hand = node(def_->hintHand)) hand->setVisible(false);
        if (onResumed) onResumed();
    }
    if (!def_ || !held_ || finger != finger_) return false;
    Node* tool = node(def_->tool);
    if (!tool || !tool->getParent()) return false;
    tool->setPosition(tool->getParent()->convertToNodeSpace(host_.convertToWorldSpace(p)));
    if (!def_->spots.empty()) return rubSpots(tool);
    Node* area = node(def_->area);
    if (!area || !Animations::boxesMeet(tool, area)) return false;
    countMove();
    Node* first = def_->fades.empty() ? nullptr : node(def_->fades.front().node);
    if (!first) return false;
    // The opacity is read before this move's step, so the end comes one counted move late: from
    // 255 with perMove -10 and doneBelow 100, the 16th move leaves 95 and the 17th finishes.
    const int o = first->getOpacity();
    if ((def_->doneBelow >= 0 && o < def_->doneBelow) || (def_->doneAtLeast >= 0 && o >= def_->doneAtLeast)) {
        finish();
        return true;
    }
    for (const Fade& f : def_->fades)
        if (Node* n = node(f.node)) n->setOpacity(static_cast<uint8_t>(std::clamp(n->getOpacity() + f.perMove, 0, 255)));
    return false;
}

void RubTask::finish() {
    count_ = 0;
    showSparkles(false);
    for (const Fade& f : def_->fades)
        if (Node* n = node(f.node); n && f.finalOpacity >= 0) n->setOpacity(static_cast<uint8_t>(f.finalOpacity));
    for (const RubSpot& s : def_->spots)
        if (Node* n = node(s.node); n && s.finalOpacity >= 0) n->setOpacity(static_cast<uint8_t>(s.finalOpacity));
    held_ = false;
    letGo_ = false;
    glideHome(false);
}

void RubTask::touchEnded(int finger) {
    if (!def_ || !held_ || finger != finger_) return;
    held_ = false;
    letGo_ = true;
    showSparkles(false);
    showGuides(false);
    glideHome(true);
}

void RubTask::glideHome(bool thenHint) {
    const RubDef* d = def_;
    if (Node* tool = node(d->tool)) {
        tool->stopActionByTag(tag_);
        if (Action* a = tool->runAction(MoveTo::create(d->glide, d->home))) a->setTag(tag_);
    }
    host_.stopActionByTag(tag_);
    // The pictures are swapped through d even if the task has been disarmed or armed anew since,
    // so a finished tool still comes to rest; only onBackHome needs the same definition armed. The
    // RubDef must therefore outlive the glide.
    host_.after(d->glide, [this, d, thenHint] {
        // Without a resting picture the tool itself rests at home.
        if (Node* rest = node(d->toolAtRest)) {
            if (Node* n = node(d->tool)) n->setVisible(false);
            rest->setVisible(true);
        }
        if (thenHint && def_ == d && onBackHome) onBackHome();
    }, tag_);
}
