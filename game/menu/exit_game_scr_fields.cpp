/*
 * Registers the panel reference and the two methods callable by name; currentTimeScale is run-time
 * state and is not listed.
 */
#include "engine/core/component_registry.h"
#include "game/menu/exit_game_scr.h"

namespace ob {

void ExitGameScr::Describe(ComponentDesc<ExitGameScr>& d) {
    d.field("_menu", &ExitGameScr::_menu)
        .op("OpenCloseMenu", &ExitGameScr::OpenCloseMenu)
        .op("ExitGame", &ExitGameScr::ExitGame);
}

}  // namespace ob
