#pragma once
// The game's extras, switched on by a test for as long as it runs: all off again when it
// ends, the player's voice rule with them (the rule is process-wide, and a later test in
// the same process must meet its screen as one made on its own). A test's own switches
// derive from it and set the extras they need in their constructor.
#include "Extras.h"
#include "engine/audio.h"

struct ExtrasScope {
    ExtrasScope() = default;
    ExtrasScope(const ExtrasScope&) = delete;
    ExtrasScope& operator=(const ExtrasScope&) = delete;
    ~ExtrasScope() {
        extras::switchAll(false);
        engine::Audio::setVoiceRule(nullptr);
    }
};
