/*
 * Puts the values carried between scenes back to their defaults.
 */
#include "game/data/global_variables.h"

namespace ob {

void GlobalVariables::Reset() {
    _player.reset();
    _level = 0;
    rewardNo = 0;
}

}  // namespace ob
