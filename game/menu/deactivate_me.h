#pragma once
// Switches its object off a fixed time after it was switched on (a notice that
// shows for a moment). Switching the object off before then cancels the pending
// switch-off, so switching it on again waits the full time anew.

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class DeactivateMe : public Component {
  public:
    static void Describe(ComponentDesc<DeactivateMe>& d);  // deactivate_me_fields.cpp
    float LifeTime = 1;                                    // seconds of game time

    // Schedules the named call "DAME" after LifeTime.
    void OnEnable() override;
    // Cancels a pending "DAME".
    void OnDisable() override;
    // Switches the object off.
    void DAME();
};

}  // namespace ob
