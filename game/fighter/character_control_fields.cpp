/*
 * Ties text names to the tunable members of a fighter, so that code holding the description can
 * reach a member by name. State that changes during a fight, such as _state, _grabbed or _lifting,
 * is not listed; the grab, lift and footing code sets it.
 */
#include "engine/core/component_registry.h"
#include "game/fighter/character_control.h"

namespace ob {

// Fills d with pointers to members, which name a place in the class and not in one object, so no
// fighter's values are read here. Several entries steer the grab and lift code: an empty
// _standingGrabs or _groundGrabs leaves that kind of hold with no set, and the fighter only
// reaches with _grabEmpty; _idle is the clip put back when a carry ends.
void CharacterControl::Describe(ComponentDesc<CharacterControl>& d) {
    // One chained expression, closed by the semicolon after the last entry. The compiler checks
    // each member pointer but not the text beside it: renaming a member breaks the build until its
    // pointer follows, while a changed string still compiles and silently alters the name the
    // member is known by.
    d
        // switches
        .field("_dontRun", &CharacterControl::_dontRun)
        .field("_stayInStage", &CharacterControl::_stayInStage)
        .field("_cinsiyet", &CharacterControl::_cinsiyet)
        // movement tuning
        .field("_rotSpeed", &CharacterControl::_rotSpeed)
        .field("_speed", &CharacterControl::_speed)
        .field("_jumpForce", &CharacterControl::_jumpForce)
        .field("_hitZdistance", &CharacterControl::_hitZdistance)
        .field("_standUpTime", &CharacterControl::_standUpTime)
        .field("_unhurtableRising", &CharacterControl::_unhurtableRising)
        // animations and attacks
        .field("_idle", &CharacterControl::_idle)
        .field("_walk", &CharacterControl::_walk)
        .field("_test", &CharacterControl::_test)
        .field("_punches", &CharacterControl::_punches)
        .field("_kicks", &CharacterControl::_kicks)
        .field("_roleFight", &CharacterControl::_roleFight)
        .field("_punchBacks", &CharacterControl::_punchBacks)
        .field("_kickBacks", &CharacterControl::_kickBacks)
        .field("_jumpPunches", &CharacterControl::_jumpPunches)
        .field("_jumpKicks", &CharacterControl::_jumpKicks)
        .field("_groundPunches", &CharacterControl::_groundPunches)
        .field("_groundKicks", &CharacterControl::_groundKicks)
        .field("_reactions", &CharacterControl::_reactions)
        // weapons
        .field("LeftHandWeaponHolder", &CharacterControl::LeftHandWeaponHolder)
        .field("RightHandWeaponHolder", &CharacterControl::RightHandWeaponHolder)
        .field("_bothtHandWeapon", &CharacterControl::_bothtHandWeapon)
        .field("_leftHandWeapon", &CharacterControl::_leftHandWeapon)
        .field("_rightHandWeapon", &CharacterControl::_rightHandWeapon)
        // grabbing
        .field("_grabEmpty", &CharacterControl::_grabEmpty)
        .field("_standingGrabs", &CharacterControl::_standingGrabs)
        .field("_groundGrabs", &CharacterControl::_groundGrabs)
        // blob shadow
        .field("_blobShadowSize", &CharacterControl::_blobShadowSize)
        .field("_distanceScale", &CharacterControl::_distanceScale)
        .field("_followTerrainRotation", &CharacterControl::_followTerrainRotation)
        .field("_rayDist", &CharacterControl::_rayDist)
        .field("_yoffset", &CharacterControl::_yoffset)
        // effects, damage, bounds margin, power-up values
        .field("_customHitEffect", &CharacterControl::_customHitEffect)
        .field("_roleDamage", &CharacterControl::_roleDamage)
        .field("_wallCheckDist", &CharacterControl::_wallCheckDist)
        .field("_powerUpAttackValue", &CharacterControl::_powerUpAttackValue)
        .field("_powerUpHitValue", &CharacterControl::_powerUpHitValue);
}

}  // namespace ob
