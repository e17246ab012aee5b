/*
 * Keeps the finished activities as comma-separated text in the store and turns them into stars on
 * the map. Writing and drawing both go through finished(), which reads the store afresh on each
 * call, so no state is held here in between. The extras switch gates writing and drawing, but not
 * reading.
 */
#include "RoomStars.h"

#include <sstream>
#include <string>

#include "ActivityScenes.h"
#include "Extras.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/store.h"

using namespace engine;

namespace roomStars {

std::set<int> finished() {
    std::set<int> out;
    std::stringstream in(Store::get().getString(kKey, ""));
    std::string item;
    while (std::getline(in, item, ',')) {
        char* end = nullptr;
        const long n = std::strtol(item.c_str(), &end, 10);
        // The whole item must be a number in range: "2x" stops before its end, "" and "0" fail,
        // and a huge value is refused while still a long, before the cast to int.
        if (!item.empty() && end && *end == 0 && n >= 1 && n <= activityCount())
            out.insert(static_cast<int>(n));
        else
            WB_LOGW("stars", "\"%s\" in %s is not an activity; left out", item.c_str(), kKey);
    }
    return out;
}

void markFinished(int activity) {
    if (!extras::roomStars() || !isActivity(activity)) return;
    std::set<int> done = finished();
    if (!done.insert(activity).second) return;  // finished before: nothing new to keep
    std::string value;
    // The set is ordered, so {1, 3} plus 2 is written as "1,2,3"; items that finished() left out
    // are dropped from the store here.
    for (int n : done) value += (value.empty() ? "" : ",") + std::to_string(n);
    Store::get().setString(kKey, value);
}

void decorate(const std::vector<Node*>& areas) {
    if (!extras::roomStars()) return;
    std::string shown;
    for (int n : finished()) {
        // With 3 areas, activity 3 takes areas[2] and activity 4 gets no star.
        Node* area = static_cast<size_t>(n) <= areas.size() ? areas[static_cast<size_t>(n - 1)] : nullptr;
        if (!area || !area->getParent()) continue;
        Sprite* star = Sprite::create(kStar);
        if (!star) return;
        star->setName("doneStar" + std::to_string(n));
        const Rect box = area->getBoundingBox();
        // In the room's bottom left corner: clear of its number and the pointing hand.
        star->setPosition(box.minX() + 24, box.minY() + 24);
        area->getParent()->addChild(star, 50);
        shown += (shown.empty() ? "" : ",") + std::to_string(n);
    }
    if (!shown.empty()) WB_LOGI("stars", "stars on the rooms of activities %s", shown.c_str());
}

assets::ScreenAssets assetTable() {
    assets::ScreenAssets t;
    t.screen = "roomStars";
    t.pictures = {kStar};
    return t;
}

}  // namespace roomStars
