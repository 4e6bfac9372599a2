/*
 * Lists the follow settings that content may set by name. The current distance and height stay
 * out, because Awake overwrites them with the normal framing anyway.
 */
#include "engine/core/component_registry.h"
#include "game/level/cam_follow.h"

namespace ob {

void CamFollow::Describe(ComponentDesc<CamFollow>& d) {
    d.field("_target", &CamFollow::_target)
        .field("_distanceToTarget", &CamFollow::_distanceToTarget)
        .field("_distanceToTargetB", &CamFollow::_distanceToTargetB)
        .field("_heightOffset", &CamFollow::_heightOffset)
        .field("_heightOffsetB", &CamFollow::_heightOffsetB)
        .field("_viewAngle", &CamFollow::_viewAngle)
        .field("_damp", &CamFollow::_damp)
        .field("_minLeft", &CamFollow::_minLeft)
        .field("_maxRight", &CamFollow::_maxRight);
}

}  // namespace ob
