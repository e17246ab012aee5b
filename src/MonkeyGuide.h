#pragma once
// What the game tells the monkey (engine/monkey.h) for a --monkey run.
//
// Step by step, at each guided gesture it looks at the running screen, most specific
// first: the grown-ups' gate (the next key of the answer its question spells, read
// from the question's word pictures), an open exit panel ("no"), the level-up panel
// (home while the map has rooms without a star, else next; its photo button), the
// armed step of an activity (the tap, the drag to its marker, the rub over its place),
// the free play of the spa and the dress-up (their children, category buttons and
// thumbnails; next or home once the room is finished), the map (the rooms without a
// star, or all: the monkey's seed picks), the menu's play button, the snapshot's home.
//
// Milestones, read from the trace: "finished <activity>" (its "room-finished", once a
// visit), "panel", "star earned", "snapshot", "gate passed".
//
// It does not play: the monkey picks among the asks and plays them.
void installMonkeyGuide();
