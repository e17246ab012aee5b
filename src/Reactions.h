#pragma once
// What a character or a prop does when a child taps it: a short movement of its own (a
// wobble, a hop, a squash, a shake) and a sound, whatever step the screen is on. Each
// screen lists its reactions in one small table (node -> reaction); this runs them.
//
// Step by step:
//   attach(): finds each row's node under the screen's root (a missing one is logged and
//             left out).
//   tap():    the last row (the one drawn on top when the table lists them back to
//             front) whose drawing lies under the point reacts: its movement, its sound,
//             a "react" {node} trace line. A character with a word says it instead of
//             its sound, unless a voice line is sounding (a step's request is never cut). A thing that reacted less than kCoolDown ago
//             takes the tap without reacting again, so a reaction is always seen whole.
//
// It does not: arm, disarm or replay any step, play a node's own timeline (that may be
// a step's hint), or claim a touch from the screen (the screen asks it after its own
// buttons and goes on with the touch). The movements are relative and end where they
// began, so a timeline moving the same node keeps its place. Off (nothing reacts) unless
// extras::reactions() is on.
#include <functional>
#include <string>
#include <vector>

#include "assets/manifest.h"
#include "engine/math.h"

namespace engine {
class Node;
}

namespace reactions {

enum class Move {
    Wobble,  // rocks side to side (a prop on its foot, a swinging thing)
    Hop,     // a small jump (a character)
    Squash,  // squashed and springs back (a soft thing)
    Shake,   // a quick shiver (a clock ringing, a lamp)
};

struct Reaction {
    const char* node;   // a name or path below the screen's root
    Move move;
    const char* sound;      // an effect ("" for none)
    const char* word = "";  // a character's voice line, said instead when no voice line sounds
};

// The sounds (tools/sounds/effects-reactions.tsv) and the family's words.
inline constexpr const char* kBoing = "sounds/reactions/boing.mp3";
inline constexpr const char* kWobbleSound = "sounds/reactions/wobble.mp3";
inline constexpr const char* kSquish = "sounds/reactions/squish.mp3";
inline constexpr const char* kRattle = "sounds/reactions/rattle.mp3";
inline constexpr const char* kBuzz = "sounds/reactions/buzz.mp3";
inline constexpr const char* kTweet = "sounds/reactions/tweet.mp3";
inline constexpr const char* kWhirr = "sounds/reactions/whirr.mp3";
inline constexpr const char* kCreak = "sounds/reactions/creak.mp3";
inline constexpr const char* kFlutter = "sounds/reactions/flutter.mp3";
inline constexpr const char* kMomWord = "sounds/reactions/speaking/mom.mp3";
inline constexpr const char* kGirlWord = "sounds/reactions/speaking/girl.mp3";
inline constexpr const char* kBoyWord = "sounds/reactions/speaking/boy.mp3";
// What a thing without a row of its own hops with.
inline constexpr const char* kHopSound = kBoing;
// A character: its word, and a boing with its movement when a voice line is sounding.
inline Reaction person(const char* node, const char* word, Move move = Move::Hop) {
    return {node, move, move == Move::Hop ? kBoing : kWobbleSound, word};
}
inline Reaction prop(const char* node, Move move, const char* sound) { return {node, move, sound}; }
// The usual props, each movement with its own sound (prop() for another pairing).
inline Reaction wobbles(const char* node) { return prop(node, Move::Wobble, kWobbleSound); }
inline Reaction squashes(const char* node) { return prop(node, Move::Squash, kSquish); }
inline Reaction shakes(const char* node) { return prop(node, Move::Shake, kRattle); }
inline Reaction hops(const char* node) { return prop(node, Move::Hop, kBoing); }

// Seconds a thing waits before it reacts again; longer than every movement.
inline constexpr float kCoolDown = 0.8f;
// The tag of a reaction's movement on its node.
inline constexpr int kMovementTag = 0x5eac7;

// What the node draws: its own box and every shown descendant's, upright on screen.
// Characters are bare nodes with their parts below; their own box is empty.
engine::Rect drawnBoxOnScreen(const engine::Node* node);

// A screen's table as the asset check reads it: its nodes in the scene file, its sounds.
assets::ScreenAssets assetTable(const char* screen, const char* sceneFile, const std::vector<Reaction>& table);

}  // namespace reactions

class Reactions {
public:
    // Plays an effect, or says a voice line (spoken true).
    using PlaySound = std::function<void(const std::string& file, bool spoken)>;

    using Find = std::function<engine::Node*(const char* path)>;

    void attach(engine::Node* root, const std::vector<reactions::Reaction>& table, PlaySound play);
    // The same with the screen's own way of finding a node by path.
    void attach(const Find& find, const std::vector<reactions::Reaction>& table, PlaySound play);
    // A row for a node found another way (an activity's character).
    void add(engine::Node* node, reactions::Reaction how);
    // The node that took the tap at this screen point (nullptr when none did).
    // Without `words` a character gives its sound, not its word.
    engine::Node* tap(engine::Vec2 world, bool words = true);
    // Makes the node react now with this movement and sound (a wrong try's wiggle).
    bool react(engine::Node* node, reactions::Move move, const char* sound);
    // Makes the node react as a tap on it would (a hop with a boing when it has no row).
    bool react(engine::Node* node);
    size_t size() const { return rows_.size(); }
    // The characters (the rows with a word), in the table's order.
    std::vector<engine::Node*> characters() const;

private:
    struct Row {
        engine::Node* node;
        reactions::Reaction how;
        double last = -1e9;  // game time of its last reaction
    };
    void run(Row& row, bool words = true);

    std::vector<Row> rows_;
    PlaySound play_;
};
