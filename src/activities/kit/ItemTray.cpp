/*
 * Shows one page of a grid of buttons, tells what a touch hit on it, and flies a picture from a
 * button to its target. The counts given to setItems() bound what show() and touch() visit, and
 * group and page choose the buttons shown. touch() with a finger records it in holder_ on an item
 * hit, so lifted() must follow for each finger or the items stay held. The nodes are kept as plain
 * pointers and may be null in the item table.
 */
#include "activities/kit/ItemTray.h"

#include <utility>

#include "activities/ActivityFrame.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "engine/sprite.h"

using namespace engine;

void ItemTray::setItems(std::vector<Node*> items, int groups, int pages, int perPage) {
    items_ = std::move(items);
    groups_ = groups;
    pages_ = pages;
    perPage_ = perPage;
}

void ItemTray::setControls(std::vector<Node*> categoryButtons, Node* pageUp, Node* pageDown) {
    categoryButtons_ = std::move(categoryButtons);
    pageUp_ = pageUp;
    pageDown_ = pageDown;
}

Node* ItemTray::at(int g, int p, int i) const {
    // Page and item stop at 9 because a larger one would spill into its neighbour: page 0, item 12
    // would read the entry of page 1, item 2. Group 2, page 1, item 3 is entry 213.
    if (g < 0 || p < 0 || i < 0 || p >= 10 || i >= 10) return nullptr;
    const size_t k = static_cast<size_t>(g * 100 + p * 10 + i);
    return k < items_.size() ? items_[k] : nullptr;
}

void ItemTray::show() const {
    // Hiding comes first, since the current page is among the nodes hidden here.
    for (int g = 0; g < groups_; ++g)
        for (int p = 0; p < pages_; ++p)
            for (int i = 0; i < perPage_; ++i)
                if (Node* n = at(g, p, i)) n->setVisible(false);
    for (int i = 0; i < perPage_; ++i)
        if (Node* n = at(group, page, i)) n->setVisible(true);
}

void ItemTray::hideAll() const {
    for (Node* n : items_)
        if (n) n->setVisible(false);
}

void ItemTray::open(int g) {
    group = g;
    show();
}

void ItemTray::turnPage(int by) {
    // The second remainder brings a negative one back into range: with 3 pages, going back from
    // page 0 gives -1, then 2. Without pages the check avoids dividing by zero.
    if (pages_ > 0) page = ((page + by) % pages_ + pages_) % pages_;
    show();
}

TrayTouch ItemTray::touch(Vec2 world, bool categoriesOpen) const {
    TrayTouch t;
    if (categoriesOpen)
        for (size_t c = 0; c < categoryButtons_.size(); ++c)
            if (Animations::hitsWorld(categoryButtons_[c], world)) {
                t.what = TrayTouch::Category;
                t.category = static_cast<int>(c);
                t.node = categoryButtons_[c];
                return t;
            }
    for (auto [arrow, what] : {std::pair{pageUp_, TrayTouch::PageUp}, std::pair{pageDown_, TrayTouch::PageDown}})
        if (Animations::hitsWorld(arrow, world)) {
            t.what = what;
            t.node = arrow;
            return t;
        }
    for (int p = 0; p < pages_; ++p)
        for (int i = 0; i < perPage_; ++i) {
            Node* n = at(group, p, i);
            if (!Animations::hitsWorld(n, world)) continue;
            // The item number counts by perPage_, not by the table's stride of 10: with 6 a page,
            // page 1, slot 2 is item 8.
            t = {TrayTouch::Item, group, p, i, p * perPage_ + i, n};
            return t;
        }
    return t;
}

TrayTouch ItemTray::touch(int finger, Vec2 world, bool categoriesOpen) {
    const TrayTouch t = touch(world, categoriesOpen);
    if (t.what != TrayTouch::Item) return t;
    if (holder_ >= 0 && holder_ != finger) return {};  // no second pick-up meanwhile
    holder_ = finger;
    return t;
}

void ItemTray::lifted(int finger) {
    if (finger == holder_) holder_ = -1;
}

void ItemTray::fly(ActivityFrame& host, const TrayFlight& how, const std::string& picture, Node* source,
                   Node* target, Arrival arrived) const {
    if (!source || !target) return;
    // Source and target may hang under different parents, so both points go through world space
    // into the host's, where the picture flies.
    const Vec2 from = host.convertToNodeSpace(source->convertToWorldSpaceAR(Vec2()));
    const Vec2 to = host.convertToNodeSpace(target->convertToWorldSpaceAR(Vec2()));
    // The trail follows the picture; where it lands, the burst fires for a second.
    ParticleSystem* burst = how.targetEmitter;
    if (burst) burst->setPosition(to);
    if (ParticleSystem* e = how.moveEmitter) {
        e->setPosition(from);
        e->resetSystem();
        Action* trail = e->runAction(Sequence::create(MoveTo::create(0.7, to), CallFunc::create([e, burst] {
                                                          e->stopSystem();
                                                          if (!burst) return;
                                                          burst->resetSystem();
                                                          Animations::after(burst, 1, [burst] { burst->stopSystem(); });
                                                      })));
        if (trail) trail->setTag(kTrayTrailTag);
    }
    host.playEffect(how.sound);
    Sprite* flying = Sprite::create(picture);
    // Without a sprite nothing would call arrived, so this leaves before the touch gate is closed.
    if (!flying) return;
    flying->setPosition(from);
    flying->setScale(0.3f);
    host.addChild(flying, 5);
    Animations::disableSceneTouch();
    // Eased motion and the emitter's steady one differ on the way, but both last 0.7 s and so end
    // together. The sprite is still the host's child when arrived gets it, and arrived must be
    // callable.
    flying->runAction(Sequence::create(
        ease(Ease::CubicInOut, Spawn::create(MoveTo::create(0.7, to), ScaleTo::create(0.7, how.itemScale))),
        CallFunc::create([flying, arrived = std::move(arrived)] { arrived(flying); })));
}
