// The level-complete panel: unlocking the next level and the doubling offer.
#include "game/ui/level_completed_script.h"

#include <gtest/gtest.h>

#include "../audio/sound_fixture.h"
#include "engine/ui/widgets.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"

namespace ob {
namespace {

class LevelCompletePanel : public test::SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        screen = world.CreateObject("Screen")->AddComponent<LevelCompletedScript>();
        soon = world.CreateObject("CommingSoonText");
        next = world.CreateObject("NextLevelBtn");
        screen->CommingSoonText = soon;
        screen->NextLevelBtn = next;
        auto text = [&](const char* name) { return world.CreateObject(name)->AddComponent<Text>(); };
        screen->_collectedOrangesText = text("Collected");
        screen->_videoBonusOrangesText = text("Bonus");
        screen->_totalOrangesCountText = text("Total");
        screen->_doubleYourOrangeText = text("Offer");
        screen->_doubleOrangeBtn = world.CreateObject("DoubleOrangeBtn")->AddComponent<Button>();
    }
    LevelCompletedScript* screen;
    GameObject *soon, *next;
};

// [Screens][LevelComplete] Completing a level raises the saved difficulty's
// unlock key to the next level and never lowers it; level 50 saves 51 and shows
// the coming-soon notice instead of the next-level button.
TEST_F(LevelCompletePanel, UnlocksTheNextLevelOfTheSavedDifficulty) {
    struct Case {
        int difficulty, saved, completed, expected;
        bool comingSoon;
    } cases[] = {
        {0, 0, 1, 2, false},  {0, 10, 3, 10, false}, {2, 7, 7, 8, false},
        {3, 0, 50, 51, true}, {1, 50, 50, 51, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Keys::CityLevel(c.difficulty) + " level " + std::to_string(c.completed));
        DataFunctions::SaveData(Keys::Diffuculty, c.difficulty);
        DataFunctions::SaveData(Keys::CityLevel(c.difficulty), c.saved);
        screen->CheckNextLevelExists(c.completed);
        EXPECT_EQ(DataFunctions::GetIntData(Keys::CityLevel(c.difficulty)), c.expected);
        EXPECT_EQ(soon->activeSelf(), c.comingSoon);
        EXPECT_EQ(next->activeSelf(), !c.comingSoon);
    }
    EXPECT_EQ(Keys::CityLevel(0), "CityLVL");
}

// [Screens][LevelComplete] The three counts and the "+collected" offer show as
// handed over; the doubling button is a video offer, unavailable without an ad
// component.
TEST_F(LevelCompletePanel, FillValuesShowsTheCounts) {
    screen->FillValues(20, 0, 320);
    EXPECT_EQ(screen->_collectedOrangesText->text, "20");
    EXPECT_EQ(screen->_videoBonusOrangesText->text, "0");
    EXPECT_EQ(screen->_totalOrangesCountText->text, "320");
    EXPECT_EQ(screen->_doubleYourOrangeText->text, "+20");
    EXPECT_FALSE(screen->_doubleOrangeBtn->interactable);
    EXPECT_EQ(screen->_doubleOrangeBtn->GetComponent<CanvasGroup>()->alpha, 0.5f);
}

}  // namespace
}  // namespace ob
