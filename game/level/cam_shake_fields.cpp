/*
 * Lists the shake's three curves and its scale, sign and length settings that content may set by
 * name.
 */
#include "engine/core/component_registry.h"
#include "game/level/cam_shake.h"

namespace ob {

void CamShake::Describe(ComponentDesc<CamShake>& d) {
    d.field("camShakeX", &CamShake::camShakeX)
        .field("camShakeY", &CamShake::camShakeY)
        .field("camShakeZ", &CamShake::camShakeZ)
        .field("multiplier", &CamShake::multiplier)
        .field("randomize", &CamShake::randomize)
        .field("time", &CamShake::time);
}

}  // namespace ob
