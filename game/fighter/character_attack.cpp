// The fighter's attacks: the five attack requests, the combo rules, the attack
// routine, the hit box and the hit test.
#include "engine/anim/animator_component.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/control/breakable_obj.h"
#include "game/control/enemy_control.h"
#include "game/fighter/character_control.h"

namespace ob {

namespace {

// Cancel and Schedule must use the same name, or an older timer would survive and reset a combo
// that is still going on.
constexpr const char* kCancelCombo = "CancelCombo";

// The count must be at least 1, as an empty list has no valid index; callers check for that first.
int RandomIndex(size_t count) {
    return Random::Range(0, static_cast<int>(count));
}

int AttackCount(const std::vector<std::shared_ptr<const AttackSet>>& sets, int index) {
    // A bad index and an empty slot both count as no attacks, which makes NextInChain pick a new
    // chain.
    if (index < 0 || static_cast<size_t>(index) >= sets.size() || !sets[static_cast<size_t>(index)]) return 0;
    return static_cast<int>(sets[static_cast<size_t>(index)]->_attacks.size());
}

const std::shared_ptr<const AttackSet>& SetAt(const std::vector<std::shared_ptr<const AttackSet>>& sets,
                                              int index) {
    // The function returns a reference, so the null answer needs an object that outlives the call.
    static const std::shared_ptr<const AttackSet> none;
    if (index < 0 || static_cast<size_t>(index) >= sets.size()) return none;
    return sets[static_cast<size_t>(index)];
}

}  // namespace

// ---------------------------------------------------------------- requests

// What the five requests share: the gate, the carried object, the damage and
// the hold. Returns true when the request's own steps should run.
namespace {
enum class Request { Punch, Kick, Role, BackPunch, BackKick };
}

static bool AttackGate(CharacterControl& f, Request request) {
    using S = AnimStates;
    // ATTACK is not listed: during an attack the lock alone refuses, and once the AttackLock event
    // clears it the next request can chain before the fighter is idle. JUMPATTACK has to be
    // listed, because Update clears the lock in that state.
    if (f._attackLock || StateIn(f._state, {S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP,
                                            S::JUMPATTACK, S::GRABBED, S::DEATH, S::LIFT, S::ROLEFIGHT}))
        return false;
    // Carrying an object: an attack request throws it.
    if (f._lifting) {
        f.LiftThrow();
        return false;
    }
    const bool punch = request == Request::Punch || request == Request::BackPunch;
    const bool kick = request == Request::Kick || request == Request::BackKick;
    // Check4Hit reads this later, when the blow lands, so it must be set before any attack starts.
    f._currentDamage = punch ? f._punchDamage : kick ? f._kickDamage : f._roleDamage;

    if (f._state == S::GRAB) {
        if (f._waitingGrabReaction) return false;
        if (f._groundGrab) {
            f.PrepeareAttack(punch ? f._groundPunches : f._groundKicks);
            return false;
        }
        // A held opponent receives the last attack of a random chain.
        auto& sets = punch ? f._punches : kick ? f._kicks : f._roleFight;
        int& index = punch ? f._punchInd : kick ? f._kickInd : f._roleInd;
        if (sets.empty()) return false;
        index = RandomIndex(sets.size());
        // A chain of three gives index 2. For an empty set this is -1, but PrepeareAttack returns
        // on such a set before using the index.
        f._comboInd = AttackCount(sets, index) - 1;
        f.PrepeareAttack(SetAt(sets, index));
        return false;
    }
    f.SetAnimFloat("Speed", 0);
    return true;
}

// The shared chain rule of punches, kicks and role fight.
static void NextInChain(CharacterControl& f, const std::vector<std::shared_ptr<const AttackSet>>& sets,
                        int& index) {
    if (sets.empty()) return;
    // In a chain of three, _comboInd 0 picks a random chain and plays its first attack, 1 and 2
    // continue in that chain, and 3 wraps to 0 with a new pick. The index is kept in mid-chain so
    // that the attacks follow each other as listed.
    if (f._comboInd >= AttackCount(sets, index)) {
        f._comboInd = 0;
        index = RandomIndex(sets.size());
    } else if (f._comboInd == 0) {
        index = RandomIndex(sets.size());
    }
    // In test mode the last set is used whatever was rolled.
    if (f._test) index = static_cast<int>(sets.size()) - 1;
    f.PrepeareAttack(SetAt(sets, index));
}

// Air and ground-fight steps; true when they handled the request.
static bool AirOrGround(CharacterControl& f, const std::shared_ptr<const AttackSet>& jump,
                        const std::shared_ptr<const AttackSet>& ground, bool weaponStep) {
    if (f._state == AnimStates::JUMP || f._state == AnimStates::AIR) {
        // Within 0.6 of the ground the request is used up without an attack, so a standing attack
        // cannot begin just before landing.
        if (f.DistanceToGround() > 0.6f) f.PrepeareAttack(jump);
        return true;
    }
    // A punch on the ground picks up or uses a weapon first.
    if (weaponStep && f.WeaponAction()) return true;
    // With no ground set, the request falls through to the standing chain even over a fallen
    // opponent.
    if (f.GroundFight() && ground && !ground->_attacks.empty()) {
        f.PrepeareAttack(ground);
        return true;
    }
    return false;
}

void CharacterControl::PunchCombo() {
    if (!AttackGate(*this, Request::Punch)) return;
    if (AirOrGround(*this, _jumpPunches, _groundPunches, true)) return;
    // _comboInd is shared by punches and kicks. Rolling the other index here lets a kick after two
    // punches go on at step 2 of a random kick chain, or start over if that chain is shorter.
    if (!_kicks.empty()) _kickInd = RandomIndex(_kicks.size());
    NextInChain(*this, _punches, _punchInd);
}

void CharacterControl::KickCombo() {
    if (!AttackGate(*this, Request::Kick)) return;
    if (AirOrGround(*this, _jumpKicks, _groundKicks, false)) return;
    if (!_punches.empty()) _punchInd = RandomIndex(_punches.size());
    NextInChain(*this, _kicks, _kickInd);
}

void CharacterControl::RoleFight() {
    if (!AttackGate(*this, Request::Role)) return;
    if (AirOrGround(*this, _jumpKicks, _groundKicks, false)) return;
    NextInChain(*this, _roleFight, _roleInd);
}

void CharacterControl::BackPunchCombo() {
    if (!AttackGate(*this, Request::BackPunch)) return;
    PrepeareAttack(_punchBacks);
}

void CharacterControl::BackKickCombo() {
    if (!AttackGate(*this, Request::BackKick)) return;
    PrepeareAttack(_kickBacks);
}

// ---------------------------------------------------------------- attack routine

void CharacterControl::PrepeareAttack(const std::shared_ptr<const AttackSet>& attackSet) {
    if (!attackSet || attackSet->_attacks.empty()) return;
    if (attackSet->_comboStyle) {
        // An index past the end drops the request before the lock is taken, so the fighter stays
        // free to act.
        if (_comboInd < 0 || static_cast<size_t>(_comboInd) >= attackSet->_attacks.size()) return;
        StartRoutine(MakeAttack(attackSet->_attacks[static_cast<size_t>(_comboInd)]));
        // Each combo attack restarts the one-second timer, so a combo lasts as long as the next
        // attack starts within a second of the previous one.
        Cancel(kCancelCombo);
        Schedule(kCancelCombo, 1.0f, [this] { CancelCombo(); });
    } else {
        StartRoutine(
            MakeAttack(attackSet->_attacks[static_cast<size_t>(RandomIndex(attackSet->_attacks.size()))]));
    }
}

// The attack is taken by value because the coroutine can outlive the set it was picked from.
Routine CharacterControl::MakeAttack(AttackO attackObject) {
    // A collider is hit at most once per attack; clearing the list makes earlier victims hittable
    // again.
    _hitBefore.clear();
    _usedWeapon = nullptr;
    _state = AnimStates::ATTACK;
    _attackLock = true;
    _currentAttackObject = attackObject;
    SetAnimationState("Attack", attackObject.Attack);
    // Other attacks are done here: their hit tests come from the clip's Check4Hit events. A jump
    // attack tests every frame instead, until something changes the state.
    if (attackObject._attackType != AttackType::JumpAttack) co_return;
    SetAnimBool("JumpAttacking", true);
    _state = AnimStates::JUMPATTACK;
    co_await Seconds(0.1);
    while (_state == AnimStates::JUMPATTACK) {
        Check4Hit();
        co_await NextFrame();
    }
}

void CharacterControl::CancelCombo() {
    _comboInd = 0;
}

void CharacterControl::AttackLock() {
    _attackLock = false;
    if (_backAttack) {
        _backAttack = false;
        // A back attack turns the fighter only now, when the lock opens, to match the direction it
        // already has.
        _rot = _direction == 1 ? 0.0f : 180.0f;
    }
}

// ---------------------------------------------------------------- hit box and hit test

std::vector<Collider*> CharacterControl::HitBox(Vec2 size) const {
    PhysicsSystem* ps = PhysicsSystem::Of(world());
    if (!ps) return {};
    const Vec3 p = transform()->position();
    // The centre lies half of size.x ahead and that half is also the z extent, so the box starts
    // at the fighter: at z = 5 with size.x = 2 and direction -1 it spans 5 to 3.
    const Vec3 centre{p.x, p.y + 1, p.z + size.x * static_cast<float>(_direction) * 0.5f};
    return ps->OverlapBox(centre, {_hitZdistance, size.y, size.x * 0.5f}, Quat::Identity(), HitLayerMask);
}

void CharacterControl::Check4Hit() {
    if (!_currentAttackObject) return;
    const AttackO attack = *_currentAttackObject;  // a reaction may start another attack
    const std::vector<Collider*> found = HitBox(attack.CollSize);
    bool landed = false;
    for (Collider* collider : found) {
        Ref<Collider> ref(collider);
        bool seen = false;
        for (const Ref<Collider>& h : _hitBefore)
            if (h == ref) seen = true;
        if (seen) continue;
        // Recorded before the checks below, so a victim that cannot react now is not tried again
        // during this attack.
        _hitBefore.push_back(ref);
        GameObject* object = collider->gameObject();
        if (object->layer() == DestroyableObjectLayer) {
            // A prop breaks unless it is being carried.
            if (BreakableObj* prop = object->GetComponent<BreakableObj>(); prop && !prop->_lifted)
                prop->Breake(_direction);
            continue;
        }
        CharacterControl* victim = object->GetComponentInParent<CharacterControl>();
        if (!victim || victim == this || !victim->CanReact(attack)) continue;
        if (IsHero())
            if (EnemyControl* enemy = victim->_enemyControl.Get()) enemy->Defence();
        // AddForce takes the sign of its push from this, so it must be set before the reaction.
        victim->_attackDirection = _direction;
        // Read before MakeReaction, which may change the state. A blow on a fighter already down
        // still takes effect but does not advance the combo.
        if (victim->_state != AnimStates::KNOCKINGDOWN && victim->_state != AnimStates::KNOCKDOWN)
            landed = true;
        float damage = _currentDamage;
        // Any multiplier above 1 doubles the damage; its size does not matter.
        if (_powerUpSpeedMultiplyer > 1) damage *= 2;
        const bool armed = ObjectTable::Resolve(_usedWeapon.Id()) != nullptr;
        victim->MakeReaction(attack, damage, _usedWeapon, armed, true);
    }
    if (_test) {
        ++_comboInd;
        return;
    }
    // This counts everything in the box, props and colliders already hit included. Breaking a prop
    // therefore keeps the combo where it is, and only an empty box resets it.
    if (found.empty()) {
        _comboInd = 0;
        return;
    }
    if (IsHero()) _standingGrabCount = 0;
    ShakeCamera(0.1f);
    if (landed) {
        // One step per test, however many opponents were hit.
        ++_comboInd;
        WearWeapon();
    }
}

bool CharacterControl::GroundFight() {
    for (Collider* collider : HitBox({1, 1.7f})) {
        GameObject* object = collider->gameObject();
        if (object->layer() == DestroyableObjectLayer) continue;
        CharacterControl* other = object->GetComponentInParent<CharacterControl>();
        if (other && other != this && other->_state == AnimStates::KNOCKDOWN) return true;
    }
    return false;
}

}  // namespace ob
