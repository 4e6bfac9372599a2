// The services initialiser starts the outside-world services without waiting.
#include "app/flow/services_initializer.h"

#include <gtest/gtest.h>

#include "engine/device/game_services.h"
#include "flow_fixture.h"

namespace ob::test {
namespace {

using ServicesStart = FlowFixture;

// [Flow][Services] Its environment reaches the services, which start over the next frames
TEST_F(ServicesStart, StartsTheServicesWithItsEnvironment) {
    GameServices services;
    world.AddSystem(&services);
    GameServices::SetCurrent(&services);
    std::string seen;
    services.Add("ads", [&](const std::string& environment) { seen = environment; });
    auto* init = world.CreateObject("Services")->AddComponent<ServicesInitializer>();
    init->environment = "staging";
    EXPECT_EQ(services.state(), GameServices::State::Waiting);
    Step(2);
    EXPECT_EQ(seen, "staging");
    EXPECT_EQ(services.state(), GameServices::State::Done);
    world.RemoveSystem(&services);
}

}  // namespace
}  // namespace ob::test
