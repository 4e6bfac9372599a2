/*
 * Registers the designer fields of EnemyControl by name, so the content loader can fill them.
 */
#include "engine/core/component_registry.h"
#include "game/control/enemy_control.h"

namespace ob {

void EnemyControl::Describe(ComponentDesc<EnemyControl>& d) {
    // Run-time state such as destinationPos and _combatLock is left out, as is
    // _playerCharacterControl, which code must set before InitProc. The health, power and weapon
    // technique values reach the fighter only when SetValues copies them, so changing them later
    // needs another call.
    d.field("_boss", &EnemyControl::_boss)
        .field("_health", &EnemyControl::_health)
        .field("_punchPower", &EnemyControl::_punchPower)
        .field("_kickPower", &EnemyControl::_kickPower)
        .field("_weaponTecnique", &EnemyControl::_weaponTecnique)
        .field("_name", &EnemyControl::_name)
        .field("_seeSawRange", &EnemyControl::_seeSawRange)
        .field("_seeDistance", &EnemyControl::_seeDistance)
        .field("_combatRate", &EnemyControl::_combatRate)
        .field("_attackFreq", &EnemyControl::_attackFreq)
        .field("_grabFreq", &EnemyControl::_grabFreq)
        .field("_defenceFreq", &EnemyControl::_defenceFreq)
        .field("_eskivFreq", &EnemyControl::_eskivFreq)
        .field("_avoidGrabFreq", &EnemyControl::_avoidGrabFreq)
        .field("_jumpAttackFreq", &EnemyControl::_jumpAttackFreq)
        .field("_canPickWeapon", &EnemyControl::_canPickWeapon)
        .field("_canLift", &EnemyControl::_canLift)
        .field("_canAttackWhilePlayerInAir", &EnemyControl::_canAttackWhilePlayerInAir)
        .field("_canPickBanana", &EnemyControl::_canPickBanana);
}

}  // namespace ob
