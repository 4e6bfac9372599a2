// The values carried between scenes.
#include "game/data/global_variables.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// [GlobalVariables] A level never chosen is played as level 1; Reset brings back
// the start-of-run defaults.
TEST(GlobalVariables, UnchosenLevelPlaysAsOneAndResetRestoresDefaults) {
    GlobalVariables::Reset();
    EXPECT_EQ(GlobalVariables::_level, 0);
    EXPECT_EQ(GlobalVariables::LevelToPlay(), 1);
    EXPECT_EQ(GlobalVariables::_player, nullptr);
    EXPECT_EQ(GlobalVariables::rewardNo, GlobalVariables::RewardMenuOranges);

    GlobalVariables::_level = 12;
    GlobalVariables::rewardNo = GlobalVariables::RewardDoubleOranges;
    EXPECT_EQ(GlobalVariables::LevelToPlay(), 12);
    GlobalVariables::Reset();
    EXPECT_EQ(GlobalVariables::_level, 0);
    EXPECT_EQ(GlobalVariables::rewardNo, 0);
}

}  // namespace
}  // namespace ob
