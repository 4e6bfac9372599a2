/*
 * Runs a hand weapon through lying free, flying, striking and landing, and decides which hand
 * takes it and how its swings are mirrored. Throw arms the flight and starts the ThrowCheck4Hit
 * routine, which calls Check4Hit until _throwedCheck is cleared by a hit or by the street.
 * _throwed lasts longer than that flag, so Land still runs after a hit has ended the hunt. The
 * level lists, the depth clamp and the sounds depend on the GamePlayManager that Start looks up.
 */
#include "game/control/weapons.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "engine/render/scene_render.h"
#include "game/audio/make_noise.h"
#include "game/control/breakable_obj.h"
#include "game/data/config.h"
#include "game/fighter/character_control.h"
#include "game/fighter/flicker.h"
#include "game/level/game_play_manager.h"

namespace ob {

namespace {

// A landing faster than this (units per second) clatters.
constexpr float kDropSoundSpeed = 4;
// Radians per second a thrown or dropped weapon spins at.
constexpr float kMaxSpin = 7;

void Remove(std::vector<Ref<Weapons>>& list, const Weapons* weapon) {
    std::erase_if(list, [weapon](const Ref<Weapons>& w) { return w.Get() == weapon; });
}

void AddOnce(std::vector<Ref<Weapons>>& list, Weapons* weapon) {
    for (const Ref<Weapons>& w : list)
        if (w.Get() == weapon) return;
    list.emplace_back(weapon);
}

}  // namespace

// ---------------------------------------------------------------- placement rules

WeaponPlacement PlaceWeapon(Hand weaponHands, const std::vector<Hand>& held) {
    // A two-handed weapon needs both hands empty, so a single knife already held refuses it.
    if (weaponHands == Hand::Both) {
        if (!held.empty()) return {};
        return {true, Hand::Both, 0};
    }
    if (held.empty()) return {true, Hand::Right, 1};
    // Refuses a third weapon, and any second one beside a two-handed weapon. With only Right held,
    // the code below returns Left and -1.
    if (held.size() >= 2 || held.front() == Hand::Both) return {};
    // The second one-handed weapon goes to the hand the first leaves free.
    if (held.front() == Hand::Right) return {true, Hand::Left, -1};
    return {true, Hand::Right, 1};
}

AttackO WeaponSwing(const AttackO& source, Hand holdedHand, Hand animationHand) {
    AttackO swing = source;
    // A weapon made for the right hand but held in the left flips here: a Left strike becomes
    // Right, and any other direction becomes Left. The source attack stays untouched because the
    // copy is changed.
    if (holdedHand != animationHand) {
        swing.Attack._mirrorAnimation = !swing.Attack._mirrorAnimation;
        swing._attackDirection =
            swing._attackDirection == AttackDirection::Left ? AttackDirection::Right : AttackDirection::Left;
    }
    return swing;
}

// ---------------------------------------------------------------- life

Transform* Weapons::model() const {
    return transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
}

void Weapons::Awake() {
    _myTransform = transform();
    _myRigidBody = GetComponent<Rigidbody>();
    _flickerEffect = GetComponent<Flicker>();
    if (Flicker* flicker = _flickerEffect.Get()) {
        // The list is rebuilt to hold one object, the broken model if there is one and the
        // ordinary model otherwise, so that is what the Flicker works on.
        flicker->GFX.clear();
        if (GameObject* broken = _broken.Get()) {
            broken->SetActive(false);
            flicker->GFX.emplace_back(broken);
        } else if (Transform* m = model()) {
            flicker->GFX.emplace_back(m->gameObject());
        }
    } else if (GameObject* broken = _broken.Get()) {
        // Without a Flicker the broken model must still be hidden, because Broken() reads its
        // active flag as the weapon's state.
        broken->SetActive(false);
    }
    if (!_picked) ShiningMaterial();
}

void Weapons::Start() {
    GamePlayManager* gm = world()->FindObjectOfType<GamePlayManager>();
    _gamePlayManager = gm;
    if (!gm) return;
    AddOnce(gm->_allWeapons, this);
    AddOnce(gm->_availableWeapons, this);
}

void Weapons::OnDestroy() {
    if (GamePlayManager* gm = _gamePlayManager.Get()) {
        Remove(gm->_allWeapons, this);
        Remove(gm->_availableWeapons, this);
    }
}

void Weapons::Update() {
    if (_picked) return;
    GamePlayManager* gm = _gamePlayManager.Get();
    if (!gm) return;
    const Vec3 before = transform()->position();
    const Vec3 p = gm->KeepInPlayArea(before, 1);
    // The position is written only when the clamp moved it, so a weapon already inside the area is
    // left alone.
    if (!(p == before)) transform()->SetPosition(p);
}

// ---------------------------------------------------------------- looks

void Weapons::SetLook(const WeaponMaterial& look) {
    // Both models get the look, so the broken one already matches when BrokeWeapon shows it. A
    // missing model or broken part is skipped.
    for (GameObject* part : {model() ? model()->gameObject() : nullptr, _broken.Get()}) {
        if (!part) continue;
        for (MeshRenderer* r : part->GetComponentsInChildren<MeshRenderer>(true))
            r->shine = look.shine;
    }
}

void Weapons::DefaultMaterial() {
    SetLook(_defaultMaterail);
}

void Weapons::ShiningMaterial() {
    SetLook(_shiningMaterial);
}

void Weapons::BrokeWeapon() {
    GameObject* broken = _broken.Get();
    if (!broken) return;
    // The comparison covers a weapon whose first child is the broken model itself, which then
    // needs no hiding.
    if (Transform* m = model(); m && m->gameObject() != broken) m->gameObject()->SetActive(false);
    broken->SetActive(true);
}

bool Weapons::Broken() const {
    const GameObject* broken = _broken.Get();
    return broken && broken->activeSelf();
}

// ---------------------------------------------------------------- the throw

void Weapons::Throw(int direction, uint32_t hitLayerMask) {
    // Forgetting the last throw's colliders lets this throw strike the same targets again.
    _hitBefore.clear();
    _throwCount -= 1;
    _throwed = true;
    _throwedCheck = true;
    _throwDirection = direction;
    // The mask must be stored before the point-blank test below, since DrawHitBox reads it from
    // the member.
    HitLayerMask = hitLayerMask;
    // A kinematic body does not respond to forces, so this has to come before AddForce.
    if (Rigidbody* body = _myRigidBody.Get()) body->SetKinematic(false);
    // Point-blank: a target already in the box gets the weapon dropped onto it.
    bool pointBlank = false;
    const int destroyable = world()->project().LayerIndex("DestroyableObject").value_or(-1);
    for (Collider* c : DrawHitBox(_throwAttack.CollSize)) {
        GameObject* o = c->gameObject();
        if (o->layer() == destroyable) {
            pointBlank = true;
            break;
        }
        const CharacterControl* f = o->GetComponentInParent<CharacterControl>();
        // Fighters who are down or dead do not count as point-blank targets, so the weapon flies
        // past them with its full force.
        if (f && f->_state != AnimStates::KNOCKDOWN && f->_state != AnimStates::DEATH) {
            pointBlank = true;
            break;
        }
    }
    AddForce(pointBlank ? Vec2{0.1f, 0} : _throwForce, static_cast<float>(direction));
    StartRoutine(ThrowCheck4Hit());
}

Routine Weapons::ThrowCheck4Hit() {
    co_await Seconds(0.01);
    // The flag is tested before each check, so a weapon that touches the street during the first
    // wait never hunts at all.
    while (_throwedCheck) {
        Check4Hit();
        co_await NextFrame();
    }
}

std::vector<Collider*> Weapons::DrawHitBox(Vec2 size) const {
    PhysicsSystem* ps = PhysicsSystem::Of(world());
    if (!ps) return {};
    return ps->OverlapBox(transform()->position(), {1.5f, size.y, size.x / 2}, Quat::Identity(),
                          HitLayerMask);
}

void Weapons::Check4Hit() {
    const int destroyable = world()->project().LayerIndex("DestroyableObject").value_or(-1);
    bool hit = false;
    for (Collider* collider : DrawHitBox(_throwAttack.CollSize)) {
        Ref<Collider> ref(collider);
        if (std::find(_hitBefore.begin(), _hitBefore.end(), ref) != _hitBefore.end()) continue;
        // The collider is recorded before the tests below, so a fighter who cannot react at first
        // contact is not tried again through that collider during this throw.
        _hitBefore.push_back(ref);
        GameObject* object = collider->gameObject();
        if (object->layer() == destroyable) {
            if (BreakableObj* prop = object->GetComponent<BreakableObj>()) prop->Breake(_throwDirection);
            hit = true;
            // The loop goes on after a hit, so one check can strike several targets in the box.
            continue;
        }
        CharacterControl* victim = object->GetComponentInParent<CharacterControl>();
        if (!victim || !victim->CanReact(_throwAttack)) continue;
        if (victim->_state == AnimStates::KNOCKDOWN || victim->_state == AnimStates::DEATH) continue;
        victim->_attackDirection = _throwDirection;
        victim->MakeReaction(_throwAttack, _currentDamage, Ref<Weapons>(this), true, true);
        hit = true;
    }
    if (!hit) return;
    // Ends the hunt, while _throwed stays set for the landing. The push below replaces the flight
    // with a mostly upward bounce, whose random x already carries its own sign, hence direction 1.
    _throwedCheck = false;
    AddForce({Random::Range(-0.5f, 0.5f), Random::Range(0.9f, 1.1f)}, 1);
    if (_instantHide) {
        // Hidden for good: it never lands, so it leaves the level's list now.
        if (GamePlayManager* gm = _gamePlayManager.Get()) Remove(gm->_allWeapons, this);
        gameObject()->SetActive(false);
    }
}

void Weapons::AddForce(Vec2 force, float direction) {
    Rigidbody* body = _myRigidBody.Get();
    if (!body) return;
    const float k = Time::fixedDeltaTime() * Config::FORCE_MULTIPLYER;
    // Clearing the old motion makes the result depend on this push alone, not on the speed the
    // weapon had.
    body->SetVelocity({});
    body->SetAngularVelocity({});
    // With a fixed step of 0.02 s, k is 0.02 × 13000 = 260, so the point-blank push of 0.1 along
    // direction -1 becomes -26 on z.
    body->AddForce({0, force.y * k, force.x * direction * k});
    // The spin about its own vertical axis. A torque of 20 × dt × F in one step
    // would turn a weapon this light hundreds of times a second, and our bodies
    // have no angular speed cap, so the spin is set at the cap such a torque
    // runs into on a capped body instead.
    body->SetAngularVelocity({0, -direction * kMaxSpin, 0});
}

// ---------------------------------------------------------------- landing

void Weapons::OnCollisionEnter(const Collision& collision) {
    const int environment = world()->project().LayerIndex("Environment").value_or(-1);
    if (collision.otherLayer != environment) return;
    _throwedCheck = false;
    if (collision.relativeSpeed > kDropSoundSpeed) PlaySound(_dropSound);
    // A weapon that was merely dropped can still clatter, but it skips Land and so keeps its lists
    // and look.
    if (_throwed) Land();
}

void Weapons::PlaySound(const std::string& name) const {
    if (GamePlayManager* gm = _gamePlayManager.Get())
        if (MakeNoise* noise = gm->_makeNoise.Get()) noise->PlaySFX(name);
}

void Weapons::Land() {
    _throwed = false;
    GamePlayManager* gm = _gamePlayManager.Get();
    // Throw has already taken one off the count: starting from 2, one is left and the weapon lies
    // free again; starting from 1, none is left and it goes away.
    if (_throwCount > 0) {
        // Clearing _picked also lets Update resume the depth clamp.
        _picked = false;
        _enemyWantsToPick = false;
        if (gm) AddOnce(gm->_availableWeapons, this);
        ShiningMaterial();
        return;
    }
    if (Flicker* flicker = _flickerEffect.Get())
        flicker->StartRoutine(flicker->Blink(0.5f));
    else
        gameObject()->SetActive(false);
    // Only the full list is trimmed here, as this branch never puts the weapon back among the
    // available ones.
    if (gm) Remove(gm->_allWeapons, this);
}

}  // namespace ob
