// The wall-time record of a run's frames: its median and its latest second.
#include "engine/core/frame_clock.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// [Core][FrameClock] The median of odd and even counts, and the latest second: a
// long frame alone fills it; short frames after it push it out again.
TEST(CoreFrameClock, MedianAndTheLatestSecond) {
    FrameClock clock;
    EXPECT_EQ(clock.MedianSeconds(), 0);
    EXPECT_EQ(clock.RecentFps(), 0);
    for (double s : {0.03, 0.01, 0.02})
        clock.Add(s);
    EXPECT_FLOAT_EQ(clock.MedianSeconds(), 0.02f);
    clock.Add(0.04);
    EXPECT_FLOAT_EQ(clock.MedianSeconds(), 0.03f);  // the upper middle of four
    EXPECT_NEAR(clock.RecentSeconds(), 0.025, 1e-6);

    clock.Add(2.0);
    EXPECT_NEAR(clock.RecentFps(), 0.5, 1e-6);
    for (int i = 0; i < 100; ++i)
        clock.Add(0.02);
    EXPECT_NEAR(clock.RecentFps(), 50, 1e-3);
    EXPECT_FLOAT_EQ(clock.MedianSeconds(), 0.02f);
    EXPECT_EQ(clock.frames(), 105u);
}

}  // namespace
}  // namespace ob
