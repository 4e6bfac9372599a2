/*
 * Registers the designer fields of BreakableObj by name, so the content loader can fill them.
 */
#include "engine/core/component_registry.h"
#include "game/control/breakable_obj.h"

namespace ob {

void BreakableObj::Describe(ComponentDesc<BreakableObj>& d) {
    // Each string is the key for the member beside it. Run-time state such as _lifted or
    // HitLayerMask is left out and starts from the defaults in the class.
    d.field("_breakSound", &BreakableObj::_breakSound)
        .field("_liftAnimation", &BreakableObj::_liftAnimation)
        .field("_liftOwerWriteAnimation", &BreakableObj::_liftOwerWriteAnimation)
        .field("_throwAttack", &BreakableObj::_throwAttack)
        .field("_throwDamage", &BreakableObj::_throwDamage)
        .field("_currentDamage", &BreakableObj::_currentDamage)
        .field("_throwForce", &BreakableObj::_throwForce)
        .field("_orangeCount", &BreakableObj::_orangeCount)
        .field("_spawnBananaChance", &BreakableObj::_spawnBananaChance)
        .field("_bananaHealthPercent", &BreakableObj::_bananaHealthPercent)
        .field("_spawnWeapons", &BreakableObj::_spawnWeapons)
        .field("_spawnChance", &BreakableObj::_spawnChance);
}

}  // namespace ob
