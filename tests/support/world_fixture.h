#pragma once
// A headless world that steps fixed 1/60 s frames, for tests of any subsystem.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/routine_runner.h"
#include "engine/core/world.h"

namespace ob::test {

constexpr double kFrame = 1.0 / 60.0;

class WorldFixture : public ::testing::Test {
  protected:
    void SetUp() override { Assets::Clear(); }
    // Objects go before the test's own members, so hooks that record into them
    // (OnDisable, OnDestroy) still find them.
    void TearDown() override {
        world.DestroyAll();
        Assets::Clear();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.RunFrame(kFrame);
    }
    // Steps until `seconds` of unscaled time have passed.
    void Simulate(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
    World world;
};

}  // namespace ob::test
