// Taking hits: whether a blow can land, guard, dodge, damage, knock-down,
// standing up and death. (The power-up mode is in character_power_up.cpp.)
//
// The HUD's info words and the power-up bar are found in the scene when they are
// needed, and skipped when the scene has none. Not in this build yet, and so
// skipped here: the level driver's death reports, and the weapons and carried
// objects (a struck weapon's sound, weapons dropped, a carried object falling).
#include "engine/anim/animator_component.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/widgets.h"
#include "game/audio/give_me_the_music.h"
#include "game/control/enemy_control.h"
#include "game/control/player_control.h"
#include "game/fighter/character_control.h"
#include "game/fighter/flicker.h"
#include "game/level/cam_follow.h"
#include "game/level/cam_slow_motion_delay.h"
#include "game/level/game_play_manager.h"
#include "game/ui/hud_script.h"
#include "game/ui/power_up_script.h"

namespace ob {

namespace {

constexpr const char* kStandUp = "StandUp";

const AnimationO* RandomEntry(const std::vector<AnimationO>& pool) {
    if (pool.empty()) return nullptr;
    return &pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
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
    if (_state == S::KNOCKDOWN) return attackObject._attackType == AttackType::GroundAttack;
    if (PlayerControl* player = _playerControl.Get(); player && player->_inactive) return false;
    return !StateIn(_state, {S::KNOCKINGDOWN, S::PICK, S::GRAB, S::GRABBED, S::DEATH, S::LIFT, S::ROLEFIGHT});
}

// ---------------------------------------------------------------- a blow

void CharacterControl::MakeReaction(const AttackO& attackObject, float damage, const Ref<Weapons>& weapon,
                                    bool cantEskiv, bool slowMotionEffect) {
    using S = AnimStates;
    PlayerControl* player = _playerControl.Get();
    if (player && player->_inactive) return;
    // A carried object would fall here; carrying comes with lifting.
    EnemyControl* enemy = _enemyControl.Get();
    if (enemy) {
        enemy->_dontMove = true;
        enemy->CancelJumpingAttackInvoke();
    }
    ResetTriggers();
    SetAnimFloat("Speed", 0);

    bool knock = attackObject._knockDown;
    bool heavy = attackObject._poweredAttack;
    AttackType type = attackObject._attackType;
    const AttackDirection side = attackObject._attackDirection;
    float liftFactor = 1;
    const bool fromBehind = _attackDirection == _direction;
    const bool armed = ObjectTable::Resolve(weapon.Id()) != nullptr;
    const bool faceOrJump = type == AttackType::FaceAttack || type == AttackType::JumpAttack;

    auto dodge = [&](bool guardDodge) {
        if (guardDodge) {
            Defence(false);
            _state = S::HIT;
        }
        static const std::vector<AnimationO> kNone;
        const std::vector<AnimationO>& pool = !_reactions                      ? kNone
                                              : side == AttackDirection::Right ? _reactions->_rightFaceEskiv
                                                                               : _reactions->_leftFaceEskiv;
        const AnimationO* entry = RandomEntry(pool);
        const AnimationO chosen = entry ? *entry : AnimationO{};
        PlayVoice("Jump");
        AddForce({Random::Range(2.0f, 2.5f), 0});
        _attackLock = true;
        if (entry) SetAnimationState("Attack", chosen);
        if (!guardDodge && enemy) enemy->AttackAfterEskiv();
    };
    auto guardHolds = [&] {
        PlaySound("DefendHit");
        ShowDefendEffect(attackObject._hitPosition);
        AddForce({Random::Range(1.5f, 2.0f), 0});
        SetUIHealth();
    };

    if (_state == S::DEFENCE) {
        if (fromBehind) {
            Defence(false);
            _state = S::HIT;
        } else if (player) {
            if (faceOrJump && !cantEskiv) {
                dodge(true);
                return;
            }
            if (armed) {
                Defence(false);
                _state = S::HIT;
            }
            guardHolds();
            return;
        } else if (heavy || knock) {
            // The guard breaks: half damage, a knock-down blow only staggers.
            Defence(false);
            _state = S::HIT;
            damage *= 0.5f;
            heavy = knock;
            knock = false;
            if (type == AttackType::JumpAttack) type = AttackType::FaceAttack;
        } else {
            guardHolds();
            return;
        }
    } else {
        if (faceOrJump) {
            const int chance = player ? player->_eskivFreq : enemy ? enemy->_eskivFreq : 0;
            if (!cantEskiv && !fromBehind && Random::Range(0, 100) < chance &&
                !StateIn(_state, {S::JUMP, S::AIR, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::PICK,
                                  S::DEATH, S::LIFT, S::JUMPATTACK, S::ROLEFIGHT})) {
                dodge(false);
                return;
            }
        }
        if (StateIn(_state, {S::JUMP, S::AIR, S::JUMPATTACK})) {
            knock = true;
            liftFactor = 0.5f;
        }
    }

    // ---- damage
    ShowHitEffect(attackObject._hitPosition);
    if (_powerUpSpeedMultiplyer > 1) damage *= 0.5f;
    if (player) {
        _standingGrabCount = 0;
        player->MakeInaktive(heavy ? 1.5f : 0.75f);
        if (PowerUpScript* bar = PowerUpBar(*this)) bar->SetPowerUpBarValue(-_powerUpHitValue);
    } else {
        GamePlayManager* gm = _gamePlayManager.Get();
        PlayerControl* hero = gm ? gm->_playerControl.Get() : nullptr;
        if (!(hero && hero->_poweredUp))
            if (PowerUpScript* bar = PowerUpBar(*this)) bar->SetPowerUpBarValue(_powerUpAttackValue);
    }
    SetHealth(-damage);
    if (IsDeath()) return;
    if (heavy || knock) {
        ChangeDirection();
        PlaySound("HeavyHit");
        if (knock) {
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
            _knockDownForce = Random::Range(2.5f, 3.25f);
            const float up = liftFactor * Random::Range(2.0f, 3.0f);
            AddForce({_knockDownForce, up});
            return;
        }
        PlayVoice("Hurt");
        AddForce({Random::Range(0.5f, 1.5f), 0});
        if (enemy) InfoText(*this, "强化!");
    } else {
        PlayVoice("Hurt");
        PlaySound("NormalHit");
    }

    // ---- reaction
    if (_state != S::KNOCKDOWN) _state = S::HIT;
    if (!attackObject._customReactions.empty()) {
        SetAnimationState("Reaction", *RandomEntry(attackObject._customReactions));
        return;
    }
    if (!_reactions) return;
    const ReactionSet& r = *_reactions;
    const bool left = side == AttackDirection::Left;
    const std::vector<AnimationO>* pool = nullptr;
    switch (type) {
        case AttackType::FaceAttack:
            pool = left ? (heavy ? &r._leftFaceHeavy : &r._leftFaceWeak)
                        : (heavy ? &r._rightFaceHeavy : &r._rightFaceWeak);
            break;
        case AttackType::BoddyAttack:
            pool = left ? (heavy ? &r._leftBodyHeavy : &r._leftBodyWeak)
                        : (heavy ? &r._rightBodyHeavy : &r._rightBodyWeak);
            break;
        case AttackType::LegAttack:
            pool = left ? (heavy ? &r._leftLegHeavy : &r._leftLegWeak)
                        : (heavy ? &r._rightLegHeavy : &r._rightLegWeak);
            break;
        case AttackType::JumpAttack:
            pool = left ? &r._leftFaceHeavy : &r._rightFaceHeavy;
            break;
        case AttackType::GroundAttack:
            if (_state == S::KNOCKDOWN) {
                CancelStandUpInvoke();
                StandUpInvoke(0.2f);
                pool = &r._ground;
            } else {
                pool = Random::Range(0, 2) == 0 ? &r._leftBodyHeavy : &r._rightBodyHeavy;
            }
            break;
    }
    if (const AnimationO* entry = pool ? RandomEntry(*pool) : nullptr) SetAnimationState("Reaction", *entry);
}

// ---------------------------------------------------------------- guard

void CharacterControl::Defence(bool tf) {
    using S = AnimStates;
    if (tf &&
        (_lifting || StateIn(_state, {S::JUMP, S::AIR, S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP,
                                      S::ATTACK, S::JUMPATTACK, S::PICK, S::DEATH, S::LIFT, S::ROLEFIGHT})))
        return;
    SetAnimBool("Defence", tf);
    if (tf) _state = S::DEFENCE;
}

// ---------------------------------------------------------------- death

bool CharacterControl::IsDeath() {
    if (_currentHealth != 0) return false;
    StopAllRoutines();
    CancelAll();
    // Held weapons would fall here; weapons join with the weapon handling.
    Animator* a = _animator.Get();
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
        if (Flicker* flicker = _flicker.Get()) flicker->StartRoutine(flicker->Blink(1.5f));
        SlowMotion(*this, 0.1f);
    }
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
    if (StateIn(_state, {S::JUMP, S::AIR, S::KNOCKINGDOWN, S::JUMPATTACK, S::DEATH, S::ROLEFIGHT})) return;
    if (PlayerControl* player = _playerControl.Get()) player->MakeInaktive(0.5f);
    _state = S::STANDINGUP;
    SetAnimBool("StandUp", true);
}

void CharacterControl::StandUpInvoke(float standUpTime) {
    Cancel(kStandUp);
    Schedule(kStandUp, standUpTime, [this] { StandUp(); });
}

// ---------------------------------------------------------------- effects

void CharacterControl::ShowHitEffect(float position) {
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
    if (GameObject* shadow = _ShadowTransform.gameObject()) shadow->SetActive(true);
}

void CharacterControl::OnDisable() {
    if (GameObject* shadow = _ShadowTransform.gameObject()) shadow->SetActive(false);
}

}  // namespace ob
