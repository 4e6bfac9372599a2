// The blink-out of the dead.
#include "game/fighter/flicker.h"

#include <gtest/gtest.h>

#include "engine/render/scene_render.h"
#include "support/world_fixture.h"

namespace ob {
namespace {

class FlickerTest : public test::WorldFixture {};

// [Effects][Flicker] The blink waits its delay in game time (a pause holds it),
// then shows its objects exactly while sin(s × clock) < 0 with the speed eased
// from start to end, and finally switches its own object off.
TEST_F(FlickerTest, BlinksInGameTimeThenSwitchesItsObjectOff) {
    GameObject* root = world.CreateObject("Dead");
    GameObject* model = world.CreateObject("Model");
    model->transform()->SetParent(root->transform());
    auto* look = model->AddComponent<MannequinRenderer>();
    auto* flicker = root->AddComponent<Flicker>();
    flicker->GFX.push_back(model);
    EXPECT_FLOAT_EQ(flicker->SpeedAt(0), 15);
    EXPECT_FLOAT_EQ(flicker->SpeedAt(1), 35);
    EXPECT_LT(flicker->SpeedAt(0.5f), 25);  // eased in: slow first
    flicker->StartRoutine(flicker->Blink(1.5f));
    world.time().timeScale = 0;
    Simulate(3.0);
    EXPECT_TRUE(look->enabled());
    world.time().timeScale = 1;
    Simulate(1.45);
    EXPECT_TRUE(look->enabled());
    bool hidden = false, shown = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        if (!root->activeSelf()) break;
        (look->enabled() ? shown : hidden) = true;
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shown);
    Simulate(1.0);
    EXPECT_FALSE(root->activeSelf());
}

// [Effects][Flicker] With nothing to blink it still switches its object off
// after Duration.
TEST_F(FlickerTest, EmptyListStillSwitchesOff) {
    GameObject* root = world.CreateObject("Crate");
    auto* flicker = root->AddComponent<Flicker>();
    flicker->Duration = 0.5f;
    flicker->StartRoutine(flicker->Blink(0.2f));
    Simulate(0.6);
    EXPECT_TRUE(root->activeSelf());
    Simulate(0.2);
    EXPECT_FALSE(root->activeSelf());
}

}  // namespace
}  // namespace ob
