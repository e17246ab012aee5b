#pragma once
// Dragging an item onto its marker.
//
// Step by step: a touch on the grip picks the item up (its pending glide and let-go
// steps are cancelled at once, so an item caught on its way home stays in the
// finger); every node of `moves` follows the finger, each in its own parent's
// space; the moment the tested node's box meets the marker's the item has landed,
// while the finger is still down. The finger that picked it up holds it until it
// lifts: another finger's touch, move or lift neither takes it, moves it nor lets it go. Let go anywhere else, each node glides home in
// `glide` seconds and onBackHome runs once it is there, unless it was picked up
// again meanwhile. With resumesOnMove, a move after the let-go takes the item up again
// without a tap (onResumed runs), until it lands or the task is armed anew.
//
// It does not: hide the item or play landing sounds (the step row does that), nor
// answer while it is not armed. Grips must be visible nodes (a node without a
// picture is fine): hidden nodes are never hit.
#include <functional>
#include <vector>

#include "engine/math.h"

class ActivityFrame;
namespace engine {
class Node;
}

struct Follower {
    const char* node = "";
    engine::Vec2 home;  // where it glides back to, in its parent's space
};

struct DragDef {
    std::vector<Follower> moves = {};// the nodes that follow the finger; the first is tested
    const char* grip = "";        // where a touch picks it up ("" : the first of moves)
    const char* tested = "";      // the node whose box must meet the marker ("" : the first)
    const char* marker = "";      // it lands when the boxes meet
    bool showMarkerWhileHeld = false;  // the marker appears at pick-up, hides at let-go
    engine::Vec2 grab;            // offset of the finger from the item's position
    float glide = 0.5f;           // seconds of the glide home
    const char* pickSound = "sounds/selection.mp3";  // played at pick-up ("" none)
    const char* hand = "";        // a pointing hand shown while held, hidden otherwise
    // Let go, the item stays in hand for the next touch: a move begun anywhere carries
    // it on from where it is (its glide home stopped, its marker shown, as a pick-up).
    bool resumesOnMove = false;
};

class DragTask {
public:
    explicit DragTask(ActivityFrame& host);
    void arm(const DragDef* def);  // nullptr disarms
    const DragDef* def() const { return def_; }
    bool isHeld() const { return held_; }
    // Let go with resumesOnMove: the next move, begun anywhere, carries it on.
    bool carriesOnAtAMove() const { return letGo_; }

    // finger is the touch's id.
    bool touchBegan(int finger, engine::Vec2 p);  // true when the item was picked up
    bool touchMoved(int finger, engine::Vec2 p);  // true when this move landed it
    void touchEnded(int finger);
    std::function<void()> onPickedUp;
    std::function<void()> onBackHome;
    std::function<void()> onResumed;  // a move took the let-go item up again

private:
    engine::Node* node(const char* path) const;
    void pickUp(int finger, bool sound);
    void follow(engine::Vec2 p) const;

    ActivityFrame& host_;
    const DragDef* def_ = nullptr;
    bool held_ = false;
    int finger_ = -1;     // the finger that holds it
    bool letGo_ = false;  // let go with resumesOnMove: the next move carries it on
    int tag_;
};

// A tag unique to one task, for its actions on the layer and its nodes.
int newTaskTag();
