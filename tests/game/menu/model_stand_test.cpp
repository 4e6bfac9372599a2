// The hero's stand in the menu: it turns at a steady pace about the vertical.
#include "game/menu/model_stand.h"

#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace ob {
namespace {

class ModelStandTest : public test::WorldFixture {};

// [Menu][Stand] The stand turns at its pace in one direction all the way round,
// from the rotation the scene gave it.
TEST_F(ModelStandTest, TurnsSteadilyAllTheWayRound) {
    GameObject* stand = world.CreateObject("Stand");
    stand->transform()->SetLocalEulerAngles({0, -30, 0});
    stand->AddComponent<ModelStand>()->degreesPerSecond = 24;
    const Vec3 rest = stand->transform()->forward();
    // 24 degrees a second: a quarter turn in 3.75 s (225 frames), then on.
    for (int quarter = 1; quarter <= 4; ++quarter) {
        Step(225);
        const Vec3 expected = Quat::Euler({0, 90.0f * static_cast<float>(quarter), 0}) * rest;
        const Vec3 f = stand->transform()->forward();
        EXPECT_NEAR(f.x, expected.x, 1e-3f) << "quarter " << quarter;
        EXPECT_NEAR(f.z, expected.z, 1e-3f) << "quarter " << quarter;
    }
}

}  // namespace
}  // namespace ob
