/*
 * Loads the touch layout stored under the game's own content name.
 */
#include "game/ui/game_touch_controls.h"

namespace ob {

TouchLayout LoadGameTouchLayout() {
    return LoadTouchLayout(kGameTouchLayout);
}

}  // namespace ob
