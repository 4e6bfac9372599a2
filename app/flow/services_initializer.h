#pragma once
// Starts the game's outside-world services (engine/device/game_services.h) when
// it starts (Start, once), with `environment` as the deployment they talk to.
// It does not wait: the services start over the next frames, a failure is
// logged once by the services and the start-up goes on regardless.

#include <string>

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class ServicesInitializer : public Component {
  public:
    static void Describe(ComponentDesc<ServicesInitializer>& d);  // flow_fields.cpp

    std::string environment = "production";

    void Start() override;
};

}  // namespace ob
