// The fighter's body in the street: walking, turning, the ground below, jumping,
// landing, the clamp to the fight's bounds and the blob shadow.
#include <cmath>

#include "engine/anim/animator_component.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics_components.h"
#include "game/control/breakable_obj.h"
#include "game/control/enemy_control.h"
#include "game/data/config.h"
#include "game/fighter/character_control.h"
#include "game/level/game_play_manager.h"
#include "game/level/math_utilities.h"

namespace ob {

// ---------------------------------------------------------------- state gates

bool CharacterControl::CantMove() const {
    using S = AnimStates;
    return StateIn(_state, {S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::ATTACK, S::PICK, S::GRAB,
                            S::GRABBED, S::DEFENCE, S::DEATH, S::LIFT, S::ROLEFIGHT});
}

bool CharacterControl::CantRotate() const {
    // A fighter may turn during its own attack, but not walk.
    return _state != AnimStates::ATTACK && CantMove();
}

bool CharacterControl::CantJump() const {
    using S = AnimStates;
    return StateIn(_state, {S::JUMP, S::AIR, S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP,
                            S::JUMPATTACK, S::PICK, S::GRABBED, S::DEFENCE, S::DEATH, S::LIFT, S::ROLEFIGHT});
}

// ---------------------------------------------------------------- walking and turning

void CharacterControl::WalkAnimation(float value) {
    if (CantMove()) return;
    if (Animator* a = _animator.Get()) a->SetFloat("Speed", value, 0.05f, Time::deltaTime());
}

void CharacterControl::Movement(Vec3 axis) {
    if (CantMove() || perched_) return;
    const float s = _speed * _powerUpSpeedMultiplyer * Time::deltaTime();
    Transform* root = transform();
    root->Translate(root->TransformDirection({-axis.x * s, 0, axis.z * s}));
}

void CharacterControl::LookatDirection() {
    if (CantRotate()) return;
    const float target = _direction == 1 ? 0.0f : 180.0f;
    _rot = LerpF(_rot, target, Clamp01(_rotSpeed * Time::deltaTime()));
    if (Transform* model = _animatorTransform.Get()) model->SetRotation(Quat::Euler({0, _rot, 0}));
}

void CharacterControl::ChangeDirection() {
    _direction = -_attackDirection;
    _rot = _direction == 1 ? 0.0f : 180.0f;
    if (Transform* model = _animatorTransform.Get()) model->SetRotation(Quat::Euler({0, _rot, 0}));
}

// ---------------------------------------------------------------- ground and jumping

float CharacterControl::DistanceToGround() const {
    PhysicsSystem* ps = PhysicsSystem::Of(world());
    if (!ps) return 0;
    const uint64_t bodies = ps->QueryState();
    const uint64_t rootVersion = transform()->version();
    if (groundRay_.frame == Time::frameCount() && groundRay_.rootVersion == rootVersion &&
        groundRay_.bodies == bodies)
        return groundRay_.distance;  // the same ray through the same bodies
    const Vec3 from = transform()->position() + Vec3{0, 0.2f, 0};
    auto hit = ps->Raycast(from, {0, -1, 0}, 10, LayerBit(EnvironmentLayer));
    groundRay_ = {Time::frameCount(),
                  rootVersion,
                  bodies,
                  hit.has_value(),
                  hit ? hit->point : Vec3{},
                  hit ? hit->normal : Vec3{0, 1, 0},
                  hit ? hit->distance : 0};
    return groundRay_.distance;
}

void CharacterControl::Jump() {
    // While carrying an object the jump button throws it.
    if (_lifting) {
        LiftThrow();
        return;
    }
    if (!CantJump() && DistanceToGround() <= 0.5f) SetAnimBool("Jump", true);
}

void CharacterControl::Jumping() {
    if (_lifting || CantJump() || DistanceToGround() > 0.5f) return;
    SetAnimBool("Col2Ground", false);
    SetAnimBool("JumpAttacking", false);
    CancelStandUpInvoke();
    ShowDustEffectJump();
    PlayVoice("Jump");
    SetAnimBool("Jump", false);
    _state = AnimStates::JUMP;
    if (Rigidbody* body = _myRigidbody.Get())
        body->AddForce({0, _jumpForce * Time::fixedDeltaTime() * Config::FORCE_MULTIPLYER, 0},
                       ForceMode::Force);
}

// ---------------------------------------------------------------- contacts

void CharacterControl::OnCollisionEnter(const Collision& collision) {
    if (_dontRun || _state == AnimStates::DEATH) return;
    using S = AnimStates;
    if (collision.otherLayer == EnvironmentLayer) TouchDown();
    if (collision.otherLayer == DestroyableObjectLayer) {
        GameObject* other = collision.other.Get();
        BreakableObj* prop = other ? other->GetComponent<BreakableObj>() : nullptr;
        if (!prop) return;
        if (StateIn(_state, {S::JUMP, S::AIR})) {
            prop->Breake(_direction);
        } else if (_state == S::KNOCKINGDOWN) {
            // A knocked-down fighter faces its attacker: the prop breaks the way it flies.
            prop->Breake(-_direction);
        } else if (_state == S::IDLE) {
            // An idle enemy walking into a prop turns to it and lifts it or punches
            // it out of its way. Facing the hero instead, it would strike the air
            // and stay stuck wherever the prop stops it (short of a weapon lying
            // by the prop, or backed into it), striking again at every new touch.
            if (EnemyControl* enemy = _enemyControl.Get()) {
                _direction = other->transform()->position().z >= transform()->position().z ? 1 : -1;
                LookatDirection();
                if (enemy->_canLift && Random::Range(0, 2) == 0)
                    GrabCombo();
                else
                    PunchCombo();
            }
        }
    }
    // Bumping into anything else does nothing.
}

void CharacterControl::TouchDown() {
    using S = AnimStates;
    if (StateIn(_state, {S::JUMP, S::AIR, S::ATTACK, S::JUMPATTACK})) {
        // A landing. The state stays: the animator's landing leads into idle,
        // whose hook sets IDLE.
        landedIn_ = _state;
        ShowDustEffectLand();
        PlayVoice("Land");
        SetAnimBool("Col2Ground", true);
        SetAnimBool("JumpAttacking", false);
    } else if (_state == S::KNOCKINGDOWN) {
        // A knocked-down fighter hits the ground and slides on in its flight's
        // direction; it gets up after its _standUpTime.
        AddForce({_knockDownForce * 1.3f, 0});
        _state = S::KNOCKDOWN;
        _iamGrabbed = false;
        ShowDustEffectLand();
        PlaySound("Drop");
        PlayVoice("Land");
        CancelStandUpInvoke();
        StandUpInvoke(_standUpTime);
        SetAnimBool("Col2Ground", true);
        SetAnimBool("JumpAttacking", false);
        ShakeCamera(0.3f);
    }
}

void CharacterControl::OnCollisionExit(const Collision& collision) {
    if (_dontRun || _state == AnimStates::DEATH || collision.otherLayer != EnvironmentLayer) return;
    if (_state == AnimStates::KNOCKINGDOWN || _state == AnimStates::JUMP) {
        SetAnimBool("Col2Ground", false);
    } else if (DistanceToGround() > 1 && _state == AnimStates::IDLE) {
        // Walked off an edge with a real drop below.
        _state = AnimStates::AIR;
        SetAnimBool("Col2Ground", false);
    }
}

// ---------------------------------------------------------------- bounds and shadow

void CharacterControl::LateUpdate() {
    if (_dontRun) return;
    GamePlayManager* gm = _gamePlayManager.Get();
    if (!gm || !gm->_clampCharacterPositions) return;
    const Vec3 before = transform()->position();
    Vec3 p = before;
    p.x = Clamp(p.x, gm->_up, gm->_down);
    if (_stayInStage) {
        if (IsHero())
            p.z = Clamp(p.z, gm->_left, gm->_right);
        else
            p.z = Clamp(p.z, gm->_left + 1, gm->_right - 1);
    }
    if (!(p == before)) transform()->SetPosition(p);
}

void CharacterControl::PlaceShadow() {
    Transform* shadow = _ShadowTransform.Get();
    PhysicsSystem* ps = PhysicsSystem::Of(world());
    if (!shadow || !ps) return;
    const Vec3 root = transform()->position();
    // The ground ray of this frame, when the fighter has not moved since it was
    // cast, found the same ground straight below.
    Vec3 point, normal;
    if (groundRay_.frame == Time::frameCount() && groundRay_.rootVersion == transform()->version() &&
        groundRay_.hit && groundRay_.point.y <= root.y && root.y - groundRay_.point.y <= _rayDist) {
        point = groundRay_.point;
        normal = groundRay_.normal;
    } else {
        auto hit = ps->Raycast(root, {0, -1, 0}, _rayDist, LayerBit(EnvironmentLayer));
        if (!hit) return;  // the shadow keeps its last placement
        point = hit->point;
        normal = hit->normal;
    }
    shadow->SetPosition(point + Vec3{0, _yoffset, 0});
    const float scale = _blobShadowSize + (root.y - point.y) / _distanceScale;
    shadow->SetLocalScale({scale, scale, scale});
    if (_followTerrainRotation) shadow->SetRotation(MathUtilities::UpTo(normal));
}

}  // namespace ob
