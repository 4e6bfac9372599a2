// The wave bookkeeping without a world: what a death brings next, how a batch
// enters, the batch sizes, the spawn points and the level's progress.
#include "game/level/wave_director.h"

#include <climits>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace ob {
namespace {

using W = WaveStep;

// [Level][Waves] A death waits while pre-placed enemies stand; then each death
// calls reinforcements while any wait (even with enemies in play), a few at a
// time 2 to 5 beyond the edge; once nobody is in play the bosses come together
// 7 to 10 beyond it, with the boss music on the first call only; a cleared wave
// starts the next one, the last one wins the level.
TEST(WaveDirector, WhatADeathBringsNext) {
    struct Case {
        const char* what = "";
        WaveStatus wave{};
        WaveStep step = W::Wait;
        bool bossMusic = false;
    };
    const Case cases[] = {
        {.what = "pre-placed enemies still stand",
         .wave = {.stillEnemies = 1, .waveEnemies = 3, .bossEnemies = 1, .waveCount = 2},
         .step = W::Wait},
        {.what = "reinforcements wait, nobody in play",
         .wave = {.waveEnemies = 3, .bossEnemies = 1, .waveCount = 2},
         .step = W::Reinforcements},
        {.what = "reinforcements wait, others in play",
         .wave = {.waveEnemies = 1, .inPlay = 2, .waveCount = 2},
         .step = W::Reinforcements},
        {.what = "the last reinforcements are fighting",
         .wave = {.bossEnemies = 2, .inPlay = 1, .waveCount = 2},
         .step = W::Wait},
        {.what = "the bosses' first call",
         .wave = {.bossEnemies = 2, .waveCount = 2},
         .step = W::Bosses,
         .bossMusic = true},
        {.what = "the bosses called again",
         .wave = {.bossEnemies = 1, .bossInTheScene = true, .waveCount = 2},
         .step = W::Bosses},
        {.what = "a boss is still fighting",
         .wave = {.inPlay = 1, .bossInTheScene = true, .waveCount = 2},
         .step = W::Wait},
        {.what = "the first of two waves is cleared",
         .wave = {.bossInTheScene = true, .waveInd = 0, .waveCount = 2},
         .step = W::NextWave},
        {.what = "the last wave is cleared", .wave = {.waveInd = 1, .waveCount = 2}, .step = W::LevelWon},
        {.what = "a level of one wave is cleared", .wave = {.waveCount = 1}, .step = W::LevelWon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WavePlan plan = WaveDirector::AfterDeath(c.wave);
        EXPECT_EQ(plan.step, c.step);
        EXPECT_EQ(plan.bossMusic, c.bossMusic);
        if (c.step == W::Reinforcements) {
            EXPECT_FALSE(plan.spawn.bosses);
            EXPECT_FALSE(plan.spawn.sameTime);
            EXPECT_EQ(plan.spawn.offset, (Vec2{2, 5}));
        }
        if (c.step == W::Bosses) {
            EXPECT_TRUE(plan.spawn.bosses);
            EXPECT_TRUE(plan.spawn.sameTime);
            EXPECT_EQ(plan.spawn.offset, (Vec2{7, 10}));
        }
    }
}

// [Level][Reinforcements] With _maxSpawnEnemyCount 3 a batch has 1 to 3 enemies
// when nobody is in play, exactly 1 with 3 in play and none with 4; never more
// than are waiting.
TEST(LevelReinforcements, BatchSizesFillTheWave) {
    std::set<int> empty;
    for (int i = 0; i < 300; ++i) {
        empty.insert(WaveDirector::ReinforcementBatch(3, 0, 10));
        EXPECT_EQ(WaveDirector::ReinforcementBatch(3, 3, 10), 1);
        EXPECT_EQ(WaveDirector::ReinforcementBatch(3, 4, 10), 0);
        EXPECT_LE(WaveDirector::ReinforcementBatch(3, 0, 2), 2);
    }
    EXPECT_EQ(empty, (std::set<int>{1, 2, 3}));
}

// [Level][Reinforcements] A designer count at the integer limits never wraps:
// 2147483647 brings in at most the waiting ones, a negative count none.
TEST(LevelReinforcements, CountsAtTheLimitsDoNotOverflow) {
    for (int i = 0; i < 50; ++i) {
        const int batch = WaveDirector::ReinforcementBatch(INT_MAX, 0, 10);
        EXPECT_GE(batch, 1);
        EXPECT_LE(batch, 10);
        EXPECT_GE(WaveDirector::ReinforcementBatch(INT_MAX, INT_MAX, 10), 1);
    }
    EXPECT_EQ(WaveDirector::ReinforcementBatch(INT_MIN, 0, 10), 0);
    EXPECT_EQ(WaveDirector::ReinforcementBatch(-1, 0, 10), 0);
    EXPECT_EQ(WaveDirector::ReinforcementBatch(3, 0, 0), 0);
}

// [Level][Progress] Each death counts the level down (never below zero) and
// raises its progress: the fourth of ten deaths is 40 %, the last 100 %, and a
// level without enemies is done.
TEST(WaveDirector, DeathsCountTheLevelDown) {
    struct Case {
        int all, remaining;
        LevelProgress after;
    };
    for (const Case& c : {Case{10, 7, {6, 40.0f}}, Case{10, 1, {0, 100.0f}}, Case{10, 0, {0, 100.0f}},
                          Case{3, 3, {2, 100.0f / 3.0f}}, Case{0, 0, {0, 100.0f}}}) {
        SCOPED_TRACE(std::to_string(c.remaining) + " of " + std::to_string(c.all));
        const LevelProgress p = WaveDirector::AfterDefeat(c.all, c.remaining);
        EXPECT_EQ(p.remaining, c.after.remaining);
        EXPECT_FLOAT_EQ(p.percent, c.after.percent);
    }
}

// [Level][Spawns] A spawn stands its distance beyond the right bound or the left
// one; the hand pointer goes when the hero is within 2 of the cleared wave's end.
TEST(WaveDirector, SpawnPointsAndTheClearedWavesEnd) {
    EXPECT_EQ(WaveDirector::SpawnZ(-3, 8, 2.5f, true), 10.5f);
    EXPECT_EQ(WaveDirector::SpawnZ(-3, 8, 2.5f, false), -5.5f);
    EXPECT_FALSE(WaveDirector::ReachedWaveEnd(20, 18));
    EXPECT_TRUE(WaveDirector::ReachedWaveEnd(20, 18.5f));
    EXPECT_TRUE(WaveDirector::ReachedWaveEnd(20, 25));
}

}  // namespace
}  // namespace ob
