/*
 * Ties the blink's four designer settings to the key names under which the content loader reads
 * them.
 */
#include "engine/core/component_registry.h"
#include "game/fighter/flicker.h"

namespace ob {

void Flicker::Describe(ComponentDesc<Flicker>& d) {
    d.field("flickerSpeedStart", &Flicker::flickerSpeedStart)
        .field("flickerSpeedEnd", &Flicker::flickerSpeedEnd)
        .field("Duration", &Flicker::Duration)
        .field("GFX", &Flicker::GFX);
}

}  // namespace ob
