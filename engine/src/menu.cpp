/*
 * Turns touches on a menu into presses of its items and swaps each item's pictures to match. Menu
 * registers a touch listener while it is on stage. A touch that begins on an item makes it the
 * selected one, moves switch its pressed look off and on, and a release over the same item runs
 * its callback through activate. The item held in selected_ ties these steps together, and leaving
 * the stage or disabling the menu clears it, which drops the press.
 */
#include "engine/menu.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace engine {

// ---------------------------------------------------------------- items

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> hold(this);     // the callback may take the menu away
    Callback fn = callback_;        // or replace itself
    fn(this);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& pressed, Callback fn) {
    return create(normal, pressed, "", std::move(fn));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                     const std::string& disabled, Callback fn) {
    // Only the normal picture is required. Without a pressed or disabled one the item still works,
    // because currentImage falls back to the normal picture.
    Sprite* n = Sprite::create(normal);
    if (!n) {
        WB_LOGW("menu", "menu item: normal picture %s cannot be loaded; no item", normal.c_str());
        return nullptr;
    }
    Sprite* p = pressed.empty() ? nullptr : Sprite::create(pressed);
    if (!pressed.empty() && !p) WB_LOGW("menu", "menu item %s: pressed picture %s missing", normal.c_str(), pressed.c_str());
    Sprite* d = disabled.empty() ? nullptr : Sprite::create(disabled);
    if (!disabled.empty() && !d)
        WB_LOGW("menu", "menu item %s: disabled picture %s missing", normal.c_str(), disabled.c_str());
    return createWithNodes(n, p, d, std::move(fn));
}

MenuItemImage* MenuItemImage::createWithNodes(Node* normal, Node* pressed, Node* disabled, Callback fn) {
    auto* item = makeNode<MenuItemImage>();
    if (!item) return nullptr;
    item->setAnchorPoint({0.5f, 0.5f});
    item->setCallback(std::move(fn));
    item->setNormalImage(normal);
    item->setSelectedImage(pressed);
    item->setDisabledImage(disabled);
    return item;
}

// Replaces the picture in one slot, which is passed by reference so that one routine serves all
// three. The old picture is removed with cleanup; a null image just empties the slot. Setting the
// picture already there does nothing, otherwise it would be removed and then added again.
void MenuItemImage::swapImage(Node*& slot, Node* image, int z) {
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (!image) return;
    // Pictures sit at the item's origin; the item takes the normal one's size.
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image, z);
}

void MenuItemImage::setNormalImage(Node* image) {
    swapImage(normal_, image, 0);
    // With no normal picture the item keeps its former size, and so its touch area.
    if (normal_) setContentSize(normal_->getContentSize());
    updateImages();
}

void MenuItemImage::setSelectedImage(Node* image) {
    swapImage(pressed_, image, 0);
    updateImages();
}

void MenuItemImage::setDisabledImage(Node* image) {
    swapImage(disabled_, image, 0);
    updateImages();
}

bool MenuItemImage::setNormalImage(const std::string& file) {
    Sprite* s = Sprite::create(file);
    if (!s) return false;
    setNormalImage(s);
    return true;
}

bool MenuItemImage::setSelectedImage(const std::string& file) {
    Sprite* s = Sprite::create(file);
    if (!s) return false;
    setSelectedImage(s);
    return true;
}

Node* MenuItemImage::currentImage() const {
    // Disabled comes first, then pressed, then normal. A disabled item without a disabled picture
    // shows the normal one, even if it is marked selected.
    if (!enabled_ && disabled_) return disabled_;
    if (enabled_ && selected_ && pressed_) return pressed_;
    return normal_;
}

void MenuItemImage::updateImages() {
    Node* shown = currentImage();
    for (Node* n : {normal_, pressed_, disabled_})
        if (n) n->setVisible(n == shown);
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemImage::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    // Cleared so that an item disabled under a finger does not come back with its pressed picture
    // when enabled again.
    if (!on) selected_ = false;
    updateImages();
}

// ---------------------------------------------------------------- menu

Menu* Menu::create() { return makeNode<Menu>(); }

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    Menu* m = makeNode<Menu>();
    if (!m) return nullptr;
    for (MenuItem* i : items) {
        if (!i) {
            WB_LOGW("menu", "menu: a missing item left out");
            continue;
        }
        m->addChild(i);
    }
    return m;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    // Items are placed in the menu's own space; the menu sits at the origin.
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    // The listener lives from onEnter to onExit; this check keeps a second enter from registering
    // another. Its callbacks hold a bare this, so onExit must take it out of the dispatcher.
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return began(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { moved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { ended(t, false); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { ended(t, true); };
    Director::getInstance()->eventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Menu::onExit() {
    // The finger may still be down when the menu leaves, and the item must not keep its pressed
    // look for the next time it is shown.
    if (selected_) selected_->unselected();
    selected_.reset();
    if (listener_) {
        Director::getInstance()->eventDispatcher().removeEventListener(listener_);
        listener_.reset();
    }
    Layer::onExit();
}

void Menu::setEnabled(bool on) {
    enabled_ = on;
    // Dropping the selection in mid-press means the later release finds no item and runs no
    // callback.
    if (!on && selected_) {
        selected_->unselected();
        selected_.reset();
    }
}

bool Menu::acceptsTouches() const {
    if (!enabled_ || !isRunning()) return false;
    // Each node's visible flag speaks for itself alone, so a menu inside a hidden parent is found
    // out only by walking up to the root.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& kids = getChildren();
    // Last drawn is top-most.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // An item scaled to nothing is not there to tap, even at its very centre.
        if (!item || !item->isVisible() || !item->isEnabled() || item->getScaleX() == 0 || item->getScaleY() == 0)
            continue;
        // The test is made in the item's own space, so a rotated or scaled item is hit exactly
        // where its rectangle appears.
        const Vec2 local = item->convertToNodeSpace(world);
        const Size s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::began(Touch* t) {
    // While one item is held, further fingers are turned away, so selected_ belongs to a single
    // touch.
    if (!acceptsTouches() || selected_) return false;
    // itemAt relies on the children standing in drawing order; after a z change without this sort,
    // a covered item could take the tap.
    const_cast<Menu*>(this)->sortChildren();
    MenuItem* item = itemAt(t->getLocation());
    if (!item) return false;
    selected_ = item;
    item->selected();
    return true;
}

void Menu::moved(Touch* t) {
    if (!selected_) return;
    MenuItem* now = acceptsTouches() ? itemAt(t->getLocation()) : nullptr;
    // Only the item first pressed can light up again. Sliding from item A onto item B unselects A
    // and leaves B alone.
    if (now == selected_.get()) {
        if (!now->isSelected()) now->selected();
        return;
    }
    // Off the item the finger went down on: it lets go, and lights up again if
    // the finger comes back.
    if (selected_->isSelected()) selected_->unselected();
}

void Menu::ended(Touch* t, bool cancelled) {
    RefPtr<MenuItem> item = selected_;
    // Emptied before the callback runs, so a callback that disables or removes the menu finds no
    // press left to undo.
    selected_.reset();
    if (!item) return;
    const bool inside = !cancelled && acceptsTouches() && itemAt(t->getLocation()) == item.get();
    item->unselected();
    if (inside) {
        // The callback may drop the last other reference to this menu, which has to outlive the
        // call.
        RefPtr<Menu> hold(this);
        item->activate();
    }
}

}  // namespace engine
