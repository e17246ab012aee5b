#pragma once
// Particle sets that more than one room uses, so the rooms that share a look keep
// sharing it (a room with a set of its own writes it in its definition).
//
//   static const ActivityDef d{..., .particles = tidying::particles(), ...};
//   ...
//   celebrate(tidying::BurstA);
//
// or, where the rooms share only part of it, the room's own systems and the shared rest:
//
//   .particles = kitchen::particles({{.id = Trail, .file = kMoveParticle, ...}, ...}),
//
// It does not: fire anything (the room does, by the set's ids), or place the systems
// (the frame makes them all at (480, 320), in the set's order).
#include <initializer_list>
#include <vector>

#include "activities/kit/ActivityDef.h"
#include "assets/shared.h"

// The two tidying rooms (the table after breakfast, the dishes): a trail behind the
// finger, a sparkle where a touch begins, a fountain for a step and a smaller one
// below it for a bigger moment, and three more made and never fired.
namespace tidying {
enum Particle : int { Trail, Sparkle, BurstA, BurstB };

inline std::vector<ParticleDef> particles() {
    using namespace assets::shared;
    return {{.id = Trail, .file = kMoveParticle, .z = 6, .followsFinger = true},
            {.id = Sparkle, .file = kClick, .z = 6, .sparksAtTouch = true},
            {.id = BurstA, .file = kEndScene1, .z = 6},
            {.id = BurstB, .file = kEndScene1, .z = 5},
            {.file = kEndScene, .z = 6},
            {.file = kSceneEndMini, .z = 6},
            {.file = kEndMiniExplosion, .z = 6}};
}
}  // namespace tidying

// The three kitchen rooms (washing and cutting, the sandwich, the juice): the systems the
// room fires, then five more every kitchen makes and never fires.
namespace kitchen {
inline std::vector<ParticleDef> particles(std::initializer_list<ParticleDef> fired) {
    using namespace assets::shared;
    std::vector<ParticleDef> all(fired);
    for (const char* file : {kEndScene, kSceneEndMini, kEndMiniExplosion, kHeartFall, kChange})
        all.push_back({.file = file});
    return all;
}
}  // namespace kitchen
