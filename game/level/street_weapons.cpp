// The weapons a level lays in the street at its start (the level driver's
// PlaceStreetWeapons).
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "game/data/config.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_design_script.h"

namespace ob {

void GamePlayManager::PlaceStreetWeapons() {
    const LevelDesignScript* design = _levelDesignScript.Get();
    if (!design) return;
    for (const StreetWeapon& w : design->_streetWeapons) {
        const std::string path = Config::WeaponResourcePath(w._weapon);
        PrefabRef prefab = path.empty() ? nullptr : Resources::Load(path);
        if (!prefab) {
            Log::Error("GamePlayManager: no weapon " + std::to_string(w._weapon) + " to lay in the street");
            continue;
        }
        // A weapon template runs along its -y, the way a hand's holder points;
        // laid in the street it lies flat along it.
        world()->Instantiate(*prefab, w._position, Quat::Euler({90, 0, 0}));
    }
}

}  // namespace ob
