/*
 * Lists the bar's three references and its drain rate by name; a rate that nothing sets stays at
 * the 0.04 of its declaration.
 */
#include "engine/core/component_registry.h"
#include "engine/ui/widgets.h"
#include "game/level/game_play_manager.h"
#include "game/ui/power_up_script.h"

namespace ob {

void PowerUpScript::Describe(ComponentDesc<PowerUpScript>& d) {
    d.field("_gamePlayManager", &PowerUpScript::_gamePlayManager)
        .field("_powerUpInfoText", &PowerUpScript::_powerUpInfoText)
        .field("_powerUpBar", &PowerUpScript::_powerUpBar)
        .field("_dropValue", &PowerUpScript::_dropValue);
}

}  // namespace ob
