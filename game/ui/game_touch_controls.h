#pragma once
// The on-screen controls the game is played with by mouse or touch: the
// joystick at the lower left and the seven action buttons at the lower right,
// as content/ui/TouchControls.json lays them out (see TouchControls.md beside
// it). Each button holds the key of its action in the game's key table.

#include "engine/input/touch_layout.h"

namespace ob {

inline constexpr const char* kGameTouchLayout = "ui/TouchControls";

// Reads the game's layout from content; throws ContentError when it is broken.
TouchLayout LoadGameTouchLayout();

}  // namespace ob
