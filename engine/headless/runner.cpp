#include "engine/headless/runner.h"

namespace ob {

RunStats HeadlessRunner::Run(World& world, const RunLimits& limits) {
    auto start = std::chrono::steady_clock::now();
    RunStats stats;
    const double startGame = world.time().time;
    for (;;) {
        if (limits.frames && stats.frames >= *limits.frames) break;
        if (limits.seconds && world.time().time - startGame >= *limits.seconds - 1e-9) break;
        world.RunFrame(kFrameSeconds);
        ++stats.frames;
        if (limits.done && limits.done(world)) break;
    }
    stats.gameSeconds = world.time().time - startGame;
    stats.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return stats;
}

}  // namespace ob
