/*
 * Empty descriptions: neither marker has a field or operation to publish.
 */
#include "app/flow/keep_alive.h"
#include "engine/core/component_registry.h"

namespace ob {

void DoNotDestroy::Describe(ComponentDesc<DoNotDestroy>&) {}
void DontDestroyCP::Describe(ComponentDesc<DontDestroyCP>&) {}

}  // namespace ob
