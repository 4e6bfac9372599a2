#pragma once
// The headless run loop: no window, no audio device, a fixed 1/60 s frame on a
// virtual clock, as fast as the machine goes. Every scene runs in it.

#include <cstdint>
#include <functional>

#include "engine/core/frame_clock.h"
#include "engine/core/world.h"

namespace ob {

class HeadlessRunner {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // Steps the world one fixed frame at a time until `over` is true. It is asked
    // before every frame, so a run that is over at once steps none. Returns the
    // number of frames stepped. With a `clock`, each frame's wall time goes to it.
    static int64_t Run(World& world, const std::function<bool()>& over, FrameClock* clock = nullptr);
};

}  // namespace ob
