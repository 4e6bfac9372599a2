#pragma once
// A level's design: its waves of enemies, where each wave is fought, the
// fighters' depth limits, the camera's start, weapon gifts and supply crates.
// It sits on an object of its own, either placed in the gameplay scene or built
// from the resource "Levels/Level<N>" by the level driver (GamePlayManager),
// which reads it once at set-up and keeps the run-time lists of each wave.

#include <vector>

#include "engine/core/describe.h"
#include "engine/core/fwd.h"
#include "engine/core/object.h"

namespace ob {

class EnemyControl;

// An enemy standing at a fixed place when its wave starts.
struct StillEnemy {
    PrefabRef _enemy;
    Vec3 _position{};
    static void Describe(RecordDesc<StillEnemy>& d);
};

// A weapon the level may hand an enemy coming into play.
struct GiveWeapon {
    int _weapon = 0;   // index into Config::WeaponNames
    int _percent = 0;  // chance in percent
    static void Describe(RecordDesc<GiveWeapon>& d);
};

// A weapon lying in the street when the level starts.
struct StreetWeapon {
    int _weapon = 0;  // index into Config::WeaponNames
    Vec3 _position{};
    static void Describe(RecordDesc<StreetWeapon>& d);
};

// What a falling supply crate may hold.
struct DropCrate {
    int _bananaChance = 0;
    std::vector<int> _weapons;
    int _spawnChance = 0;
    static void Describe(RecordDesc<DropCrate>& d);
};

struct Wave {
    int _maxSpawnEnemyCount = 3;           // enemies wanted in play while reinforcements arrive
    std::vector<StillEnemy> stillEnemies;  // activated when the wave starts
    std::vector<PrefabRef> waweEnemies;    // reinforcements, from off screen a few at a time
    std::vector<PrefabRef> bossEnemies;    // all together once everything else is dead
    float _endPoint = 0;                   // the camera may not pass this z while the wave runs

    // Run time: the instances still waiting or alive in each group.
    std::vector<Ref<EnemyControl>> _stillEnemies;
    std::vector<Ref<EnemyControl>> _waveEnemies;
    std::vector<Ref<EnemyControl>> _bossEnemies;

    static void Describe(RecordDesc<Wave>& d);
};

class LevelDesignScript : public Component {
  public:
    // The designer fields the content loader reads (level_design_script_fields.cpp).
    static void Describe(ComponentDesc<LevelDesignScript>& d);

    int _diffuculty = 0;  // not read
    int _level = 1;
    bool _specialBossScene = false;
    Vec3 _handleOffset{};  // not read
    std::vector<GiveWeapon> _giveWeapons;
    std::vector<StreetWeapon> _streetWeapons;  // laid in the street at the level's start
    int _dropPercent = 0;
    float _dropCratefreqSecond = 1;
    float _dropCreateDamage = 6;
    DropCrate _dropCrate;
    float _down = 2;
    float _up = -3;
    float _startPoint = 0;
    std::vector<Wave> _waves;
};

// On an enemy template: alternative bodies. All are hidden when the enemy is
// created (Awake); the first time the enemy becomes active (OnEnable, once) one
// of them, chosen uniformly, is shown.
class RandomEnemy : public Component {
  public:
    // The designer fields the content loader reads (level_design_script_fields.cpp).
    static void Describe(ComponentDesc<RandomEnemy>& d);

    std::vector<Ref<GameObject>> characterMesh;
    void Awake() override;
    void OnEnable() override;

  private:
    bool chosen_ = false;
};

}  // namespace ob
