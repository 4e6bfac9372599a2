/*
 * Runs a prop from standing whole to lying in pieces. Awake freezes the body and sets the hidden
 * pieces apart; Throw and Drop free the body and push it. A thrown prop looks for targets each
 * frame through a routine, until Check4Hit finds one or OnCollisionEnter reports the ground. Both
 * ways end in Breake, which shows the pieces, lets out the contents and switches the prop off.
 * `_throwedCheck` keeps the search going, while `_throwed` says that the next landing breaks the
 * prop.
 */
#include "game/control/breakable_obj.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_components.h"
#include "game/audio/make_noise.h"
#include "game/data/config.h"
#include "game/fighter/character_control.h"
#include "game/fighter/flicker.h"
#include "game/level/banana.h"
#include "game/level/game_play_manager.h"
#include "game/level/orange.h"

namespace ob {

namespace {

// Radians per second a thrown prop spins at about its vertical axis: the cap a
// torque of 40 × dt × F runs into, as for weapons (weapons.cpp), which spin at
// half the torque.
constexpr float kMaxSpin = 5;

// The trace's "prop" event: what happened to which prop ("break", "throw",
// "drop").
void TraceProp(const BreakableObj& prop, std::string_view what) {
    if (!Trace::Enabled()) return;
    Trace::Event("prop").Str("name", prop.gameObject()->name()).Str("what", what);
}

}  // namespace

void BreakableObj::Awake() {
    GamePlayManager* gm = world()->FindObjectOfType<GamePlayManager>();
    _gamePlayManager = gm;
    _myRigidBody = GetComponent<Rigidbody>();
    // Kinematic, the prop stays where it was placed until Throw or Drop hands it to the physics.
    if (Rigidbody* body = _myRigidBody.Get()) body->SetKinematic(true);
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(true);
    // The order of the children matters: the first is switched on as the whole prop, the second
    // holds the pieces.
    if (transform()->childCount() > 1) {
        GameObject* pieces = transform()->GetChild(1)->gameObject();
        _breakeGfx = pieces;
        _flicker = pieces->GetComponent<Flicker>();
        // Every piece blinks, unless the designer chose which.
        if (Flicker* flicker = _flicker.Get(); flicker && flicker->GFX.empty())
            for (size_t i = 0; i < pieces->transform()->childCount(); ++i)
                flicker->GFX.emplace_back(pieces->transform()->GetChild(i)->gameObject());
        // The pieces must leave the prop, because Breake deactivates it and would hide them along
        // with it.
        pieces->transform()->SetParent(gm ? gm->transform() : nullptr, true);
        pieces->SetActive(false);
    }
    EnvironmentLayer = world()->project().LayerIndex("Environment").value_or(0);
}

void BreakableObj::Breake(int direction) {
    // A prop can be broken by its own hit, by its landing or by another prop; the guard keeps the
    // contents from coming out twice.
    if (broken_) return;
    broken_ = true;
    const Vec3 at = transform()->position();
    if (GameObject* pieces = _breakeGfx.Get()) {
        // The pieces lie on the ground below, even when the prop breaks in the air.
        pieces->transform()->SetPosition(at);
        // The ray starts 1 above the prop, so that ground level with it is still met, and reaches
        // 9 below it. If it meets nothing, the pieces stay at the prop's own position.
        if (PhysicsSystem* ps = PhysicsSystem::Of(world()))
            if (auto hit = ps->Raycast(at + Vec3{0, 1, 0}, {0, -1, 0}, 10, LayerBit(EnvironmentLayer)))
                pieces->transform()->SetPosition(hit->point);
        pieces->SetActive(true);
        if (Flicker* flicker = _flicker.Get()) flicker->StartRoutine(flicker->Blink(1));
    }
    GamePlayManager* gm = _gamePlayManager.Get();
    if (gm)
        if (MakeNoise* noise = gm->_makeNoise.Get(); noise && !_breakSound.empty())
            noise->PlaySFX(_breakSound);
    TraceProp(*this, "break");
    LetOut(at, direction);
    gameObject()->SetActive(false);
}

// Lets out up to `_orangeCount` waiting oranges, then rolls separately for a banana and for one
// weapon.
void BreakableObj::LetOut(Vec3 at, int direction) {
    if (GamePlayManager* gm = _gamePlayManager.Get()) {
        for (int i = 0; i < _orangeCount; ++i) {
            // Dead references go first, so the front one can be used unchecked. Taking it off the
            // list keeps the same orange from being let out twice.
            std::erase_if(gm->_oranges, [](const Ref<Orange>& o) { return !o; });
            if (gm->_oranges.empty()) break;
            Orange* orange = gm->_oranges.front().Get();
            gm->_oranges.erase(gm->_oranges.begin());
            orange->_orangeCount = 1;
            orange->Spawn(at);
        }
    }
    // The roll is a whole number from 0 to 99, so a chance of 30 wins on 0 to 29; 0 never wins and
    // 100 always does.
    if (_spawnBananaChance > static_cast<float>(Random::Range(0, 100))) {
        if (PrefabRef prefab = Resources::Load("Banana")) {
            GameObject* o = world()->Instantiate(*prefab, at, Quat::Identity());
            if (Banana* banana = o->GetComponent<Banana>()) {
                // Zero leaves the banana the value from its prefab.
                if (_bananaHealthPercent > 0) banana->_healthPercent = _bananaHealthPercent;
                banana->Spawn(at, direction);
            }
        } else {
            Log::Error(gameObject()->name() + ": no \"Banana\" to let out");
        }
    }
    if (_spawnWeapons.empty() || !(_spawnChance > static_cast<float>(Random::Range(0, 100)))) return;
    const int weaponNo =
        _spawnWeapons[static_cast<size_t>(Random::Range(0, static_cast<int>(_spawnWeapons.size())))];
    const std::string path = Config::WeaponResourcePath(weaponNo);
    PrefabRef prefab = path.empty() ? nullptr : Resources::Load(path);
    if (!prefab) {
        Log::Error(gameObject()->name() + ": no weapon " + std::to_string(weaponNo) + " to let out");
        return;
    }
    GameObject* o = world()->Instantiate(*prefab, at, Quat::Identity());
    if (Rigidbody* body = o->GetComponent<Rigidbody>()) {
        const float k = Time::fixedDeltaTime() * Config::FORCE_MULTIPLYER;
        const float a = Random::Range(-0.2f, 0.2f);
        const float b = Random::Range(0.2f, 0.4f);
        // The weapon is tossed up and along z in the blow's direction, with a small random push
        // sideways.
        body->AddForce({a * k, 1.5f * k, b * static_cast<float>(direction) * k});
    }
}

// ---------------------------------------------------------------- throws and drops

void BreakableObj::Throw(int direction, uint32_t hitLayerMask) {
    // Forgets whom an earlier throw touched, so that they can be hit again.
    _hitBefore.clear();
    _throwed = true;
    _throwedCheck = true;
    _throwDirection = direction;
    HitLayerMask = hitLayerMask;
    if (Rigidbody* body = _myRigidBody.Get()) body->SetKinematic(false);
    AddForce(_throwForce, static_cast<float>(direction));
    TraceProp(*this, "throw");
    StartRoutine(ThrowCheck4Hit());
}

// Unlike Throw, this starts no search for targets: a dropped prop hurts nobody on the way down and
// just breaks on landing.
void BreakableObj::Drop(int direction) {
    _throwed = true;
    if (Rigidbody* body = _myRigidBody.Get()) body->SetKinematic(false);
    AddForce({Random::Range(-0.5f, 0.5f), Random::Range(0.5f, 1.2f)}, static_cast<float>(direction));
    TraceProp(*this, "drop");
}

Routine BreakableObj::ThrowCheck4Hit() {
    co_await Seconds(0.01);
    while (_throwedCheck) {
        Check4Hit();
        co_await NextFrame();
    }
}

// The attack's width lies along z, the line of flight, and the reach across it is fixed. Without a
// physics system nothing is found.
std::vector<Collider*> BreakableObj::DrawHitBox(Vec2 size) const {
    PhysicsSystem* ps = PhysicsSystem::Of(world());
    if (!ps) return {};
    return ps->OverlapBox(transform()->position(), {1.5f, size.y, size.x / 2}, Quat::Identity(),
                          HitLayerMask);
}

void BreakableObj::Check4Hit() {
    const int destroyable = world()->project().LayerIndex("DestroyableObject").value_or(-1);
    bool hit = false;
    for (Collider* collider : DrawHitBox(_throwAttack.CollSize)) {
        Ref<Collider> ref(collider);
        if (std::find(_hitBefore.begin(), _hitBefore.end(), ref) != _hitBefore.end()) continue;
        // Noted before the tests below, so a collider passed over now, such as a fighter lying
        // down, stays ignored for the rest of this throw.
        _hitBefore.push_back(ref);
        GameObject* object = collider->gameObject();
        if (object->layer() == destroyable) {
            BreakableObj* other = object->GetComponent<BreakableObj>();
            if (!other || other == this) continue;
            Log::Info(object->name());
            other->Breake(_throwDirection);
            hit = true;
            continue;
        }
        CharacterControl* victim = object->GetComponentInParent<CharacterControl>();
        if (!victim) continue;
        // A fighter that cannot react (a guard, a hold) stops the prop unhurt.
        if (!victim->CanReact(_throwAttack)) {
            hit = true;
            continue;
        }
        if (victim->_state == AnimStates::KNOCKDOWN || victim->_state == AnimStates::DEATH) continue;
        victim->_attackDirection = _throwDirection;
        victim->MakeReaction(_throwAttack, _currentDamage, Ref<Weapons>(), true, false);
        hit = true;
    }
    // Checked only after the loop, so one throw can strike several targets in the same frame
    // before the prop breaks.
    if (!hit) return;
    _throwedCheck = false;
    Breake(_throwDirection);
}

void BreakableObj::AddForce(Vec2 force, float direction) {
    Rigidbody* body = _myRigidBody.Get();
    if (!body) return;
    const float k = Time::fixedDeltaTime() * Config::FORCE_MULTIPLYER;
    // Clearing the old motion makes the toss depend on `force` alone.
    body->SetVelocity({});
    body->SetAngularVelocity({});
    // The force's x runs along z in the world, turned by `direction`; its y is up.
    body->AddForce({0, force.y * k, force.x * direction * k});
    body->SetAngularVelocity({0, -direction * kMaxSpin, 0});
}

void BreakableObj::OnCollisionEnter(const Collision& collision) {
    if (collision.otherLayer != EnvironmentLayer) return;
    // Touching the ground ends the search for targets even if the prop doesn't break. One that was
    // neither thrown nor dropped stops at the next line and stays whole.
    _throwedCheck = false;
    if (!_throwed) return;
    _throwed = false;
    Breake(_throwDirection);
}

}  // namespace ob
