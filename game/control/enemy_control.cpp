/*
 * Decides each frame whether an enemy waits, attacks or walks, and passes that decision to its
 * CharacterControl. InitProc binds the fighter and seeds the random values. After that TickProc
 * tries Combat first and calls Movement only when Combat did nothing. Movement chooses
 * destinationPos, and Combat measures its ranges to that point on a later frame, so the two share
 * it. Delayed steps run as named calls, cancelled before they are scheduled again so that an older
 * one cannot fire early.
 */
#include "game/control/enemy_control.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/control/player_control.h"
#include "game/control/weapons.h"
#include "game/fighter/character_control.h"
#include "game/level/game_play_manager.h"

namespace ob {

namespace {
// Each name is the key for both Schedule and Cancel, so one pending call can be dropped without
// touching the others.
constexpr const char* kCombatUnLock = "CombatUnLock";
constexpr const char* kJumpingAttack = "JumpingAttack";
constexpr const char* kDefenceOff = "DefenceOff";
constexpr const char* kAttack = "Attack";

// The inclusive chance test of the guard, the escape and the jump attack: 0
// still succeeds once in a hundred, 99 always.
bool InclusiveChance(int percent) {
    // With 10, the rolls 0 to 10 pass, which is 11 in 100.
    return Random::Range(0, 100) <= percent;
}

// Whether a weapon handle names a live weapon.
bool Claimed(const Ref<Weapons>& weapon) {
    return weapon.Get() != nullptr;
}
}  // namespace

// ---------------------------------------------------------------- set-up

void EnemyControl::InitProc() {
    CharacterControl* fighter = GetComponent<CharacterControl>();
    if (!fighter) {
        Log::Error(gameObject()->name() + ": EnemyControl found no CharacterControl on the enemy");
        return;
    }
    _characterControl = fighter;
    // Seed reads the fighter's _speed and _state, so the fighter's own set-up has to run before
    // it.
    fighter->InitProc();
    Seed();
}

void EnemyControl::SetValues() {
    CharacterControl* fighter = GetComponent<CharacterControl>();
    if (!fighter) return;
    fighter->_maximumHealth = fighter->_currentHealth = _health;
    // With both powers at 2, a punch does about 0.67, a kick 1 and a grab their mean, about 0.83.
    // The grab line reads the two values written just above it.
    fighter->_punchDamage = _punchPower / 3;
    fighter->_kickDamage = _kickPower * 0.5f;
    fighter->_grabDamage = (fighter->_punchDamage + fighter->_kickDamage) * 0.5f;
    fighter->_weaponDamageMuliplyer = _weaponTecnique;
}

void EnemyControl::Seed() {
    _stopDistance = Random::Range(0.75f, 1.5f);
    const float speed = _characterControl ? _characterControl->_speed : 0;
    // A spread of 0.3 either side keeps enemies of one kind from walking in step: a _speed of 1.5
    // gives 1.2 to 1.8.
    _moveSpeed = Random::Range(speed - 0.3f, speed + 0.3f);
    _jumpingAtackInProgress = false;
    CombatLock();
}

void EnemyControl::CombatLock() {
    _combatLock = true;
    Cancel(kCombatUnLock);
    CharacterControl* fighter = _characterControl.Get();
    // A fighter holding someone gets a short lock, so its next blow in the hold comes sooner than
    // the _combatRate range would allow.
    const float wait = fighter && fighter->_state == AnimStates::GRAB
                           ? Random::Range(0.1f, 0.5f)
                           : Random::Range(_combatRate.x, _combatRate.y);
    Schedule(kCombatUnLock, wait, [this] { CombatUnLock(); });
}

void EnemyControl::CombatUnLock() {
    _combatLock = false;
}

// ---------------------------------------------------------------- per frame

void EnemyControl::TickProc() {
    CharacterControl* fighter = _characterControl.Get();
    CharacterControl* hero = _playerCharacterControl.Get();
    if (!fighter) return;
    // A busy fighter never walks. It only drifts forward during a jump attack or goes on fighting
    // in a grab. _dontMove is raised here but not lowered, so being IDLE again is not enough to
    // resume walking until the flag is cleared.
    if (fighter->_state != AnimStates::IDLE) {
        _dontMove = true;
        if (_jumpingAtackInProgress)
            fighter->Movement({0, 0, static_cast<float>(fighter->_direction)});
        else if (fighter->_state == AnimStates::GRAB)
            Combat();
        return;
    }
    if (_dontMove || !hero) return;
    if (!_iSaw) {
        // Once _iSaw is set the distance is not tested again, so a hero who runs far away is still
        // followed.
        if (Distance(hero->transform()->position(), transform()->position()) >= _seeDistance) return;
        _iSaw = true;
    }
    if (!Combat()) Movement();
}

bool EnemyControl::CantCombo() {
    // With _attackFreq 50 the rolls 50 to 99 refuse. A value of 0 refuses every time, and 100
    // leaves the decision to the checks below.
    if (Random::Range(0, 100) >= _attackFreq) return true;
    if (_combatLock) return true;
    CharacterControl* hero = _playerCharacterControl.Get();
    if (!hero) return true;
    if (PlayerControl* player = hero->_playerControl.Get(); player && player->_inactive) return true;
    using S = AnimStates;
    switch (hero->_state) {
        case S::JUMP:
        case S::AIR:
            return !_canAttackWhilePlayerInAir;
        case S::KNOCKINGDOWN:
        case S::ATTACK:
        case S::JUMPATTACK:
        case S::PICK:
        case S::GRAB:
            return true;
        default:
            return false;
    }
}

bool EnemyControl::Combat() {
    CharacterControl* fighter = _characterControl.Get();
    if (!fighter) return false;
    // The distance runs to the chosen destination, not to the hero. With the hero at z 10, a stop
    // distance of 1 and the enemy at z 6, the destination is z 9 and d is 3.
    const float d = Distance(destinationPos, transform()->position());
    // Middle range.
    if (d > 0.5f && d <= 3.5f && !CantCombo()) {
        if (fighter->_holdedWeaopons.size() == 1) {
            const Weapons* held = fighter->_holdedWeaopons.front().Get();
            if (held && held->_useCount <= 0) {
                fighter->PunchCombo();  // a spent weapon in hand: it is thrown
                return true;
            }
        }
        if (d <= 2 && fighter->_lifting) {
            fighter->PunchCombo();  // the carried prop is thrown
            return true;
        }
        if (InclusiveChance(_jumpAttackFreq) && d <= 1.5f && !Claimed(_gonnaPickWeapon)) {
            // While this flag is set, TickProc pushes the busy fighter forward along its facing;
            // Seed clears it.
            _jumpingAtackInProgress = true;
            fighter->Jump();
            // This also drops a pending counter-attack, which would otherwise call ToIDLE in the
            // middle of the jump.
            CancelJumpingAttackInvoke();
            Schedule(kJumpingAttack, 0.25f, [this] { JumpingAttack(); });
            return true;
        }
    }
    // A grab goes on at whatever distance; otherwise only 0.5 or less counts as close.
    if (d > 0.5f && fighter->_state != AnimStates::GRAB) return false;
    // Close range.
    if (Weapons* claimed = _gonnaPickWeapon.Get()) {
        fighter->PunchCombo();
        // A pick-up that could not start frees the claim for others.
        if (!claimed->_picked) claimed->_enemyWantsToPick = false;
        _gonnaPickWeapon = nullptr;
        CombatLock();
        return true;
    }
    if (CantCombo()) return false;
    // This test is strict, unlike InclusiveChance: 0 never grabs.
    if (Random::Range(0, 100) < _grabFreq)
        fighter->GrabCombo();
    else
        PunchOrKick();
    CombatLock();
    return true;
}

void EnemyControl::PunchOrKick() {
    CharacterControl* fighter = _characterControl.Get();
    if (!fighter) return;
    if (Random::Range(0, 2) == 0)
        fighter->PunchCombo();
    else
        fighter->KickCombo();
}

void EnemyControl::JumpingAttack() {
    PunchOrKick();
}

void EnemyControl::Movement() {
    CharacterControl* fighter = _characterControl.Get();
    CharacterControl* hero = _playerCharacterControl.Get();
    if (!fighter || !hero) return;
    const Vec3 me = transform()->position();
    const Vec3 heroPos = hero->transform()->position();
    fighter->_direction = heroPos.z > me.z ? 1 : -1;
    // An unpicked claim stays the destination from frame to frame, and no new search runs while it
    // lasts.
    if (Weapons* claimed = _gonnaPickWeapon.Get(); claimed && !claimed->_picked) {
        const Vec3 at = claimed->transform()->position();
        if (Distance(me, heroPos) < Distance(me, at)) {
            // The hero came nearer than the weapon: give it up for others.
            claimed->_enemyWantsToPick = false;
            _gonnaPickWeapon = nullptr;
        } else {
            destinationPos = at;
        }
    } else {
        // The spot lies on the enemy's own side of the hero: enemy at z 2, hero at z 5 and a stop
        // distance of 1 give z 4. A weapon claimed by the call below becomes the destination on
        // the next walking frame.
        destinationPos = heroPos + Vec3{0, 0, -static_cast<float>(fighter->_direction) * _stopDistance};
        WeaponChecker();
    }
    // A banana on the ground wins over the hero and any weapon.
    if (GamePlayManager* gm = fighter->_gamePlayManager.Get(); gm && _canPickBanana) {
        // Dead entries must go before front() is read. The first banana in the list is taken, not
        // the nearest.
        std::erase_if(gm->_bananaTransform, [](const TransformRef& b) { return !b; });
        if (!gm->_bananaTransform.empty()) destinationPos = gm->_bananaTransform.front()->position();
    }
    // The enemy keeps facing the hero, so a destination behind it gives a negative Speed: facing
    // +1 at z 4.5 with the destination at z 4 gives -1.
    const float s =
        (destinationPos.z - me.z) * static_cast<float>(fighter->_direction) < -0.01f ? -1.0f : 1.0f;
    const Vec3 toGo = destinationPos - me;
    // Within 0.05 of the destination the enemy stands still, which avoids jitter around the spot
    // and normalising a near-zero vector.
    const float m = toGo.Length() > 0.05f ? 1.0f : 0.0f;
    fighter->LookatDirection();
    if (m > 0) transform()->Translate(toGo.Normalized() * (_moveSpeed * m * Time::deltaTime()));
    fighter->SetAnimFloat("Speed", s * m);
}

void EnemyControl::WeaponChecker() {
    if (!_canPickWeapon) return;
    _canPickableWeapons.clear();
    // The old claim is dropped before the early returns below, so none of them leaves a stale one
    // behind.
    if (Weapons* claimed = _gonnaPickWeapon.Get()) claimed->_enemyWantsToPick = false;
    _gonnaPickWeapon = nullptr;
    CharacterControl* fighter = _characterControl.Get();
    CharacterControl* hero = _playerCharacterControl.Get();
    GamePlayManager* gm = fighter ? fighter->_gamePlayManager.Get() : nullptr;
    if (!fighter || !hero || !gm || fighter->_holdedWeaopons.size() >= 2) return;
    const Vec3 me = transform()->position();
    const float heroDistance = Distance(me, hero->transform()->position());
    std::vector<Hand> held;
    for (const Ref<Weapons>& w : fighter->_holdedWeaopons)
        if (w) held.push_back(w->holdedHand);
    Weapons* nearest = nullptr;
    float best = 0;
    for (const Ref<Weapons>& ref : gm->_availableWeapons) {
        Weapons* w = ref.Get();
        if (!w || w->_picked || w->_enemyWantsToPick || w->_enemyCantPick) continue;
        const float d = Distance(me, w->transform()->position());
        if (d >= heroDistance) continue;
        // A two-handed weapon is taken only with empty hands, and holding one rules out a second
        // weapon of either kind.
        if (!held.empty() && (held.front() == Hand::Both || w->_animationHand == Hand::Both)) continue;
        _canPickableWeapons.emplace_back(w);
        // On equal distances the weapon listed first wins.
        if (!nearest || d < best) {
            nearest = w;
            best = d;
        }
    }
    if (!nearest) return;
    _gonnaPickWeapon = nearest;
    // The mark makes other enemies skip this weapon in their own search.
    nearest->_enemyWantsToPick = true;
}

// ---------------------------------------------------------------- answers

void EnemyControl::RaiseGuard() {
    if (CharacterControl* fighter = _characterControl.Get()) fighter->Defence(true);
    // A guard raised again lasts 0.5 s from the latest raise.
    Cancel(kDefenceOff);
    Schedule(kDefenceOff, 0.5f, [this] { DefenceOff(); });
}

void EnemyControl::Defence() {
    if (InclusiveChance(_defenceFreq)) RaiseGuard();
}

void EnemyControl::DefenceOff() {
    if (CharacterControl* fighter = _characterControl.Get()) fighter->Defence(false);
}

void EnemyControl::AvoidGrab() {
    if (InclusiveChance(_avoidGrabFreq)) AvoidGrabbing();
}

void EnemyControl::AvoidGrabbing() {
    // Half the time it guards; a kick and a punch get a quarter each. The combat lock is not
    // consulted.
    if (Random::Range(0, 2) == 0) {
        RaiseGuard();
    } else {
        CharacterControl* fighter = _characterControl.Get();
        if (!fighter) return;
        if (Random::Range(0, 2) == 0)
            fighter->KickCombo();
        else
            fighter->PunchCombo();
    }
}

void EnemyControl::AttackAfterEskiv() {
    Cancel(kAttack);
    Schedule(kAttack, Random::Range(0.2f, 0.5f), [this] { Attack(); });
}

void EnemyControl::Attack() {
    CharacterControl* fighter = _characterControl.Get();
    if (!fighter) return;
    // The fighter is put back to idle before the strike, and CantCombo is not asked, so a lock
    // does not hold the counter back.
    fighter->ToIDLE();
    if (Random::Range(0, 2) == 0)
        fighter->KickCombo();
    else
        fighter->PunchCombo();
}

void EnemyControl::CancelJumpingAttackInvoke() {
    // Both delayed strikes are dropped, the counter after a dodge as well as the jump attack.
    Cancel(kJumpingAttack);
    Cancel(kAttack);
}

}  // namespace ob
