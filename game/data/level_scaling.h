#pragma once
// How enemy strength, the level's oranges and crate damage grow with the
// difficulty and the level number. For a base value B at difficulty multiplier m
// and level L (1-based) the scaled value is
//
//     t + t × LevelValuesMultiplyer × (L − k),   t = m × B,
//
// with k = 1 unless a case says otherwise, evaluated in 32-bit floats in exactly
// that order. At level k the growth term is 0; below it (a special-boss level
// before level 4 or 12) the term is negative and shrinks the value.
//
// A difficulty outside 0..3 is clamped into that range (Config::DifficultyIndex).

#include "game/data/config.h"

namespace ob {

// What a fighter is given when a level is built: health, punch and kick power
// (always equal here) and weapon technique.
struct ScaledStats {
    float health = 0;
    float punchPower = 0;
    float kickPower = 0;
    float weaponTeqnique = 0;
};

struct LevelScaling {
    LevelScaling() = delete;

    // DiffucultyMultiplayers at Config::DifficultyIndex(difficulty).
    static float DifficultyMultiplier(int difficulty);

    static float ScaledValue(float base, int difficulty, int level, int k = 1);

    // The oranges the level's enemies carry: trunc(m × 40) + trunc(m × 40 × 0.05 × (L − 1)),
    // each product truncated toward zero before the sum.
    static int LevelOrangeCount(int difficulty, int level);

    // An ordinary enemy in a normal level: an equal share of the level's scaled
    // EnemyLevelHealth among its `nonBossEnemies` (total enemies minus bosses; a
    // count below 1 is taken as 1, so the share is never infinite).
    static ScaledStats OrdinaryEnemy(int difficulty, int level, int nonBossEnemies);
    // An ordinary enemy in a special-boss level: ArcadeLevelFixedEnemyHealth with k = 12.
    static ScaledStats SpecialLevelEnemy(int difficulty, int level);
    // The boss of a normal level.
    static ScaledStats Boss(int difficulty, int level);
    // The boss of a special-boss level: every value with k = 4.
    static ScaledStats SpecialBoss(int difficulty, int level);
    // The damage of a supply crate dropped from the sky.
    static float DropCrateDamage(int difficulty, int level);
};

}  // namespace ob
