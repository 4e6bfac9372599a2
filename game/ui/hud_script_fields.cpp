/*
 * Binds the HUD's widgets, widget lists and palette to content names spelled exactly like the
 * members.
 */
#include "engine/core/component_registry.h"
#include "engine/ui/widgets.h"
#include "game/ui/hud_script.h"

namespace ob {

// Run-time members stay out: Awake collects the animators, and play sets the enemy, count and
// slot. Order within _hitText and _InfoText matters, since SlotOf picks entry 0 or 1.
void HUDScript::Describe(ComponentDesc<HUDScript>& d) {
    d.field("_playerPortrait", &HUDScript::_playerPortrait)
        .field("_playerNameText", &HUDScript::_playerNameText)
        .field("_playerHealthBar", &HUDScript::_playerHealthBar)
        .field("_enemyStatusHolder", &HUDScript::_enemyStatusHolder)
        .field("_enemyNameText", &HUDScript::_enemyNameText)
        .field("_enemyHealthBar", &HUDScript::_enemyHealthBar)
        .field("_levelNameText", &HUDScript::_levelNameText)
        .field("_levelProgressText", &HUDScript::_levelProgressText)
        .field("_levelBar", &HUDScript::_levelBar)
        .field("_levelBarHolders", &HUDScript::_levelBarHolders)
        .field("_collectedOrangeText", &HUDScript::_collectedOrangeText)
        .field("_colors", &HUDScript::_colors)
        .field("_hitText", &HUDScript::_hitText)
        .field("_InfoText", &HUDScript::_InfoText);
}

}  // namespace ob
