#pragma once
// The rules of a grab, decided from plain values: where the grab probe looks,
// who can be seized and how the seized fighter answers, how a chain of steps
// advances and which voice its blows draw. CharacterControl's grab operations
// (character_grab.cpp) ask these and apply the answer to the two fighters.
//
//   GrabProbe probe = GrabProbeBox(root, +1);       // 1 ahead, 1 up
//   GrabOutcome o = GrabOutcomeFor(AnimStates::KNOCKDOWN);  // GroundHold
//   GrabStepEnd end = AfterGrabStep(2, 3);          // {3, release: true}

#include "engine/core/math.h"
#include "game/fighter/fighter_data.h"

namespace ob {

// The box the grab probe queries: centred 1 above the root and 1 ahead along the
// street, 0.3 deep along the street each way, 0.1 to either side in depth and
// 1.7 up and down. So a fighter 0.7 to 1.3 ahead can be seized.
struct GrabProbe {
    Vec3 centre;
    Vec3 halfExtents;
};
GrabProbe GrabProbeBox(Vec3 root, int direction);

// Only a fighter whose feet are within 0.5 of the grabber's height can be
// seized: one in the air, or on a ledge, is out of reach.
bool WithinGrabHeight(float grabberRootY, float targetRootY);

// The grab button does nothing while an action runs or the fighter is airborne,
// hurt, down, getting up, jump-attacking, picking up, held, dead, lifting or
// role-fighting.
bool GrabPressIgnored(AnimStates state, bool attackLock);

// A fighter jumping, in the air, falling, getting up, jump-attacking, already
// held or dead cannot be seized, and neither can anyone by a fighter already
// holding someone.
bool GrabRefused(bool grabberHolding, AnimStates targetState);

// What a grab does to a target that was not refused, read after the target had
// its chance to resist: mid-attack it slips the grab (the grabber's hands close
// on nothing); guarding it throws the grabber off; lying it is held on the
// ground; otherwise it is held standing.
enum class GrabOutcome { Missed, ThrownOff, StandingHold, GroundHold };
GrabOutcome GrabOutcomeFor(AnimStates targetState);

// How a grabbed enemy resists the hero: the hero's first two grabs since it last
// landed an attack or was hurt may be shaken off (AvoidGrab, by the enemy's own
// chance); from the third on the enemy always answers (AvoidGrabbing). Counts the
// grab in `standingGrabCount`.
enum class GrabResistance { AvoidGrab, AvoidGrabbing };
GrabResistance NextGrabResistance(int& standingGrabCount);

// A step's end: the chain moves on by one; when no step is left the hold ends,
// otherwise the held fighter breaks free unless the next step starts within the
// set's release time.
struct GrabStepEnd {
    int comboInd = 0;
    bool release = false;
};
GrabStepEnd AfterGrabStep(int comboInd, int steps);

// The voice of the held fighter when a step's blow lands: "Hurt", or on the
// chain's last step "PlayerKO" for the hero and "EnemyKO" (with the short slow
// motion) for an enemy.
struct GrabHitVoice {
    const char* voice = "Hurt";
    bool slowMotion = false;
};
GrabHitVoice GrabHitVoiceFor(int comboInd, int steps, bool heldIsHero);

// How long a fighter released from a ground hold lies before it gets up: 0.75 s
// when it broke free before the chain's end, its own stand-up time after the full
// chain.
float GroundReleaseStandUpTime(int comboInd, int steps, float standUpTime);

}  // namespace ob
