/*
 * Answers the level driver's questions about waves from numbers passed in, keeping no state
 * between calls. AfterDeath tests the groups in a fixed order, and the first that applies decides
 * the step.
 */
#include "game/level/wave_director.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/random.h"

namespace ob {

namespace {

constexpr SpawnStyle kReinforcements{false, false, {2, 5}};
constexpr SpawnStyle kBosses{true, true, {7, 10}};

}  // namespace

WavePlan WaveDirector::AfterDeath(const WaveStatus& wave) {
    WavePlan plan;
    if (wave.stillEnemies > 0) return plan;
    // Tested before inPlay, so reinforcements arrive while others still fight; bosses and the next
    // wave need an empty street.
    if (wave.waveEnemies > 0) {
        plan.step = WaveStep::Reinforcements;
        plan.spawn = kReinforcements;
        return plan;
    }
    if (wave.inPlay > 0) return plan;
    if (wave.bossEnemies > 0) {
        plan.step = WaveStep::Bosses;
        plan.bossMusic = !wave.bossInTheScene;
        plan.spawn = kBosses;
        return plan;
    }
    // waveInd counts from 0: with three waves, index 1 leads to the next wave and index 2 wins.
    plan.step = wave.waveInd + 1 < wave.waveCount ? WaveStep::NextWave : WaveStep::LevelWon;
    return plan;
}

int WaveDirector::ReinforcementBatch(int maxSpawn, int inPlay, int waiting) {
    // In 64 bits: a designer's maxSpawn may be anything an int holds.
    const int64_t room = int64_t{maxSpawn} + 1 - int64_t{inPlay};
    if (room <= 0 || waiting <= 0) return 0;
    // The upper bound is exclusive: with maxSpawn 3 and one in play, room is 3 and the draw is 1
    // or 2. Room 1 would leave an empty range, so it is handled apart.
    const int draw = room == 1 ? 1 : Random::Range(1, static_cast<int>(std::min<int64_t>(room, INT32_MAX)));
    return std::min(draw, waiting);
}

float WaveDirector::SpawnZ(float left, float right, float distance, bool onRight) {
    return onRight ? right + distance : left - distance;
}

LevelProgress WaveDirector::AfterDefeat(int all, int remaining) {
    LevelProgress p;
    p.remaining = std::max(remaining - 1, 0);
    // With 10 enemies and 4 left before this death, 3 remain and progress is 70 percent. A level
    // of zero enemies counts as complete, which avoids dividing by zero.
    p.percent =
        all > 0 ? (1.0f - static_cast<float>(p.remaining) / static_cast<float>(all)) * 100.0f : 100.0f;
    return p;
}

bool WaveDirector::ReachedWaveEnd(float endPoint, float heroZ) {
    // A hero past the end gives a negative difference and also counts as arrived.
    return endPoint - heroZ < kWaveEndReach;
}

}  // namespace ob
