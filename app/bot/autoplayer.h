#pragma once
// The autoplayer: plays the hero through the input kit exactly as a player
// would, by holding and tapping keys (it never calls a fighter's operations).
// Each frame it looks at the street: it walks to the nearest enemy still
// standing, lines up on its depth line, faces it and works punch, kick and
// role-fight chains; it raises the guard when an enemy near it winds up a blow,
// jumps in with a jump kick now and then, and walks on to the right when no
// enemy is left in sight. A weapon lying nearer than the nearest enemy is picked
// up on the way; with one in hand the bot swings it, and throws it once spent.
//
// Skill (0..1) sets how quickly and how reliably it reacts: a skilled bot guards
// most incoming blows and keeps its chains tight; an unskilled one dawdles and
// gets hit. It keeps its own random stream (seeded), so the game's randomness
// stays the game's.

#include <cstdint>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace ob {

class CharacterControl;

class Autoplayer : public InputSource {
  public:
    Autoplayer(World& world, float skill, uint64_t seed);
    InputFrame Poll() override;

  private:
    // The weapon decision, ahead of the fight: walk to a free weapon lying nearer
    // than the nearest enemy (`enemyDistance`, in the bot's own measure) and pick
    // it up; throw a spent one at an enemy in reach. True when it set this
    // frame's input.
    bool WeaponStep(const CharacterControl& hero, float enemyDistance, InputFrame& f);
    uint32_t Next();
    float Chance01();
    World& world_;
    float skill_;
    uint64_t state_;
    int frame_ = 0;
    int nextActionFrame_ = 0;
    int guardUntil_ = 0;
    int chainStep_ = 0;
    int jumpAttackFrame_ = -1;
};

}  // namespace ob
