/*
 * Drives a world from a plain loop in which game time depends only on the number of frames; the
 * optional clock measures each step without changing it.
 */
#include "engine/headless/runner.h"

namespace ob {

int64_t HeadlessRunner::Run(World& world, const std::function<bool()>& over, FrameClock* clock) {
    int64_t frames = 0;
    while (!over()) {
        if (clock)
            clock->Time([&] { world.RunFrame(kFrameSeconds); });
        else
            world.RunFrame(kFrameSeconds);
        ++frames;
    }
    return frames;
}

}  // namespace ob
