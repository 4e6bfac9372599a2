// The settings a fresh install starts with, written only where nothing is saved.
#include "app/flow/first_start.h"

#include <gtest/gtest.h>

#include "flow_fixture.h"

namespace ob::test {
namespace {

using FirstStart = FlowFixture;

// [Flow][FirstStart] A fresh install gets 1 under "So", "Mu" and "Ha"; a later start keeps what the player
// chose
TEST_F(FirstStart, WritesOnlyWhatIsAbsent) {
    WriteFirstStartDefaults();
    EXPECT_EQ(prefs->GetInt("So"), 1);
    EXPECT_EQ(prefs->GetInt("Mu"), 1);
    EXPECT_EQ(prefs->GetInt("Ha"), 1);
    prefs->SetInt("Mu", 0);  // music switched off in the settings
    WriteFirstStartDefaults();
    EXPECT_EQ(prefs->GetInt("Mu"), 0);
    EXPECT_EQ(prefs->GetInt("So"), 1);
}

}  // namespace
}  // namespace ob::test
