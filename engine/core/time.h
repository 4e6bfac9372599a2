#pragma once
// The game clocks, read anywhere through these statics (they read the current world).
// - deltaTime: this frame's time × timeScale (the frame time clamped to 0.1 s);
//   inside FixedUpdate it is the fixed step.
// - unscaledDeltaTime: this frame's time, clamped, unscaled.
// - time: the scaled clock; unscaledTime: the unscaled clock.
// - realtimeSinceStartup: wall time on the desktop, the virtual clock headless.
// - fixedDeltaTime: 0.02 s. timeScale: 1 in play, 0 in pause, lower in slow motion;
//   every scene load sets it back to 1.

#include <cstdint>

namespace ob {

struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.1f;
    int maxFixedStepsPerFrame = 8;
    double accumulator = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // traced as "timescale" when it changes
    static int64_t frameCount();
};

}  // namespace ob
