// The fighter's weapons: noticing weapons in reach, picking them up into the
// left, right or both hands, swinging them through the attack machinery, wearing
// them out, throwing them, dropping them when hurt, and starting with weapons
// in hand. The weapon's own flight and landing are the Weapons component's
// (game/control/weapons.h).
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/control/weapons.h"
#include "game/data/config.h"
#include "game/fighter/character_control.h"
#include "game/level/game_play_manager.h"

namespace ob {

namespace {

// The distance includes height, so a weapon above or below the fighter counts as farther than its
// street position suggests.
float DistanceTo(const CharacterControl& f, const Weapons& w) {
    return (w.transform()->position() - f.transform()->position()).Length();
}

bool Listed(const std::vector<Ref<Weapons>>& list, const Weapons* weapon) {
    return std::any_of(list.begin(), list.end(),
                       [weapon](const Ref<Weapons>& w) { return w.Get() == weapon; });
}

// Removes each entry that resolves to the weapon and does nothing when there is none, so callers
// need not check first.
void Unlist(std::vector<Ref<Weapons>>& list, const Weapons* weapon) {
    std::erase_if(list, [weapon](const Ref<Weapons>& w) { return w.Get() == weapon; });
}

// The trace's "weapon" event: what a fighter did with which weapon ("pick",
// "break", "throw" or "drop").
void TraceWeapon(const CharacterControl& f, const Weapons& w, std::string_view what) {
    if (!Trace::Enabled()) return;
    Trace::Event("weapon")
        .Str("fighter", f.gameObject()->name())
        .Int("id", f.gameObject()->Id().index)
        .Str("what", what)
        .Str("weapon", w.gameObject()->name());
}

}  // namespace

// ---------------------------------------------------------------- hands

Transform* CharacterControl::HandHolder(Hand hand) const {
    // Everything but Left resolves to the right holder, so a two-handed weapon hangs from the
    // right hand.
    return hand == Hand::Left ? LeftHandWeaponHolder.Get() : RightHandWeaponHolder.Get();
}

void CharacterControl::AttachToHand(Transform* object, Hand hand, Vec3 localPosition) {
    Transform* holder = HandHolder(hand);
    if (!object) return;
    if (!holder) {
        Log::Error(gameObject()->name() + ": no weapon holder for the " +
                   (hand == Hand::Left ? "left" : "right") + " hand");
        return;
    }
    // Parenting comes first because the position and rotation that follow are relative to the
    // holder.
    object->SetParent(holder, false);
    object->SetLocalPosition(localPosition);
    object->SetLocalRotation(Quat::Identity());
}

void CharacterControl::ReleaseFromHand(Transform* object) {
    if (object) object->SetParent(nullptr, true);
}

// ---------------------------------------------------------------- in reach

void CharacterControl::CheckWeaponInRange() {
    std::erase_if(_weaponsInRange, [](const Ref<Weapons>& w) { return !w; });
    GamePlayManager* gm = _gamePlayManager.Get();
    if (!gm) return;
    for (const Ref<Weapons>& ref : gm->_availableWeapons) {
        Weapons* w = ref.Get();
        if (!w) continue;
        // The comparison is strict: with a range of 1.5, a weapon exactly 1.5 away is out of
        // reach. A picked weapon counts as not near, so it leaves the list even while it is in
        // this fighter's own hand.
        const bool near = DistanceTo(*this, *w) < w->_pickUpRange && !w->_picked;
        if (near && !Listed(_weaponsInRange, w))
            _weaponsInRange.emplace_back(w);
        else if (!near)
            Unlist(_weaponsInRange, w);
    }
}

// Picking up has priority over swinging. When no pick-up is possible, a held weapon is used, and
// false tells the caller that no weapon took the action. References to destroyed weapons are
// removed before the emptiness test, so they cannot pass for a weapon in hand.
bool CharacterControl::WeaponAction() {
    if (CanPickWeapon()) return true;
    std::erase_if(_holdedWeaopons, [](const Ref<Weapons>& w) { return !w; });
    if (_holdedWeaopons.empty()) return false;
    UseWeapon();
    return true;
}

// ---------------------------------------------------------------- picking up

bool CharacterControl::CanPickWeapon() {
    if (_weaponsInRange.empty() || _state != AnimStates::IDLE || _lifting) return false;
    Weapons* candidate = nullptr;
    float best = 0;
    // Finds the nearest weapon; on equal distances the earlier one stays. Distances 1.2, 0.8 and
    // 0.8 choose the second entry.
    for (const Ref<Weapons>& ref : _weaponsInRange) {
        Weapons* w = ref.Get();
        if (!w) continue;
        const float d = DistanceTo(*this, *w);
        if (!candidate || d < best) {
            candidate = w;
            best = d;
        }
    }
    // The list is as old as the last CheckWeaponInRange, and another fighter may have taken the
    // weapon since.
    if (!candidate || candidate->_picked) return false;
    std::vector<Hand> held;
    for (const Ref<Weapons>& w : _holdedWeaopons)
        if (w) held.push_back(w->holdedHand);
    // The hand follows from the weapon's animation hand and the hands already in use. If the
    // nearest weapon does not fit, the pick-up fails; a farther one is not tried.
    const WeaponPlacement place = PlaceWeapon(candidate->_animationHand, held);
    if (!place.allowed) return false;
    // The hand is fixed now because ParentWeaponToHand reads it later. The weapon counts as held
    // from here on, before the animation has brought it to the hand.
    candidate->holdedHand = place.hand;
    _holdedWeaopons.emplace_back(candidate);
    PickWeapon(candidate, place.pickHand);
    return true;
}

// SetWeaponValues marks the weapon as picked at once, so no other fighter can claim it during the
// animation. _pickedWeapon carries it over to WeaponPicked, and the attack lock holds until
// ParentWeaponToHand releases it.
void CharacterControl::PickWeapon(Weapons* weapon, float ind) {
    SetWeaponValues(weapon);
    _state = AnimStates::PICK;
    _pickedWeapon = weapon;
    _attackLock = true;
    SetAnimFloat("PickHand", ind);
    SetAnimTrigger("PickUp");
}

void CharacterControl::SetWeaponValues(Weapons* weapon) {
    if (!weapon) return;
    // The body loses its motion and becomes kinematic so that it follows the hand and not gravity
    // or impacts. DropWeapon undoes this.
    if (Rigidbody* body = weapon->_myRigidBody.Get()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
        body->SetKinematic(true);
    }
    weapon->_picked = true;
    weapon->DefaultMaterial();
    weapon->_currentDamage = weapon->_damage * _weaponDamageMuliplyer;
}

void CharacterControl::WeaponPicked() {
    if (IsHero()) PlaySound("Pick");
    if (const Weapons* w = _pickedWeapon.Get()) TraceWeapon(*this, *w, "pick");
    ParentWeaponToHand();
}

// The lock is released even when no weapon is waiting, as after a DropWeapon in the middle of the
// pick-up; otherwise the fighter would stay locked. AlreadyHasWeapon calls this directly, with no
// animation.
void CharacterControl::ParentWeaponToHand() {
    if (Weapons* w = _pickedWeapon.Get()) AttachToHand(w->transform(), w->holdedHand);
    _pickedWeapon = nullptr;
    _attackLock = false;
}

// ---------------------------------------------------------------- swinging and wear

void CharacterControl::UseWeapon() {
    Weapons* weapon = nullptr;
    // Two weapons take turns: index 0, then 1, then 0 again. The modulo keeps the index inside the
    // list.
    if (_holdedWeaopons.size() >= 2) {
        weapon = _holdedWeaopons[static_cast<size_t>(_switchHandInd) % _holdedWeaopons.size()].Get();
        _switchHandInd = _switchHandInd == 0 ? 1 : 0;
    } else if (!_holdedWeaopons.empty()) {
        weapon = _holdedWeaopons.front().Get();
    }
    if (!weapon) return;
    // A weapon with no uses left is thrown instead of swung.
    if (weapon->_useCount <= 0) {
        ThrowWeapon(weapon);
        return;
    }
    if (weapon->_weaponAttacks.empty()) {
        Log::Error(weapon->gameObject()->name() + ": a weapon without attacks");
        return;
    }
    // Switching the effect off and on restarts it when the previous swing left it active.
    if (GameObject* effect = weapon->_attackEffect.Get()) {
        effect->SetActive(false);
        effect->SetActive(true);
    }
    const AttackO& source = weapon->_weaponAttacks[static_cast<size_t>(
        Random::Range(0, static_cast<int>(weapon->_weaponAttacks.size())))];
    // The swing is a separate value adapted to the holding hand, so the weapon's own attack list
    // stays as it was.
    const AttackO swing = WeaponSwing(source, weapon->holdedHand, weapon->_animationHand);
    // The weapon's damage replaces the fighter's before the attack routine starts, so the routine
    // finds the right value from its first step.
    _currentDamage = weapon->_currentDamage;
    StartRoutine(MakeAttack(swing));
    _usedWeapon = weapon;
}

void CharacterControl::WearWeapon() {
    Weapons* weapon = _usedWeapon.Get();
    if (!weapon) return;
    weapon->_useCount -= 1;
    // Testing for exactly zero breaks the weapon once: a count of 1 drops to 0 and breaks, while
    // later calls go negative and pass by. A weapon without a _broken object stays in hand, and
    // the next UseWeapon throws it.
    if (weapon->_useCount == 0 && weapon->_broken.Get()) {
        weapon->BrokeWeapon();
        PlaySound(weapon->_breakSound);
        TraceWeapon(*this, *weapon, "break");
    }
}

// ---------------------------------------------------------------- throwing

void CharacterControl::ThrowWeapon(Weapons* weapon) {
    // Throw damage replaces the swing damage set at pick-up. With a throw damage of 20 and a
    // multiplier of 1 it is 20, or 40 while powered up.
    weapon->_currentDamage = weapon->_throwDamage * _weaponDamageMuliplyer;
    if (_powerUpSpeedMultiplyer > 1) weapon->_currentDamage *= 2;
    _throwedWeapon = weapon;
    _state = AnimStates::ATTACK;
    _attackLock = true;
    // The clip is copied so that flipping the mirror flag does not change the weapon's own data.
    // It is flipped when the weapon sits in another hand than the one its animation was made for.
    AnimationO throwClip = weapon->_throwAttack.Attack;
    if (weapon->holdedHand != weapon->_animationHand)
        throwClip._mirrorAnimation = !throwClip._mirrorAnimation;
    SetAnimationState("Attack", throwClip);
}

// Second half of ThrowWeapon, at the moment the weapon leaves the hand. The lock is released
// before the null check, so a throw interrupted by DropWeapon does not leave it set.
void CharacterControl::WeaponThrowed() {
    _attackLock = false;
    Weapons* weapon = _throwedWeapon.Get();
    _throwedWeapon = nullptr;
    if (!weapon) return;
    Unlist(_holdedWeaopons, weapon);
    ReleaseFromHand(weapon->transform());
    // A thrown weapon leaves the level's list too, so CheckWeaponInRange no longer offers it to
    // fighters.
    if (GamePlayManager* gm = _gamePlayManager.Get()) Unlist(gm->_availableWeapons, weapon);
    TraceWeapon(*this, *weapon, "throw");
    weapon->Throw(_direction, HitLayerMask);
}

// ---------------------------------------------------------------- dropping and arming

void CharacterControl::DropWeapon() {
    // A pick-up or a throw under way lets go of its weapon too.
    _pickedWeapon = nullptr;
    _throwedWeapon = nullptr;
    for (const Ref<Weapons>& ref : _holdedWeaopons) {
        Weapons* w = ref.Get();
        if (!w) continue;
        // Clearing the flag lets fighters pick the weapon up again; unlike a thrown one, it is not
        // taken off the level's list.
        w->_picked = false;
        w->_enemyWantsToPick = false;
        ReleaseFromHand(w->transform());
        // The body must stop being kinematic before the toss below, because forces do not move a
        // kinematic body.
        if (Rigidbody* body = w->_myRigidBody.Get()) body->SetKinematic(false);
        w->AddForce({Random::Range(-0.5f, 0.5f), Random::Range(0.5f, 1.2f)}, 1);
        w->ShiningMaterial();
        TraceWeapon(*this, *w, "drop");
    }
    // Cleared after the loop, which still walks the list. The hand index returns to 0 so that the
    // next pair starts with its first weapon.
    _holdedWeaopons.clear();
    _switchHandInd = 0;
}

void CharacterControl::AlreadyHasWeapon() {
    auto arm = [this](int weaponNo, Hand hand) {
        const std::string path = Config::WeaponResourcePath(weaponNo);
        PrefabRef prefab = path.empty() ? nullptr : Resources::Load(path);
        if (!prefab) {
            Log::Error(gameObject()->name() + ": no weapon " + std::to_string(weaponNo) + " to start with");
            return;
        }
        GameObject* o = world()->Instantiate(*prefab, transform()->position(), Quat::Identity());
        Weapons* w = o ? o->GetComponent<Weapons>() : nullptr;
        if (!w) {
            Log::Error(gameObject()->name() + ": \"" + path + "\" is not a weapon");
            return;
        }
        // Set before ParentWeaponToHand, which picks the holder from it. The weapon goes straight
        // to the hand, without the PICK state or its animation.
        w->holdedHand = hand;
        _holdedWeaopons.emplace_back(w);
        SetWeaponValues(w);
        _pickedWeapon = w;
        ParentWeaponToHand();
    };
    // Zero means no weapon in that slot. A two-handed weapon fills both hands, so the single-hand
    // slots are then not read.
    if (_bothtHandWeapon != 0) {
        arm(_bothtHandWeapon, Hand::Both);
        return;
    }
    if (_leftHandWeapon != 0) arm(_leftHandWeapon, Hand::Left);
    if (_rightHandWeapon != 0) arm(_rightHandWeapon, Hand::Right);
}

}  // namespace ob
