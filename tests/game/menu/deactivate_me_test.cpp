// An object that switches itself off a while after it was switched on.
#include "game/menu/deactivate_me.h"

#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace ob {
namespace {

class DeactivateMeTest : public test::WorldFixture {};

// [DeactivateMe] The object goes off LifeTime seconds after it came on; switched
// off early and on again, it waits the full LifeTime anew.
TEST_F(DeactivateMeTest, SwitchesOffAfterItsLifeTimeCountedFromTheLastSwitchOn) {
    GameObject* notice = world.CreateObject("Notice");
    notice->SetActive(false);
    notice->AddComponent<DeactivateMe>()->LifeTime = 1;
    notice->SetActive(true);
    Simulate(0.6);
    notice->SetActive(false);
    notice->SetActive(true);
    Simulate(0.6);
    EXPECT_TRUE(notice->activeSelf()) << "1.2 s after the first switch-on, 0.6 s after the second";
    Simulate(0.5);
    EXPECT_FALSE(notice->activeSelf());
}

}  // namespace
}  // namespace ob
