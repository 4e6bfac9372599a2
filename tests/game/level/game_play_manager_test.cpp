// The first level driver: the hero's spawn, the camera on it, the clamp's start.
#include "game/level/game_play_manager.h"

#include <gtest/gtest.h>

#include "../fighter/fighter_fixture.h"
#include "game/audio/give_me_the_music.h"
#include "game/level/cam_follow.h"
#include "game/level/cam_shake.h"
#include "game/level/cam_slow_motion_delay.h"

namespace ob {
namespace {

class LevelDriver : public test::FighterFixture {};

// [Level][GamePlayManager] The scene's driver spawns the default hero at
// "PlayerSpawnPos", releases it inside the stage, puts the camera on it at once,
// finds its collaborators, and turns the clamp on 0.5 s after the start.
TEST_F(LevelDriver, SpawnsTheHeroAndStartsTheCamera) {
    world.LoadSceneNow("Street01");
    gm = world.FindObjectOfType<GamePlayManager>();
    ASSERT_NE(gm, nullptr);
    GameObject* hero = gm->containObject.Get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name(), "Rico");
    EXPECT_EQ(hero->transform()->position(), world.Find("PlayerSpawnPos")->transform()->position());
    auto* fighter = hero->GetComponent<CharacterControl>();
    EXPECT_FALSE(fighter->_dontRun);
    EXPECT_TRUE(fighter->_stayInStage);
    EXPECT_EQ(fighter->_gamePlayManager.Get(), gm);
    EXPECT_EQ(gm->_playerControl.Get(), hero->GetComponent<PlayerControl>());
    EXPECT_TRUE(gm->_makeNoise && gm->_giveMeTheMusic && gm->_camShake && gm->_camSlowMotionDelay);
    CamFollow* follow = gm->_camFollow.Get();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->_target.gameObject(), hero);
    EXPECT_EQ(follow->transform()->position(), hero->transform()->position() + Vec3(13, 3, 0));

    EXPECT_FALSE(gm->_clampCharacterPositions);
    Simulate(0.45);
    EXPECT_FALSE(gm->_clampCharacterPositions);
    Simulate(0.1);
    EXPECT_TRUE(gm->_clampCharacterPositions);
}

}  // namespace
}  // namespace ob
