/*
 * Names the two banana values that content may set: healing and reach.
 */
#include "engine/core/component_registry.h"
#include "game/level/banana.h"

namespace ob {

void Banana::Describe(ComponentDesc<Banana>& d) {
    d.field("_healthPercent", &Banana::_healthPercent).field("_pickUpRange", &Banana::_pickUpRange);
}

}  // namespace ob
