// Level scaling: enemy strength, oranges and crate damage by difficulty and level.
#include "game/data/level_scaling.h"

#include <functional>

#include <gtest/gtest.h>

namespace ob {
namespace {

// [LevelScaling] Normal, level 11: a boss has 56.25 health and the level 90 oranges.
TEST(LevelScaling, WorkedExampleOnNormalLevelEleven) {
    // Health starts from base 25 × 1.5 for Normal = 37.5, and ten levels of growth add 37.5 × 0.05
    // × 10 = 18.75. FLOAT_EQ allows a few units of rounding, needed because 0.05 has no exact
    // binary form.
    const ScaledStats boss = LevelScaling::Boss(1, 11);
    EXPECT_FLOAT_EQ(boss.health, 56.25f);
    EXPECT_FLOAT_EQ(boss.punchPower, 6.75f);  // 4.5 + 4.5 × 0.05 × 10
    EXPECT_FLOAT_EQ(boss.kickPower, 6.75f);
    EXPECT_FLOAT_EQ(boss.weaponTeqnique, 1.125f);
    // Oranges grow by the same rule: 40 × 1.5 = 60, plus 60 × 0.05 × 10 = 30.
    EXPECT_EQ(LevelScaling::LevelOrangeCount(1, 11), 90);
}

// [LevelScaling] At level 1 (and at level k of a special-boss case) every value is
// m × base, at every difficulty.
TEST(LevelScaling, GrowthTermIsZeroAtTheFirstLevelOfEachCase) {
    for (int d = 0; d < Config::DifficultyCount; ++d) {
        const float m = Config::DiffucultyMultiplayers[static_cast<size_t>(d)];
        SCOPED_TRACE(Config::Diffuculties[static_cast<size_t>(d)]);
        // Only health is divided among the four enemies; punch, kick and weapon values stay whole
        // for each one.
        const ScaledStats enemy = LevelScaling::OrdinaryEnemy(d, 1, 4);
        EXPECT_FLOAT_EQ(enemy.health, m * 10.0f / 4.0f);
        EXPECT_FLOAT_EQ(enemy.punchPower, m * 1.0f);
        EXPECT_FLOAT_EQ(enemy.kickPower, m * 1.0f);
        EXPECT_FLOAT_EQ(enemy.weaponTeqnique, m * 0.25f);
        const ScaledStats boss = LevelScaling::Boss(d, 1);
        EXPECT_FLOAT_EQ(boss.health, m * 25.0f);
        EXPECT_FLOAT_EQ(boss.punchPower, m * 3.0f);
        EXPECT_FLOAT_EQ(boss.weaponTeqnique, m * 0.5f);
        EXPECT_FLOAT_EQ(LevelScaling::DropCrateDamage(d, 1), m * 0.15f);
        EXPECT_EQ(LevelScaling::LevelOrangeCount(d, 1), static_cast<int>(m * 40.0f));

        // Level 4 is this case's k, so level - k is 0 and just m × base remains.
        const ScaledStats special = LevelScaling::SpecialBoss(d, 4);
        EXPECT_FLOAT_EQ(special.health, m * 70.0f);
        EXPECT_FLOAT_EQ(special.punchPower, m * 6.0f);
        EXPECT_FLOAT_EQ(special.weaponTeqnique, m * 1.0f);
        // Health of a special-level enemy has k = 12, unlike its punch power, which grows from
        // level 1.
        EXPECT_FLOAT_EQ(LevelScaling::SpecialLevelEnemy(d, 12).health, m * 2.0f);
    }
}

// [LevelScaling] A table of scaled values, including the special-boss cases below
// their k, where the growth term is negative.
TEST(LevelScaling, ScaledValuesByCase) {
    struct Case {
        const char* what;
        std::function<float()> value;
        float expected;
    };
    // Each expectation is m × base × (1 + 0.05 × (level - k)). Easy special boss at level 1: 70 ×
    // (1 - 0.15) = 59.5. Hard ordinary enemy at level 3: 10 × 2 × 1.1 = 22, shared by five = 4.4;
    // with a count of 0 the 22 is left undivided.
    const Case cases[] = {
        {"special boss, Easy, level 1: k = 4 shrinks it",
         [] { return LevelScaling::SpecialBoss(0, 1).health; }, 70.0f * 0.85f},
        {"special boss power, Hard, level 2", [] { return LevelScaling::SpecialBoss(2, 2).punchPower; },
         12.0f * 0.9f},
        {"special boss technique, Insane, level 14",
         [] { return LevelScaling::SpecialBoss(3, 14).weaponTeqnique; }, 4.5f},
        {"special-level enemy, Easy, level 1: k = 12 shrinks it",
         [] { return LevelScaling::SpecialLevelEnemy(0, 1).health; }, 0.9f},
        {"special-level enemy, Insane, level 20",
         [] { return LevelScaling::SpecialLevelEnemy(3, 20).health; }, 8.4f},
        {"special-level enemy power uses k = 1",
         [] { return LevelScaling::SpecialLevelEnemy(0, 11).punchPower; }, 1.5f},
        {"ordinary enemy share, Hard, level 3, five enemies",
         [] { return LevelScaling::OrdinaryEnemy(2, 3, 5).health; }, 4.4f},
        {"ordinary enemy technique, Hard, level 3",
         [] { return LevelScaling::OrdinaryEnemy(2, 3, 5).weaponTeqnique; }, 0.55f},
        {"no ordinary enemies: the whole health, not infinity",
         [] { return LevelScaling::OrdinaryEnemy(2, 3, 0).health; }, 22.0f},
        {"crate damage, Normal, level 21", [] { return LevelScaling::DropCrateDamage(1, 21); }, 0.45f},
        {"difficulty below 0 plays as Easy", [] { return LevelScaling::Boss(-1, 1).health; }, 25.0f},
        {"difficulty above 3 plays as Insane", [] { return LevelScaling::Boss(9, 1).health; }, 75.0f},
        {"any base with its own k", [] { return LevelScaling::ScaledValue(8.0f, 2, 7, 3); }, 19.2f},
    };
    // The lambdas run here, not while the table is built, so a failure inside the loop carries the
    // case's description.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(c.value(), c.expected);
    }
}

// Base 40 grows from level 1 and comes back as an int. Easy, level 50: 40 × (1 + 0.05 × 49) = 138;
// Insane triples that to 414. Hard, level 7: 80 × 1.3 = 104.
TEST(LevelScaling, OrangesByDifficultyAndLevel) {
    struct Case {
        int difficulty, level, expected;
    } const cases[] = {{0, 1, 40}, {0, 50, 138}, {1, 2, 63}, {2, 7, 104}, {3, 50, 414}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " level " << c.level);
        EXPECT_EQ(LevelScaling::LevelOrangeCount(c.difficulty, c.level), c.expected);
    }
}

}  // namespace
}  // namespace ob
