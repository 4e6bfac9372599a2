#pragma once
// What a blow does to the fighter it strikes, decided from plain values: dodged,
// guarded, a hit or a knock-down, the damage scale, the push, the unhurtable time
// and the power-up bar, and the reaction pool the victim's animation is drawn
// from. CharacterControl::MakeReaction gathers the input, asks PlanReaction and
// applies the plan (animation, sounds, health, effects, HUD) in a fixed order.
//
//   ReactionInput in;
//   in.state = AnimStates::DEFENCE;
//   in.hero = true;
//   in.type = AttackType::BoddyAttack;
//   ReactionPlan plan = PlanReaction(in, [] { return Random::Range(0, 100); });
//   // plan.outcome == ReactionOutcome::Guarded: the guard holds.

#include <functional>
#include <vector>

#include "game/fighter/fighter_data.h"

namespace ob {

// Everything the rule reads about the blow and its victim.
struct ReactionInput {
    // the victim
    AnimStates state = AnimStates::IDLE;
    bool hero = false;           // the hero; every other fighter dodges and guards as an enemy
    bool heroInactive = false;   // the hero is unhurtable for now: the blow does nothing
    int eskivFreq = 0;           // the controller's dodge chance in percent
    bool poweredUp = false;      // the victim is in the power-up mode: half damage
    bool heroPoweredUp = false;  // the hero is in the power-up mode: hitting an enemy fills no bar
    // the blow
    AttackType type = AttackType::FaceAttack;
    AttackDirection side = AttackDirection::Left;
    bool knockDown = false;
    bool powered = false;          // a heavy blow
    bool customReactions = false;  // the attack brings its own reactions
    bool fromBehind = false;       // the attacker faces the way the victim faces
    bool armed = false;            // struck with a weapon in hand
    bool cantEskiv = false;        // the blow cannot be dodged (grab moves, thrown things)
};

enum class ReactionOutcome {
    Ignored,     // the hero is unhurtable: nothing happens
    Dodged,      // a hop back with a dodge animation; no damage
    Guarded,     // the guard holds: the guard effect and a slide back; no damage
    Hit,         // damage and a reaction animation
    KnockedDown  // damage and a flight to the ground
};

// The victim's reaction animations come from one pool of its ReactionSet.
enum class ReactionFamily { None, Custom, Eskiv, Face, Body, Leg, Ground };
enum class PoolSide { Left, Right, Either };  // Either: a coin toss picks the side

// A push back along the street, its strength drawn between min and max.
struct PushRange {
    float min = 0, max = 0;
};

enum class PowerUpBarChange { None, Drain, Fill };

struct ReactionPlan {
    ReactionOutcome outcome = ReactionOutcome::Ignored;
    bool dropGuard = false;      // the guard goes down first and the state turns HIT
    bool counterAttack = false;  // Dodged: an enemy strikes back after its dodge
    float damageScale = 1;       // the blow's damage is multiplied by this
    bool heavy = false;          // Hit: turn to the attacker, heavy-hit sound and a stagger push
    float unhurtableFor = 0;     // the hero cannot be hurt for this many seconds after the damage
    PowerUpBarChange bar = PowerUpBarChange::None;
    PushRange push;               // Dodged, Guarded, a heavy Hit, and along the street for KnockedDown
    PushRange lift;               // KnockedDown: the upward push before liftScale
    float liftScale = 1;          // KnockedDown: an airborne victim is lifted half as high
    bool restartStandUp = false;  // a lying victim struck again stands up kStandUpAfterGroundHit later
    ReactionFamily family = ReactionFamily::None;
    bool heavyPool = false;
    PoolSide side = PoolSide::Left;
};

// A lying fighter hit by a ground attack gets up this soon after it.
inline constexpr float kStandUpAfterGroundHit = 0.2f;

// The rule. `rollPercent` draws the dodge roll (0..99); it is called once, and
// only for a face or jump attack that could be dodged (no guard up, not from
// behind, not cantEskiv), so the random generator's draws stay in step.
ReactionPlan PlanReaction(const ReactionInput& in, const std::function<int()>& rollPercent);

// The pool of `set` that a plan names, with its side settled; null for None and
// Custom (the attack's own reactions).
const std::vector<AnimationO>* ReactionPoolOf(const ReactionSet& set, ReactionFamily family, bool heavy,
                                              AttackDirection side);

}  // namespace ob
