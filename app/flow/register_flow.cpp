/*
 * Ties each start-up component type, the advertising initialiser included, to the string it is
 * registered under; the string is separate from the C++ name, so renaming a class does not change
 * it.
 */
#include "app/flow/register_flow.h"

#include "app/ads/applovin_initializer.h"
#include "app/flow/consent.h"
#include "app/flow/keep_alive.h"
#include "app/flow/services_initializer.h"
#include "app/flow/splash.h"
#include "engine/core/component_registry.h"

namespace ob {

void RegisterFlowComponents() {
    Register<SplashScene>("SplashScene");
    Register<Splash>("Splash");
    Register<SplashScreen>("SplashScreen");
    Register<DoNotDestroy>("DoNotDestroy");
    Register<DontDestroyCP>("DontDestroyCP");
    Register<ServicesInitializer>("ServicesInitializer");
    Register<Consent>("Consent");
    Register<ApplovinInitializer>("ApplovinInitializer");
}

}  // namespace ob
