// The menu scene's buttons click: its screen changes are silent by themselves,
// so each button carries the sound of what it does.
#include "game/audio/button_sound.h"

#include "../menu/menu_fixture.h"
#include "game/menu/level_btn_script.h"

namespace ob {
namespace {

class ButtonSounds : public test::MenuFixture {};

// [Menu][Sound] Every button on the way from the main screen to a level is
// heard exactly once: "ButtonStart" for what starts something, "CharSelect"
// for moving between screens, and the joystick toggle only with its own sound.
TEST_F(ButtonSounds, EachButtonOnTheWayToALevelIsHeardOnce) {
    LoadMenu();
    const std::string main = "MenuUI/MainMenu_Screen/", settings = "MenuUI/Settings_Screen/",
                      looks = "MenuUI/CarSelection_Screen/", levels = "MenuUI/LevelSelection_Screen/";
    struct Case {
        std::string button;
        const char* sound;
    } cases[] = {
        {main + "SettingsBtn", "CharSelect"},
        {settings + "Panel/JoyBtn", "CharSelect"},
        {settings + "Panel/MusicBtn", "CharSelect"},
        {settings + "BackBtn", "CharSelect"},
        {main + "HeroesBtn", "ButtonStart"},
        {looks + "RightBtn", "CharSelect"},
        {looks + "BackBtn", "CharSelect"},
        {main + "QuitBtn", "CharSelect"},
        {"MenuUI/Exit_Screen/Panel/NoBtn", "CharSelect"},
        {main + "PlayBtn", "ButtonStart"},
        {levels + "Tabs/Tab1", "CharSelect"},
        {levels + "Backdrops/Sky0", "CharSelect"},
        {levels + "FightBtn", "ButtonStart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ForgetSounds();
        Click(c.button);
        EXPECT_EQ(Sounds(), std::vector<std::string>{c.sound});
        Step();
    }
}

// [Menu][Sound] A level tile of the level screen clicks when it is chosen.
TEST_F(ButtonSounds, ALevelTileClicksWhenChosen) {
    LoadMenu();
    Click("MenuUI/MainMenu_Screen/PlayBtn");
    Step();
    auto* tile = world.FindObjectOfType<LevelBtn_Script>();
    ASSERT_NE(tile, nullptr);
    ForgetSounds();
    tile->gameObject()->GetComponent<Button>()->Click();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"CharSelect"});
}

}  // namespace
}  // namespace ob
