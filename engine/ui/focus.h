#pragma once
// Keyboard and controller focus for the interface's buttons.
//
// A panel that wants its buttons reachable without a pointer carries a
// FocusScope. While a scope is active (its object active in the hierarchy), the
// UI system keeps one of its buttons focused and reads, in phase 1 of every
// frame, right after the input poll:
//   - the arrows (keyboard, d-pad, or a stick pushed past its threshold): the
//     focus moves to the nearest reachable button that way (nothing happens at
//     the edge);
//   - Tab: the next reachable button in tree order, wrapping to the first;
//   - Return or Submit (a controller's A): clicks the focused button, exactly as
//     a pointer would (the click is traced);
//   - Escape or Cancel (a controller's B): clicks `backButton` when the scope has
//     one and it is reachable. A screen that handles Escape itself (a pause
//     screen that Escape also closes) leaves `backButton` empty.
// Only presses count (a key held down moves the focus once). With several
// scopes active, the one drawn on top owns the focus: the highest canvas
// sorting order, then the later in tree order. A pointer moving over a button of
// that scope focuses it too, so mouse and keys agree. The focused button is
// drawn with a highlight frame behind it (UiSystem::Collect).
//
// Usage, in a scene or template:
//   {"type": "FocusScope", "firstSelected": {"ref": "Panel/PlayBtn"},
//    "backButton": {"ref": "Panel/BackBtn"}}
// and in code: UiSystem::Of(world)->focused() is the focused button.

#include <vector>

#include "engine/core/describe.h"
#include "engine/ui/widgets.h"

namespace ob {

class FocusScope : public Component {
  public:
    // The button focused when the scope opens (or when the focused one becomes
    // unreachable); empty or unreachable: the first reachable button in tree order.
    Ref<Button> firstSelected;
    // Pressed by Escape / Cancel; empty: those keys do nothing here.
    Ref<Button> backButton;
};

// Where the focus goes from `from` (an index into `rects`) in direction `dir`
// (a unit step: (1,0) right, (0,1) up): the nearest rect whose centre lies that
// way, distance along the direction plus twice the distance across it; -1 when
// none does.
int NextFocusInDirection(const std::vector<Rect>& rects, int from, Vec2 dir);

}  // namespace ob
