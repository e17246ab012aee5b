#pragma once
// An activity's asset table made from its own definition and step rows, so that a
// name misspelt in a row fails the asset check rather than a play-through. The room
// (the definition's scene file) is the table's first scene file; the activity adds
// what its own moments name on top.
#include <string>
#include <vector>

#include "activities/kit/ActivityDef.h"
#include "activities/kit/DragTask.h"
#include "activities/kit/RubTask.h"
#include "activities/kit/Steps.h"
#include "assets/manifest.h"

namespace kit {

// The room, the characters' files with their starting loops, the particles, the
// start voice and the photo button's picture.
assets::ScreenAssets tableOf(const ActivityDef& def);

void addNode(assets::ScreenAssets& t, const char* path);  // a node of the room
void addAnimation(assets::ScreenAssets& t, const char* anim);  // of the room's timeline
void addSound(assets::ScreenAssets& t, const char* file);
void addRub(assets::ScreenAssets& t, const RubDef& rub);
void addDrag(assets::ScreenAssets& t, const DragDef& drag);

template <class T>
void addSteps(assets::ScreenAssets& t, const std::vector<StepRow<T>>& rows) {
    for (const StepRow<T>& r : rows) {
        addAnimation(t, r.hint);
        addAnimation(t, r.doneAnim);
        addNode(t, r.hand);
        addNode(t, r.tap);
        if (r.taps)
            for (const char* n : *r.taps) addNode(t, n);
        addSound(t, r.tapSound);
        addSound(t, r.doneSound);
        addSound(t, r.prompt);
        if (r.prompts)
            for (const char* p : *r.prompts) addSound(t, p);
        if (r.rub) addRub(t, *r.rub);
        if (r.drags)
            for (const DragDef& d : *r.drags) addDrag(t, d);
    }
}

}  // namespace kit
