// The cosine ease shared by the camera and the blink effects.
#include "game/level/math_utilities.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// [Level][MathUtilities] Coserp starts at `start`, ends exactly at `end`, eases in
// (below the straight line in between) and holds `end` past 1.
TEST(LevelMathUtilities, CoserpEasesInFromStartToEnd) {
    struct Case {
        float value, expected;
    } cases[] = {
        {0.0f, 0.0f},        {1.0f, 10.0f}, {0.5f, 2.9289322f},  // 10 × (1 − cos 45°), below the linear 5
        {0.25f, 0.7612047f}, {2.0f, 10.0f},                      // 1 − cos 180° = 2, clamped to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_NEAR(MathUtilities::Coserp(0, 10, c.value), c.expected, 1e-5f);
    }
    EXPECT_EQ(MathUtilities::Coserp(0, 10, 1), 10.0f);  // exactly, not 9.99999
    EXPECT_NEAR(MathUtilities::Coserp(4, -2, 0.5f), 4 - 6 * 0.29289322f, 1e-5f);
}

}  // namespace
}  // namespace ob
