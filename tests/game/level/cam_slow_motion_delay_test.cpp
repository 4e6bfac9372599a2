// Slow motion for a moment, measured in real time.
#include "game/level/cam_slow_motion_delay.h"

#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace ob {
namespace {

class LevelSlowMotion : public test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        slow = world.CreateObject("FightCamera")->AddComponent<CamSlowMotionDelay>();
    }
    // Steps until the time scale is back at 1 and returns the real seconds that took.
    double RunUntilNormal(double started) {
        for (int i = 0; i < 600 && world.time().timeScale != 1; ++i)
            Step();
        return world.time().realtime - started;
    }
    CamSlowMotionDelay* slow = nullptr;
};

// [Level][SlowMotion] One slow motion runs the game at 0.2 and ends on time in real
// seconds, although the game clock moved only a fifth as far.
TEST_F(LevelSlowMotion, EndsAfterItsRealDuration) {
    Step();
    const double start = world.time().realtime;
    const double gameStart = world.time().time;
    slow->StartSlowMotionDelay(0.5f);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.2f);
    double took = RunUntilNormal(start);
    EXPECT_GE(took, 0.5 - 1e-6);
    EXPECT_LT(took, 0.5 + test::kFrame + 1e-6);
    EXPECT_NEAR(world.time().time - gameStart, 0.5 * 0.2, 2 * test::kFrame);
}

// [Level][SlowMotion] Two slow motions 0.3 s apart (0.5 s, then 0.1 s): the second
// replaces the first, so time runs normally again 0.4 s after the first began.
TEST_F(LevelSlowMotion, SecondSlowMotionReplacesTheFirst) {
    Step();
    const double start = world.time().realtime;
    slow->StartSlowMotionDelay(0.5f);
    Simulate(0.3);
    ASSERT_FLOAT_EQ(world.time().timeScale, 0.2f);
    slow->StartSlowMotionDelay(0.1f);
    double took = RunUntilNormal(start);
    EXPECT_GE(took, 0.4 - 1e-6);
    EXPECT_LT(took, 0.4 + test::kFrame + 1e-6);
    Simulate(0.5);  // the first one is gone: nothing sets the scale again
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
}

// [Level][SlowMotion] A pause in between (time scale 0) neither stretches the slow
// motion nor survives its end: the end sets the scale back to 1.
TEST_F(LevelSlowMotion, EndRestoresNormalTimeAfterAPause) {
    Step();
    const double start = world.time().realtime;
    slow->StartSlowMotionDelay(0.2f);
    Step(3);
    world.SetTimeScale(0);
    double took = RunUntilNormal(start);
    EXPECT_LT(took, 0.2 + test::kFrame + 1e-6);
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
}

}  // namespace
}  // namespace ob
