#pragma once
// The rooms of the map whose activity was finished at least once: kept in the store
// under "roomsFinished" (the activity numbers, "1,2"), and shown on the map as a small
// gold star in each such room's bottom left corner (nodes "doneStar1", "doneStar2" ...
// beside the areas). Nothing is stored or shown while extras::roomStars() is off.
#include <set>
#include <vector>

#include "StoreKeys.h"
#include "assets/manifest.h"

namespace engine {
class Node;
}

namespace roomStars {

inline constexpr const char* kKey = keys::kRoomsFinished;
inline constexpr const char* kStar = "map/doneStar.png";

// The activity (by its number) has just been finished.
void markFinished(int activity);
// As stored; a stored value that is not a list of activity numbers gives what it can.
std::set<int> finished();
// A star on the room of each finished activity; areas[k] is the room of activity k+1.
void decorate(const std::vector<engine::Node*>& areas);

assets::ScreenAssets assetTable();

}  // namespace roomStars
