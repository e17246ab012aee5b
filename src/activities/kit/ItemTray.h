#pragma once
// The item tray: buttons in a table of groups, pages and items (stored flat at
// group * 100 + page * 10 + item, so at most 10 pages a group and 10 items a page),
// and the flight of a picture from a tray button to its spot on a character.
//
// Step by step: show() hides every item within the counts and shows the current
// group and page; fly() starts the move emitter at the button, puts the target
// emitter at the spot (the move emitter stops and the target emitter bursts when
// the picture arrives, stopping 1 s later), plays the flight sound, closes the touch gate and flies a
// new sprite of the picture from the button to the spot (0.7 s, scaling from 0.3
// to the tray's item scale), then hands it to the arrival callback, which opens the
// gate again when the activity's apply step is done.
//
// A touch: touch() answers what it hit, testing in this order the category buttons
// (when open), the page arrows, then the current group's items on every page; hidden
// nodes (or under a hidden parent, as the items and arrows of a hidden tray) are never
// hit. The activity reacts: open() a category, turnPage() for an arrow, fly() an item.
// With its finger, touch() keeps one finger at a time: the finger that hit an item holds
// the tray's items until it lifts (lifted()); another finger's touch on an item meanwhile
// hits nothing (its buttons and arrows still answer).
//
// It does not: decide what an item changes on the character, nor react to a touch by itself.
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine
class ActivityFrame;

// The tag of the move emitter's 0.7 s flight: while it runs, a touch's end leaves the
// emitter on (the touch emitter often carries the trail, and the tap that started the
// flight ends a frame later).
inline constexpr int kTrayTrailTag = 0x7a11;

struct TrayFlight {
    const char* sound = "completion-2.mp3";  // played as the picture leaves
    float itemScale = 0.6f;                  // the picture's scale when it arrives
    engine::ParticleSystem* moveEmitter = nullptr;    // travels with the picture
    engine::ParticleSystem* targetEmitter = nullptr;  // waits at the spot
};

// What a touch hit on the tray.
struct TrayTouch {
    enum What { Nothing, Category, PageUp, PageDown, Item };
    What what = Nothing;
    int category = -1;  // the category button's index, or the hit item's group
    int page = -1;      // an item's page and slot on it, and its number in its group
    int slot = -1;
    int item = -1;      // page * per page + slot
    engine::Node* node = nullptr;  // the button, arrow or item hit
};

class ItemTray {
public:
    void setItems(std::vector<engine::Node*> items, int groups, int pages, int perPage);
    // The category buttons (button i opens group i) and the page arrows.
    void setControls(std::vector<engine::Node*> categoryButtons, engine::Node* pageUp, engine::Node* pageDown);
    int group = 0, page = 0;  // the one show() shows
    const std::vector<engine::Node*>& categoryButtons() const { return categoryButtons_; }
    int perPage() const { return perPage_; }

    engine::Node* at(int group, int page, int item) const;
    void show() const;     // the current group and page only
    void hideAll() const;  // every item
    void open(int g);      // group g, on the page last shown, shown
    void turnPage(int by);  // by pages forward (negative: back), round the ends, shown

    // What a touch at `world` hits; categoriesOpen false passes over the category buttons.
    TrayTouch touch(engine::Vec2 world, bool categoriesOpen = true) const;
    // The same for a touch of `finger`; no item while another finger holds the items.
    TrayTouch touch(int finger, engine::Vec2 world, bool categoriesOpen = true);
    void lifted(int finger);  // every touch's end

    using Arrival = std::function<void(engine::Sprite* flying)>;
    void fly(ActivityFrame& host, const TrayFlight& how, const std::string& picture, engine::Node* source,
             engine::Node* target, Arrival arrived) const;

private:
    std::vector<engine::Node*> items_;
    std::vector<engine::Node*> categoryButtons_;
    engine::Node* pageUp_ = nullptr;
    engine::Node* pageDown_ = nullptr;
    int groups_ = 0, pages_ = 0, perPage_ = 0;
    int holder_ = -1;  // the finger on an item, until it lifts
};
