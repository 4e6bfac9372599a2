/*
 * Lets content set the time scale that slow motion runs at.
 */
#include "engine/core/component_registry.h"
#include "game/level/cam_slow_motion_delay.h"

namespace ob {

void CamSlowMotionDelay::Describe(ComponentDesc<CamSlowMotionDelay>& d) {
    d.field("slowMotionTimeScale", &CamSlowMotionDelay::slowMotionTimeScale);
}

}  // namespace ob
