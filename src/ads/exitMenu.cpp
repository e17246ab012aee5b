#include "ads/exitMenu.h"

exitMenu* exitMenu::createExitMenu(engine::Menu* menu, engine::Node* layer) {
    return createLayer<exitMenu>(menu, layer);
}

exitMenu::~exitMenu() = default;

bool exitMenu::init(engine::Menu* menu, engine::Node* layer) {
    if (!engine::Layer::init()) return false;
    menu_ = menu;
    layer_ = layer;
    return true;
}

void exitMenu::loadDefault() {}
void exitMenu::loadRich() {}
bool exitMenu::onTouchBegan(engine::Touch*, engine::Event*) { return false; }
void exitMenu::onKeyReleased(engine::KeyCode, engine::Event*) {}
void exitMenu::openPanel() {}
void exitMenu::closePanel() {}
void exitMenu::onExitRules(const engine::HttpResponse&) {}
bool exitMenu::buildPanel(const std::string&) { return false; }
void exitMenu::refreshBanner() {}
