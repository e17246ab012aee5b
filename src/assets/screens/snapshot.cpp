/*
 * Builds the snapshot scene's table from the header's names and adds no scene files.
 */
#include "assets/screens/snapshot.h"

namespace assets::snapshot {

ScreenAssets snapshotAssets() {
    ScreenAssets t;
    t.screen = "GamePlaySceneSnapShot";
    t.pictures = {kHomeItem, kReplayItem, kSaveItem};
    t.sounds = {kTap, kShutter};
    return t;
}

}  // namespace assets::snapshot
