// The level driver: the hero's spawn and the camera in a plain fight, and a level
// played from its design (set-up, waves and spawning, the outcome).
#include "game/level/game_play_manager.h"

#include <climits>

#include <gtest/gtest.h>

#include "../fighter/fighter_fixture.h"
#include "engine/core/time.h"
#include "game/audio/give_me_the_music.h"
#include "game/control/breakable_obj.h"
#include "game/control/weapons.h"
#include "game/data/config.h"
#include "game/data/data_functions.h"
#include "game/data/global_variables.h"
#include "game/data/keys.h"
#include "game/data/level_scaling.h"
#include "game/level/cam_follow.h"
#include "game/level/cam_shake.h"
#include "game/level/cam_slow_motion_delay.h"
#include "game/level/level_design_script.h"
#include "game/level/orange.h"
#include "game/ui/hud_script.h"
#include "game/ui/power_up_script.h"

namespace ob {
namespace {

class LevelDriver : public test::FighterFixture {};

// [Level][GamePlayManager] The scene's driver spawns the default hero at
// "PlayerSpawnPos", releases it inside the stage, puts the camera on it at once,
// finds its collaborators, and turns the clamp on 0.5 s after the start.
TEST_F(LevelDriver, SpawnsTheHeroAndStartsTheCamera) {
    world.LoadSceneNow("Brawl");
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

class LevelPlay : public test::FighterFixture {
  protected:
    void TearDown() override {
        GlobalVariables::Reset();
        test::FighterFixture::TearDown();
    }
    void Play(int level, const char* scene = "Street02") {
        GlobalVariables::_level = level;
        world.LoadSceneNow(scene);
        gm = world.FindObjectOfType<GamePlayManager>();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->_levelDesignScript);
        player = gm->_playerControl.Get();
        ASSERT_NE(player, nullptr);
        hero = player->_characterControl.Get();
    }
    // The enemy's health runs out and the fighter dies as in a fight.
    static void Defeat(EnemyControl* e) {
        CharacterControl* f = e->_characterControl.Get();
        f->_currentHealth = 0;
        f->IsDeath();
    }
    std::vector<EnemyControl*> InPlay() const {
        std::vector<EnemyControl*> out;
        for (const Ref<EnemyControl>& e : gm->_activeEnemies)
            if (EnemyControl* c = e.Get(); c && c->gameObject()->activeInHierarchy()) out.push_back(c);
        return out;
    }
    // Steps until `seconds` of game (scaled) time have passed.
    void AdvanceGameTime(float seconds) {
        const float until = Time::time() + seconds;
        while (Time::time() < until)
            Step();
    }
};

// [Level][Oranges] The level's oranges are shared out in the order the enemies
// were collected, and an enemy drops at most five pickups.
TEST(LevelOranges, SharedOutAndDroppedInPickups) {
    struct Case {
        int oranges, enemies;
        std::vector<int> shares;
    };
    for (const Case& c :
         std::vector<Case>{{50, 7, {8, 7, 7, 7, 7, 7, 7}}, {3, 5, {1, 1, 1, 0, 0}}, {9, 0, {}}}) {
        SCOPED_TRACE(std::to_string(c.oranges) + " among " + std::to_string(c.enemies));
        EXPECT_EQ(GamePlayManager::ShareOranges(c.oranges, c.enemies), c.shares);
    }
    EXPECT_EQ(GamePlayManager::OrangePickups(12), (std::vector<int>{3, 3, 2, 2, 2}));
    EXPECT_EQ(GamePlayManager::OrangePickups(5), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(GamePlayManager::OrangePickups(6), (std::vector<int>{2, 1, 1, 1, 1}));
    EXPECT_TRUE(GamePlayManager::OrangePickups(0).empty());
}

// [Level][SetUp] Level 0 plays level 1: its enemies are created hidden, scaled
// and carry the level's oranges with a pickup each in the pool; the music "Game"
// and the "Ready" sound start it; the hero shows up 3 s after the start and the
// first wave's enemies 3 s later; the camera may not pass the first wave's end
// point.
TEST_F(LevelPlay, LevelOneIsBuiltFromItsDesign) {
    Play(0);
    EXPECT_EQ(gm->_currentLevel, 1);
    const LevelDesignScript& d = *gm->_levelDesignScript.Get();
    EXPECT_EQ(d._level, 1);
    size_t total = 0;
    for (const Wave& w : d._waves)
        total += w.stillEnemies.size() + w.waweEnemies.size() + w.bossEnemies.size();
    EXPECT_EQ(gm->_allEnemieCount, static_cast<int>(total));
    EXPECT_EQ(gm->_currentEnemieCount, gm->_allEnemieCount);
    EXPECT_EQ(gm->_levelOrangeCount, LevelScaling::LevelOrangeCount(0, 1));
    int carried = 0;
    size_t pickups = 0;
    const ScaledStats stats = LevelScaling::OrdinaryEnemy(0, 1, gm->_allEnemieCount);
    for (EnemyControl* e : world.FindObjectsOfType<EnemyControl>(true)) {
        carried += e->_orangeCount;
        pickups += e->_orangeCounts.size();
        EXPECT_FLOAT_EQ(e->_health, stats.health);
        EXPECT_EQ(e->_characterControl->_gamePlayManager.Get(), gm);
    }
    EXPECT_EQ(carried, gm->_levelOrangeCount);
    // Every prop of the street holds 0..4 oranges, pooled beside the enemies' ones.
    for (BreakableObj* prop : world.FindObjectsOfType<BreakableObj>(true)) {
        EXPECT_GE(prop->_orangeCount, 0);
        EXPECT_LT(prop->_orangeCount, Config::MaximumSpawnOrangeCount);
        pickups += static_cast<size_t>(prop->_orangeCount);
    }
    EXPECT_EQ(gm->_oranges.size(), pickups);
    for (const Ref<GameObject>& o : gm->currentWaveEnemies)
        EXPECT_FALSE(o->activeSelf());

    ForgetSounds();
    Step();
    EXPECT_FLOAT_EQ(gm->_camFollow->_maxRight, d._waves[0]._endPoint);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Game", "Ready"}));
    GameObject* stillOne = gm->currentStillEnemies.front().Get();
    EXPECT_FALSE(gm->containObject->activeSelf());
    EXPECT_FALSE(stillOne->activeSelf());
    Simulate(3.05);
    EXPECT_TRUE(gm->containObject->activeSelf());
    EXPECT_FALSE(stillOne->activeSelf());
    Simulate(3.0);
    EXPECT_TRUE(stillOne->activeSelf());
    EXPECT_TRUE(gm->_clampCharacterPositions);
    EXPECT_LT(gm->_left, gm->_right);
}

// [Level][Spawns] Spawn points alternate sides, the first on the left, 2 to 5
// units beyond the bounds (bosses 7 to 10), at the hero's depth and height.
TEST_F(LevelPlay, SpawnsAlternateSidesJustOffScreen) {
    Play(1);
    Simulate(6.1);
    gm->_left = 0;
    gm->_right = 10;
    const Vec3 at = gm->containObject->transform()->position();
    for (Vec2 offset : {Vec2{2, 5}, Vec2{7, 10}}) {
        gm->_randomSpawnOffset = offset;
        gm->_spawnLeft = false;
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE("spawn " + std::to_string(i) + " offset " + std::to_string(offset.x));
            Vec3 p = gm->FindEnemySpawnPoint();
            EXPECT_EQ(p.x, at.x);
            EXPECT_EQ(p.y, at.y);
            if (i % 2 == 0) {
                EXPECT_GE(p.z, 0 - offset.y);
                EXPECT_LE(p.z, 0 - offset.x);
            } else {
                EXPECT_GE(p.z, 10 + offset.x);
                EXPECT_LE(p.z, 10 + offset.y);
            }
        }
    }
}

// [Level][Spawns] Only the hero is held inside the stage: an enemy is free of the
// bounds, so one that appears beyond the edge walks in from there and a pre-placed
// one of a later wave waits at its post; the boss of a special-boss level is held.
TEST_F(LevelPlay, EnemiesAreFreeOfTheBoundsExceptTheSpecialBoss) {
    for (int level : {1, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Play(level);
        Simulate(6.1);
        ASSERT_TRUE(gm->_clampCharacterPositions);
        for (EnemyControl* e : world.FindObjectsOfType<EnemyControl>(true)) {
            CharacterControl* f = e->_characterControl.Get();
            EXPECT_EQ(f->_stayInStage, level == 4 && e->_boss) << e->gameObject()->name();
        }
        std::vector<EnemyControl*> playing = InPlay();
        ASSERT_FALSE(playing.empty());
        for (EnemyControl* e : playing)
            e->_characterControl->_dontRun = e != playing.front();
        CharacterControl* f = playing.front()->_characterControl.Get();
        if (f->_stayInStage) continue;
        const float beyond = gm->_right + 3;
        f->transform()->SetPosition({f->transform()->position().x, 0.02f, beyond});
        Step();
        EXPECT_NEAR(f->transform()->position().z, beyond, 0.1f);
    }
}

// [Level][Progress] With 10 enemies the fourth death is 40 % of the level (the
// HUD's "% 40.0"), the last 100 %; each dead enemy's oranges leave the pool.
TEST_F(LevelPlay, DeathsCountTowardProgress) {
    Play(1);
    Simulate(6.1);
    gm->_allEnemieCount = gm->_currentEnemieCount = 10;
    const size_t pool = gm->_oranges.size();
    EnemyControl* first = InPlay().front();
    const size_t drops = first->_orangeCounts.size();
    ASSERT_GE(pool, 2 * drops);  // the pool holds the other enemy's oranges too
    gm->EnemyDie(first);
    EXPECT_EQ(gm->_oranges.size(), pool - drops);
    for (int i = 0; i < 3; ++i)
        gm->EnemyDie(first);
    EXPECT_FLOAT_EQ(gm->_levelCompletePercent, 40.0f);
    EXPECT_EQ(HUDScript::ProgressText(gm->_levelCompletePercent), "% 40.0");
    for (int i = 0; i < 6; ++i)
        gm->EnemyDie(first);
    EXPECT_FLOAT_EQ(gm->_levelCompletePercent, 100.0f);
}

// [Level][Special] A special-boss level keeps the bounds at -4.5 and 5.5 while
// the hero walks, and its music is "SPBoss".
TEST_F(LevelPlay, SpecialBossLevelKeepsItsBounds) {
    Play(4);
    Simulate(6.5);
    PlaceHero({0, 0, 3});
    EXPECT_EQ(gm->_left, -4.5f);
    EXPECT_EQ(gm->_right, 5.5f);
    EXPECT_EQ(gm->_giveMeTheMusic->_currentClip ? gm->_giveMeTheMusic->_currentClip->Name() : std::string(),
              "SPBoss");
}

// [Level][Win] Waves, reinforcements and the boss of level 3 arrive in order as
// the enemies fall; the last death starts slow motion and the win cut scene 3 s
// of game time later; completion saves the oranges, the levels done and opens
// level 4.
TEST_F(LevelPlay, LastDeathWinsTheLevel) {
    DataFunctions::SaveData(Keys::Oranges, 100);
    Play(3);
    Simulate(6.1);
    bool bossSeen = false;
    for (int i = 0; i < 120 * 60 && !gm->_gameOver; ++i) {
        for (EnemyControl* e : InPlay()) {
            bossSeen = bossSeen || e->_boss;
            if (e->_boss) {
                EXPECT_TRUE(gm->_bossInTheScene);
            }
            Defeat(e);
        }
        Step();
    }
    ASSERT_TRUE(gm->_gameOver);
    EXPECT_TRUE(bossSeen);
    EXPECT_EQ(gm->_currentEnemieCount, 0);
    EXPECT_EQ(gm->_currentWaveInd, static_cast<int>(gm->_levelDesignScript->_waves.size()) - 1);
    const float decidedAt = Time::time();
    Step();
    EXPECT_LT(Time::timeScale(), 1.0f);
    while (!world.Find("WinCutScene") && Time::time() - decidedAt < 5)
        Step();
    ASSERT_NE(world.Find("WinCutScene"), nullptr);
    EXPECT_NEAR(Time::time() - decidedAt, 3.0f, 0.02f);
    Step();  // the cut scene starts
    EXPECT_EQ(gm->Outcome(), "win");
    EXPECT_TRUE(gm->_levelCompleted);
    EXPECT_FALSE(gm->containObject->activeSelf());
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), 100 + gm->_collectedOranges);
    EXPECT_EQ(DirectPrefs::GetInt(Keys::LevelsDone), 1);
    EXPECT_EQ(DataFunctions::GetIntData(Keys::CityLevel(0)), 4);
}

// [Level][Oranges] A dropped orange is collected once pickable, when the hero
// walks over it: both counters rise by its value.
TEST_F(LevelPlay, HeroCollectsDroppedOranges) {
    Play(1);
    Simulate(6.1);
    const int total = gm->_totalOranges;
    Orange* orange = gm->_oranges.front().Get();
    gm->_oranges.erase(gm->_oranges.begin());
    const Vec3 at = hero->transform()->position();
    orange->Spawn(at + Vec3{0, 0.5f, 0});
    orange->_orangeCount = 3;
    Simulate(0.5);
    EXPECT_TRUE(orange->gameObject()->activeSelf());
    Simulate(1.0);
    EXPECT_FALSE(orange->gameObject()->activeSelf());
    EXPECT_EQ(gm->_collectedOranges, 3);
    EXPECT_EQ(gm->_totalOranges, total + 3);
}

// [Level][Oranges] Saved totals at the integer limit stay there: an orange, the
// doubling and a won level never wrap "OC" or "LevelsDone" to a negative number.
TEST_F(LevelPlay, TotalsAtTheIntegerLimitDoNotWrap) {
    DataFunctions::SaveData(Keys::Oranges, INT_MAX);
    DirectPrefs::SetInt(Keys::LevelsDone, INT_MAX);
    Play(1);
    Simulate(6.1);
    Orange* orange = gm->_oranges.front().Get();
    orange->_orangeCount = 3;
    gm->PickOrange(orange);
    EXPECT_EQ(gm->_totalOranges, INT_MAX);
    EXPECT_EQ(gm->_collectedOranges, 3);
    gm->DoubleOranges();
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), INT_MAX);
    gm->LevelCompLeted();
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), INT_MAX);
    EXPECT_EQ(DirectPrefs::GetInt(Keys::LevelsDone), INT_MAX);
}

// [Level][Defeat] The hero's death shows the game-over cut scene 1.5 s later and
// saves the oranges; the revive costs half the level's oranges (rounded toward
// zero) and brings back the hero, the camera and the enemies alive at its death,
// without the cut scene. A hero who died powered up comes back out of the mode.
TEST_F(LevelPlay, HeroDeathAndRevive) {
    Play(1);
    Simulate(6.5);
    const size_t alive = InPlay().size();
    ASSERT_GT(alive, 0u);
    world.FindObjectOfType<PowerUpScript>()->SetPowerUpBarValue(1);  // a full bar powers the hero up
    Simulate(2.5);
    ASSERT_TRUE(player->_poweredUp);
    ASSERT_GT(hero->_powerUpSpeedMultiplyer, 1);
    hero->_currentHealth = 0;
    hero->IsDeath();
    EXPECT_TRUE(gm->_gameOver);
    AdvanceGameTime(1.45f);
    EXPECT_EQ(world.Find("GameOverCutScene"), nullptr);
    AdvanceGameTime(0.1f);
    EXPECT_NE(world.Find("GameOverCutScene"), nullptr);
    EXPECT_EQ(gm->Outcome(), "lose");
    EXPECT_FALSE(gm->_gameOver);
    EXPECT_EQ(InPlay().size(), 0u);
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), gm->_totalOranges);

    gm->_levelOrangeCount = 91;
    EXPECT_EQ(gm->RevivePrice(), 45);
    gm->RevivePlayer();
    Step();
    EXPECT_TRUE(gm->_secondChanceUsed);
    EXPECT_EQ(world.Find("GameOverCutScene"), nullptr);
    EXPECT_TRUE(gm->containObject->activeSelf());
    EXPECT_EQ(hero->_currentHealth, hero->_maximumHealth);
    EXPECT_FALSE(player->_poweredUp);
    EXPECT_EQ(hero->_powerUpSpeedMultiplyer, 1);
    EXPECT_FALSE(hero->powerUpEffectLeft->activeSelf());
    EXPECT_EQ(InPlay().size(), alive);
    EXPECT_EQ(gm->Outcome(), "running");
}

// [Level][Crate] A crate tick drops a supply crate from above the fight with the
// level's contents and damage, but never while the hero waits for its first
// input after a revive, while paused, or once the level is decided.
TEST_F(LevelPlay, SupplyCratesFallOnlyWhileTheFightRuns) {
    Play(3);
    Simulate(6.5);
    LevelDesignScript* d = gm->_levelDesignScript.Get();
    d->_dropPercent = 100;
    auto crates = [&] {
        int n = 0;
        for (BreakableObj* b : world.FindObjectsOfType<BreakableObj>())
            n += b->gameObject()->name() == "Crate" ? 1 : 0;
        return n;
    };
    const int before = crates();
    player->_waitForInput = true;
    gm->DropCrate();
    player->_waitForInput = false;
    Time::SetTimeScale(0);
    gm->DropCrate();
    Time::SetTimeScale(1);
    EXPECT_EQ(crates(), before);
    gm->DropCrate();
    ASSERT_EQ(crates(), before + 1);
    BreakableObj* crate = nullptr;
    for (BreakableObj* b : world.FindObjectsOfType<BreakableObj>())
        if (b->gameObject()->name() == "Crate") crate = b;
    EXPECT_FLOAT_EQ(crate->transform()->position().y, 6);
    EXPECT_GE(crate->transform()->position().z, gm->_left);
    EXPECT_LE(crate->transform()->position().z, gm->_right);
    EXPECT_FLOAT_EQ(crate->_currentDamage, d->_dropCreateDamage);
    EXPECT_FLOAT_EQ(crate->_spawnBananaChance, static_cast<float>(d->_dropCrate._bananaChance));
    EXPECT_TRUE(crate->_throwedCheck);
    EXPECT_FALSE(crate->_throwAttack._knockDown);
    gm->_gameOver = true;
    gm->DropCrate();
    EXPECT_EQ(crates(), before + 1);
}

// [Level][Weapon] A level lays its street weapons at its start, free and
// shining in both of the driver's lists; its gifts arm an enemy coming into play
// in the right hand (a certain gift always, none for an enemy already armed).
TEST_F(LevelPlay, TheLevelLaysWeaponsAndArmsEnemies) {
    Play(30);
    const LevelDesignScript& d = *gm->_levelDesignScript.Get();
    ASSERT_FALSE(d._streetWeapons.empty());
    Step();
    EXPECT_EQ(gm->_availableWeapons.size(), d._streetWeapons.size());
    EXPECT_EQ(gm->_allWeapons.size(), d._streetWeapons.size());
    for (const Ref<Weapons>& w : gm->_availableWeapons) {
        EXPECT_FALSE(w->_picked);
        EXPECT_TRUE(w->_shiningMaterial.shine);
    }

    LevelDesignScript* design = gm->_levelDesignScript.Get();
    design->_giveWeapons = {GiveWeapon{6, 100}};
    EnemyControl* e = world.FindObjectsOfType<EnemyControl>(true).front();
    CharacterControl* f = e->_characterControl.Get();
    f->DropWeapon();
    f->_leftHandWeapon = f->_rightHandWeapon = f->_bothtHandWeapon = 0;
    gm->GiveWeapon(e);
    ASSERT_EQ(f->_holdedWeaopons.size(), 1u);
    EXPECT_EQ(f->_rightHandWeapon, 6);
    EXPECT_EQ(f->_holdedWeaopons.front()->holdedHand, Hand::Right);
    EXPECT_TRUE(f->_holdedWeaopons.front()->_picked);
    gm->GiveWeapon(e);  // already armed
    EXPECT_EQ(f->_holdedWeaopons.size(), 1u);
}

}  // namespace
}  // namespace ob
