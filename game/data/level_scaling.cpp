/*
 * Turns base values from Config into the numbers for one difficulty and level. Enemy stats and
 * crate damage go through ScaledValue, while the orange count repeats the same formula with its
 * own rounding. Nothing is stored, so equal arguments give equal results.
 */
#include "game/data/level_scaling.h"

#include <algorithm>

namespace ob {

float LevelScaling::DifficultyMultiplier(int difficulty) {
    return Config::DiffucultyMultiplayers[Config::DifficultyIndex(difficulty)];
}

float LevelScaling::ScaledValue(float base, int difficulty, int level, int k) {
    const float t = DifficultyMultiplier(difficulty) * base;
    // With t = 100 and a growth of 0.05, level 3 and k = 1 give 100 + 10 = 110; level 1 with k =
    // 12 gives 100 - 55 = 45.
    return t + t * Config::LevelValuesMultiplyer * static_cast<float>(level - k);
}

int LevelScaling::LevelOrangeCount(int difficulty, int level) {
    const float m = DifficultyMultiplier(difficulty);
    const float base = m * Config::LevelOrangeCount;
    const float growth =
        m * Config::LevelOrangeCount * Config::LevelValuesMultiplyer * static_cast<float>(level - 1);
    // Separate truncation can lose an orange: a multiplier of 1.24 at level 2 gives 49 + 2 = 51,
    // though 49.6 + 2.48 is above 52.
    return static_cast<int>(base) + static_cast<int>(growth);
}

ScaledStats LevelScaling::OrdinaryEnemy(int difficulty, int level, int nonBossEnemies) {
    const float power = ScaledValue(Config::EnemyPower, difficulty, level);
    return {ScaledValue(Config::EnemyLevelHealth, difficulty, level) /
                static_cast<float>(std::max(nonBossEnemies, 1)),
            power, power, ScaledValue(Config::EnemyWeaponTeqnique, difficulty, level)};
}

ScaledStats LevelScaling::SpecialLevelEnemy(int difficulty, int level) {
    ScaledStats stats = OrdinaryEnemy(difficulty, level, 1);
    // Only the health is replaced; the powers and technique keep growing from level 1.
    stats.health = ScaledValue(Config::ArcadeLevelFixedEnemyHealth, difficulty, level, 12);
    return stats;
}

ScaledStats LevelScaling::Boss(int difficulty, int level) {
    const float power = ScaledValue(Config::BossPower, difficulty, level);
    return {ScaledValue(Config::BossHealth, difficulty, level), power, power,
            ScaledValue(Config::BossWeaponTeqnique, difficulty, level)};
}

ScaledStats LevelScaling::SpecialBoss(int difficulty, int level) {
    const float power = ScaledValue(Config::SPBossPower, difficulty, level, 4);
    return {ScaledValue(Config::SPBossHealth, difficulty, level, 4), power, power,
            ScaledValue(Config::SPBossWeaponTeqnique, difficulty, level, 4)};
}

float LevelScaling::DropCrateDamage(int difficulty, int level) {
    return ScaledValue(Config::DropCrateDamage, difficulty, level);
}

}  // namespace ob
