// Where things lying in the street may be (GamePlayManager::KeepInPlayArea).
#include "game/level/game_play_manager.h"
#include "game/level/level_design_script.h"

namespace ob {

Vec3 GamePlayManager::KeepInPlayArea(Vec3 p, float margin) const {
    p.x = Clamp(p.x, _up, _down);
    if (const LevelDesignScript* d = _levelDesignScript.Get(); d && d->_specialBossScene)
        p.z = Clamp(p.z, _left + margin, _right - margin);
    return p;
}

}  // namespace ob
