#pragma once
// The autoplayer: plays the hero through the input kit exactly as a player
// would, by holding and tapping keys (it never calls a fighter's operations).
// Each frame it looks at the street: it walks to the nearest enemy still
// standing, lines up on its depth line, faces it and works punch, kick and
// role-fight chains; it raises the guard when an enemy near it winds up a blow,
// jumps in with a jump kick now and then, and walks on to the right when no
// enemy is left in sight.
//
// Skill (0..1) is a scale from clumsy to expert: at 1 it guards nearly every
// blow it sees coming, lines up exactly and keeps its chains tight (a press every
// 8 to 13 frames); at 0 it hardly ever guards, stops short of the enemy's depth
// line and swings past it, leaves gaps that drop its chains (38 to 43 frames)
// and now and then stands still for up to 50 frames. It keeps its own random stream (seeded), so the game's
// randomness stays the game's.

#include <cstdint>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace ob {

class Autoplayer : public InputSource {
  public:
    Autoplayer(World& world, float skill, uint64_t seed);
    InputFrame Poll() override;

  private:
    uint32_t Next();
    float Chance01();
    World& world_;
    float skill_;
    uint64_t state_;
    int frame_ = 0;
    int nextActionFrame_ = 0;
    int guardUntil_ = 0;
    int idleUntil_ = 0;
    int chainStep_ = 0;
    int jumpAttackFrame_ = -1;
};

}  // namespace ob
