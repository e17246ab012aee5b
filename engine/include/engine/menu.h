#pragma once
// Menus of picture items. A menu is a layer that takes the touches landing on
// its items: the pressed picture shows while the finger is down on an item, and
// the item's callback runs when the finger lifts inside it. A disabled menu, a
// hidden one, or one under a hidden node ignores taps (they go on to whatever
// lies below).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/node.h"

namespace engine {

class Sprite;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    void setCallback(Callback fn) { callback_ = std::move(fn); }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    // The finger came down on it / left it / lifted inside it.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void activate();
    // Its own content rectangle in its parent's space.
    Rect rect() const { return getBoundingBox(); }

    MenuItem() = default;

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item with a normal, a pressed and an optional disabled picture.
class MenuItemImage : public MenuItem {
public:
    // Null (and a log line) when the normal picture cannot be loaded; a missing
    // pressed or disabled picture logs and the normal one stands in.
    static MenuItemImage* create(const std::string& normal, const std::string& pressed, Callback fn = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                 Callback fn);
    static MenuItemImage* createWithNodes(Node* normal, Node* pressed, Node* disabled, Callback fn);

    // Pictures by asset name; false (picture kept) when it cannot be loaded.
    bool setNormalImage(const std::string& file);
    bool setSelectedImage(const std::string& file);
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return pressed_; }
    Node* getDisabledImage() const { return disabled_; }
    // The picture showing now.
    Node* currentImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

    MenuItemImage() = default;

private:
    void swapImage(Node*& slot, Node* image, int z);
    void updateImages();
    Node* normal_ = nullptr;
    Node* pressed_ = nullptr;
    Node* disabled_ = nullptr;
};

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(const std::vector<MenuItem*>& items);
    template <class... I>
    static Menu* create(MenuItem* first, I*... rest) {
        return create(std::vector<MenuItem*>{first, rest...});
    }

    void addItem(MenuItem* item) { addChild(item); }
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // Visible, enabled and every ancestor visible: whether a tap would be heard.
    bool acceptsTouches() const;
    // The item under a point in world (design) points, top-most first; null when none.
    MenuItem* itemAt(Vec2 world) const;
    MenuItem* selectedItem() const { return selected_.get(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;

    Menu() = default;

private:
    bool began(Touch* t);
    void moved(Touch* t);
    void ended(Touch* t, bool cancelled);

    bool enabled_ = true;
    RefPtr<MenuItem> selected_;
    std::shared_ptr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
