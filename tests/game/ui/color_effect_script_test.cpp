// The colour vignette of the power-up mode and of special-boss levels.
#include "game/ui/color_effect_script.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/widgets.h"
#include "support/world_fixture.h"

namespace ob {
namespace {

class ColorEffectTest : public test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        vignette = world.CreateObject("Vignette");
        image = vignette->AddComponent<Image>();
        group = vignette->AddComponent<CanvasGroup>();
        cycle = vignette->AddComponent<ImageEffectt>();
        effect = world.CreateObject("HUD")->AddComponent<ColorEffectScript>();
        effect->_effectVignette = vignette;
        effect->_powerUp.keys = {{0, {1, 0.8f, 0, 1}}, {1, {1, 0.2f, 0, 1}}};
        effect->_specialBoss.keys = {{0, {0.6f, 0, 0.8f, 1}}, {1, {0.2f, 0, 0.4f, 1}}};
        vignette->SetActive(false);  // what the level driver does before the set-up
        effect->Init();
    }
    GameObject* vignette = nullptr;
    Image* image = nullptr;
    CanvasGroup* group = nullptr;
    ImageEffectt* cycle = nullptr;
    ColorEffectScript* effect = nullptr;
};

// [Effects][Gradient] Keys blend linearly and hold beyond the ends; pingpong
// runs up and back with period 2.
TEST(GradientTest, BlendsBetweenKeysAndPingPongs) {
    Gradient g;
    EXPECT_EQ(g.Evaluate(0.3f), Color(1, 1, 1, 1));
    g.keys = {{0.25f, {0, 0, 0, 1}}, {0.75f, {1, 0.5f, 0, 0}}};
    EXPECT_EQ(g.Evaluate(0), Color(0, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(1), Color(1, 0.5f, 0, 0));
    const Color mid = g.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.g, 0.25f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    for (auto [x, y] :
         {std::pair{0.0f, 0.0f}, {0.4f, 0.4f}, {1.0f, 1.0f}, {1.3f, 0.7f}, {2.0f, 0.0f}, {2.5f, 0.5f}})
        EXPECT_NEAR(PingPong(x, 1), y, 1e-5) << x;
}

// [Effects][Vignette] The power-up fades the vignette in over half a second with
// its colours cycling at 1.6; the end fades it out and hides it.
TEST_F(ColorEffectTest, PowerUpFadesInAndTheEndFadesOutAndHides) {
    EXPECT_EQ(effect->_canvasGroup.Get(), group);
    EXPECT_EQ(effect->_imageEffectt.Get(), cycle);
    effect->PowerUpEffect();
    EXPECT_TRUE(vignette->activeSelf());
    EXPECT_FLOAT_EQ(cycle->speed, 1.6f);
    EXPECT_EQ(cycle->ColorTransition.keys.size(), 2u);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    Simulate(0.25);
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 0.7f);
    Simulate(0.35);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Step();
    EXPECT_EQ(image->color.r, 1);  // the cycle colours the image
    EXPECT_NE(image->color, Color(1, 1, 1, 1));

    effect->DisableEffect();
    Simulate(0.25);
    EXPECT_TRUE(vignette->activeSelf());
    EXPECT_LT(group->alpha, 0.7f);
    Simulate(0.35);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(vignette->activeSelf());
}

// [Effects][Vignette] Ending with the vignette hidden (game over without a
// power-up) shows it at full opacity, fades it out and hides it again; a pause
// holds the fade.
TEST_F(ColorEffectTest, DisableWhileHiddenFlashesThenFadesOut) {
    effect->DisableEffect();
    EXPECT_TRUE(vignette->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    world.time().timeScale = 0;
    Simulate(1.0);
    EXPECT_TRUE(vignette->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    world.time().timeScale = 1;
    Simulate(0.6);
    EXPECT_FALSE(vignette->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

// [Effects][Vignette] A special-boss level keeps the vignette up in its own
// colours; the power-up only changes the colours and its end puts them back.
TEST_F(ColorEffectTest, SpecialBossLevelKeepsTheVignetteUp) {
    effect->SpecialBossEffect();
    EXPECT_TRUE(effect->_specialBossScene);
    EXPECT_TRUE(vignette->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(cycle->speed, 1);
    EXPECT_EQ(cycle->ColorTransition.keys[0].color, effect->_specialBoss.keys[0].color);
    effect->PowerUpEffect();
    EXPECT_FLOAT_EQ(cycle->speed, 1.6f);
    EXPECT_EQ(cycle->ColorTransition.keys[0].color, effect->_powerUp.keys[0].color);
    Simulate(1.0);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    effect->DisableEffect();
    Simulate(1.0);
    EXPECT_TRUE(vignette->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(cycle->speed, 1);
    EXPECT_EQ(cycle->ColorTransition.keys[0].color, effect->_specialBoss.keys[0].color);
}

}  // namespace
}  // namespace ob
