// The fifty level designs: each one loads and keeps the rules every design must.
#include "game/level/level_design_script.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "../fighter/fighter_fixture.h"
#include "engine/core/templates.h"
#include "game/data/config.h"
#include "game/data/level_scaling.h"

namespace ob {
namespace {

class LevelDesigns : public test::FighterFixture {
  protected:
    LevelDesignScript* Build(int level) {
        PrefabRef prefab = Resources::Load("Levels/Level" + std::to_string(level));
        if (!prefab) return nullptr;
        GameObject* o = world.Instantiate(*prefab);
        return o->GetComponent<LevelDesignScript>();
    }
    static int Enemies(const LevelDesignScript& d) {
        int n = 0;
        for (const Wave& w : d._waves)
            n += static_cast<int>(w.stillEnemies.size() + w.waweEnemies.size() + w.bossEnemies.size());
        return n;
    }
};

// [Level][Designs] Levels 1..50 load; every wave has a pre-placed enemy and an
// end point further along the street; every fourth level is a special-boss level
// fought inside -4.5..5.5 with a boss; the normal levels never shrink in waves,
// enemies or kinds of enemy, always bring reinforcements and from level 3 a boss;
// their shared health gives every ordinary enemy a short combo's worth on Easy
// (two to five blows of about 2) and a longer one on Insane.
TEST_F(LevelDesigns, FiftyLevelsKeepTheRules) {
    int lastWaves = 0, lastEnemies = 0;
    size_t lastKinds = 0;
    for (int level = 1; level <= 50; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelDesignScript* d = Build(level);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->_level, level);
        ASSERT_FALSE(d->_waves.empty());
        EXPECT_LT(d->_up, d->_down);
        float lastEnd = d->_startPoint;
        bool boss = false, reinforcements = false;
        std::set<const Prefab*> kinds;
        for (const Wave& w : d->_waves) {
            EXPECT_GE(w.stillEnemies.size(), 1u);
            EXPECT_GT(w._endPoint, lastEnd);
            EXPECT_LE(w._endPoint, 50.0f);
            lastEnd = w._endPoint;
            for (const StillEnemy& s : w.stillEnemies) {
                ASSERT_TRUE(s._enemy);
                EXPECT_LT(s._position.z, w._endPoint);
                kinds.insert(s._enemy.get());
            }
            for (const PrefabRef& p : w.waweEnemies) {
                ASSERT_TRUE(p);
                kinds.insert(p.get());
            }
            for (const PrefabRef& p : w.bossEnemies)
                ASSERT_TRUE(p);
            boss = boss || !w.bossEnemies.empty();
            reinforcements = reinforcements || !w.waweEnemies.empty();
        }
        EXPECT_EQ(d->_specialBossScene, level % 4 == 0);
        if (d->_specialBossScene) {
            EXPECT_TRUE(boss);
            for (const StillEnemy& s : d->_waves.front().stillEnemies) {
                EXPECT_GT(s._position.z, -4.5f);
                EXPECT_LT(s._position.z, 5.5f);
            }
            continue;
        }
        EXPECT_TRUE(reinforcements);
        EXPECT_EQ(boss, level >= 3);
        int bosses = 0;
        for (const Wave& w : d->_waves)
            bosses += static_cast<int>(w.bossEnemies.size());
        const float easy = LevelScaling::OrdinaryEnemy(0, level, Enemies(*d) - bosses).health;
        EXPECT_GE(easy, 4.0f);
        EXPECT_LE(easy, 10.0f);
        EXPECT_GE(LevelScaling::OrdinaryEnemy(3, level, Enemies(*d) - bosses).health, 12.0f);
        int waves = static_cast<int>(d->_waves.size());
        EXPECT_GE(waves, lastWaves);
        EXPECT_GE(Enemies(*d), lastEnemies);
        EXPECT_GE(kinds.size(), lastKinds);
        lastWaves = waves;
        lastEnemies = Enemies(*d);
        lastKinds = kinds.size();
    }
    EXPECT_GT(lastWaves, 2);
    EXPECT_EQ(lastKinds, 4u);
}

// [Level][Designs][Weapon] No weapon lies in the street before level 5; from
// then on each level lays at least as many as the one before it, every one a
// weapon template, inside the depth limits and on the fight's stretch of street.
// Enemies are armed by the level only from level 12, never with the mallet or
// the gun.
TEST_F(LevelDesigns, WeaponsLieInTheStreetFromLevelFiveAndArmEnemiesLater) {
    size_t lastCount = 0;
    for (int level = 1; level <= 50; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelDesignScript* d = Build(level);
        ASSERT_NE(d, nullptr);
        const size_t count = d->_streetWeapons.size();
        if (level < 5) {
            EXPECT_EQ(count, 0u);
        } else {
            EXPECT_GE(count, std::max<size_t>(lastCount, 1));
        }
        lastCount = count;
        const float right = d->_specialBossScene ? 5.5f : d->_waves.back()._endPoint;
        const float left = d->_specialBossScene ? -4.5f : d->_startPoint;
        for (const StreetWeapon& w : d->_streetWeapons) {
            EXPECT_TRUE(Resources::Load(Config::WeaponResourcePath(w._weapon))) << w._weapon;
            EXPECT_GE(w._position.x, d->_up);
            EXPECT_LE(w._position.x, d->_down);
            EXPECT_GT(w._position.z, left);
            EXPECT_LT(w._position.z, right);
        }
        EXPECT_EQ(d->_giveWeapons.empty(), level < 12);
        for (const GiveWeapon& g : d->_giveWeapons) {
            EXPECT_TRUE(Resources::Load(Config::WeaponResourcePath(g._weapon))) << g._weapon;
            EXPECT_NE(g._weapon, 5);
            EXPECT_NE(g._weapon, 7);
            EXPECT_GT(g._percent, 0);
        }
    }
    EXPECT_GE(lastCount, 5u);
}

}  // namespace
}  // namespace ob
