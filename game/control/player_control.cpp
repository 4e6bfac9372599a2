#include "game/control/player_control.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"
#include "game/fighter/character_control.h"

namespace ob {

namespace {
constexpr const char* kCancelInactive = "CancelInactive";
// The left-right axis turns the hero and moves it only beyond this value; exactly
// ±0.2 still counts.
constexpr float kDeadZone = 0.2f;
}  // namespace

void PlayerControl::InitProc() {
    CharacterControl* fighter = GetComponent<CharacterControl>();
    if (!fighter) {
        Log::Error(gameObject()->name() + ": PlayerControl found no CharacterControl on the hero");
        return;
    }
    _characterControl = fighter;
    fighter->InitProc();
}

void PlayerControl::SetValues() {
    _healthU = _health + static_cast<float>(DataFunctions::GetUpgradeCount(Keys::HealthUpgrades(_id))) * 0.5f;
    _weaponTecniqueU =
        _weaponTecnique +
        static_cast<float>(DataFunctions::GetUpgradeCount(Keys::WeaponTecniqueUpgrades(_id))) * 0.2f;
    _punchPowerU = _punchPower +
                   static_cast<float>(DataFunctions::GetUpgradeCount(Keys::PunchPowerUpgrades(_id))) * 0.2f;
    _kickPowerU =
        _kickPower + static_cast<float>(DataFunctions::GetUpgradeCount(Keys::KickPowerUpgrades(_id))) * 0.2f;
}

// ---------------------------------------------------------------- per frame

void PlayerControl::TickProc() {
    CharacterControl* fighter = _characterControl.Get();
    if (!fighter) return;
    // A full bar's request waits for an idle hero; P starts the power-up at once,
    // whatever the state and the bar.
    if ((_powerUpCharacter && fighter->_state == AnimStates::IDLE) || Input::GetKeyDown(KeyCode::P))
        StartPowerUp(*fighter);
    // While powering up no input is read: a key released meanwhile is never seen.
    if (fighter->_state == AnimStates::POWERINGUP) return;
    Combat();
    if (fighter->_backAttack) return;
    Movemet();
}

void PlayerControl::StartPowerUp(CharacterControl& fighter) {
    MakeInaktive(2);
    _inactive = true;
    _powerUpCharacter = false;
    _poweredUp = true;
    fighter.SetAnimBool("PowerUpMirror", fighter._direction < 0);
    fighter.SetAnimTrigger("PowerUp");
}

void PlayerControl::Combat() {
    CharacterControl* fighter = _characterControl.Get();
    if (!fighter) return;
    CharacterControl& f = *fighter;

    // Raw values: the punch row below sees even a small push toward the back.
    _axis.x = Input::GetAxisRaw(kAxisUpDown);
    _axis.z = Input::GetAxisRaw(kAxisLeftRight);

    if (Input::GetKey(KeyCode::Left) || Input::GetKey(KeyCode::Right) || Input::GetKey(KeyCode::Up) ||
        Input::GetKey(KeyCode::Down))
        WaitforInput();

    // Exactly one action: the first row that matches. A back attack raises
    // _backAttack before the attack and flips the facing after it, so the hero
    // ends up facing the side it struck. Holding V guards and blocks every other
    // row.
    auto backAttack = [&f](void (CharacterControl::*attack)(), int newDirection) {
        f._backAttack = true;
        (f.*attack)();
        f._direction = newDirection;
    };
    if (Input::GetKey(KeyCode::V)) {
        WaitforInput();
        f.Defence(true);
    } else if (Input::GetKeyUp(KeyCode::V)) {
        WaitforInput();
        f.Defence(false);
    } else if (Input::GetKeyDown(KeyCode::Z)) {
        WaitforInput();
        if (_axis.z < 0 && f._direction == 1) {
            backAttack(&CharacterControl::BackPunchCombo, -1);
        } else if (_axis.z > 0 && f._direction == -1) {
            backAttack(&CharacterControl::BackPunchCombo, 1);
        } else {
            f.PunchCombo();
        }
    } else if (Input::GetKeyDown(KeyCode::X)) {
        WaitforInput();
        if (Input::GetKeyDown(KeyCode::Left) && f._direction == 1) {
            backAttack(&CharacterControl::BackKickCombo, -1);
        } else if (Input::GetKeyDown(KeyCode::Right) && f._direction == -1) {
            backAttack(&CharacterControl::BackKickCombo, 1);
        } else {
            f.KickCombo();
        }
    } else if (Input::GetKeyDown(KeyCode::G)) {
        WaitforInput();
        // Left with G backs a kick, Right with G a role-fight move.
        if (Input::GetKeyDown(KeyCode::Left) && f._direction == 1) {
            backAttack(&CharacterControl::BackKickCombo, -1);
        } else if (Input::GetKeyDown(KeyCode::Right) && f._direction == -1) {
            backAttack(&CharacterControl::RoleFight, 1);
        } else {
            f.RoleFight();
        }
    } else if (Input::GetKeyDown(KeyCode::C)) {
        WaitforInput();
        f.GrabCombo();
    } else if (Input::GetKeyDown(KeyCode::Space)) {
        WaitforInput();
        f.Jump();
    }
}

void PlayerControl::Movemet() {
    CharacterControl* fighter = _characterControl.Get();
    if (!fighter) return;
    if (!fighter->CantRotate()) {
        if (_axis.z > kDeadZone) fighter->_direction = 1;
        if (_axis.z < -kDeadZone) fighter->_direction = -1;
    }
    if (_axis.z > -kDeadZone && _axis.z < kDeadZone) _axis.z = 0;  // up-down has no dead zone
    fighter->LookatDirection();
    fighter->WalkAnimation(std::fabs(_axis.z) + std::fabs(_axis.x));
    fighter->Movement(_axis);
}

// ---------------------------------------------------------------- the unhurtable window

void PlayerControl::MakeInaktive(float delay) {
    _inactive = true;
    Cancel(kCancelInactive);
    Schedule(kCancelInactive, delay, [this] { CancelInactive(); });
}

void PlayerControl::CancelInactive() {
    CharacterControl* fighter = _characterControl.Get();
    if ((fighter && fighter->_state == AnimStates::DEATH) || _waitForInput) return;
    _inactive = false;
}

void PlayerControl::CancelInactiveInvoke() {
    Cancel(kCancelInactive);
}

void PlayerControl::WaitforInput() {
    if (!_waitForInput) return;
    _waitForInput = false;
    _inactive = false;
}

void PlayerControl::Reset() {
    CharacterControl* fighter = _characterControl.Get();
    if (!fighter) return;
    fighter->_currentHealth = fighter->_maximumHealth;
    for (const char* flag : {"StandUp", "KnockingDown", "JumpAttacking", "Death"})
        fighter->SetAnimBool(flag, false);
    fighter->_state = AnimStates::IDLE;
    fighter->ResetTriggers();
    fighter->SetUIHealth();
}

}  // namespace ob
