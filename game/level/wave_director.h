#pragma once
// The wave bookkeeping of a level, decided from counts alone: what an enemy's
// death brings next (the wave's reinforcements, its bosses, the next wave or the
// win), how they enter (all at once or a few at a time, and how far beyond the
// screen edge), how many reinforcements come at once, where a spawn stands and
// how far the level has come. GamePlayManager gathers the counts, asks, and
// applies the answer (spawning, music, the camera, the HUD).
//
//   WaveStatus s;
//   s.waveEnemies = 4;  // the pre-placed enemies are all down, reinforcements wait
//   WavePlan plan = WaveDirector::AfterDeath(s);
//   // plan.step == WaveStep::Reinforcements, a few at a time, 2 to 5 off screen

#include "engine/core/math.h"

namespace ob {

// The current wave, right after one of its enemies died.
struct WaveStatus {
    int stillEnemies = 0;  // its pre-placed enemies still standing
    int waveEnemies = 0;   // its reinforcements not brought in yet
    int bossEnemies = 0;   // its bosses not brought in yet
    int inPlay = 0;        // enemies brought in and still alive
    bool bossInTheScene = false;
    int waveInd = 0;  // the current wave and how many the level has
    int waveCount = 0;
};

enum class WaveStep {
    Wait,            // enemies of this stage are still fighting
    Reinforcements,  // a reinforcement batch comes after kReinforcementDelay
    Bosses,          // every boss of the wave comes at once
    NextWave,        // the wave is cleared and the next one begins
    LevelWon         // the last wave is cleared
};

// How a batch of enemies enters the street.
struct SpawnStyle {
    bool bosses = false;    // the wave's bosses are in the scene
    bool sameTime = false;  // the whole list at once, else a ReinforcementBatch
    Vec2 offset{2, 5};      // how far beyond the screen edge, drawn in [x, y]
};

struct WavePlan {
    WaveStep step = WaveStep::Wait;
    bool bossMusic = false;  // Bosses: the boss music starts kBossMusicDelay later (once a wave)
    SpawnStyle spawn;        // Reinforcements and Bosses
};

// The level's count of enemies left and its progress after a death.
struct LevelProgress {
    int remaining = 0;
    float percent = 0;
};

struct WaveDirector {
    WaveDirector() = delete;

    static constexpr float kReinforcementDelay = 3;  // seconds of scaled time
    static constexpr float kBossMusicDelay = 1.5f;
    static constexpr float kWinDelay = 3;  // from the last death to the win cut scene
    // The hand pointer after a cleared wave goes once the hero is this close
    // to the cleared wave's end point.
    static constexpr float kWaveEndReach = 2;

    // What the death of an enemy of the current wave brings: while pre-placed
    // enemies stand, nothing; then reinforcements (a batch after each death
    // while any wait); once nobody is in play, the bosses; then the next wave,
    // and after the last one the win.
    static WavePlan AfterDeath(const WaveStatus& wave);

    // How many reinforcements come at once (random): enough to fill the wave's
    // `maxSpawn` with `inPlay` enemies in play, one when exactly `maxSpawn` are,
    // none above; never more than are `waiting`.
    static int ReinforcementBatch(int maxSpawn, int inPlay, int waiting);

    // Where along the street a spawn stands: `distance` beyond the right bound,
    // or beyond the left one.
    static float SpawnZ(float left, float right, float distance, bool onRight);

    // One death among `all` enemies with `remaining` left before it.
    static LevelProgress AfterDefeat(int all, int remaining);

    // Has the hero at `heroZ` reached the cleared wave's end at `endPoint`?
    static bool ReachedWaveEnd(float endPoint, float heroZ);
};

}  // namespace ob
