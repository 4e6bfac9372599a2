// Camera shake along designer curves, with and without random signs.
#include "game/level/cam_shake.h"

#include <gtest/gtest.h>

#include "engine/core/field_codec.h"
#include "engine/core/random.h"
#include "support/world_fixture.h"

namespace ob {
namespace {

class LevelCamShake : public test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        GameObject* rig = world.CreateObject("FightCamera");
        camera = world.CreateObject("Main Camera", rig->transform());
        shake = camera->AddComponent<CamShake>();
        // Constant curves, so every frame of a shake shows its signs and scale.
        shake->camShakeX.keys = {{0, 1}, {1, 1}};
        shake->camShakeY.keys = {{0, 2}, {1, 2}};
        shake->camShakeZ.keys = {{0, -1}, {1, -1}};
    }
    Vec3 Offset() const { return camera->transform()->localPosition(); }
    GameObject* camera = nullptr;
    CamShake* shake = nullptr;
};

// [Level][CamShake] A shake reads the curves times scale × multiplier for 0.25 s of
// scaled time (t advances by dt ÷ 0.5 up to 0.5), then the offset is zero again.
TEST_F(LevelCamShake, ShakeLastsAQuarterSecondAndReturnsToRest) {
    shake->multiplier = 2;
    shake->StartRoutine(shake->DoShake(0.3f));
    EXPECT_EQ(Offset(), Vec3(0.6f, 1.2f, -0.6f));
    int frames = 1;
    while (Offset() != Vec3{} && frames < 100) {
        Step();
        ++frames;
    }
    // 15 frames of 1/60 s bring t to 0.5 (a frame more when the sum falls just short).
    EXPECT_GE(frames, 16);
    EXPECT_LE(frames, 17);
}

// [Level][CamShake] Without randomize every shake moves the camera the same way;
// with it each axis gets its own random sign, kept for the whole shake.
TEST_F(LevelCamShake, RandomizeFlipsEachAxisPerShake) {
    Random::Seed(11);
    for (int i = 0; i < 3; ++i) {
        shake->Shake(1);
        EXPECT_EQ(Offset(), Vec3(1, 2, -1));
        Step(20);
    }
    shake->randomize = true;
    bool flipped[3] = {false, false, false};
    for (int i = 0; i < 12; ++i) {
        shake->Shake(1);
        const Vec3 first = Offset();
        EXPECT_EQ(std::fabs(first.x), 1.0f);
        EXPECT_EQ(std::fabs(first.y), 2.0f);
        EXPECT_EQ(std::fabs(first.z), 1.0f);
        flipped[0] |= first.x < 0;
        flipped[1] |= first.y < 0;
        flipped[2] |= first.z > 0;
        for (int f = 0; f < 10; ++f) {
            Step();
            ASSERT_EQ(Offset(), first) << "signs are drawn once per shake";
        }
        Step(10);
    }
    EXPECT_TRUE(flipped[0] && flipped[1] && flipped[2]);
}

// [Level][CamShake] Curves load as [[t, value], ...] with strictly increasing times.
TEST_F(LevelCamShake, CurvesLoadFromContent) {
    LoadContext ctx("scenes/Brawl");
    FloatCurve curve;
    ReadField(Json::parse("[[0, 0], [0.1, 0.3], [0.5, 0]]"), curve, ctx);
    EXPECT_NEAR(curve.Evaluate(0.05f), 0.15f, 1e-6f);
    EXPECT_THROW(ReadField(Json::parse("[[0, 0], [0, 1]]"), curve, ctx), ContentError);
}

}  // namespace
}  // namespace ob
