#pragma once
// A stand-in for the Android host on the desktop: it takes the game's outgoing
// messages, shows a labelled banner strip and a plain full-screen "advert", and
// answers as the real host would. Silent (receives, never answers) with --no-ads.
#include <string>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/view.h"

class DesktopHost : public engine::Node {
public:
    // Makes the host, draws it above every scene and routes the bridge to it.
    static DesktopHost* install(bool silent);
    static void uninstall();

    void receive(const std::string& jsonText);

    bool isBannerShown() const { return banner_ && banner_->isVisible(); }
    bool isInterstitialShown() const { return interstitial_ && interstitial_->isVisible(); }
    // Banner height in design points.
    static constexpr float kBannerHeight = 50;
    static constexpr float kInterstitialSeconds = 3;

    bool init() override;
    explicit DesktopHost(bool silent) : silent_(silent) {}

private:
    void reply(const std::string& name, const std::string& paramsJson, float delay);
    void showBanner(bool on);
    void showInterstitial(bool on);
    void layOut(const engine::View& view);

    bool silent_;
    bool bannerLoaded_ = false;
    long bannerPixels_ = 0;  // the height last reported to the game
    engine::Sprite* banner_ = nullptr;
    engine::Sprite* interstitial_ = nullptr;
};
