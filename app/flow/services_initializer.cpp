/*
 * Hands the environment name to the current services object and does nothing when there is none.
 */
#include "app/flow/services_initializer.h"

#include "engine/device/game_services.h"

namespace ob {

void ServicesInitializer::Start() {
    if (GameServices* services = GameServices::Current()) services->InitializeAsync(environment);
}

}  // namespace ob
