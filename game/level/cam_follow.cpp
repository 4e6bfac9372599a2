/*
 * Eases the camera toward a spot beside its target. The presets only change the current distance
 * and height, which LateUpdate then reads.
 */
#include "game/level/cam_follow.h"

#include "engine/core/time.h"

namespace ob {

void CamFollow::SetPosition(Vec3 position) {
    transform()->SetPosition({position.x + _distanceToTargetT, position.y + _heightOffsetT, position.z});
}

void CamFollow::Reset() {
    _distanceToTargetT = _distanceToTarget;
    _heightOffsetT = _heightOffset;
}

void CamFollow::CloserEffect() {
    _distanceToTargetT = 8;
    _heightOffsetT = 2;
}

void CamFollow::PowerUpEffect() {
    _distanceToTargetT = 14;
    _heightOffsetT = 3;
}

void CamFollow::BossEffect() {
    _distanceToTargetT = _distanceToTargetB;
    _heightOffsetT = _heightOffsetB;
}

void CamFollow::Awake() {
    // The current offsets start at 0, so without this the camera would aim at the target's own x
    // and height.
    Reset();
    transform()->SetPosition({0, 8, 0});
}

void CamFollow::LateUpdate() {
    Transform* target = _target.Get();
    if (!target) return;
    const float dt = Time::deltaTime();
    const Vec3 c = transform()->position();
    const Vec3 t = target->position();
    // At a rate of 3 and a frame of 0.02 s this covers 6 percent of the remaining gap.
    float x = LerpF(c.x, t.x + _distanceToTargetT, Clamp01(_damp.x * dt));
    float y = LerpF(c.y, t.y + _heightOffsetT, Clamp01(_damp.y * dt));
    float z = Clamp(LerpF(c.z, t.z, Clamp01(_damp.z * dt)), _minLeft, _maxRight);
    transform()->SetPosition({x, y, z});
    transform()->SetLocalEulerAngles(_viewAngle);
}

}  // namespace ob
