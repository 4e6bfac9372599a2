// Levels that could never be won or lost are found when they load.
#include "game/level/level_check.h"

#include <gtest/gtest.h>

#include "../fighter/fighter_fixture.h"
#include "engine/physics/physics_components.h"
#include "game/level/level_design_script.h"

namespace ob {
namespace {

// A wave of `still` standing enemies, `wawe` reinforcements and `boss` bosses
// (the check counts them; no template is needed).
Wave MakeWave(size_t still, size_t wawe, size_t boss, int maxSpawn = 3) {
    Wave w;
    w.stillEnemies.resize(still);
    w.waweEnemies.resize(wawe);
    w.bossEnemies.resize(boss);
    w._maxSpawnEnemyCount = maxSpawn;
    return w;
}

// [Level][Check] Designs without a way to their end, or beyond the limits, are
// refused with the reason; a playable design passes.
TEST(LevelCheck, UnplayableDesignsAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::vector<Wave> waves;
        const char* problem;
    };
    const Case cases[] = {
        {"playable", {MakeWave(2, 0, 0), MakeWave(1, 3, 1)}, ""},
        {"one at a time", {MakeWave(0, 3, 0, 0)}, ""},
        {"no waves", {}, "no waves"},
        {"an empty wave", {MakeWave(2, 0, 0), MakeWave(0, 0, 0)}, "wave 2 has no enemies"},
        {"a negative spawn count",
         {MakeWave(0, 2, 0, -1)},
         "wave 1: _maxSpawnEnemyCount -1 is out of range (0 to 100)"},
        {"a huge spawn count",
         {MakeWave(0, 2, 0, 2147483647)},
         "wave 1: _maxSpawnEnemyCount 2147483647 is out of range (0 to 100)"},
        {"10,000 enemies", {MakeWave(1, 9999, 0)}, "wave 1 has 10000 enemies (at most 100)"},
        {"too many waves", std::vector<Wave>(51, MakeWave(1, 0, 0)), "more than 50 waves (51)"},
        {"300 in all", std::vector<Wave>(3, MakeWave(10, 90, 0)), ""},
        {"too many in all",
         {MakeWave(1, 99, 0), MakeWave(1, 99, 0), MakeWave(1, 99, 0), MakeWave(1, 0, 0)},
         "301 enemies in all (at most 300)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelDesignScript design;
        design._waves = c.waves;
        EXPECT_EQ(LevelDesignProblem(design), c.problem);
    }
}

class LevelSceneCheck : public test::FighterFixture {};

// [Level][Check] A level's scene needs the hero's spawn point and a ground of
// positive size.
TEST_F(LevelSceneCheck, SpawnPointAndGroundAreRequired) {
    EXPECT_EQ(LevelSceneProblem(world), "the scene has no \"PlayerSpawnPos\" for the hero");
    world.CreateObject("PlayerSpawnPos");
    const std::string noGround =
        "the scene has no ground (an object tagged \"Ground\" with a BoxCollider of positive width and "
        "length)";
    EXPECT_EQ(LevelSceneProblem(world), noGround);
    GameObject* street = world.CreateObject("Street");
    street->SetTag("Ground");
    auto* box = street->AddComponent<BoxCollider>();
    box->size = {14, 1, 0};
    EXPECT_EQ(LevelSceneProblem(world), noGround);
    box->size = {14, 1, 90};
    EXPECT_EQ(LevelSceneProblem(world), "");
}

}  // namespace
}  // namespace ob
