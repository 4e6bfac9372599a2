// Taking hits: whether a blow can land, guard, dodge, damage, knock-down,
// standing up and death. (The power-up mode is in character_power_up.cpp.)
// What a blow does is decided by PlanReaction (reaction_plan.h); MakeReaction
// gathers its input and applies the plan, drawing the random pushes and
// animations in a fixed order.
//
// The HUD's info words and the power-up bar are found in the scene when they are
// needed, and skipped when the scene has none. Carried objects are not in this
// build yet: a struck carrier has nothing to let fall.
#include "engine/anim/animator_component.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/widgets.h"
#include "game/audio/give_me_the_music.h"
#include "game/control/enemy_control.h"
#include "game/control/player_control.h"
#include "game/control/weapons.h"
#include "game/fighter/character_control.h"
#include "game/fighter/flicker.h"
#include "game/fighter/reaction_plan.h"
#include "game/level/cam_follow.h"
#include "game/level/cam_slow_motion_delay.h"
#include "game/level/game_play_manager.h"
#include "game/ui/hud_script.h"
#include "game/ui/power_up_script.h"

namespace ob {

namespace {

// The stand-up timer is scheduled and cancelled under this one name, so a new timer can replace a
// pending one.
constexpr const char* kStandUp = "StandUp";

// An empty pool gives null without drawing a random number. The upper bound is exclusive: a pool
// of 3 yields index 0, 1 or 2. The result points into the caller's vector and must not outlive it.
const AnimationO* RandomEntry(const std::vector<AnimationO>& pool) {
    if (pool.empty()) return nullptr;
    return &pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
}

// The side of a plan's reaction pool; a coin toss settles Either.
AttackDirection PoolDirection(PoolSide side) {
    // Only Either consumes a random number, so the side a plan names also decides how many draws a
    // blow makes.
    if (side == PoolSide::Either)
        return Random::Range(0, 2) == 0 ? AttackDirection::Left : AttackDirection::Right;
    return side == PoolSide::Left ? AttackDirection::Left : AttackDirection::Right;
}

// The gameplay scene's HUD and power-up bar, or null.
HUDScript* Hud(const CharacterControl& f) {
    return f.world()->FindObjectOfType<HUDScript>();
}
PowerUpScript* PowerUpBar(const CharacterControl& f) {
    return f.world()->FindObjectOfType<PowerUpScript>();
}
void InfoText(const CharacterControl& f, const std::string& text) {
    if (HUDScript* hud = Hud(f)) hud->InfoTextEffect(text, f._direction);
}

void SlowMotion(const CharacterControl& f, float duration) {
    if (GamePlayManager* gm = f._gamePlayManager.Get())
        if (CamSlowMotionDelay* slow = gm->_camSlowMotionDelay.Get()) slow->StartSlowMotionDelay(duration);
}

}  // namespace

// ---------------------------------------------------------------- can it land?

bool CharacterControl::CanReact(const AttackO& attackObject) const {
    using S = AnimStates;
    // This test comes first because a fighter on the ground follows its own rule: a ground attack
    // lands on it and other types do not, whatever the inactive and rising checks below would say.
    if (_state == S::KNOCKDOWN) return attackObject._attackType == AttackType::GroundAttack;
    if (PlayerControl* player = _playerControl.Get(); player && player->_inactive) return false;
    // STANDINGUP is absent from the list below, so a rising fighter can be struck unless this flag
    // protects it.
    if (_unhurtableRising && _state == S::STANDINGUP) return false;
    return !StateIn(_state, {S::KNOCKINGDOWN, S::PICK, S::GRAB, S::GRABBED, S::DEATH, S::LIFT, S::ROLEFIGHT});
}

// ---------------------------------------------------------------- a blow

void CharacterControl::MakeReaction(const AttackO& attackObject, float damage, const Ref<Weapons>& weapon,
                                    bool cantEskiv, bool slowMotionEffect) {
    using S = AnimStates;
    // At most the struck fighter's own controls are used here: player is set when the hero is hit,
    // enemy when an enemy is. The separate hero pointer comes from the level manager and is there
    // even when an enemy takes the blow, so the plan can ask whether the hero is powered up.
    PlayerControl* player = _playerControl.Get();
    EnemyControl* enemy = _enemyControl.Get();
    GamePlayManager* gm = _gamePlayManager.Get();
    PlayerControl* hero = gm ? gm->_playerControl.Get() : nullptr;

    ReactionInput in;
    in.state = _state;
    in.hero = player != nullptr;
    in.heroInactive = player && player->_inactive;
    in.eskivFreq = player ? player->_eskivFreq : enemy ? enemy->_eskivFreq : 0;
    in.poweredUp = _powerUpSpeedMultiplyer > 1;
    in.heroPoweredUp = hero && hero->_poweredUp;
    in.type = attackObject._attackType;
    in.side = attackObject._attackDirection;
    in.knockDown = attackObject._knockDown;
    in.powered = attackObject._poweredAttack;
    in.customReactions = !attackObject._customReactions.empty();
    // _attackDirection is the way the blow travels, since ChangeDirection faces a fighter against
    // it. A fighter facing 1 and struck by a blow going 1 is therefore hit in the back; a blow
    // going -1 meets its front.
    in.fromBehind = _attackDirection == _direction;
    in.armed = ObjectTable::Resolve(weapon.Id()) != nullptr;
    in.cantEskiv = cantEskiv;
    // The dice are passed as a function returning 0 to 99, so a number is drawn when the plan asks
    // for one and not before.
    const ReactionPlan plan = PlanReaction(in, [] { return Random::Range(0, 100); });
    // An ignored blow must leave before the steps below, which drop a carried prop, stop an enemy
    // and reset the animator even if the blow is then dodged or guarded.
    if (plan.outcome == ReactionOutcome::Ignored) return;
    // The carried prop falls in front of the fighter before it reacts.
    if (_lifting) LiftDrop();

    if (enemy) {
        enemy->_dontMove = true;
        enemy->CancelJumpingAttackInvoke();
    }
    // Old triggers are cleared before the reaction sets its own; doing this later would also wipe
    // the KnockDown trigger set further down.
    ResetTriggers();
    SetAnimFloat("Speed", 0);
    // Defence(false) runs ToIDLE while the state is still DEFENCE. HIT is written afterwards so
    // that it has the last word; the other way round, Defence would no longer see a guard to end.
    if (plan.dropGuard) {
        Defence(false);
        _state = S::HIT;
    }
    auto push = [&](PushRange range) { AddForce({Random::Range(range.min, range.max), 0}); };

    // A dodge returns before the damage section, so it costs no health. The pool entry is drawn
    // before the push, and swapping them would change the random sequence. The move plays through
    // the Attack animation state, which is why the attack lock is taken, and an enemy may follow
    // it with a counter-attack.
    if (plan.outcome == ReactionOutcome::Dodged) {
        const std::vector<AnimationO>* pool =
            _reactions ? ReactionPoolOf(*_reactions, plan.family, plan.heavyPool, PoolDirection(plan.side))
                       : nullptr;
        const AnimationO* entry = pool ? RandomEntry(*pool) : nullptr;
        PlayVoice("Jump");
        push(plan.push);
        _attackLock = true;
        if (entry) SetAnimationState("Attack", *entry);
        if (plan.counterAttack && enemy) enemy->AttackAfterEskiv();
        return;
    }
    // A guarded blow pushes the fighter back and refreshes the health display, but returns before
    // SetHealth.
    if (plan.outcome == ReactionOutcome::Guarded) {
        PlaySound("DefendHit");
        ShowDefendEffect(attackObject._hitPosition);
        push(plan.push);
        SetUIHealth();
        // A dropped guard hands back to idle when the animator returns from it to
        // locomotion. A guard the animator never began (raised the frame of the
        // blow, or during a blend back to locomotion) has no such return.
        if (Animator* a = _animator.Get(); plan.dropGuard && a && a->GetCurrentStateName(0) == "Locomotion")
            ToIDLE();
        return;
    }

    // ---- damage
    if (const Weapons* striking = weapon.Get()) PlaySound(striking->_hitSound);
    ShowHitEffect(attackObject._hitPosition);
    if (player) {
        _standingGrabCount = 0;
        player->MakeInaktive(plan.unhurtableFor);
    }
    // The bar moves by a configured step that does not depend on the damage: down by
    // _powerUpHitValue on a drain, up by _powerUpAttackValue otherwise.
    if (plan.bar != PowerUpBarChange::None)
        if (PowerUpScript* bar = PowerUpBar(*this))
            bar->SetPowerUpBarValue(plan.bar == PowerUpBarChange::Drain ? -_powerUpHitValue
                                                                        : _powerUpAttackValue);
    // SetHealth takes a change, not a new total: damage 10 at a scale of 0.5 passes -5. It must
    // run before IsDeath, which reads the resulting health and, at zero, carries out the whole
    // death, so no further reaction may follow.
    SetHealth(-damage * plan.damageScale);
    if (IsDeath()) return;
    // The fighter turns to face the blow and flies off in KNOCKINGDOWN. TouchDown looks for that
    // state at ground contact, turns it into KNOCKDOWN and starts the stand-up timer, so nothing
    // is scheduled here.
    if (plan.outcome == ReactionOutcome::KnockedDown) {
        ChangeDirection();
        DropWeapon();
        PlaySound("HeavyHit");
        _state = S::KNOCKINGDOWN;
        if (enemy) {
            InfoText(*this, "击倒!!");
            PlayVoice("EnemyKO");
            if (slowMotionEffect) SlowMotion(*this, 0.2f);
        } else {
            PlayVoice("PlayerKO");
        }
        SetAnimBool("KnockingDown", true);
        SetAnimBool("StandUp", false);
        SetAnimTrigger("KnockDown");
        // The sideways force is kept in a member because TouchDown uses it again for the slide: a
        // force of 2 here becomes 2.6 on landing. It is drawn before the lift.
        _knockDownForce = Random::Range(plan.push.min, plan.push.max);
        const float up = plan.liftScale * Random::Range(plan.lift.min, plan.lift.max);
        AddForce({_knockDownForce, up});
        return;
    }
    // A heavy blow turns, disarms and pushes the fighter, then shares the reaction code below with
    // a light one. A light blow does none of these three.
    if (plan.heavy) {
        ChangeDirection();
        DropWeapon();
        PlaySound("HeavyHit");
        PlayVoice("Hurt");
        push(plan.push);
        if (enemy) InfoText(*this, "强化!");
    } else {
        PlayVoice("Hurt");
        PlaySound("NormalHit");
    }

    // ---- reaction
    if (_state != S::KNOCKDOWN) _state = S::HIT;
    // The dereference needs a non-empty list. The plan is told through in.customReactions whether
    // the blow has one, and must choose Custom on no other condition.
    if (plan.family == ReactionFamily::Custom) {
        SetAnimationState("Reaction", *RandomEntry(attackObject._customReactions));
        return;
    }
    if (!_reactions) return;
    // A blow to a fighter on the ground replaces its pending stand-up, so the wait starts again
    // with the ground-hit delay.
    if (plan.restartStandUp) {
        CancelStandUpInvoke();
        StandUpInvoke(kStandUpAfterGroundHit);
    }
    // The side is settled first and the entry second, so Either costs two draws when the pool has
    // entries. A missing or empty pool leaves the state change without a new animation.
    const std::vector<AnimationO>* pool =
        ReactionPoolOf(*_reactions, plan.family, plan.heavyPool, PoolDirection(plan.side));
    if (const AnimationO* entry = pool ? RandomEntry(*pool) : nullptr) SetAnimationState("Reaction", *entry);
}

// ---------------------------------------------------------------- guard

void CharacterControl::Defence(bool tf) {
    using S = AnimStates;
    // These states refuse to raise a guard. Lowering is not gated, so MakeReaction and a released
    // button can end it whatever the fighter is doing.
    if (tf &&
        (_lifting || StateIn(_state, {S::JUMP, S::AIR, S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP,
                                      S::ATTACK, S::JUMPATTACK, S::PICK, S::DEATH, S::LIFT, S::ROLEFIGHT})))
        return;
    SetAnimBool("Defence", tf);
    if (tf) {
        _state = S::DEFENCE;
    } else if (_state == S::DEFENCE) {
        // The guard's end hands back to idle through the animator's return to
        // locomotion; a guard let go before its animation began never leaves
        // locomotion, so nothing else would end DEFENCE.
        ToIDLE();
    }
}

// ---------------------------------------------------------------- death

bool CharacterControl::IsDeath() {
    // This carries out the death as well as testing for it. The test is for exactly zero health,
    // and a repeated call on a dead fighter runs the body again.
    if (_currentHealth != 0) return false;
    StopAllRoutines();
    CancelAll();
    DropWeapon();
    Animator* a = _animator.Get();
    // The pool is chosen from the state and the KnockingDown flag as they were at the fatal blow.
    // Both are overwritten further down, so this must stay above those lines. Rising is tested
    // first and wins over the flag.
    if (_reactions) {
        const std::vector<AnimationO>& pool = _state == AnimStates::STANDINGUP ? _reactions->_diesStandingUp
                                              : (a && a->GetBool("KnockingDown")) ? _reactions->_diesGround
                                                                                  : _reactions->_diesStand;
        if (const AnimationO* entry = RandomEntry(pool)) SetAnimationState("Die", *entry);
    }
    SetAnimBool("Death", true);
    PlaySound("HeavyHit");
    if (PlayerControl* player = _playerControl.Get()) {
        player->_inactive = true;
        PlayVoice("PlayerDeath");
        SlowMotion(*this, 0.5f);
    } else {
        EnemyControl* enemy = _enemyControl.Get();
        InfoText(*this, "击败");
        if (enemy && enemy->_boss)
            PlaySound("BossDeath");
        else
            PlayVoice("EnemyDeath");
        // The blink is started on the Flicker component, not among this fighter's own routines,
        // which were stopped above.
        if (Flicker* flicker = _flicker.Get()) flicker->StartRoutine(flicker->Blink(1.5f));
        SlowMotion(*this, 0.1f);
    }
    // Read before the state becomes DEATH; taken one line later it would be false even the first
    // time and the level would never hear of the death.
    const bool firstDeath = _state != AnimStates::DEATH;
    _state = AnimStates::DEATH;
    SetAnimBool("KnockingDown", false);
    CancelStandUpInvoke();
    SetAnimBool("StandUp", false);
    // The level driver counts each death once.
    if (GamePlayManager* gm = _gamePlayManager.Get(); gm && firstDeath) {
        if (_playerControl)
            gm->PlayerDie();
        else if (EnemyControl* dead = _enemyControl.Get())
            gm->EnemyDie(dead);
    }
    return true;
}

// ---------------------------------------------------------------- knock-down and standing up

void CharacterControl::KnockDown() {
    // This does what TouchDown does for a knocked-down fighter, without the slide. The early
    // return keeps a second call from restarting the stand-up timer and replaying the sounds.
    if (_state == AnimStates::KNOCKDOWN) return;
    _state = AnimStates::KNOCKDOWN;
    _iamGrabbed = false;
    ShowDustEffectLand();
    PlaySound("Drop");
    PlayVoice("Land");
    StandUpInvoke(_standUpTime);
    SetAnimBool("Col2Ground", true);
    SetAnimBool("JumpAttacking", false);
    ShakeCamera(0.3f);
}

void CharacterControl::StandUp() {
    using S = AnimStates;
    // The timer may fire when the fighter is already in the air, falling again or dead; standing
    // up is then dropped, not postponed.
    if (StateIn(_state, {S::JUMP, S::AIR, S::KNOCKINGDOWN, S::JUMPATTACK, S::DEATH, S::ROLEFIGHT})) return;
    if (PlayerControl* player = _playerControl.Get()) player->MakeInaktive(0.5f);
    _state = S::STANDINGUP;
    SetAnimBool("StandUp", true);
}

// Cancelling first leaves a single pending stand-up, the latest one. Without it an earlier timer
// could raise the fighter too soon.
void CharacterControl::StandUpInvoke(float standUpTime) {
    Cancel(kStandUp);
    Schedule(kStandUp, standUpTime, [this] { StandUp(); });
}

// ---------------------------------------------------------------- effects

void CharacterControl::ShowHitEffect(float position) {
    // The position is a height: 1.2 puts the effect 1.2 above the model's origin, or above the
    // root when there is no model. The custom effect is measured from the root in either case.
    Transform* model = _animatorTransform.Get();
    const Vec3 base = model ? model->position() : transform()->position();
    RestartEffect(HitEffect, base + Vec3{0, position, 0});
    if (GameObject* custom = _customHitEffect.Get()) {
        custom->transform()->SetPosition(transform()->position() + Vec3{0, position, 0});
        custom->SetActive(true);
    }
}

void CharacterControl::ShowDefendEffect(float position) {
    Transform* model = _animatorTransform.Get();
    const Vec3 base = model ? model->position() : transform()->position();
    RestartEffect(DefendEffect, base + Vec3{0, position, 0});
}

// ---------------------------------------------------------------- switched off and on

void CharacterControl::OnEnable() {
    // The shadow is switched together with its fighter, so that none stays on the street without a
    // body.
    if (GameObject* shadow = _ShadowTransform.gameObject()) shadow->SetActive(true);
}

void CharacterControl::OnDisable() {
    if (GameObject* shadow = _ShadowTransform.gameObject()) shadow->SetActive(false);
}

}  // namespace ob
