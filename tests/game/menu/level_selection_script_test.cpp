// The level screen: mode tabs of generated level buttons, locks by the completed
// levels, the chosen level, tab and backdrop.
#include "game/menu/level_selection_script.h"

#include "game/menu/level_btn_script.h"
#include "menu_fixture.h"

namespace ob {
namespace {

class LevelScreen : public test::MenuFixture {
  protected:
    void OpenLevelScreen() {
        LoadMenu();
        menu->_Open_LevelSelection_Screen();
        Step();  // the screen's first frame builds the buttons
        screen = LevelSelection_Script::instance.Get();
        ASSERT_NE(screen, nullptr);
    }
    LevelBtn_Script* ButtonOf(int mode, int i) {
        return screen->ModeButtons(mode)[static_cast<size_t>(i)]->GetComponent<LevelBtn_Script>();
    }
    static bool HighlightShown(LevelBtn_Script* b) { return b->Highlighter->activeSelf(); }
    LevelSelection_Script* screen = nullptr;
};

// [LevelSelection][Locks] In every tab the first "LevelsDone" + 1 buttons are
// open and numbered, the rest locked: one with no completion, six after five.
TEST_F(LevelScreen, EveryTabOpensOneLevelMoreThanTheCompletedOnes) {
    for (int done : {0, 5}) {
        DirectPrefs::SetInt(Keys::LevelsDone, done);
        OpenLevelScreen();
        for (int m = 0; m < LevelSelection_Script::kModeCount; ++m) {
            auto& buttons = screen->ModeButtons(m);
            ASSERT_EQ(static_cast<int>(buttons.size()), screen->TotalLevels(m));
            ASSERT_GT(buttons.size(), 6u);
            int open = 0;
            for (size_t i = 0; i < buttons.size(); ++i) {
                auto* b = buttons[i]->GetComponent<LevelBtn_Script>();
                const bool interactable = buttons[i]->GetComponent<Button>()->interactable;
                EXPECT_EQ(b->Index, static_cast<int>(i));
                EXPECT_EQ(b->LevelNo_Text->text, std::to_string(i + 1));
                EXPECT_EQ(b->Lock->activeSelf(), !interactable);
                open += interactable ? 1 : 0;
                EXPECT_EQ(interactable, static_cast<int>(i) <= done) << "button " << i;
            }
            EXPECT_EQ(open, done + 1) << "tab " << m << " with " << done << " levels done";
        }
    }
}

// [LevelSelection][Tabs] Choosing tab 2 after level 7 of tab 0 highlights tab 2's
// first button and its header, and keeps "CurrentLevelNo" at 6.
TEST_F(LevelScreen, ASwitchedTabHighlightsItsFirstButtonAndKeepsTheSavedLevel) {
    DirectPrefs::SetInt(Keys::LevelsDone, 10);
    OpenLevelScreen();
    EXPECT_TRUE(HighlightShown(ButtonOf(0, 0)));
    ButtonOf(0, 6)->gameObject()->GetComponent<Button>()->Click();
    EXPECT_EQ(DirectPrefs::GetInt(Keys::CurrentLevelNo), 6);
    EXPECT_TRUE(HighlightShown(ButtonOf(0, 6)));
    EXPECT_FALSE(HighlightShown(ButtonOf(0, 0))) << "one chosen button in the shown tab";

    Click("MenuUI/LevelSelection_Screen/Tabs/Tab2");
    EXPECT_TRUE(HighlightShown(ButtonOf(2, 0)));
    EXPECT_TRUE(Shown("MenuUI/LevelSelection_Screen/Modes/Mode2"));
    EXPECT_FALSE(Shown("MenuUI/LevelSelection_Screen/Modes/Mode0"));
    EXPECT_TRUE(Shown("MenuUI/LevelSelection_Screen/Tabs/Tab2/Highlight"));
    EXPECT_FALSE(Shown("MenuUI/LevelSelection_Screen/Tabs/Tab0/Highlight"));
    EXPECT_EQ(DirectPrefs::GetInt(Keys::CurrentModeNo), 2);
    EXPECT_EQ(DirectPrefs::GetInt(Keys::CurrentLevelNo), 6);
}

// [LevelSelection][Choices] A tab or backdrop outside 0..3 changes nothing; a
// backdrop inside is highlighted alone and saved.
TEST_F(LevelScreen, ChoicesOutsideTheirRangeChangeNothing) {
    OpenLevelScreen();
    screen->_SelectSkyBox(1);
    screen->_SelectMode(3);
    const PrefsMap before = Prefs::Current()->Values();
    screen->_SelectMode(4);
    screen->_SelectSkyBox(-1);
    screen->_SelectMode(-1);
    screen->_SelectSkyBox(4);
    EXPECT_EQ(Prefs::Current()->Values(), before);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(screen->SkyBox_Highlighters[static_cast<size_t>(n)]->activeSelf(), n == 1);
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ(screen->Modes[static_cast<size_t>(m)]->activeSelf(), m == 3);
    Click("MenuUI/LevelSelection_Screen/Backdrops/Sky2");
    EXPECT_EQ(DirectPrefs::GetInt(Keys::CurrentSkyBoxNo), 2);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(screen->SkyBox_Highlighters[static_cast<size_t>(n)]->activeSelf(), n == 2);
}

// [LevelSelection][Backdrop] Every visit of the screen saves a random backdrop
// over the one chosen before.
TEST_F(LevelScreen, EveryStartOfTheScreenDrawsTheBackdropAnew) {
    for (int visit = 0; visit < 2; ++visit) {
        DirectPrefs::SetInt(Keys::CurrentSkyBoxNo, 7);  // no draw gives 7
        OpenLevelScreen();
        const int drawn = DirectPrefs::GetInt(Keys::CurrentSkyBoxNo);
        EXPECT_GE(drawn, 0);
        EXPECT_LE(drawn, 3);
    }
}

}  // namespace
}  // namespace ob
