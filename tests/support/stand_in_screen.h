#pragma once
// A plain screen for tests that need one: a coloured card with a number, and (where it
// leads somewhere) a home button.
#include <functional>
#include <string>

#include "loadAd.h"

namespace engine {
class Scene;
}

class StandInScreen : public loadAd {
public:
    static engine::Scene* createScene(const std::string& title, int number,
                                      std::function<engine::Scene*()> home = nullptr);
    bool init(const std::string& title, int number, std::function<engine::Scene*()> home);
    const std::string& title() const { return title_; }
    int number() const { return number_; }

private:
    std::string title_;
    int number_ = 0;
    std::function<engine::Scene*()> home_;
};
