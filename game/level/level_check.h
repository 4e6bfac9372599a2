#pragma once
// Whether a level can be played to its end, decided when it loads: a level that
// can never be won or lost (no waves, a wave without enemies, a spawn count no
// enemy can meet, no hero spawn point, no ground to stand on) is refused with
// its reason instead of running until the time limit. The limits keep a level
// within what the street and the physics can hold.
//
//   if (std::string why = LevelDesignProblem(design); !why.empty()) throw ContentError(...);

#include <string>

#include "engine/core/fwd.h"

namespace ob {

class LevelDesignScript;

struct LevelLimits {
    static constexpr int kMaxWaves = 50;
    // Enemies of one wave: standing, reinforcements and bosses together.
    static constexpr int kMaxEnemiesPerWave = 100;
    // Every enemy of a level is made when it starts (hidden until its wave).
    static constexpr int kMaxEnemiesPerLevel = 300;
};

// Empty when the design can be played through, else the first reason it cannot:
// "no waves", "more than 50 waves (60)", "wave 2 has no enemies", "wave 2 has 10000
// enemies (at most 100)", "wave 2: _maxSpawnEnemyCount -1 is out of range (0 to 100)",
// "301 enemies in all (at most 300)".
std::string LevelDesignProblem(const LevelDesignScript& design);

// Empty when the scene has what a level needs around its design: the hero's
// spawn point "PlayerSpawnPos" and a ground (an object tagged "Ground" with a
// BoxCollider of positive width and length), else the reason.
std::string LevelSceneProblem(const World& world);

}  // namespace ob
