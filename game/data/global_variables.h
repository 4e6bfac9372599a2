#pragma once
// The few choices carried from one scene to the next within a run: the hero and
// level the menu picked and the reward the next rewarded ad pays. They start at
// their defaults when the app starts and no scene load resets them.

#include "engine/core/fwd.h"

namespace ob {

struct GlobalVariables {
    GlobalVariables() = delete;

    // The hero template chosen in the menu; null means the level driver's default hero.
    static inline PrefabRef _player;
    // The level to play, 1-based; 0 (never chosen) is played as level 1.
    static inline int _level = 0;
    // What the next rewarded ad pays: one of the Reward* values below.
    static inline int rewardNo = 0;

    static constexpr int RewardMenuOranges = 0;
    static constexpr int RewardRevive = 1;
    static constexpr int RewardDoubleOranges = 2;

    // The level number the level driver plays: `_level`, with 0 (or less) as 1.
    static int LevelToPlay() { return _level < 1 ? 1 : _level; }

    // Back to the start-of-run defaults (tests; the game itself never resets them).
    static void Reset();
};

}  // namespace ob
