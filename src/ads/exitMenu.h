#pragma once
// The exit panel every scene after the main menu carries: hidden until the back
// key, then it slides in and asks whether to quit. With the exit rules and the
// exit picture at hand it also offers rate-us and two tiles of the maker's apps.
// The panel itself (layouts, tiles, rules, taps) is the ExitPanel part it shares
// with the main menu's overlay; what is this screen's own is the 3 s busy time and
// how opening and closing treat the banner, the touch gate and the host's menu.
#include "loadAd.h"

namespace engine {
class Menu;
}  // namespace engine

class ExitPanel;

class exitMenu : public loadAd {
public:
    // menu may be null (activities pass none); layer is the owning scene layer. The
    // caller gives the panel global z-order 10 and adds it at z-order 30; attach()
    // does all of that in one call.
    static exitMenu* createExitMenu(engine::Menu* menu, engine::Node* layer);
    static exitMenu* create(engine::Menu* menu, engine::Node* layer) { return createExitMenu(menu, layer); }
    static exitMenu* attach(engine::Node* layer, engine::Menu* menu = nullptr);
    bool init(engine::Menu* menu, engine::Node* layer);

    void loadDefault();  // the plain layout: "yes" and "no" only
    void loadRich();     // "exitMenuLand.csb": rate-us and the two app tiles

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void openPanel();
    void closePanel();

    // ---- for the screens and tests
    bool isOpen() const;
    bool isBusy() const { return busy_; }
    ExitPanel* quitPanel() const { return panel_; }  // the layouts, the tiles, the rules

    static constexpr float kBusyTime = 3;

    exitMenu() = default;
    ~exitMenu() override;

private:
    void reapplyBanner();

    engine::Menu* menu_ = nullptr;
    engine::Node* layer_ = nullptr;
    ExitPanel* panel_ = nullptr;
    bool busy_ = false;
    bool loading_ = false;
    bool hasExitPicture_ = false;
};
