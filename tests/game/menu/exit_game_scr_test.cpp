// The exit panel: the back key opens and closes it, pausing the menu behind it.
#include "game/menu/exit_game_scr.h"

#include "engine/core/time.h"
#include "menu_fixture.h"

namespace ob {
namespace {

class ExitPanel : public test::MenuFixture {};

// [Exit][BackKey] Back opens the panel at time scale 0 and back again closes it,
// restoring the time scale from before, also when it was not 1.
TEST_F(ExitPanel, TheBackKeyTwiceRestoresTheTimeScaleFromBefore) {
    LoadMenu();
    for (float before : {0.5f, 1.0f}) {
        Time::SetTimeScale(before);
        script.Press(KeyCode::Escape);
        Step(2);
        EXPECT_TRUE(Shown("MenuUI/Exit_Screen"));
        EXPECT_EQ(Time::timeScale(), 0.0f);
        script.Press(KeyCode::Escape);
        Step(2);
        EXPECT_FALSE(Shown("MenuUI/Exit_Screen"));
        EXPECT_EQ(Time::timeScale(), before);
    }
}

// [Exit][Buttons] "No" closes the panel and resumes; "Yes" ends the run.
TEST_F(ExitPanel, NoClosesThePanelAndYesQuits) {
    LoadMenu();
    Click("MenuUI/MainMenu_Screen/QuitBtn");
    EXPECT_TRUE(Shown("MenuUI/Exit_Screen"));
    EXPECT_TRUE(Shown("MenuUI/MainMenu_Screen")) << "the panel lies over the screen";
    Click("MenuUI/Exit_Screen/Panel/NoBtn");
    EXPECT_FALSE(Shown("MenuUI/Exit_Screen"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Application::QuitRequested());
    Click("MenuUI/MainMenu_Screen/QuitBtn");
    Click("MenuUI/Exit_Screen/Panel/YesBtn");
    EXPECT_TRUE(Application::QuitRequested());
}

}  // namespace
}  // namespace ob
