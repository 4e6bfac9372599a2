#pragma once
// The fight camera's follow: it keeps the camera beside the hero at a side
// distance and a height, eases toward that spot on each axis at its own rate, and
// never scrolls left of the level's start or right of the running wave's end.
//
// The street runs along z and the camera stands off to the side on +x, looking
// across the street. The rig object carries CamFollow (its own transform is
// moved); the camera itself is a child whose local offset CamShake moves.

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class CamFollow : public Component {
  public:
    // The designer fields the content loader reads (cam_follow_fields.cpp).
    static void Describe(ComponentDesc<CamFollow>& d);

    // Designer fields (defaults of a new component).
    TransformRef _target;           // what is followed: the hero, set by the level driver
    float _distanceToTarget = 13;   // normal side distance, added to the target's x
    float _distanceToTargetT = 0;   // current side distance (eased toward by the follow)
    float _distanceToTargetB = 11;  // side distance of the boss framing
    float _heightOffset = 3;        // normal height above the target
    float _heightOffsetT = 0;       // current height
    float _heightOffsetB = 2.5f;    // height of the boss framing
    Vec3 _viewAngle{6.3f, -90, 0};  // local Euler angles in degrees, applied every frame
    Vec3 _damp{3, 2, 3};            // easing rate per axis, per second
    float _minLeft = 0;             // smallest camera z: the level's start point
    float _maxRight = 0;            // largest camera z: the running wave's end point

    // Places the camera at once where it would settle for a target at `position`
    // (the level driver calls it with the hero's spawn point).
    void SetPosition(Vec3 position);

    // Framing presets: they only change the side distance and height the follow
    // eases toward, so a change glides in over the following frames.
    void Reset();          // normal: _distanceToTarget, _heightOffset
    void CloserEffect();   // grabbing: 8, 2
    void PowerUpEffect();  // power-up: 14, 3
    void BossEffect();     // boss fight: _distanceToTargetB, _heightOffsetB

    // Awake (creation): normal framing, the camera at (0, 8, 0).
    void Awake() override;
    // LateUpdate, once a frame after every fighter has moved and been clamped:
    // while the target exists, ease each axis toward its spot by _damp × the
    // frame's scaled time (factor clamped to 0..1), clamp z to [_minLeft, _maxRight]
    // and apply _viewAngle. At time scale 0 the camera stands still.
    void LateUpdate() override;
};

}  // namespace ob
