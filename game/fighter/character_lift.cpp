// The fighter's half of lifting: the lift probe in front, lifting a prop over
// the head, carrying it, throwing it at the opponents and letting it fall when
// struck or seized. The prop's own flight and breaking are BreakableObj's
// (game/control/breakable_obj.h).
#include "engine/anim/animator_component.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/control/breakable_obj.h"
#include "game/fighter/character_control.h"
#include "game/level/game_play_manager.h"

namespace ob {

namespace {

// The trace's "lift" event: what a fighter did with the prop it carries
// ("lift", "throw", "drop").
void TraceLift(const CharacterControl& f, const BreakableObj& prop, std::string_view what) {
    if (!Trace::Enabled()) return;
    Trace::Event("lift")
        .Str("fighter", f.gameObject()->name())
        .Int("id", f.gameObject()->Id().index)
        .Str("what", what)
        .Str("prop", prop.gameObject()->name());
}

}  // namespace

BreakableObj* CharacterControl::LiftObject() {
    PhysicsSystem* ps = physics();
    if (!ps) return nullptr;
    const Vec3 centre = transform()->position() + Vec3{0, 1, static_cast<float>(_direction) * 0.5f};
    for (Collider* c : ps->OverlapBox(centre, {1, 1, 0.2f}, Quat::Identity(), HitLayerMask)) {
        GameObject* o = c->gameObject();
        if (o->layer() != DestroyableObjectLayer) continue;
        if (BreakableObj* prop = o->GetComponent<BreakableObj>()) return prop;
    }
    return nullptr;
}

void CharacterControl::Lift(BreakableObj* breakableObj) {
    if (!breakableObj) return;
    _attackLock = true;
    _lifting = true;
    _state = AnimStates::LIFT;
    breakableObj->_lifted = true;
    _liftedObj = breakableObj;
    // Carried, it is on the layer "Item": hit boxes and probes no longer find it.
    if (auto item = world()->project().LayerIndex("Item")) breakableObj->gameObject()->SetLayer(*item);
    TraceLift(*this, *breakableObj, "lift");
    SetAnimationState("Lift", breakableObj->_liftAnimation);
}

void CharacterControl::Lifting() {
    PlayVoice("Jump");
    BreakableObj* prop = _liftedObj.Get();
    if (!prop) return;
    const float x = prop->transform()->localScale().x * -4 / 10;
    AttachToHand(prop->transform(), Hand::Right, {x, 0, 0});
}

void CharacterControl::Lifted() {
    _attackLock = false;
    PlayVoice("Land");
    BreakableObj* prop = _liftedObj.Get();
    Animator* a = animator();
    if (!prop || !a) return;
    a->SetOverride("Idle", prop->_liftOwerWriteAnimation._animation);
    a->SetOverride("LiftLayer", prop->_liftOwerWriteAnimation._animation);
    a->SetLayerWeight(1, 1);
}

void CharacterControl::EndCarryPose() {
    if (Animator* a = animator()) {
        a->SetOverride("Idle", _idle._animation);
        a->SetLayerWeight(1, 0);
    }
}

void CharacterControl::LiftThrow() {
    _state = AnimStates::ATTACK;
    _attackLock = true;
    EndCarryPose();
    BreakableObj* prop = _liftedObj.Get();
    if (!prop) return;
    prop->_currentDamage = prop->_throwDamage * _weaponDamageMuliplyer;
    if (_powerUpSpeedMultiplyer > 1) prop->_currentDamage *= 2;
    SetAnimationState("Attack", prop->_throwAttack.Attack);
}

void CharacterControl::LiftThrowed() {
    if (_gamePlayManager.Get()) {
        PlayVoice("Jump");
        PlaySound("Whoosh");
    }
    _attackLock = false;
    _lifting = false;
    BreakableObj* prop = _liftedObj.Get();
    _liftedObj = nullptr;
    if (!prop) return;
    prop->_lifted = false;
    ReleaseFromHand(prop->transform());
    TraceLift(*this, *prop, "throw");
    prop->Throw(_direction, HitLayerMask);
}

void CharacterControl::LiftDrop() {
    _attackLock = false;
    _lifting = false;
    BreakableObj* prop = _liftedObj.Get();
    _liftedObj = nullptr;
    EndCarryPose();
    if (!prop) return;
    prop->_lifted = false;
    ReleaseFromHand(prop->transform());
    TraceLift(*this, *prop, "drop");
    prop->Drop(_direction);
}

}  // namespace ob
