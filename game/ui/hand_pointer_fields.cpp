/*
 * Binds the pulse's speed, delay and opacity curve to their content names; the image is left to
 * Awake, which finds it.
 */
#include "engine/core/component_registry.h"
#include "game/level/cam_shake.h"  // how a curve reads
#include "game/level/game_play_manager.h"
#include "game/ui/hand_pointer.h"

namespace ob {

void HandPointer::Describe(ComponentDesc<HandPointer>& d) {
    d.field("speed", &HandPointer::speed)
        .field("delayBeforeStart", &HandPointer::delayBeforeStart)
        .field("alphaCurve", &HandPointer::alphaCurve);
}

}  // namespace ob
