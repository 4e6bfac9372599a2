// Objects marked to survive scene loads do, with their whole tree.
#include "app/flow/keep_alive.h"

#include <gtest/gtest.h>

#include "flow_fixture.h"

namespace ob::test {
namespace {

using KeepAlive = FlowFixture;

// [Flow][KeepAlive] Both markers keep their tree across loads; an unmarked object goes with its scene
TEST_F(KeepAlive, MarkedTreesSurviveSceneLoads) {
    world.CreateObject("Ads")->AddComponent<DoNotDestroy>();
    GameObject* promo = world.CreateObject("Promo");
    world.CreateObject("Panel", promo->transform())->AddComponent<DontDestroyCP>();
    world.CreateObject("Plain");
    world.LoadSceneNow("Second");
    Step();
    world.LoadSceneNow("Menu");
    EXPECT_NE(world.Find("Ads"), nullptr);
    EXPECT_NE(world.Find("Promo"), nullptr);
    EXPECT_NE(world.Find("Panel"), nullptr);
    EXPECT_EQ(world.Find("Plain"), nullptr);
    EXPECT_EQ(world.Find("SecondMarker"), nullptr);
    EXPECT_NE(world.Find("MenuMarker"), nullptr);
}

}  // namespace
}  // namespace ob::test
