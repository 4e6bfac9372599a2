/*
 * Publishes the environment name as a field, so it can be set to something other than its default.
 */
#include "app/flow/services_initializer.h"
#include "engine/core/component_registry.h"

namespace ob {

void ServicesInitializer::Describe(ComponentDesc<ServicesInitializer>& d) {
    d.field("environment", &ServicesInitializer::environment);
}

}  // namespace ob
