// Grabs and throws: the grab button, the grab probe, seizing a fighter, the
// chain of paired steps (the grabber's move, the held fighter's reaction), the
// blows of the steps, breaking free and the release. What may be seized and how
// a chain advances are the rules of grab_rules.h; this file applies them to the
// two fighters, their animators, the camera and the sounds.
//
// A hold, frame by frame: Grabbing puts the grabber in GRAB and the target in
// GRABBED and starts the first step. The grabber's step clip raises "GrabHit"
// at its blow and "GrabReaction" at its end; from then on the next grab press
// plays the next step, and if none comes within the set's _releaseTime the
// named call "Escape" lets the held fighter break free. Every frame GrabCheck
// keeps the held fighter in front of the grabber and ends the hold when either
// side's state was changed from elsewhere (the grabber struck or jumped out of
// it).
#include <cmath>

#include "engine/anim/animator_component.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/control/breakable_obj.h"
#include "game/control/enemy_control.h"
#include "game/control/player_control.h"
#include "game/fighter/character_control.h"
#include "game/fighter/grab_rules.h"
#include "game/level/cam_follow.h"
#include "game/level/cam_slow_motion_delay.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_design_script.h"
#include "game/ui/power_up_script.h"

namespace ob {

namespace {

constexpr const char* kEscape = "Escape";

// The level's camera follow, or null outside a level.
CamFollow* Camera(const CharacterControl& f) {
    GamePlayManager* gm = f._gamePlayManager.Get();
    return gm ? gm->_camFollow.Get() : nullptr;
}

bool SpecialBossScene(const CharacterControl& f) {
    GamePlayManager* gm = f._gamePlayManager.Get();
    LevelDesignScript* design = gm ? gm->_levelDesignScript.Get() : nullptr;
    return design && design->_specialBossScene;
}

// Back from the grab framing: the boss framing while the bosses fight, else the
// normal one.
void RestoreCamera(const CharacterControl& f) {
    CamFollow* camera = Camera(f);
    if (!camera) return;
    GamePlayManager* gm = f._gamePlayManager.Get();
    if (gm && gm->_bossInTheScene)
        camera->BossEffect();
    else
        camera->Reset();
}

// Plays a grab clip in the "Attack" or "Reaction" slot at `speed`, unmirrored.
void PlayStep(CharacterControl& f, const std::string& slot, const std::shared_ptr<const AnimClip>& clip,
              float speed) {
    Animator* a = f._animator.Get();
    if (!a) return;
    a->SetFloat(slot + "Speed", speed);
    a->SetBool(slot + "Mirror", false);
    a->SetOverride(slot, clip);
    a->SetTrigger(slot);
}

void PlayHoldLoop(CharacterControl& f, const std::shared_ptr<const AnimClip>& clip) {
    if (!clip) return;
    if (Animator* a = f._animator.Get()) a->SetOverride("GrabIdle", clip);
}

bool Dead(const CharacterControl* f) {
    return f && f->_state == AnimStates::DEATH;
}

}  // namespace

// ---------------------------------------------------------------- the button

void CharacterControl::GrabCombo() {
    if (_grabbed) {
        GrabAttack();
        return;
    }
    if (GrabPressIgnored(_state, _attackLock)) return;
    // Carrying an object: the press throws it.
    if (_lifting) {
        LiftThrow();
        return;
    }
    Grab();
}

void CharacterControl::Grab() {
    if (CharacterControl* target = GrabFight()) {
        SetAnimFloat("Speed", 0);
        // The hero's hands close on nothing when it reaches for an enemy that is
        // already being seized, or slipped its grab and has not been idle since.
        if (IsHero() && target->_iamGrabbed && !_attackLock)
            GrabEmpty();
        else
            Grabbing(target);
        return;
    }
    // No fighter in reach: a prop in the lift probe is lifted.
    if (BreakableObj* prop = LiftObject()) {
        SetAnimFloat("Speed", 0);
        Lift(prop);
        return;
    }
    if (IsHero() && !_attackLock) GrabEmpty();
}

CharacterControl* CharacterControl::GrabFight() {
    PhysicsSystem* ps = physics();
    if (!ps) return nullptr;
    const Vec3 root = transform()->position();
    const GrabProbe probe = GrabProbeBox(root, _direction);
    for (Collider* c : ps->OverlapBox(probe.centre, probe.halfExtents, Quat::Identity(), HitLayerMask)) {
        GameObject* o = c->gameObject();
        if (o->layer() == DestroyableObjectLayer) continue;
        CharacterControl* other = o->GetComponent<CharacterControl>();
        if (!other || other == this) continue;
        if (WithinGrabHeight(root.y, other->transform()->position().y)) return other;
    }
    return nullptr;
}

void CharacterControl::GrabEmpty() {
    if (_state != AnimStates::IDLE) return;
    _attackLock = true;
    SetAnimFloat("AttackSpeed", _grabEmpty._animationSpeed * _powerUpSpeedMultiplyer);
    if (Animator* a = animator()) a->SetOverride("Attack", _grabEmpty._animation);
    SetAnimTrigger("Attack");
}

// ---------------------------------------------------------------- seizing

void CharacterControl::Grabbing(CharacterControl* target) {
    if (!target || GrabRefused(_grabbed, target->_state)) return;
    // A carried object falls from the target's hands: nothing is carried in the
    // streets, so there is nothing to drop.

    if (IsHero()) {
        if (!SpecialBossScene(*this))
            if (CamFollow* camera = Camera(*this)) camera->CloserEffect();
        EnemyControl* enemy = target->_enemyControl.Get();
        const GrabResistance resistance = NextGrabResistance(_standingGrabCount);
        if (enemy) {
            if (resistance == GrabResistance::AvoidGrab)
                enemy->AvoidGrab();
            else
                enemy->AvoidGrabbing();
        }
    } else {
        _standingGrabCount = 0;
    }
    _grabbedDirection = _direction;
    target->CancelStandUpInvoke();
    target->SetAnimBool("StandUp", false);
    _enemyCharacterControl = target;
    target->_iamGrabbed = true;

    // Read after the target had its chance to resist.
    const GrabOutcome outcome = GrabOutcomeFor(target->_state);
    _groundGrab = outcome == GrabOutcome::GroundHold;
    if (!_groundGrab) target->SetAnimBool("KnockingDown", false);
    const auto& pool = _groundGrab ? _groundGrabs : _standingGrabs;
    _currentGrab =
        pool.empty() ? nullptr : pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];

    // A grab that makes no hold gives the camera back, if the hero's grab took it.
    const bool framed = IsHero() && !SpecialBossScene(*this);
    if (outcome == GrabOutcome::Missed) {
        GrabEmpty();
        if (framed) RestoreCamera(*this);
        return;
    }
    const GrabSet* set = _currentGrab.get();
    if (!set || set->_grabbCombos.empty()) {
        // A fighter without grab sets for this kind of hold only reaches.
        Log::Error(gameObject()->name() + ": no " + (_groundGrab ? "ground" : "standing") +
                   " grab set to play");
        GrabEmpty();
        if (framed) RestoreCamera(*this);
        return;
    }
    if (outcome == GrabOutcome::ThrownOff) {
        // The guard throws the grabber off: its first move plays into the guard,
        // and the target breaks free a moment later. No hold is made.
        Cancel(kEscape);
        Schedule(kEscape, 0.25f, [this] { Escape(); });
        PlayStep(*this, "Attack", set->_grabbCombos.front().Attack, set->_grabbCombos.front()._animSpeed);
        return;
    }

    _grabbed = true;
    _waitingGrabReaction = false;
    _state = AnimStates::GRAB;
    target->_state = AnimStates::GRABBED;
    SetAnimBool("Grab", true);
    target->SetAnimBool("Grab", true);
    set->_comboInd = 0;
    // Face the held fighter, and it faces us.
    if (Transform* model = modelNode()) {
        Transform* theirs = target->_animatorTransform.Get();
        const Vec3 to = (theirs ? theirs->position() : target->transform()->position()) - model->position();
        if (std::fabs(to.x) + std::fabs(to.z) > 1e-4f) {
            _rot = std::atan2(to.x, to.z) * kRad2Deg;
            model->SetRotation(Quat::Euler({0, _rot, 0}));
        }
    }
    target->_attackDirection = _direction;
    target->ChangeDirection();
    if (target->_lifting) target->LiftDrop();
    target->DropWeapon();
    target->SetUIHealth();
    GrabbingAttack();
}

// ---------------------------------------------------------------- the steps

void CharacterControl::GrabAttack() {
    SetAnimFloat("Speed", 0);
    GrabbingAttack();
}

void CharacterControl::GrabbingAttack() {
    if (_waitingGrabReaction) return;
    const GrabSet* set = _currentGrab.get();
    CharacterControl* held = _enemyCharacterControl.Get();
    if (!set || set->_comboInd < 0 || static_cast<size_t>(set->_comboInd) >= set->_grabbCombos.size()) return;
    Cancel(kEscape);
    _waitingGrabReaction = true;
    const GrabAnimations& g = set->_grabbCombos[static_cast<size_t>(set->_comboInd)];
    PlayStep(*this, "Attack", g.Attack, g._animSpeed);
    PlayHoldLoop(*this, g.AttackIdle);
    if (!held) return;
    PlayStep(*held, "Reaction", g.Reaction, g._animSpeed);
    PlayHoldLoop(*held, g.ReactionIdle);
}

void CharacterControl::GrabHit() {
    CharacterControl* held = _enemyCharacterControl.Get();
    const GrabSet* set = _currentGrab.get();
    if (!_grabbed || !held || !set || set->_grabbCombos.empty()) return;
    if (PlayerControl* player = _playerControl.Get(); player && !player->_poweredUp)
        if (PowerUpScript* bar = world()->FindObjectOfType<PowerUpScript>())
            bar->SetPowerUpBarValue(_powerUpAttackValue);
    const int steps = static_cast<int>(set->_grabbCombos.size());
    const int step = set->_comboInd < steps ? set->_comboInd : steps - 1;
    held->ShowHitEffect(set->_grabbCombos[static_cast<size_t>(step)]._hitPosition);
    PlaySound("HeavyHit");
    held->SetHealth(-_grabDamage);
    ShakeCamera(0.1f);
    if (held->IsDeath()) {
        Cancel(kEscape);
        SetRelease();
        return;
    }
    const GrabHitVoice voice = GrabHitVoiceFor(set->_comboInd, steps, held->IsHero());
    held->PlayVoice(voice.voice);
    if (voice.slowMotion)
        if (GamePlayManager* gm = _gamePlayManager.Get())
            if (CamSlowMotionDelay* slow = gm->_camSlowMotionDelay.Get()) slow->StartSlowMotionDelay(0.2f);
}

void CharacterControl::GrabReaction() {
    CharacterControl* held = _enemyCharacterControl.Get();
    const GrabSet* set = _currentGrab.get();
    if (!_grabbed || !set || Dead(held)) return;
    _waitingGrabReaction = false;
    const GrabStepEnd end = AfterGrabStep(set->_comboInd, static_cast<int>(set->_grabbCombos.size()));
    set->_comboInd = end.comboInd;
    if (end.release)
        SetRelease();
    else
        Schedule(kEscape, set->_releaseTime, [this] { Escape(); });
}

// ---------------------------------------------------------------- breaking free and letting go

void CharacterControl::Escape() {
    ReleaseMe();
    ReleaseEnemy();
    SetRelease();
    PlaySound("Whoosh");
    PlayVoice("Jump");
}

void CharacterControl::ReleaseMe() {
    if (const GrabSet* set = _currentGrab.get())
        PlayStep(*this, "Attack", set->_escape.Attack, set->_escape._animSpeed);
}

void CharacterControl::ReleaseEnemy() {
    CharacterControl* held = _enemyCharacterControl.Get();
    const GrabSet* set = _currentGrab.get();
    if (!held || !set) return;
    held->SetAnimBool("Defence", false);
    PlayStep(*held, "Reaction", set->_escape.Reaction, set->_escape._animSpeed);
}

// The held fighter is free: a standing one is HIT until its reaction ends, one
// held on the ground lies (KNOCKDOWN) and gets up after 0.75 s if it broke free,
// or after its own stand-up time when the whole chain was played. The grabber
// is free too; the hero cannot be hurt for 0.5 s and its camera framing returns.
void CharacterControl::SetRelease() {
    if (CharacterControl* held = _enemyCharacterControl.Get()) {
        held->SetAnimBool("Grab", false);
        if (!Dead(held)) {
            held->_state = AnimStates::HIT;
            if (_groundGrab) {
                held->_state = AnimStates::KNOCKDOWN;
                const GrabSet* set = _currentGrab.get();
                const int steps = set ? static_cast<int>(set->_grabbCombos.size()) : 0;
                held->StandUpInvoke(
                    GroundReleaseStandUpTime(set ? set->_comboInd : 0, steps, held->_standUpTime));
            }
        }
    }
    SetAnimBool("Grab", false);
    _grabbed = false;
    _waitingGrabReaction = false;
    if (PlayerControl* player = _playerControl.Get()) {
        player->MakeInaktive(0.5f);
        if (!SpecialBossScene(*this)) RestoreCamera(*this);
    }
}

// ---------------------------------------------------------------- every frame

void CharacterControl::GrabCheck() {
    CharacterControl* held = _enemyCharacterControl.Get();
    if (!_grabbed || _state == AnimStates::GRABBED || !held || Dead(held)) return;
    if (_state != AnimStates::GRAB || held->_state != AnimStates::GRABBED) {
        // The hold was broken: the grabber struck or jumped out of it, or a
        // state was changed from elsewhere.
        Cancel(kEscape);
        if (_state != AnimStates::JUMP && _state != AnimStates::ATTACK) ReleaseMe();
        if (held->_state != AnimStates::KNOCKINGDOWN) ReleaseEnemy();
        SetRelease();
        return;
    }
    const GrabSet* set = _currentGrab.get();
    Transform* mine = modelNode();
    Transform* theirs = held->_animatorTransform.Get();
    if (!set || !mine || !theirs) return;
    // The held fighter goes where it is held: whatever speed it had (a
    // knock-down's slide) would otherwise carry its body off every step.
    if (Rigidbody* body = held->_myRigidbody.Get()) body->SetVelocity({0, body->velocity().y, 0});
    const Vec3 at = mine->position();
    theirs->SetPosition(
        {at.x, theirs->position().y, at.z + set->_grapPosition * static_cast<float>(_grabbedDirection)});
}

}  // namespace ob
