/*
 * Collects the asset names used by an activity's definition, rubs and drags into one table, with
 * each name listed once per list. The room must be the first scene file, because nodes and
 * animations are filed under the front entry; tableOf sets this up, so it comes before the other
 * calls.
 */
#include "activities/kit/AssetNames.h"

#include <algorithm>

namespace kit {
namespace {
void addOnce(std::vector<std::string>& list, const char* name) {
    // Unset names, null or empty, are dropped here, so callers can pass optional fields without
    // checking them.
    if (!name || !*name) return;
    if (std::find(list.begin(), list.end(), name) == list.end()) list.emplace_back(name);
}
}  // namespace

assets::ScreenAssets tableOf(const ActivityDef& def) {
    assets::ScreenAssets t;
    t.screen = def.className;
    // Has to precede the loop: addNode takes the front of this list, which must not be empty.
    t.sceneFiles.push_back({def.sceneFile, {}, {}});
    for (const CharacterDef& c : def.characters) {
        addNode(t, c.name);
        // A character's starting loop belongs to its own file's timeline, so it is filed here and
        // not under the room.
        assets::SceneFileUse use{c.file, {}, {}};
        addOnce(use.animations, c.startAnim);
        t.sceneFiles.push_back(use);
    }
    for (const ParticleDef& p : def.particles) addOnce(t.particles, p.file);
    addSound(t, def.startVoice);
    addOnce(t.pictures, def.photoPicture);
    return t;
}

void addNode(assets::ScreenAssets& t, const char* path) { addOnce(t.sceneFiles.front().nodes, path); }
void addAnimation(assets::ScreenAssets& t, const char* anim) { addOnce(t.sceneFiles.front().animations, anim); }
void addSound(assets::ScreenAssets& t, const char* file) { addOnce(t.sounds, file); }

void addRub(assets::ScreenAssets& t, const RubDef& r) {
    for (const char* n : {r.tool, r.toolAtRest, r.area, r.hintHand, r.guide}) addNode(t, n);
    for (const Fade& f : r.fades) addNode(t, f.node);
    for (const char* s : r.sparkles) addNode(t, s);
    for (const RubSpot& s : r.spots) addNode(t, s.node);
    for (const char* g : r.guides) addNode(t, g);
    addSound(t, r.sound);
    addSound(t, r.pickSound);
}

void addDrag(assets::ScreenAssets& t, const DragDef& d) {
    for (const Follower& f : d.moves) addNode(t, f.node);
    for (const char* n : {d.grip, d.tested, d.marker, d.hand}) addNode(t, n);
    addSound(t, d.pickSound);
}

}  // namespace kit
