#pragma once
// Rubbing a tool over a spot until it is clean (or foamy, or shiny).
//
// Step by step: the child touches the tool (in the hand or at rest) and it follows
// the finger; every move while the tool's box meets the area's is a counted move:
// it shows the sparkles, steps the opacity of each faded node, and plays the rub
// sound every Nth move. The finger that picked the tool up holds it until it lifts:
// another finger's touch, move or lift neither takes it, moves it, counts a move nor
// lets it go. On the first counted move after the done threshold is
// reached the rub is done: the counter restarts, the sparkles hide, the faded nodes
// take their final opacity and the tool glides home, where its resting picture
// comes back. A guide node may point at the area from the pick-up until the first
// counted move. Let go before that, the tool glides home and its hint plays again;
// what was rubbed away stays rubbed away. A tool without a resting picture stays
// shown at home. With resumesOnMove the next move after a let-go carries it on.
//
// With spots instead of an area, each spot met is a counted move that steps that spot
// alone, and the rub is done at a move off the last spot once all are faint enough.
//
// It does not: play voices or completion sounds, or decide what comes next (that
// is the step row's job), nor test anything while it is not armed.
#include <functional>
#include <vector>

#include "engine/math.h"

class ActivityFrame;
namespace engine {
class Node;
}

// A node whose opacity changes by `perMove` at every counted move, clamped to 0 … 255.
struct Fade {
    const char* node = "";
    int perMove = -1;       // negative fades the node out, positive brings it in
    int finalOpacity = -1;  // set when the rub is done; -1 leaves it as it is
};

// One of several spots a tool works on at once (an ear's dirt, germs, rashes): each
// counted move on it steps its opacity by `perMove` while it is still beyond `until`
// (above it when fading out, below it when fading in).
struct RubSpot {
    const char* node = "";
    int perMove = -1;
    int until = 0;
    int finalOpacity = -1;  // set when the rub is done; -1 leaves it as it is
};

struct RubDef {
    const char* tool = "";        // the tool in the hand: shown and dragged while held
    const char* toolAtRest = "";  // its resting picture, hidden while held ("" none)
    const char* area = "";        // a move counts while the tool's box meets this node's
    std::vector<Fade> fades = {};    // the first is the one the threshold reads
    int doneBelow = -1;           // done once the first fade's opacity is below this, or
    int doneAtLeast = -1;         // once it has reached this (-1: not used)
    int soundEvery = 30;          // the rub sound at every Nth counted move
    const char* sound = "";       // the rub sound ("" none)
    std::vector<const char*> sparkles = {};// shown while rubbing, hidden when let go or done
    engine::Vec2 home;            // where the tool glides back to, in its parent's space
    float glide = 0.5f;           // seconds of the glide home
    const char* pickSound = "sounds/selection.mp3";  // played at pick-up ("" none)
    const char* hintHand = "";    // the hint's pointing hand: hidden while the tool is held
    const char* guide = "";       // shown at pick-up beside the area, hidden at the first counted move
    // Spots instead of one area: every spot the tool's box meets counts a move of its
    // own. The rub is done at a move off the last spot once every spot is below
    // `spotsDoneBelow` (resting on the last spot finishes nothing).
    std::vector<RubSpot> spots = {};
    int spotsDoneBelow = -1;
    std::vector<const char*> guides = {};  // more guides, shown and hidden as `guide`
    // Let go before done, the next move (begun anywhere) carries the tool on: its glide
    // and pending hint stop as at a pick-up, without the pick-up's sound and guide.
    bool resumesOnMove = false;
};

class RubTask {
public:
    explicit RubTask(ActivityFrame& host);
    void arm(const RubDef* def);  // nullptr disarms
    const RubDef* def() const { return def_; }
    bool isHeld() const { return held_; }
    // Let go before done with resumesOnMove: the next move, begun anywhere, carries it on.
    bool carriesOnAtAMove() const { return letGo_ && def_ && def_->resumesOnMove; }
    int count() const { return count_; }

    // finger is the touch's id.
    bool touchBegan(int finger, engine::Vec2 p);  // true when the tool was picked up
    bool touchMoved(int finger, engine::Vec2 p);  // true when this move finished the rub
    void touchEnded(int finger);
    // After a let-go's glide, unless the tool was picked up again meanwhile.
    std::function<void()> onBackHome;
    // A move carried a let-go tool on (resumesOnMove).
    std::function<void()> onResumed;
    // Every counted move, before the done test.
    std::function<void()> onCounted;

private:
    engine::Node* node(const char* path) const;
    void showSparkles(bool on) const;
    void showGuides(bool on) const;
    void countMove();
    bool rubSpots(engine::Node* tool);
    void finish();
    void glideHome(bool thenHint);
    void stopGoingHome() const;

    ActivityFrame& host_;
    const RubDef* def_ = nullptr;
    bool held_ = false;
    int finger_ = -1;     // the finger that holds it
    bool letGo_ = false;  // let go before done: a move may carry it on
    int count_ = 0;
    int tag_;  // the tool's glide and the let-go's pending steps
};
