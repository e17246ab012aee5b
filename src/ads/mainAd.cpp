#include "ads/mainAd.h"

mainAd* mainAd::createmainAd(engine::Menu* menu, engine::Node* layer) { return createLayer<mainAd>(menu, layer); }

mainAd::~mainAd() = default;

bool mainAd::init(engine::Menu* menu, engine::Node* layer) {
    if (!engine::Layer::init()) return false;
    menu_ = menu;
    layer_ = layer;
    return true;
}

void mainAd::animateNewApps() {}
void mainAd::loadDefault2() {}
void mainAd::loadExitRich() {}
bool mainAd::onTouchBegan(engine::Touch*, engine::Event*) { return false; }
void mainAd::onKeyReleased(engine::KeyCode, engine::Event*) {}
void mainAd::onStartRules(const engine::HttpResponse&) {}
void mainAd::onExitRules(const engine::HttpResponse&) {}
void mainAd::applyStartRules(bool) {}
void mainAd::plainStart() {}
bool mainAd::buildExitPanel(const std::string&) { return false; }
void mainAd::exitPanelBuilt() {}
void mainAd::showThumbCell() {}
bool mainAd::exitTouch(engine::Touch*) { return false; }
void mainAd::closeExitFromTouch() {}
void mainAd::closePromotion(bool) {}
void mainAd::closeModal() {}
void mainAd::afterHalfSecond(const std::string&, float, std::function<void()>) {}
