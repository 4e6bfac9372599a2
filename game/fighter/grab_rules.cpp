/*
 * Answers the questions of a grab from its arguments alone. Nothing is stored here; the one value
 * written is the caller's counter in NextGrabResistance.
 */
#include "game/fighter/grab_rules.h"

#include <cmath>

namespace ob {

GrabProbe GrabProbeBox(Vec3 root, int direction) {
    return {root + Vec3{0, 1, static_cast<float>(direction)}, Vec3{0.1f, 1.7f, 0.3f}};
}

bool WithinGrabHeight(float grabberRootY, float targetRootY) {
    // The comparison is strict: a difference of exactly 0.5 is out of reach.
    return std::fabs(grabberRootY - targetRootY) < 0.5f;
}

bool GrabPressIgnored(AnimStates state, bool attackLock) {
    using S = AnimStates;
    return attackLock ||
           StateIn(state, {S::JUMP, S::AIR, S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP,
                           S::JUMPATTACK, S::PICK, S::GRABBED, S::DEATH, S::LIFT, S::ROLEFIGHT});
}

bool GrabRefused(bool grabberHolding, AnimStates targetState) {
    using S = AnimStates;
    // HIT and KNOCKDOWN are absent, so a staggering or lying fighter can be seized; GrabOutcomeFor
    // turns the latter into a ground hold.
    return grabberHolding || StateIn(targetState, {S::JUMP, S::AIR, S::KNOCKINGDOWN, S::STANDINGUP,
                                                   S::JUMPATTACK, S::GRABBED, S::DEATH});
}

GrabOutcome GrabOutcomeFor(AnimStates targetState) {
    switch (targetState) {
        case AnimStates::ATTACK:
            return GrabOutcome::Missed;
        case AnimStates::DEFENCE:
            return GrabOutcome::ThrownOff;
        case AnimStates::KNOCKDOWN:
            return GrabOutcome::GroundHold;
        default:
            return GrabOutcome::StandingHold;
    }
}

GrabResistance NextGrabResistance(int& standingGrabCount) {
    // From 0, two calls return AvoidGrab and leave the count at 2, where it stays until the caller
    // resets it.
    if (standingGrabCount <= 1) {
        ++standingGrabCount;
        return GrabResistance::AvoidGrab;
    }
    return GrabResistance::AvoidGrabbing;
}

GrabStepEnd AfterGrabStep(int comboInd, int steps) {
    const int next = comboInd + 1;
    return {next, next >= steps};
}

GrabHitVoice GrabHitVoiceFor(int comboInd, int steps, bool heldIsHero) {
    // Takes the index before AfterGrabStep advances it: the last of 3 steps is 2.
    if (comboInd != steps - 1) return {};
    return heldIsHero ? GrabHitVoice{"PlayerKO", false} : GrabHitVoice{"EnemyKO", true};
}

float GroundReleaseStandUpTime(int comboInd, int steps, float standUpTime) {
    // Takes the index after the advance: a full chain of 3 arrives as 3 and gets standUpTime.
    return comboInd < steps ? 0.75f : standUpTime;
}

}  // namespace ob
