#pragma once
// A full-screen panel. When its object becomes active in the hierarchy (OnEnable,
// also when a scene or template builds it active) it writes the trace event
// {"ev":"screen","name":...} with `screenName`, or the object's name when that is
// empty, so tools outside the game can tell which screen is up. Put one on every
// panel that covers the game (pause, game over, a menu page); not on the HUD's
// small parts.

#include <string>

#include "engine/core/object.h"

namespace ob {

class UiScreen : public Component {
  public:
    std::string screenName;
    void OnEnable() override;
};

}  // namespace ob
