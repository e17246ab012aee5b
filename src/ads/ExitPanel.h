#pragma once
// The quit panel itself, shared by exitMenu (every screen after the main menu) and
// mainAd (the main menu's own): its two layouts, the exit rules request, the back
// key, the tiles, and what its buttons do. When it opens and how it closes (banner,
// touch gate, the host's menu) stay with the owner, which says so through Owner.
//
// While the panel is open it takes every touch, so nothing behind it answers:
// not the screen, not a reward panel, not a corner button. Closed, it takes none.
// Coming in, it ends the touches under way as cancelled: a held item or tool is let
// go (the screen sends it home) and no later move of that finger reaches the screen.
// The screen's timers and steps run on under it.
// The back key works from the moment the panel is attached, also while the rules
// are still on their way (the plain layout is laid out then and there).
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ads/Promotion.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/timeline.h"

namespace engine {
class Sprite;
struct HttpResponse;
}  // namespace engine

class ExitPanel : public engine::Node {
public:
    enum class Choice { None, No, RateUs, Tile0, Tile1, Yes };

    struct Owner {
        std::function<void()> onBack;              // a back key was released
        std::function<void(Choice)> onClose;       // "no", "rate us" or a tile: close now
        std::function<bool()> takesTaps;           // false: the buttons wait (busy time)
        std::function<void(bool rich)> onLaidOut;  // a layout has just been built
    };

    // Makes the panel, adds it to `owner` and listens for the back key at once.
    // `tag` names the owner in log lines.
    static ExitPanel* attach(engine::Node* owner, Owner callbacks, const char* tag);

    void layOutPlain();  // "yes" and "no"
    void layOutRich();   // rate us and two tiles; the plain one when it cannot be had
    // Asks the server for the exit rules; the answer lays out the rich panel (the
    // plain one on failure). The panel on screen never changes under the child's
    // finger: rules that come while it is open wait until it has gone again.
    void requestRules();

    void open();   // the plain layout when none is built yet; draws the tiles
    void close();  // plays its way out; the owner does the rest

    bool isOpen() const { return open_; }
    bool isLaidOut() const { return root_ != nullptr; }
    bool isRich() const { return rich_; }
    bool isQuitting() const { return quitting_; }
    bool isWaitingForRules() const { return rules_.pending(); }
    int tileChoice() const { return tileChoice_; }
    const std::array<std::string, 4>& exitIds() const { return exitIds_; }
    engine::Node* root() const { return root_; }
    engine::Timeline* timeline() const { return timeline_.get(); }

    static constexpr const char* kOwnPackage = "com.mellowickstudio.Wobblebee";
    static constexpr float kOutTime = 0.5f;  // "exitOut" takes the panel off screen
    static bool isBackKey(engine::KeyCode k);

    ExitPanel(Owner callbacks, const char* tag) : owner_(std::move(callbacks)), tag_(tag) {}
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    bool build(const char* file);
    void drop();
    void listen();
    void onRules(const engine::HttpResponse& response);
    bool onTouch(engine::Touch* touch);
    void choose(Choice c);
    void openStorePage(const std::string& id) const;

    Owner owner_;
    const char* tag_;
    engine::Node* root_ = nullptr;
    engine::RefPtr<engine::Timeline> timeline_;
    engine::Node* text_ = nullptr;
    engine::Node* yes_ = nullptr;
    engine::Node* no_ = nullptr;
    engine::Node* rateus_ = nullptr;
    engine::Sprite* tile0_ = nullptr;
    engine::Sprite* tile1_ = nullptr;
    std::shared_ptr<engine::EventListenerKeyboard> keys_;
    std::shared_ptr<engine::EventListenerTouchOneByOne> touches_;
    Promotion::RulesRequest rules_;
    bool rulesDropped_ = false;  // left the stage while waiting
    bool richWaiting_ = false;   // good rules came while the panel was open
    bool open_ = false;
    bool rich_ = false;
    bool quitting_ = false;
    int tileChoice_ = 0;
    std::array<std::string, 4> exitIds_;
};
