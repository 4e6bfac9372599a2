/*
 * Serves the clocks of whichever World is current; with no world, the getters read a default
 * TimeState whose scale is 1 and whose deltas are 0.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace ob {
namespace {
const TimeState& T() {
    static TimeState idle;
    World* w = World::Current();
    return w ? w->time() : idle;
}
}  // namespace

float Time::deltaTime() {
    // World::RunFrame raises inFixedStep around each fixed step, so one call gives 0.02 there and
    // the scaled frame time in Update.
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(T().time);
}
double Time::timeAsDouble() {
    return T().time;
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().realtime);
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
float Time::timeScale() {
    return T().timeScale;
}
int64_t Time::frameCount() {
    return T().frameCount;
}
void Time::SetTimeScale(float scale) {
    if (World* w = World::Current()) w->SetTimeScale(scale);
}

}  // namespace ob
