/*
 * Slows the game for a stretch of real time.
 */
#include "game/level/cam_slow_motion_delay.h"

#include "engine/core/time.h"

namespace ob {

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
    // An older routine left running would set the scale back to 1 before the new duration is over.
    StopRoutine(running_);
    running_ = StartRoutine(SlowMotionRoutine(duration));
}

Routine CamSlowMotionDelay::SlowMotionRoutine(float duration) {
    Time::SetTimeScale(slowMotionTimeScale);
    const double start = Time::realtimeSinceStartup();
    while (Time::realtimeSinceStartup() < start + duration)
        co_await NextFrame();
    Time::SetTimeScale(1);
}

}  // namespace ob
