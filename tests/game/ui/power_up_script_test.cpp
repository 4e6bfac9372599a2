// The power-up bar: filling, the request, draining and the end of the mode.
#include "game/ui/power_up_script.h"

#include <gtest/gtest.h>

#include "../fighter/fighter_fixture.h"
#include "engine/ui/widgets.h"

namespace ob {
namespace {

class PowerUpScriptTest : public test::FighterFixture {
  protected:
    void SetUp() override {
        FighterFixture::SetUp();
        LoadStreet();
        GameObject* barObject = world.CreateObject("TestPowerBar");
        bar = barObject->AddComponent<Image>();
        bar->fillMethod = FillMethod::Horizontal;
        GameObject* captionObject = world.CreateObject("TestPowerCaption");
        caption = captionObject->AddComponent<Text>();
        GameObject* scriptObject = world.CreateObject("TestPowerUpScript");
        scriptObject->SetActive(false);
        script_ = scriptObject->AddComponent<PowerUpScript>();
        script_->_powerUpBar = bar;
        script_->_powerUpInfoText = caption;
        script_->_gamePlayManager = gm;
        scriptObject->SetActive(true);
    }
    Image* bar = nullptr;
    Text* caption = nullptr;
    PowerUpScript* script_ = nullptr;
};

// [PowerUp][Bar] Creation empties the bar and hides the caption; a bar topped
// over 1 is exactly full and asks for the power-up once; the hero powers up at
// its next idle frame, and a full bar then asks for nothing more.
TEST_F(PowerUpScriptTest, FullBarRequestsThePowerUpOnce) {
    EXPECT_EQ(bar->fillAmount(), 0);
    EXPECT_FALSE(caption->gameObject()->activeSelf());
    script_->SetPowerUpBarValue(0.8f);
    EXPECT_FALSE(player->_powerUpCharacter);
    script_->SetPowerUpBarValue(0.3f);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_TRUE(player->_powerUpCharacter);
    Simulate(0.5);
    EXPECT_FALSE(player->_powerUpCharacter);
    EXPECT_TRUE(player->_poweredUp);
    script_->SetPowerUpBarValue(0.3f);
    EXPECT_FALSE(player->_powerUpCharacter);
}

// [PowerUp][Drain] The bar drains 0.04 per second of game time, and not at all
// while the game is paused.
TEST_F(PowerUpScriptTest, DrainsInGameTimeOnly) {
    script_->SetPowerUpBarValue(0.5f);
    Simulate(5.0);
    EXPECT_NEAR(bar->fillAmount(), 0.3f, 0.002f);
    world.time().timeScale = 0;
    Simulate(3.0);
    EXPECT_NEAR(bar->fillAmount(), 0.3f, 0.002f);
    world.time().timeScale = 0.5f;
    Simulate(2.0);
    EXPECT_NEAR(bar->fillAmount(), 0.26f, 0.002f);
    world.time().timeScale = 1;
    Simulate(8.0);
    EXPECT_EQ(bar->fillAmount(), 0);
    EXPECT_FALSE(player->_poweredUp);  // nothing ran: the hero was never powered up
}

// [PowerUp][End] A running power-up ends when the bar drains empty, and at once
// when a blow takes more than is left; the caption hides with it.
TEST_F(PowerUpScriptTest, EmptyBarEndsARunningPowerUp) {
    for (bool drained : {true, false}) {
        SCOPED_TRACE(drained ? "drained" : "knocked empty");
        script_->SetPowerUpBarValue(1);
        Simulate(3.0);  // powered up and past the power-up animation
        ASSERT_TRUE(player->_poweredUp);
        EXPECT_FLOAT_EQ(hero->_powerUpSpeedMultiplyer, 1.2f);
        caption->gameObject()->SetActive(true);
        if (drained) {
            script_->SetPowerUpBarValue(-(bar->fillAmount() - 0.1f));
            Simulate(2.0);
            EXPECT_TRUE(player->_poweredUp);
            Simulate(0.6);
        } else {
            script_->SetPowerUpBarValue(-0.95f);
        }
        EXPECT_EQ(bar->fillAmount(), 0);
        EXPECT_FALSE(player->_poweredUp);
        EXPECT_FLOAT_EQ(hero->_powerUpSpeedMultiplyer, 1);
        EXPECT_FALSE(caption->gameObject()->activeSelf());
    }
}

// [PowerUp][Reset] ResetUI empties the bar and hides the caption without
// ending a running power-up.
TEST_F(PowerUpScriptTest, ResetEmptiesTheBarButLeavesTheModeRunning) {
    script_->SetPowerUpBarValue(1);
    Simulate(3.0);
    ASSERT_TRUE(player->_poweredUp);
    caption->gameObject()->SetActive(true);
    script_->ResetUI();
    EXPECT_EQ(bar->fillAmount(), 0);
    EXPECT_FALSE(caption->gameObject()->activeSelf());
    Simulate(0.5);
    EXPECT_TRUE(player->_poweredUp);
    EXPECT_FLOAT_EQ(hero->_powerUpSpeedMultiplyer, 1.2f);
}

}  // namespace
}  // namespace ob
