/*
 * Both markers do their work in Awake with one call on the world and keep no state.
 */
#include "app/flow/keep_alive.h"

#include "engine/core/world.h"

namespace ob {

void DoNotDestroy::Awake() {
    world()->DontDestroyOnLoad(gameObject());
}

void DontDestroyCP::Awake() {
    world()->DontDestroyOnLoad(gameObject());
}

}  // namespace ob
