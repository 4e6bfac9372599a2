/*
 * Tells the content loader which catalogue values of a hero it may fill in, binding each text name
 * to a member.
 */
#include "engine/core/component_registry.h"
#include "game/control/player_control.h"

namespace ob {

void PlayerControl::Describe(ComponentDesc<PlayerControl>& d) {
    // The upgraded stats and run-time flags stay out of this list, since SetValues derives the
    // former from the base values and play sets the latter.
    d.field("_name", &PlayerControl::_name)
        .field("_portrait", &PlayerControl::_portrait)
        .field("_id", &PlayerControl::_id)
        .field("_unlocked", &PlayerControl::_unlocked)
        .field("_price", &PlayerControl::_price)
        .field("_healthUpPrice", &PlayerControl::_healthUpPrice)
        .field("_weaponTecUpPrice", &PlayerControl::_weaponTecUpPrice)
        .field("_punchUpgradePrice", &PlayerControl::_punchUpgradePrice)
        .field("_kickUpgradePrice", &PlayerControl::_kickUpgradePrice)
        .field("_health", &PlayerControl::_health)
        .field("_punchPower", &PlayerControl::_punchPower)
        .field("_kickPower", &PlayerControl::_kickPower)
        .field("_weaponTecnique", &PlayerControl::_weaponTecnique)
        .field("_eskivFreq", &PlayerControl::_eskivFreq);
}

}  // namespace ob
