#pragma once
// The headless run loop: no window, no audio device, a fixed 1/60 s frame on a
// virtual clock, as fast as the machine goes. Every scene runs in it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/world.h"

namespace ob {

struct RunLimits {
    std::optional<int64_t> frames;  // --frames
    std::optional<double> seconds;  // --seconds of game time
    // Asked after every frame; true ends the run (the game's "level decided 5 s ago").
    std::function<bool(World&)> done;
};

struct RunStats {
    int64_t frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
};

class HeadlessRunner {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // Steps the world until a limit or `done` says stop. With no limit at all it
    // runs until `done` is true.
    static RunStats Run(World& world, const RunLimits& limits);
};

}  // namespace ob
