#include "game/level/level_design_script.h"

#include "engine/core/component_registry.h"
#include "engine/core/random.h"
#include "engine/ui/widgets.h"
#include "game/level/cut_scenes.h"
#include "game/level/game_play_manager.h"
#include "game/level/orange.h"

namespace ob {

void StillEnemy::Describe(RecordDesc<StillEnemy>& d) {
    d.field("_enemy", &StillEnemy::_enemy).field("_position", &StillEnemy::_position);
}

void GiveWeapon::Describe(RecordDesc<GiveWeapon>& d) {
    d.field("_weapon", &GiveWeapon::_weapon).field("_percent", &GiveWeapon::_percent);
}

void DropCrate::Describe(RecordDesc<DropCrate>& d) {
    d.field("_bananaChance", &DropCrate::_bananaChance)
        .field("_weapons", &DropCrate::_weapons)
        .field("_spawnChance", &DropCrate::_spawnChance);
}

void Wave::Describe(RecordDesc<Wave>& d) {
    d.field("_maxSpawnEnemyCount", &Wave::_maxSpawnEnemyCount)
        .field("stillEnemies", &Wave::stillEnemies)
        .field("waweEnemies", &Wave::waweEnemies)
        .field("bossEnemies", &Wave::bossEnemies)
        .field("_endPoint", &Wave::_endPoint);
}

void RandomEnemy::Awake() {
    for (const Ref<GameObject>& mesh : characterMesh)
        if (GameObject* o = mesh.Get()) o->SetActive(false);
}

void RandomEnemy::OnEnable() {
    if (chosen_ || characterMesh.empty()) return;
    chosen_ = true;
    int pick = Random::Range(0, static_cast<int>(characterMesh.size()));
    if (GameObject* o = characterMesh[static_cast<size_t>(pick)].Get()) o->SetActive(true);
}

void RegisterLevelDesign() {
    Register<LevelDesignScript>("LevelDesignScript")
        .field("_diffuculty", &LevelDesignScript::_diffuculty)
        .field("_level", &LevelDesignScript::_level)
        .field("_specialBossScene", &LevelDesignScript::_specialBossScene)
        .field("_handleOffset", &LevelDesignScript::_handleOffset)
        .field("_giveWeapons", &LevelDesignScript::_giveWeapons)
        .field("_dropPercent", &LevelDesignScript::_dropPercent)
        .field("_dropCratefreqSecond", &LevelDesignScript::_dropCratefreqSecond)
        .field("_dropCreateDamage", &LevelDesignScript::_dropCreateDamage)
        .field("_dropCrate", &LevelDesignScript::_dropCrate)
        .field("_down", &LevelDesignScript::_down)
        .field("_up", &LevelDesignScript::_up)
        .field("_startPoint", &LevelDesignScript::_startPoint)
        .field("_waves", &LevelDesignScript::_waves);
    Register<RandomEnemy>("RandomEnemy").field("characterMesh", &RandomEnemy::characterMesh);
    // The level driver with every designer field (this replaces the first
    // registration of the fighters' work, which knew the bounds only).
    Register<GamePlayManager>("GamePlayManager")
        .field("_playerTemplate", &GamePlayManager::_playerTemplate)
        .field("_playLevel", &GamePlayManager::_playLevel)
        .field("_up", &GamePlayManager::_up)
        .field("_down", &GamePlayManager::_down)
        .field("_left", &GamePlayManager::_left)
        .field("_right", &GamePlayManager::_right)
        .field("winCutSceneTemplate", &GamePlayManager::winCutSceneTemplate)
        .field("gameOverCutSceneTemplate", &GamePlayManager::gameOverCutSceneTemplate)
        .field("gameCamera", &GamePlayManager::gameCamera)
        .field("gameUI", &GamePlayManager::gameUI)
        .field("readyText", &GamePlayManager::readyText)
        .field("levelNoTxt", &GamePlayManager::levelNoTxt)
        .op("RevivePlayer", &GamePlayManager::RevivePlayer)
        .op("DoubleOranges", &GamePlayManager::DoubleOranges);
    Register<Orange>("Orange").field("_pickUpRange", &Orange::_pickUpRange);
    Register<ActivationCutScene>("ActivationCutScene");
    Register<WinActivationScene>("WinActivationScene");
}

}  // namespace ob
