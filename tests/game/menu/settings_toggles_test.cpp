// The settings screen's toggles: music, sound and the joystick mode.
#include "game/menu/settings_toggles.h"

#include "menu_fixture.h"

namespace ob {
namespace {

constexpr const char* kPanel = "MenuUI/Settings_Screen/Panel/";

class Settings : public test::MenuFixture {
  protected:
    std::string SpriteOf(const std::string& button) const {
        return At(kPanel + button)->GetComponent<Image>()->sprite;
    }
};

// [Settings][Toggles] With music (or sound) saved as 0, opening the settings
// twice and closing them leaves it at 0 with the off icon; one click saves 1
// and shows the on icon, another saves 0 again.
TEST_F(Settings, ReopeningShowsTheSavedValueAndOneClickSavesTheOther) {
    struct Case {
        std::string_view key;
        std::string button, on, off;
    } cases[] = {{Keys::Music, "MusicBtn", "music_on", "music_off"},
                 {Keys::Sound, "SoundBtn", "sound_on", "sound_off"}};
    for (const Case& c : cases) {
        DataFunctions::SaveData(c.key, 0);
        LoadMenu();
        for (int visit = 0; visit < 2; ++visit) {
            menu->_Open_Settings_Screen();
            Step();
            EXPECT_EQ(SpriteOf(c.button), c.off);
            menu->_Open_MainMenu_Screen();
            Step();
        }
        EXPECT_EQ(DataFunctions::GetIntData(c.key), 0);
        menu->_Open_Settings_Screen();
        Click(kPanel + c.button);
        EXPECT_EQ(DataFunctions::GetIntData(c.key), 1) << c.button;
        EXPECT_EQ(SpriteOf(c.button), c.on);
        Click(kPanel + c.button);
        EXPECT_EQ(DataFunctions::GetIntData(c.key), 0);
        EXPECT_EQ(SpriteOf(c.button), c.off);
    }
}

// [Settings][Joystick] The joystick toggle shows the caption of the saved mode,
// flips and saves it with "CharSelect".
TEST_F(Settings, TheJoystickToggleShowsAndFlipsTheSavedMode) {
    DataFunctions::SaveData(Keys::DynmJoy, 1);
    LoadMenu();
    menu->_Open_Settings_Screen();
    auto* toggle = At(std::string(kPanel) + "JoyBtn")->GetComponent<DynmJoyOnOff>();
    ASSERT_EQ(toggle->texts.size(), 2u);
    EXPECT_EQ(TextAt(std::string(kPanel) + "JoyBtn/Caption"), toggle->texts[1]);
    ForgetSounds();
    Click(std::string(kPanel) + "JoyBtn");
    EXPECT_EQ(DataFunctions::GetIntData(Keys::DynmJoy), 0);
    EXPECT_EQ(TextAt(std::string(kPanel) + "JoyBtn/Caption"), toggle->texts[0]);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"CharSelect"});
}

}  // namespace
}  // namespace ob
