#include "engine/headless/runner.h"

namespace ob {

int64_t HeadlessRunner::Run(World& world, const std::function<bool()>& over) {
    int64_t frames = 0;
    while (!over()) {
        world.RunFrame(kFrameSeconds);
        ++frames;
    }
    return frames;
}

}  // namespace ob
