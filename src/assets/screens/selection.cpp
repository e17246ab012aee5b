/*
 * Builds the activity map's asset table, taking the number of rooms from activityCount() so that
 * the node list grows with the activities.
 */
#include "assets/screens/selection.h"

#include "ActivityScenes.h"
#include "assets/shared.h"

namespace assets::selection {

ScreenAssets selectionAssets() {
    ScreenAssets t;
    t.screen = "GamePlaySceneSelection";
    // The two bird nodes share a name, so the inner one is listed by its path, "bird/bird".
    SceneFileUse map{kMap,
                     {kNextNode, kHelicopterNode, kGateNode, kBirdNode,
                      std::string(kBirdNode) + "/" + kBirdInnerNode, kButterflyNode, kCloudNode},
                     {kMapLoop}};
    // Rooms count from 0: two activities add rect0, IndiPart0, hand0, then rect1, IndiPart1,
    // hand1.
    for (int k = 0; k < activityCount(); ++k) {
        const std::string n = std::to_string(k);
        map.nodes.push_back(kAreaPrefix + n);
        map.nodes.push_back(kHighlightPrefix + n);
        map.nodes.push_back(kHandPrefix + n);
    }
    // The list takes a copy of map, so room nodes must be appended before this.
    t.sceneFiles = {map,
                    {kCloudFile, {}, {kCloudLoop}},
                    {kBirdPathFile, {}, {kBirdPath}},
                    {kBirdFile, {}, {kBirdWings}},
                    {kButterflyFile, {}, {kButterflyWings}}};
    for (const char* prefix : {kHelicopterFrames, kGateFrames})
        for (int i = 0; i < 2; ++i) t.pictures.push_back(prefix + std::to_string(i) + ".png");
    t.pictures.push_back(shared::kHome);
    t.pictures.push_back(shared::kBlack);
    t.sounds = {shared::kSelection};
    t.particles = {kClick};
    return t;
}

}  // namespace assets::selection
