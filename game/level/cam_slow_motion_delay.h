#pragma once
// Slow motion for a moment: the whole game runs at slowMotionTimeScale for a
// number of real seconds, then at 1 again.

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class CamSlowMotionDelay : public Component {
  public:
    // The designer fields the content loader reads (cam_slow_motion_delay_fields.cpp).
    static void Describe(ComponentDesc<CamSlowMotionDelay>& d);

    float slowMotionTimeScale = 0.2f;  // the game's time scale during slow motion

    // Stops a slow motion that is still running on this component and starts a new
    // one: the new duration counts from now, and the end always restores time
    // scale 1 (whatever set the scale in between, a pause included).
    void StartSlowMotionDelay(float duration);

    // The routine behind it. Sets the time scale at once, then checks once a frame
    // (routine phase, after Update) whether `duration` seconds of real time have
    // passed since it began; the first frame that finds so sets the scale to 1 and
    // ends. Real time runs on during slow motion and pauses, so it ends on time.
    // Stops, leaving the scale as it is, if the camera object is deactivated or
    // destroyed.
    Routine SlowMotionRoutine(float duration);

  private:
    RoutineHandle running_;
};

}  // namespace ob
