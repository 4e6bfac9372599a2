/*
 * Exposes the pickup range to content; the other members are not described.
 */
#include "engine/core/component_registry.h"
#include "game/level/orange.h"

namespace ob {

void Orange::Describe(ComponentDesc<Orange>& d) {
    d.field("_pickUpRange", &Orange::_pickUpRange);
}

}  // namespace ob
