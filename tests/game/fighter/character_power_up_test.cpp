// The hero's side of the power-up mode: the start with its framing, caption,
// colour effect and mirror, the framing back at the state's end, and the
// level's music after the mode.
#include <gtest/gtest.h>

#include "engine/anim/animator_component.h"
#include "engine/ui/widgets.h"
#include "fighter_fixture.h"
#include "game/audio/give_me_the_music.h"
#include "game/level/cam_follow.h"
#include "game/level/level_design_script.h"
#include "game/ui/color_effect_script.h"
#include "game/ui/power_up_script.h"

namespace ob {
namespace {

using S = AnimStates;

class FighterPowerUp : public test::FighterFixture {
  protected:
    void SetUp() override {
        FighterFixture::SetUp();
        LoadStreet();
        bar = world.FindObjectOfType<PowerUpScript>();
        effect = world.FindObjectOfType<ColorEffectScript>();
        ASSERT_TRUE(bar && effect);
        effect->Init();
        follow = gm->_camFollow.Get();
        ASSERT_NE(follow, nullptr);
        music = gm->_giveMeTheMusic.Get();
        ASSERT_NE(music, nullptr);
    }
    std::string Track() const { return music->_currentClip ? music->_currentClip->Name() : ""; }
    PowerUpScript* bar = nullptr;
    ColorEffectScript* effect = nullptr;
    CamFollow* follow = nullptr;
    GiveMeTheMusic* music = nullptr;
};

// [Fighter][PowerUp] Powering up facing -z plays the animation mirrored, frames
// the camera at 14 and 3, plays "PowerUp", shows the caption and fades the
// colour effect in; the state's end gives the normal framing back, or the boss
// framing in a boss fight.
TEST_F(FighterPowerUp, StartFramesShowsAndMirrorsThenTheEndRestoresTheFraming) {
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "boss fight" : "street");
        gm->_bossInTheScene = boss;
        hero->_direction = -1;
        Simulate(0.5);
        script.Press(KeyCode::P);
        Step(3);
        ASSERT_EQ(hero->_state, S::POWERINGUP);
        EXPECT_TRUE(HeroAnimator()->GetBool("PowerUpMirror"));
        EXPECT_FLOAT_EQ(follow->_distanceToTargetT, 14);
        EXPECT_FLOAT_EQ(follow->_heightOffsetT, 3);
        EXPECT_EQ(Track(), "PowerUp");
        EXPECT_TRUE(bar->_powerUpInfoText.Get()->gameObject()->activeSelf());
        EXPECT_TRUE(effect->_effectVignette.Get()->activeSelf());
        Simulate(1.5);
        EXPECT_EQ(hero->_state, S::IDLE);
        EXPECT_FLOAT_EQ(follow->_distanceToTargetT,
                        boss ? follow->_distanceToTargetB : follow->_distanceToTarget);
        EXPECT_FLOAT_EQ(follow->_heightOffsetT, boss ? follow->_heightOffsetB : follow->_heightOffset);
        EXPECT_FLOAT_EQ(effect->_canvasGroup.Get()->alpha, 1);
        hero->PowerUpEnd();
        Simulate(0.6);
        EXPECT_FALSE(effect->_effectVignette.Get()->activeSelf());
        hero->_direction = 1;
    }
}

// [Fighter][PowerUp] After the mode the level's music comes back: "SPBoss" in a
// special-boss level, "Boss" in a boss fight, else "Game"; a lost level keeps
// its game-over music.
TEST_F(FighterPowerUp, MusicAfterThePowerUpIsTheLevels) {
    GameObject* designObject = world.CreateObject("TestDesign");
    designObject->SetActive(false);
    LevelDesignScript* design = designObject->AddComponent<LevelDesignScript>();
    struct Case {
        const char* name;
        bool special, boss, gameOver;
        const char* track;
    };
    for (const Case& c :
         {Case{"street", false, false, false, "Game"}, Case{"boss fight", false, true, false, "Boss"},
          Case{"special boss", true, false, false, "SPBoss"},
          Case{"special boss fight", true, true, false, "SPBoss"},
          Case{"lost", false, true, true, "GameOver"}}) {
        SCOPED_TRACE(c.name);
        design->_specialBossScene = c.special;
        gm->_levelDesignScript = design;
        gm->_bossInTheScene = c.boss;
        gm->_gameOver = c.gameOver;
        music->PlayMusic(c.gameOver ? "GameOver" : "PowerUp");
        player->_poweredUp = true;
        hero->PowerUpStart();
        hero->PowerUpEnd();
        EXPECT_EQ(Track(), c.track);
        EXPECT_FALSE(player->_poweredUp);
    }
}

// [Fighter][PowerUp] Enemies have no glowing hands to switch.
TEST_F(FighterPowerUp, EnemiesHaveNoHandEffects) {
    world.LoadSceneNow("Brawl");
    Step();
    for (CharacterControl* f : world.FindObjectsOfType<CharacterControl>()) {
        SCOPED_TRACE(f->gameObject()->name());
        EXPECT_EQ(static_cast<bool>(f->powerUpEffectLeft), f->IsHero());
        EXPECT_EQ(static_cast<bool>(f->powerUpEffectRight), f->IsHero());
    }
}

}  // namespace
}  // namespace ob
