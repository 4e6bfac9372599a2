/*
 * Decides what a blow does to a fighter and returns the decision as a plan, applying nothing
 * itself. PlanReaction first lets a guard or dodge end the matter early; a blow that gets past
 * them sets the damage scale, the power-up bar and the hero's unhurtable time, and then becomes a
 * knock-down or a hit with a reaction family. ReactionPoolOf maps such a family, with weight and
 * side, to the animations to draw from.
 */
#include "game/fighter/reaction_plan.h"

namespace ob {

namespace {

constexpr PushRange kDodgePush{2.0f, 2.5f};
constexpr PushRange kGuardPush{1.5f, 2.0f};
constexpr PushRange kStaggerPush{0.5f, 1.5f};
constexpr PushRange kKnockDownPush{2.5f, 3.25f};
constexpr PushRange kKnockDownLift{2.0f, 3.0f};

constexpr float kHeavyUnhurtable = 1.5f;
constexpr float kWeakUnhurtable = 0.75f;

PoolSide SideOf(AttackDirection side) {
    return side == AttackDirection::Right ? PoolSide::Right : PoolSide::Left;
}

// Busy fighters cannot dodge: airborne, falling, lying, getting up, picking up,
// dead, lifting, jump-attacking or in a role fight.
bool CanDodge(AnimStates state) {
    using S = AnimStates;
    return !StateIn(state, {S::JUMP, S::AIR, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::PICK, S::DEATH,
                            S::LIFT, S::JUMPATTACK, S::ROLEFIGHT});
}

}  // namespace

ReactionPlan PlanReaction(const ReactionInput& in, const std::function<int()>& rollPercent) {
    using S = AnimStates;
    ReactionPlan plan;
    if (in.hero && in.heroInactive) return plan;

    // Working copies, because a broken guard rewrites all three below while the input stays as it
    // was.
    bool knock = in.knockDown;
    bool heavy = in.powered;
    AttackType type = in.type;
    const bool faceOrJump = type == AttackType::FaceAttack || type == AttackType::JumpAttack;

    // guardUp tells the two dodges apart: out of a guard the guard drops and no counter-attack
    // follows, otherwise the dodge brings a counter-attack.
    auto dodged = [&](bool guardUp) {
        plan.outcome = ReactionOutcome::Dodged;
        plan.dropGuard = guardUp;
        plan.counterAttack = !guardUp;
        plan.push = kDodgePush;
        plan.family = ReactionFamily::Eskiv;
        plan.side = SideOf(in.side);
        return plan;
    };
    auto guarded = [&] {
        plan.outcome = ReactionOutcome::Guarded;
        plan.push = kGuardPush;
        return plan;
    };

    if (in.state == S::DEFENCE) {
        // A guard does not stop a blow from behind: it drops, and the blow goes on with its full
        // damage and knock-down.
        if (in.fromBehind) {
            plan.dropGuard = true;
        } else if (in.hero) {
            // The hero's guard turns face and jump attacks into a dodge; with a
            // weapon in hand it holds, but the guard goes down.
            if (faceOrJump && !in.cantEskiv) return dodged(true);
            plan.dropGuard = in.armed;
            return guarded();
        } else if (heavy || knock) {
            // The guard breaks: half damage, a knock-down blow only staggers.
            plan.dropGuard = true;
            plan.damageScale = 0.5f;
            // heavy must take the value of knock before knock is cleared. A knock-down blow thus
            // becomes a heavy hit, while a blow that was only powered becomes a weak one.
            heavy = knock;
            knock = false;
            // Without this the JumpAttack case below would force the heavy pool even for a blow
            // the guard has weakened.
            if (type == AttackType::JumpAttack) type = AttackType::FaceAttack;
        } else {
            return guarded();
        }
    } else {
        // The roll is made only when the tests before it pass, so reordering them changes how many
        // random numbers are used. At eskivFreq 30 a roll of 29 passes and 30 does not.
        if (faceOrJump && !in.cantEskiv && !in.fromBehind && rollPercent() < in.eskivFreq &&
            CanDodge(in.state))
            return dodged(false);
        // A blow in the air always knocks down, lifting half as high.
        if (StateIn(in.state, {S::JUMP, S::AIR, S::JUMPATTACK})) {
            // CanDodge rejects these same three states, so no airborne fighter escapes by dodging.
            knock = true;
            plan.liftScale = 0.5f;
        }
    }

    // Multiplies with the guard break: 0.5 * 0.5 leaves a quarter of the damage.
    if (in.poweredUp) plan.damageScale *= 0.5f;
    if (in.hero) {
        plan.unhurtableFor = heavy ? kHeavyUnhurtable : kWeakUnhurtable;
        plan.bar = PowerUpBarChange::Drain;
    } else {
        plan.bar = in.heroPoweredUp ? PowerUpBarChange::None : PowerUpBarChange::Fill;
    }
    plan.heavy = heavy;
    // Leaves before a family is chosen, so custom reactions have no effect on a knock-down.
    if (knock) {
        plan.outcome = ReactionOutcome::KnockedDown;
        plan.push = kKnockDownPush;
        plan.lift = kKnockDownLift;
        return plan;
    }
    plan.outcome = ReactionOutcome::Hit;
    if (heavy) plan.push = kStaggerPush;

    if (in.customReactions) {
        plan.family = ReactionFamily::Custom;
        return plan;
    }
    plan.side = SideOf(in.side);
    plan.heavyPool = heavy;
    switch (type) {
        case AttackType::FaceAttack:
            plan.family = ReactionFamily::Face;
            break;
        case AttackType::BoddyAttack:
            plan.family = ReactionFamily::Body;
            break;
        case AttackType::LegAttack:
            plan.family = ReactionFamily::Leg;
            break;
        case AttackType::JumpAttack:
            plan.family = ReactionFamily::Face;
            // Only the animation pool becomes heavy. plan.heavy keeps the blow's own weight, so an
            // unpowered jump attack still gives the hero 0.75 of unhurtable time and no stagger
            // push.
            plan.heavyPool = true;
            break;
        case AttackType::GroundAttack:
            if (in.state == S::KNOCKDOWN) {
                plan.family = ReactionFamily::Ground;
                plan.restartStandUp = true;
            } else {
                plan.family = ReactionFamily::Body;
                plan.heavyPool = true;
                // Replaces the side set above the switch. ReactionPoolOf accepts only Left or
                // Right, so the caller has to settle Either first.
                plan.side = PoolSide::Either;
            }
            break;
    }
    return plan;
}

// The result points into r and is valid only while r lives. It is null for None and Custom, which
// have no pool in the set, and Ground ignores both heavy and side.
const std::vector<AnimationO>* ReactionPoolOf(const ReactionSet& r, ReactionFamily family, bool heavy,
                                              AttackDirection side) {
    const bool left = side == AttackDirection::Left;
    switch (family) {
        case ReactionFamily::None:
        case ReactionFamily::Custom:
            return nullptr;
        case ReactionFamily::Eskiv:
            return left ? &r._leftFaceEskiv : &r._rightFaceEskiv;
        case ReactionFamily::Face:
            return left ? (heavy ? &r._leftFaceHeavy : &r._leftFaceWeak)
                        : (heavy ? &r._rightFaceHeavy : &r._rightFaceWeak);
        case ReactionFamily::Body:
            return left ? (heavy ? &r._leftBodyHeavy : &r._leftBodyWeak)
                        : (heavy ? &r._rightBodyHeavy : &r._rightBodyWeak);
        case ReactionFamily::Leg:
            return left ? (heavy ? &r._leftLegHeavy : &r._leftLegWeak)
                        : (heavy ? &r._rightLegHeavy : &r._rightLegWeak);
        case ReactionFamily::Ground:
            return &r._ground;
    }
    return nullptr;
}

}  // namespace ob
