#pragma once
// The settings a fresh install starts with: sound effects, music and vibration
// on. Each is written only when the progress store has no value under its key,
// so what the player changed later survives every start.
//
// The splash scene writes them on its way to the menu, and a run that starts
// anywhere else (a menu or a level given on the command line) writes them
// before its first scene loads, so no fresh install ever starts silent.

namespace ob {

// For "So", "Mu" and "Ha" in this order: stores 1 when the key is absent.
void WriteFirstStartDefaults();

}  // namespace ob
