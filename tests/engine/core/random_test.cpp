// The seeded generator's range and chance rules.
#include "engine/core/random.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// [Core][Random] Integer ranges exclude the upper bound; float ranges include both ends.
TEST(CoreRandom, RangeRules) {
    Random::Seed(42);
    bool sawLo = false, sawTop = false;
    for (int i = 0; i < 10000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLo |= v == 0;
        sawTop |= v == 2;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLo && sawTop);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

// [Core][Random] A chance of 0 never succeeds, 100 always does; the same seed repeats.
TEST(CoreRandom, ChanceAndDeterminism) {
    Random::Seed(7);
    int hits = 0;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(Random::Chance(0));
        EXPECT_TRUE(Random::Chance(100));
        hits += Random::Chance(25);
    }
    EXPECT_NEAR(hits, 250, 60);
    Random::Seed(99);
    uint64_t a = Random::Next();
    Random::Seed(99);
    EXPECT_EQ(Random::Next(), a);
}

}  // namespace
}  // namespace ob
