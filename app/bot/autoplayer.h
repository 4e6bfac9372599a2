#pragma once
// The autoplayer: plays the hero through the input kit exactly as a player
// would, by holding and tapping keys (it never calls a fighter's operations).
// Each frame it looks at the street: it walks to the nearest enemy still
// standing, lines up on its depth line, faces it and works punch, kick and
// role-fight chains; it raises the guard when an enemy near it winds up a blow,
// jumps in with a jump kick now and then, grabs an enemy that is open to it and
// works the hold's steps, and walks on to the right when no enemy is left in
// sight. A weapon lying nearer than the nearest enemy is picked up on the way;
// with one in hand the bot swings it, and throws it once spent.
//
// Skill (0..1) is a scale from clumsy to expert: at 1 it guards nearly every
// blow it sees coming, turns to face one coming from behind first, breaks a
// raised guard with a knock-down move, jumps in only at an enemy open to it,
// lines up exactly and keeps its chains tight (a press every 8 to 13 frames); at
// 0 it hardly ever guards, jumps at anyone, stops short of the enemy's depth
// line and swings past it, leaves gaps that drop its chains (38 to 43 frames)
// and now and then stands still for up to 50 frames. Reading the fight grows
// as the square of the skill (see craft_), so 0.7 is a good player and 1 an
// expert. It keeps its own random stream (seeded), so the game's randomness
// stays the game's.

#include <cstdint>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace ob {

class CharacterControl;

// The autoplayer's grab decision for one frame. Out of a hold it seizes an enemy
// standing in grab reach in front (0.75 to 1.25 along the street, on its depth
// line, feet level) that is open to it: reeling from a blow, lying on the
// ground, or just back on its feet; never one that is attacking, guarding, in
// the air, getting up or already held. In a hold it presses for the next step
// once the last one has ended, or lets go (presses nothing) when `abandon`.
enum class GrabMove { None, Seize, NextStep };
GrabMove DecideGrab(const CharacterControl& hero, const CharacterControl& enemy, bool enemyJustStoodUp,
                    bool abandon);

class Autoplayer : public InputSource {
  public:
    Autoplayer(World& world, float skill, uint64_t seed);
    InputFrame Poll() override;

  private:
    // This frame's input before the way ahead is cleared (ClearWay).
    InputFrame Decide();
    // The weapon decision, ahead of the fight: walk to a free weapon lying nearer
    // than the nearest enemy (`enemyDistance`, in the bot's own measure) and pick
    // it up; throw a spent one at an enemy in reach. True when it set this
    // frame's input.
    bool WeaponStep(const CharacterControl& hero, float enemyDistance, InputFrame& f);
    // The street's things, ahead of the fight (autoplayer_props.cpp): walk to
    // oranges lying nearer than the enemy, and to a banana when hurt; break a
    // prop standing in the way, or now and then lift it (the next blow throws
    // it at the enemy). True when it set this frame's input.
    bool PropStep(const CharacterControl& hero, const CharacterControl* target, float enemyDistance,
                  InputFrame& f);
    bool PropChoice(const CharacterControl& hero, const CharacterControl* target, float enemyDistance,
                    InputFrame& f);
    // Frames spent in a row on the street's things, and until when the bot
    // leaves them alone (a goal it cannot reach, behind another prop, is given up).
    int propFrames_ = 0;
    int propRestUntil_ = 0;
    // A walk along the street that a standing prop blocks right ahead becomes a
    // blow at the prop: the bot breaks its way through instead of pushing against
    // it forever.
    void ClearWay(InputFrame& f);
    int clearWayBlowUntil_ = 0;
    // Walks toward `at` on the street; true once within `near` of it, stepping on
    // every axis still further off than half of `near`.
    bool WalkTo(const CharacterControl& hero, Vec3 at, float near, InputFrame& f);
    uint32_t Next();
    float Chance01();
    World& world_;
    float skill_;
    // Reading the fight (seeing a blow coming, facing it, breaking a guard) is
    // the expert's craft: it grows as the square of the skill, so it comes late
    // on the scale and sets a skilled player apart from a good one.
    float craft_;
    uint64_t state_;
    int frame_ = 0;
    int nextActionFrame_ = 0;
    int guardUntil_ = 0;
    int turnToGuard_ = 0;  // the side to turn to before the guard goes up (0: none)
    int idleUntil_ = 0;
    int chainStep_ = 0;
    int jumpAttackFrame_ = -1;
    // Grabbing: when the next step of a hold is pressed, and the enemy last seen
    // getting up (so it counts as just standing for a moment after).
    int grabPressFrame_ = -1;
    const CharacterControl* risingEnemy_ = nullptr;
    int risingUntil_ = 0;
    bool GrabKeys(const CharacterControl& hero, const CharacterControl* target, InputFrame& f);
};

}  // namespace ob
