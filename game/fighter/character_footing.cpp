// Fighters stand on the street, never on each other. Capsules stacked on one
// another would otherwise stay put: a fighter on a head or on a body keeps its
// airborne state (AIR makes no decisions, KNOCKINGDOWN can be reached by no
// blow) for as long as the one below stays where it is. So a fighter whose feet
// rest on another fighter slides off along the street, and an airborne fighter
// that has come to rest on the street without a new contact lands all the same.
#include "game/fighter/character_footing.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_components.h"
#include "game/fighter/character_control.h"
#include "game/level/game_play_manager.h"

namespace ob {

namespace {

// The height of the top of a fighter's body in the world.
float TopOf(const Collider& c) {
    const Transform* t = c.transform();
    const float scale = t->lossyScale().y;
    float half = 0;
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c))
        half = capsule->height / 2;
    else if (const auto* box = dynamic_cast<const BoxCollider*>(&c))
        half = box->size.y / 2;
    else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c))
        half = sphere->radius;
    return t->position().y + (c.center.y + half) * scale;
}

}  // namespace

FootingStep PlanFooting(const FootingView& v) {
    FootingStep step;
    if (v.onFighter) {
        // Away from the one below; straight on top, back the way it faces.
        int side = std::abs(v.belowDz) > 0.02f ? (v.belowDz > 0 ? 1 : -1) : -v.direction;
        // Never into a bound it is held inside: the clamp would pin it on top.
        if ((side > 0 && v.roomRight < kFootingSlideRoom) || (side < 0 && v.roomLeft < kFootingSlideRoom))
            side = -side;
        step.slide = side;
    }
    const bool airborne = v.state == AnimStates::AIR || v.state == AnimStates::KNOCKINGDOWN;
    const bool still = v.groundDistance > 0 && v.groundDistance <= kFootingStreetReach &&
                       std::abs(v.verticalSpeed) < kFootingStillSpeed && !v.onFighter;
    step.restingFor = airborne && still ? v.restingFor + v.dt : 0;
    step.land = step.restingFor >= kFootingRestToLand && !v.landed;
    if (step.land) step.restingFor = 0;
    return step;
}

void CharacterControl::KeepFooting() {
    PhysicsSystem* ps = physics();
    Rigidbody* body = _myRigidbody.Get();
    if (!ps || !body || _state == AnimStates::GRABBED || _iamGrabbed) {
        restingFor_ = 0;
        perched_ = false;
        return;
    }
    const Vec3 root = transform()->position();
    FootingView view;
    view.verticalSpeed = body->velocity().y;
    // A thin box under the soles, against the fighters' layers; what it finds
    // counts as a perch when the soles are up at the top of that body (a fighter
    // beside this one, or one it jumps past, is no perch) and this one is not on
    // its way up.
    // Only a body whose top is up at the soles can be a perch, so the others are
    // ruled out before the box is tested against their shapes.
    const uint32_t fighters = LayerBit(gameObject()->layer()) | (EnemyLayer >= 0 ? LayerBit(EnemyLayer) : 0u);
    const auto perch = [&](const Collider& c) {
        return c.gameObject() != gameObject() && root.y >= TopOf(c) - kFootingPerchDepth;
    };
    if (view.verticalSpeed < kFootingRisingSpeed) {
        const std::vector<Collider*> below =
            ps->OverlapBox(root + Vec3{0, -0.06f, 0}, {0.2f, 0.07f, 0.2f}, Quat::Identity(), fighters, perch);
        if (!below.empty()) {
            view.onFighter = true;
            view.belowDz = root.z - below.front()->transform()->position().z;
        }
    }
    view.state = _state;
    view.direction = _direction;
    view.groundDistance = DistanceToGround();
    view.restingFor = restingFor_;
    if (landedIn_ != _state) landedIn_ = AnimStates::IDLE;
    view.landed = landedIn_ == _state && _state != AnimStates::IDLE;
    view.dt = Time::deltaTime();
    if (GamePlayManager* gm = _gamePlayManager.Get(); gm && gm->_clampCharacterPositions && _stayInStage) {
        const float inset = IsHero() ? 0.0f : 1.0f;
        view.roomLeft = root.z - (gm->_left + inset);
        view.roomRight = (gm->_right - inset) - root.z;
    }
    const FootingStep step = PlanFooting(view);
    restingFor_ = step.restingFor;
    perched_ = step.slide != 0;
    if (step.slide != 0) {
        Vec3 v = body->velocity();
        v.z = static_cast<float>(step.slide) * kFootingSlideSpeed;
        body->SetVelocity(v);
    }
    if (step.land) TouchDown();
}

}  // namespace ob
