// The fight camera's follow: easing per axis, the scroll limits, framing presets.
#include "game/level/cam_follow.h"

#include <functional>

#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace ob {
namespace {

class LevelCamFollow : public test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        hero = world.CreateObject("Hero");
        rig = world.CreateObject("FightCamera");
        follow = rig->AddComponent<CamFollow>();
        follow->_target = hero->transform();
    }
    Vec3 Camera() const { return rig->transform()->position(); }
    GameObject* hero = nullptr;
    GameObject* rig = nullptr;
    CamFollow* follow = nullptr;
};

// [Level][CamFollow] A new camera frames normally at (0, 8, 0); SetPosition puts it at
// once where it settles for a target there.
TEST_F(LevelCamFollow, CreationAndSetPosition) {
    EXPECT_EQ(Camera(), Vec3(0, 8, 0));
    EXPECT_FLOAT_EQ(follow->_distanceToTargetT, 13);
    EXPECT_FLOAT_EQ(follow->_heightOffsetT, 3);
    follow->SetPosition({1, 0.5f, 7});
    EXPECT_EQ(Camera(), Vec3(14, 3.5f, 7));
}

// [Level][CamFollow] However far the hero walks either way, the camera's z stays in
// [_minLeft, _maxRight] and rests on the limit; x and y keep following.
TEST_F(LevelCamFollow, CameraNeverLeavesTheScrollLimits) {
    follow->_minLeft = 0;
    follow->_maxRight = 20;
    for (float z : {-15.0f, 45.0f}) {
        SCOPED_TRACE(z);
        hero->transform()->SetPosition({0.5f, 0, z});
        for (int frame = 0; frame < 600; ++frame) {
            Step();
            ASSERT_GE(Camera().z, 0.0f) << "frame " << frame;
            ASSERT_LE(Camera().z, 20.0f) << "frame " << frame;
        }
        EXPECT_FLOAT_EQ(Camera().z, z < 0 ? 0.0f : 20.0f);
        EXPECT_NEAR(Camera().x, 13.5f, 1e-3f);
        EXPECT_NEAR(Camera().y, 3, 1e-3f);
    }
    EXPECT_NEAR(rig->transform()->localEulerAngles().x, follow->_viewAngle.x, 1e-4f);
    EXPECT_NEAR(rig->transform()->localEulerAngles().y, follow->_viewAngle.y, 1e-4f);
}

// [Level][CamFollow] A preset only moves the easing's goal: the camera glides toward
// it at _damp per second on each axis (x at 3, y at 2), never in one jump.
TEST_F(LevelCamFollow, PresetChangeGlidesIn) {
    follow->_maxRight = 100;
    follow->SetPosition({});
    Step();
    ASSERT_NEAR(Camera().x, 13, 1e-4f);
    follow->CloserEffect();
    const float dt = static_cast<float>(test::kFrame);
    Step();
    EXPECT_NEAR(Camera().x, 13 + (8 - 13) * 3 * dt, 1e-4f);
    EXPECT_NEAR(Camera().y, 3 + (2 - 3) * 2 * dt, 1e-4f);
    Simulate(5);
    EXPECT_NEAR(Camera().x, 8, 1e-3f);
    struct Preset {
        const char* name;
        std::function<void()> apply;
        float distance, height;
    } presets[] = {{"PowerUpEffect", [this] { follow->PowerUpEffect(); }, 14, 3},
                   {"BossEffect", [this] { follow->BossEffect(); }, 11, 2.5f},
                   {"Reset", [this] { follow->Reset(); }, 13, 3}};
    for (const Preset& p : presets) {
        SCOPED_TRACE(p.name);
        p.apply();
        EXPECT_FLOAT_EQ(follow->_distanceToTargetT, p.distance);
        EXPECT_FLOAT_EQ(follow->_heightOffsetT, p.height);
    }
}

// [Level][CamFollow] Without a target, or at time scale 0, the camera stays put.
TEST_F(LevelCamFollow, StandsStillWithoutTargetOrTime) {
    follow->_maxRight = 100;
    hero->transform()->SetPosition({0, 0, 10});
    world.SetTimeScale(0);
    Step(10);
    EXPECT_EQ(Camera(), Vec3(0, 8, 0));
    world.SetTimeScale(1);
    world.Destroy(hero);
    Step();  // the hero is gone at the end of this frame
    const Vec3 left = Camera();
    Step(10);
    EXPECT_EQ(Camera(), left);
}

}  // namespace
}  // namespace ob
