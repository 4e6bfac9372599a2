/*
 * Lists, for each record and component of a level design, the names under which content fills its
 * members. The records nest: the design holds lists of waves, gifts and street weapons plus one
 * crate, and a wave holds its still enemies, so each level of the data is described by its own
 * type. A string must match the spelling used in the content, odd ones such as "waweEnemies"
 * included.
 */
#include "engine/core/component_registry.h"
#include "game/level/level_design_script.h"

namespace ob {

void StillEnemy::Describe(RecordDesc<StillEnemy>& d) {
    d.field("_enemy", &StillEnemy::_enemy).field("_position", &StillEnemy::_position);
}

void GiveWeapon::Describe(RecordDesc<GiveWeapon>& d) {
    d.field("_weapon", &GiveWeapon::_weapon).field("_percent", &GiveWeapon::_percent);
}

void StreetWeapon::Describe(RecordDesc<StreetWeapon>& d) {
    d.field("_weapon", &StreetWeapon::_weapon).field("_position", &StreetWeapon::_position);
}

void DropCrate::Describe(RecordDesc<DropCrate>& d) {
    d.field("_bananaChance", &DropCrate::_bananaChance)
        .field("_weapons", &DropCrate::_weapons)
        .field("_spawnChance", &DropCrate::_spawnChance);
}

// The lists _stillEnemies, _waveEnemies and _bossEnemies are left out because they hold live
// instances during play; they differ from the designer lists by little more than an underscore, so
// take care which one you add here.
void Wave::Describe(RecordDesc<Wave>& d) {
    d.field("_maxSpawnEnemyCount", &Wave::_maxSpawnEnemyCount)
        .field("stillEnemies", &Wave::stillEnemies)
        .field("waweEnemies", &Wave::waweEnemies)
        .field("bossEnemies", &Wave::bossEnemies)
        .field("_endPoint", &Wave::_endPoint);
}

void LevelDesignScript::Describe(ComponentDesc<LevelDesignScript>& d) {
    d.field("_diffuculty", &LevelDesignScript::_diffuculty)
        .field("_level", &LevelDesignScript::_level)
        .field("_specialBossScene", &LevelDesignScript::_specialBossScene)
        .field("_handleOffset", &LevelDesignScript::_handleOffset)
        .field("_giveWeapons", &LevelDesignScript::_giveWeapons)
        .field("_streetWeapons", &LevelDesignScript::_streetWeapons)
        .field("_dropPercent", &LevelDesignScript::_dropPercent)
        .field("_dropCratefreqSecond", &LevelDesignScript::_dropCratefreqSecond)
        .field("_dropCreateDamage", &LevelDesignScript::_dropCreateDamage)
        .field("_dropCrate", &LevelDesignScript::_dropCrate)
        .field("_down", &LevelDesignScript::_down)
        .field("_up", &LevelDesignScript::_up)
        .field("_startPoint", &LevelDesignScript::_startPoint)
        .field("_waves", &LevelDesignScript::_waves);
}

// The chosen_ flag is run-time state and is not described.
void RandomEnemy::Describe(ComponentDesc<RandomEnemy>& d) {
    d.field("characterMesh", &RandomEnemy::characterMesh);
}

}  // namespace ob
