/*
 * Builds a card that shows a number as white bars on a blue background, so it needs no font.
 * createScene passes its arguments through to init, which lays out the digits with addDigit and
 * adds a home button only when a home callback was given.
 */
#include "stand_in_screen.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/menu.h"

using namespace engine;

namespace {
// Seven-segment digits: no fonts needed to tell screens apart.
const unsigned char kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

// Bit i of the digit's mask switches on seg[i], so the table and the rectangles must keep the same
// order. The digit must be 0 to 9, and `at` is its lower left corner.
void addDigit(Node* parent, int digit, Vec2 at, float size) {
    const float w = size, h = size * 2, t = size / 5;
    // a b c d e f g: top, top-right, bottom-right, bottom, bottom-left, top-left, middle
    const Rect seg[7] = {{0, h - t, w, t}, {w - t, h / 2, t, h / 2}, {w - t, 0, t, h / 2}, {0, 0, w, t},
                         {0, 0, t, h / 2}, {0, h / 2, t, h / 2},     {0, h / 2 - t / 2, w, t}};
    for (int i = 0; i < 7; ++i) {
        if (!(kSegments[digit] & (1 << i))) continue;
        auto* s = LayerColor::create(Color4B(255, 255, 255, 255), seg[i].size.width, seg[i].size.height);
        s->setPosition(at + seg[i].origin);
        parent->addChild(s);
    }
}
}  // namespace

Scene* StandInScreen::createScene(const std::string& title, int number, std::function<Scene*()> home) {
    return createSceneWith<StandInScreen>(title, number, std::move(home));
}

bool StandInScreen::init(const std::string& title, int number, std::function<Scene*()> home) {
    if (!loadAd::init()) return false;
    title_ = title;
    number_ = number;
    home_ = std::move(home);
    setName(title);
    addChild(LayerColor::create(Color4B(70, 110, 170, 255)), -1);
    const std::string digits = std::to_string(number);
    const float size = 60, gap = 30;
    // Centres the row on x = 480: for 12 the width is 2 * 60 + 30 = 150, so the digits start at
    // 405 and 495.
    const float width = digits.size() * size + (digits.size() - 1) * gap;
    for (size_t i = 0; i < digits.size(); ++i)
        addDigit(this, digits[i] - '0', Vec2(480 - width / 2 + i * (size + gap), 260), size);
    if (home_) {
        auto* item = MenuItemImage::create("home.png", "home.png", [this](Ref*) {
            // Listeners go before home_() builds the next scene, so those it registers survive.
            Director::getInstance()->eventDispatcher().removeAllEventListeners();
            runScene(home_());
        });
        // Without an item the screen still initialises, just with no button.
        if (item) {
            item->setName("home");
            item->setPosition(70, 570);
            auto* menu = Menu::create(item);
            menu->setPosition(0, 0);
            addChild(menu, 5);
        }
    }
    WB_LOGI("placeholder", "%s (%d) is still to come", title.c_str(), number);
    return true;
}
