// The in-game screens in a level street: pause, game over with the revive,
// level complete with the doubling, and leaving the level.
#include "game/ui/game_play_menu.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "../fighter/fighter_fixture.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/widgets.h"
#include "game/data/data_functions.h"
#include "game/data/global_variables.h"
#include "game/data/keys.h"
#include "game/ui/game_over_script.h"
#include "game/ui/level_completed_script.h"

namespace ob {
namespace {

class InGameScreens : public test::FighterFixture {
  protected:
    void TearDown() override {
        Log::SetSink(nullptr);
        GlobalVariables::Reset();
        test::FighterFixture::TearDown();
    }
    void Play(int level, const char* scene = "Street02") {
        GlobalVariables::_level = level;
        world.LoadSceneNow(scene);
        gm = world.FindObjectOfType<GamePlayManager>();
        ASSERT_NE(gm, nullptr);
        menu = gm->_gamePlayMenu.Get();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->_gamePlayManager.Get(), gm);
        player = gm->_playerControl.Get();
        hero = player->_characterControl.Get();
    }
    void Press(KeyCode key) {
        script.Press(key);
        Step(2);
    }
    int Picks() const {
        std::vector<std::string> s = device.StartedSounds();
        return static_cast<int>(std::count(s.begin(), s.end(), "Pick"));
    }
    bool Open(int panel) const { return menu->MenuIsAlreadyOpen(panel); }
    void KillHero() {
        hero->_currentHealth = 0;
        hero->IsDeath();
        const float until = Time::time() + 1.6f;
        while (Time::time() < until)
            Step();
        Step(2);  // the cut scene starts
    }
    GamePlayMenu* menu = nullptr;
};

// [Screens][Pause] Escape opens the pause screen and stops the game, Escape
// again returns to the HUD with the hero waiting for input; pausing twice plays
// the sound once; losing the window's focus pauses and never resumes.
TEST_F(InGameScreens, EscapePausesAndResumes) {
    Play(1);
    Simulate(1);
    ASSERT_TRUE(Open(GamePlayMenu::kHud));
    Press(KeyCode::Escape);
    EXPECT_TRUE(Open(GamePlayMenu::kPause));
    EXPECT_FALSE(Open(GamePlayMenu::kHud));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const int picks = Picks();
    menu->PauseMenu();
    EXPECT_EQ(Picks(), picks);
    const float paused = Time::time();
    Step(30);
    EXPECT_EQ(Time::time(), paused);

    Press(KeyCode::Escape);
    EXPECT_TRUE(Open(GamePlayMenu::kHud));
    EXPECT_TRUE(Open(GamePlayMenu::kHudExtra));
    EXPECT_FALSE(Open(GamePlayMenu::kPause));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(player->_inactive);
    EXPECT_TRUE(player->_waitForInput);

    Press(KeyCode::FocusLost);
    EXPECT_TRUE(Open(GamePlayMenu::kPause));
    Press(KeyCode::FocusLost);
    EXPECT_TRUE(Open(GamePlayMenu::kPause));
}

// [Screens][Pause] While the level is being decided, and on the game-over
// screen, a pause only shows the level-number text.
TEST_F(InGameScreens, NoPauseOnceTheLevelIsDecided) {
    Play(1);
    Simulate(1);
    GameObject* levelNo = gm->levelNoTxt->gameObject();
    gm->_gameOver = true;
    levelNo->SetActive(false);
    const int picks = Picks();
    menu->PauseMenu();
    EXPECT_FALSE(Open(GamePlayMenu::kPause));
    EXPECT_TRUE(levelNo->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Picks(), picks);
    gm->_gameOver = false;

    KillHero();
    ASSERT_TRUE(Open(GamePlayMenu::kGameOver));
    ASSERT_FALSE(gm->_gameOver);
    Press(KeyCode::Escape);
    EXPECT_TRUE(Open(GamePlayMenu::kGameOver));
    EXPECT_FALSE(Open(GamePlayMenu::kPause));
}

// [Screens][Defeat] The game-over screen offers the revive for half the level's
// oranges (41 gives 20); paying takes the price once and saves the total, the
// HUD returns, and the next game over offers no revive. The price never takes
// the total below 0.
TEST_F(InGameScreens, ReviveForOrangesTakesThePriceOnce) {
    Play(1);
    Simulate(6.5);
    gm->_levelOrangeCount = 41;
    gm->_totalOranges = 30;
    KillHero();
    ASSERT_TRUE(Open(GamePlayMenu::kGameOver));
    auto* over = gm->_gameOverScript.Get();
    EXPECT_EQ(over->_reviveForOrangeCountText->text, "Revive for\n20 Oranges");
    EXPECT_TRUE(over->_reviveForOrangeBtn->interactable);
    EXPECT_TRUE(over->_leftSide->activeSelf());

    menu->ReviveForOrange();
    Step();
    EXPECT_EQ(gm->_totalOranges, 10);
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), 10);
    EXPECT_TRUE(Open(GamePlayMenu::kHud));
    EXPECT_EQ(hero->_currentHealth, hero->_maximumHealth);
    EXPECT_TRUE(gm->containObject->activeSelf());
    EXPECT_EQ(gm->Outcome(), "running");

    Simulate(1);
    KillHero();
    EXPECT_TRUE(Open(GamePlayMenu::kGameOver));
    EXPECT_FALSE(over->_leftSide->activeSelf());
    gm->_totalOranges = 5;
    menu->ReviveForOrange();
    EXPECT_EQ(gm->_totalOranges, 0);
}

// [Screens][Win] The level-complete screen shows the saved total plus 300 while
// the store keeps the total; doubling adds the collected oranges once and shows
// the true total.
TEST_F(InGameScreens, CompletionShowsThreeHundredMoreUntilDoubled) {
    Play(3);
    Simulate(1);
    gm->_collectedOranges = 25;
    gm->_totalOranges = 125;
    gm->LevelCompLeted();
    EXPECT_TRUE(Open(GamePlayMenu::kLevelCompleted));
    auto* done = gm->_levelCompletedScript.Get();
    EXPECT_EQ(done->_totalOrangesCountText->text, "425");
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), 125);
    EXPECT_EQ(DataFunctions::GetIntData(Keys::CityLevel(0)), 4);
    EXPECT_TRUE(done->NextLevelBtn->activeSelf());

    menu->DoubleOrange();
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), 150);
    EXPECT_EQ(done->_totalOrangesCountText->text, "150");
    EXPECT_EQ(done->_videoBonusOrangesText->text, "25");
}

// [Screens][Leave] The next level's street: below level 9 the next build index,
// from 9 on one of build indices 3 to 11 at random; the level number grows by
// one either way.
TEST_F(InGameScreens, NextLevelLoadsTheNextStreet) {
    struct Case {
        int level, active, random, expected;
    } cases[] = {{1, 3, 0, 4}, {8, 11, 5, 12}, {3, 12, 0, 3}, {9, 12, 0, 3}, {9, 12, 8, 11}, {30, 7, 2, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(GamePlayMenu::NextLevelScene(c.level, c.active, c.random), c.expected) << c.level;

    Play(8, "Street09");
    menu->NextLevelExecute();
    Step();
    EXPECT_EQ(world.activeScene(), "Street10");
    EXPECT_EQ(GlobalVariables::_level, 9);
    Play(9, "Street10");
    world.FindObjectOfType<GamePlayMenu>()->NextLevelExecute();
    Step();
    const int index = world.activeSceneIndex();
    EXPECT_GE(index, GamePlayMenu::kFirstLevelStreet);
    EXPECT_LE(index, GamePlayMenu::kFirstLevelStreet + 8);
    EXPECT_EQ(GlobalVariables::_level, 10);
}

// [Screens][Leave] Back to the menu from the pause screen: the main menu scene
// loads behind the fade, with time running again.
TEST_F(InGameScreens, BackToTheMenuLoadsTheMainMenuScene) {
    Play(2, "Street03");
    Simulate(1);
    menu->PauseMenu();
    menu->GoToMenu();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    for (int i = 0; i < 120 && world.activeScene() != "MainMenu_Scene"; ++i)
        Step();
    EXPECT_EQ(world.activeScene(), "MainMenu_Scene");
    EXPECT_EQ(world.FindObjectOfType<GamePlayManager>(), nullptr);
}

}  // namespace
}  // namespace ob
