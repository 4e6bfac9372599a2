/*
 * Binds the content names of a weapon and its look to their members, so designers can set them
 * without code. The nested look is described first and is used by two of the weapon's fields.
 */
#include "engine/core/component_registry.h"
#include "game/control/weapons.h"

namespace ob {

void WeaponMaterial::Describe(RecordDesc<WeaponMaterial>& d) {
    // Both _defaultMaterail and _shiningMaterial are read through this single flag.
    d.field("shine", &WeaponMaterial::shine);
}

void Weapons::Describe(ComponentDesc<Weapons>& d) {
    // Of the run-time state only _picked, at the end, is listed: content can thus create a weapon
    // already in a hand, and Awake then skips the shine.
    d.field("_enemyCantPick", &Weapons::_enemyCantPick)
        .field("_damage", &Weapons::_damage)
        .field("_throwDamage", &Weapons::_throwDamage)
        .field("_currentDamage", &Weapons::_currentDamage)
        .field("_pickUpRange", &Weapons::_pickUpRange)
        .field("_seeRange", &Weapons::_seeRange)
        .field("_animationHand", &Weapons::_animationHand)
        .field("_useCount", &Weapons::_useCount)
        .field("_defaultMaterail", &Weapons::_defaultMaterail)
        .field("_shiningMaterial", &Weapons::_shiningMaterial)
        .field("_broken", &Weapons::_broken)
        .field("_weaponAttacks", &Weapons::_weaponAttacks)
        .field("_throwForce", &Weapons::_throwForce)
        .field("_instantHide", &Weapons::_instantHide)
        .field("_throwCount", &Weapons::_throwCount)
        .field("_throwAttack", &Weapons::_throwAttack)
        .field("_attackEffect", &Weapons::_attackEffect)
        .field("_hitSound", &Weapons::_hitSound)
        .field("_breakSound", &Weapons::_breakSound)
        .field("_dropSound", &Weapons::_dropSound)
        .field("_picked", &Weapons::_picked);
}

}  // namespace ob
