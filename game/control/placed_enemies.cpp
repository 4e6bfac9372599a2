/*
 * Connects the scene's enemies to the hero, reached through the level driver on the same object,
 * and starts each one.
 */
#include "game/control/placed_enemies.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/control/enemy_control.h"
#include "game/control/player_control.h"
#include "game/fighter/character_control.h"
#include "game/level/game_play_manager.h"

namespace ob {

void PlacedEnemies::Start() {
    GamePlayManager* gm = GetComponent<GamePlayManager>();
    PlayerControl* player = gm ? gm->_playerControl.Get() : nullptr;
    CharacterControl* hero = player ? player->_characterControl.Get() : nullptr;
    if (!hero) {
        Log::Error("PlacedEnemies: no level driver with a hero on \"" + gameObject()->name() + "\"");
        return;
    }
    for (EnemyControl* enemy : world()->FindObjectsOfType<EnemyControl>(true)) {
        enemy->_playerCharacterControl = hero;
        // This replaces whatever see distance the content gave the enemy.
        enemy->_seeDistance = 5;
        enemy->SetValues();
        enemy->InitProc();
        // InitProc fills _characterControl, so the fighter can be reached only after it; an enemy
        // without one is passed over.
        if (CharacterControl* fighter = enemy->_characterControl.Get()) {
            fighter->_gamePlayManager = gm;
            fighter->_dontRun = false;
        }
    }
}

}  // namespace ob
