#pragma once
// The busiest wave of a level at its fullest, for the level benchmarks: in a
// level whose fighters are in, the wave with the most enemies gets its
// pre-placed enemies, every reinforcement and its bosses in play at once, and
// FillHealth (called before each frame, outside the timed part) keeps the hero
// and every one of them from falling. BusiestLevel finds the level whose largest
// wave is the largest of all, from the level designs as they stand, so the
// figure follows the designs when they change.

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/content_root.h"
#include "game/control/enemy_control.h"
#include "game/control/player_control.h"
#include "game/data/config.h"
#include "game/fighter/character_control.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_design_script.h"

namespace ob::bench {

// The enemies a wave of a level design brings in: pre-placed, reinforcements, bosses.
inline size_t WaveSize(const Json& wave) {
    size_t n = 0;
    for (const char* list : {"stillEnemies", "waweEnemies", "bossEnemies"})
        if (auto it = wave.find(list); it != wave.end() && it->is_array()) n += it->size();
    return n;
}

// The first level whose largest wave brings in the most enemies of any level.
inline int BusiestLevel() {
    int busiest = 1;
    size_t most = 0;
    for (int level = 1; level <= Config::CityTotalLevel; ++level) {
        const Json design = Content::ReadJson("resources/Levels/Level" + std::to_string(level));
        for (const Json& component : design.value("components", Json::array()))
            for (const Json& wave : component.value("_waves", Json::array()))
                if (const size_t size = WaveSize(wave); size > most) {
                    most = size;
                    busiest = level;
                }
    }
    return busiest;
}

// Returns the number of enemies brought into play.
inline size_t BringInBusiestWave(GamePlayManager& gm) {
    auto& waves = gm._levelDesignScript->_waves;
    size_t busiest = 0;
    auto count = [](const Wave& w) {
        return w.stillEnemies.size() + w.waweEnemies.size() + w.bossEnemies.size();
    };
    for (size_t i = 0; i < waves.size(); ++i)
        if (count(waves[i]) > count(waves[busiest])) busiest = i;
    gm._currentWaveInd = static_cast<int>(busiest);
    gm.SetWave();
    gm._spawnSameTime = true;
    gm.SpawnEnemy(waves[busiest]._waveEnemies);
    gm.SpawnEnemy(waves[busiest]._bossEnemies);
    return gm._activeEnemies.size();
}

inline void FillHealth(GamePlayManager& gm) {
    auto fill = [](CharacterControl* f) {
        if (f) f->_maximumHealth = f->_currentHealth = 1e9f;
    };
    if (PlayerControl* hero = gm._playerControl.Get()) fill(hero->_characterControl.Get());
    for (const Ref<EnemyControl>& e : gm._activeEnemies)
        if (e) fill(e->_characterControl.Get());
}

}  // namespace ob::bench
