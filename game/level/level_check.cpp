/*
 * Checks a level in two parts, its design and its scene, and answers each with a text that stays
 * empty when nothing is wrong. The design check walks the waves in order and returns at the first
 * problem, so a message names one cause even if there are several. Both checks just read what they
 * are given.
 */
#include "game/level/level_check.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/level/level_design_script.h"

namespace ob {

std::string LevelDesignProblem(const LevelDesignScript& design) {
    const auto& waves = design._waves;
    if (waves.empty()) return "no waves";
    if (waves.size() > static_cast<size_t>(LevelLimits::kMaxWaves))
        return "more than " + std::to_string(LevelLimits::kMaxWaves) + " waves (" +
               std::to_string(waves.size()) + ")";
    size_t total = 0;
    for (size_t i = 0; i < waves.size(); ++i) {
        const Wave& w = waves[i];
        // Messages count waves from 1, while the index runs from 0.
        const std::string wave = "wave " + std::to_string(i + 1);
        const size_t enemies = w.stillEnemies.size() + w.waweEnemies.size() + w.bossEnemies.size();
        if (enemies == 0) return wave + " has no enemies";
        total += enemies;
        if (enemies > static_cast<size_t>(LevelLimits::kMaxEnemiesPerWave))
            return wave + " has " + std::to_string(enemies) + " enemies (at most " +
                   std::to_string(LevelLimits::kMaxEnemiesPerWave) + ")";
        // A negative count brings no reinforcement in, ever; 0 brings them one at a time.
        if (w._maxSpawnEnemyCount < 0 || w._maxSpawnEnemyCount > LevelLimits::kMaxEnemiesPerWave)
            return wave + ": _maxSpawnEnemyCount " + std::to_string(w._maxSpawnEnemyCount) +
                   " is out of range (0 to " + std::to_string(LevelLimits::kMaxEnemiesPerWave) + ")";
    }
    // Tested after the loop because waves that each pass can still add up to too many: four waves
    // of 80 are fine one by one but make 320, above 300.
    if (total > static_cast<size_t>(LevelLimits::kMaxEnemiesPerLevel))
        return std::to_string(total) + " enemies in all (at most " +
               std::to_string(LevelLimits::kMaxEnemiesPerLevel) + ")";
    return {};
}

std::string LevelSceneProblem(const World& world) {
    if (!world.Find("PlayerSpawnPos")) return "the scene has no \"PlayerSpawnPos\" for the hero";
    // One usable ground is enough; tagged objects without a box collider are passed over.
    for (GameObject* ground : world.FindGameObjectsWithTag("Ground")) {
        const BoxCollider* box = ground->GetComponent<BoxCollider>();
        if (!box) continue;
        const Vec3 scale = ground->transform()->lossyScale();
        // The absolute value lets a mirrored object, with a negative scale, count as ground; a
        // zero size or scale on either axis does not.
        if (std::abs(box->size.x * scale.x) > 0 && std::abs(box->size.z * scale.z) > 0) return {};
    }
    return "the scene has no ground (an object tagged \"Ground\" with a BoxCollider of positive width and "
           "length)";
}

}  // namespace ob
