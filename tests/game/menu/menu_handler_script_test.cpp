// The menu scene's controller: its screens, the coin labels, quitting and the
// scene that plays the chosen level.
#include "game/menu/menu_handler_script.h"

#include <set>

#include "engine/core/random.h"
#include "engine/device/device.h"
#include "game/level/game_play_manager.h"
#include "game/ui/loading_screen_script.h"
#include "menu_fixture.h"
#include "support/banner_room.h"
#include "support/fake_device_platform.h"

namespace ob {
namespace {

using test::MenuFixture;

constexpr const char* kScreens[] = {"MenuUI/MainMenu_Screen", "MenuUI/CarSelection_Screen",
                                    "MenuUI/LevelSelection_Screen", "MenuUI/Settings_Screen",
                                    "MenuUI/Exit_Screen"};

// [Menu][LevelScene] The first nine level buttons have a scene each right after
// the menu; from the tenth on the scene is the drawn offset from the menu.
TEST(PlanLevelScene, TheFirstNineButtonsHaveTheirOwnSceneAndLaterOnesTheDrawnOffset) {
    struct Case {
        int button, offset;
        LevelScenePlan plan;
    } cases[] = {{0, 3, {3, 1}}, {8, 3, {11, 9}}, {9, 3, {5, 10}}, {9, 10, {12, 10}}, {49, 7, {9, 50}}};
    for (const Case& c : cases)
        EXPECT_EQ(PlanLevelScene(c.button, 2, c.offset), c.plan) << "button " << c.button;
}

class MenuHandler : public MenuFixture {};

// [Menu][Screens] The menu opens on the main screen with the hero preview and the
// saved oranges on every coin label; each screen opens alone, and only the main
// screen shows the preview.
TEST_F(MenuHandler, OpensOnTheMainScreenAndEachScreenOpensAlone) {
    DataFunctions::SaveData(Keys::Oranges, 275);
    LoadMenu();
    EXPECT_EQ(menu->_orangeCount, 275);
    ASSERT_EQ(menu->Coins_Text.size(), 4u);
    for (const Ref<Text>& label : menu->Coins_Text)
        EXPECT_EQ(label->text, "275");
    auto expectOnly = [&](const char* open, bool preview) {
        for (const char* s : kScreens)
            EXPECT_EQ(Shown(s), s == std::string_view(open)) << s << " with " << open << " open";
        EXPECT_EQ(Shown("HeroPreview"), preview) << open;
    };
    expectOnly(kScreens[0], true);
    menu->_Open_CarSelection_Screen();
    expectOnly(kScreens[1], false);
    menu->_Open_LevelSelection_Screen();
    expectOnly(kScreens[2], false);
    menu->_Open_Settings_Screen();
    expectOnly(kScreens[3], false);
    Click("MenuUI/Settings_Screen/BackBtn");
    expectOnly(kScreens[0], true);
}

// [Menu][Ads] The gameplay banners at the top corners leave every caption of
// every screen in view, the orange count and the titles among them.
TEST_F(MenuHandler, TheTopCornerBannersCoverNoCaption) {
    LoadMenu();
    for (int screen = 0; screen < 4; ++screen) {
        if (screen == 0) menu->_Open_MainMenu_Screen();
        if (screen == 1) menu->_Open_CarSelection_Screen();
        if (screen == 2) menu->_Open_LevelSelection_Screen();
        if (screen == 3) menu->_Open_Settings_Screen();
        Step();
        EXPECT_EQ(test::TextsUnderTopBanners(world), std::vector<std::string>{}) << kScreens[screen];
    }
}

// [Menu][Keys] Every screen is worked by keys: the main screen opens with its
// first button focused, Down and Return open the looks, and a new screen
// focuses its own first button.
TEST_F(MenuHandler, KeysMoveTheFocusAndPressTheFocusedButton) {
    LoadMenu();
    Step();
    ASSERT_NE(ui->focused(), nullptr);
    EXPECT_EQ(ui->focused()->name(), "PlayBtn");
    script.Press(KeyCode::Down);
    Step(2);
    EXPECT_EQ(ui->focused()->name(), "HeroesBtn");
    script.Press(KeyCode::Return);
    Step(2);
    EXPECT_TRUE(Shown("MenuUI/CarSelection_Screen"));
    ASSERT_NE(ui->focused(), nullptr);
    EXPECT_EQ(ui->focused()->name(), "RightBtn");
}

// [Menu][Oranges] A change of the count is saved and shown on every label; the
// orange offer with no ad network behind it only refreshes the labels.
TEST_F(MenuHandler, OrangeChangesAreSavedAndShownOnEveryLabel) {
    DataFunctions::SaveData(Keys::Oranges, 40);
    LoadMenu();
    menu->SetOrangeCount(-15);
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), 25);
    for (const Ref<Text>& label : menu->Coins_Text)
        EXPECT_EQ(label->text, "25");
    GlobalVariables::rewardNo = GlobalVariables::RewardDoubleOranges;
    menu->Coins_Text[0]->SetText("stale");
    menu->ShowRewardAd();
    EXPECT_EQ(GlobalVariables::rewardNo, GlobalVariables::RewardMenuOranges);
    EXPECT_EQ(menu->Coins_Text[0]->text, "25");
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), 25);
}

// [Menu][StartGamePlay] "CurrentLevelNo" 0 and 8 load the scenes right after the
// menu and 9 after it, as levels 1 and 9; 9 loads one of the scenes 3 to 10 after
// the menu as level 10, and the level driver there plays that level.
TEST_F(MenuHandler, StartingPlayLoadsTheChosenLevelsScene) {
    struct Case {
        int button, scene, level;
    } cases[] = {{0, 1, 1}, {8, 9, 9}};
    for (const Case& c : cases) {
        LoadMenu();
        DirectPrefs::SetInt(Keys::CurrentLevelNo, c.button);
        Click("MenuUI/LevelSelection_Screen/FightBtn");
        Step();
        EXPECT_NE(world.FindObjectOfType<LoadingScreen_Script>(), nullptr) << "the loading screen is up";
        Simulate(LoadingScreen_Script::kWaitSeconds + 0.2);
        EXPECT_EQ(world.activeSceneIndex(), MenuIndex() + c.scene) << "button " << c.button;
        EXPECT_EQ(GlobalVariables::_level, c.level);
        auto* driver = world.FindObjectOfType<GamePlayManager>();
        ASSERT_NE(driver, nullptr);
    }
    std::set<int> offsets;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Random::Seed(seed);
        LoadMenu();
        DirectPrefs::SetInt(Keys::CurrentLevelNo, 9);
        menu->_StartGamePlay();
        Simulate(LoadingScreen_Script::kWaitSeconds + 0.2);
        const int offset = world.activeSceneIndex() - MenuIndex();
        EXPECT_GE(offset, 3);
        EXPECT_LE(offset, 10);
        EXPECT_EQ(GlobalVariables::_level, 10);
        offsets.insert(offset);
    }
    EXPECT_GT(offsets.size(), 3u) << "the offset is drawn, not fixed";
}

// [Menu][Links] "Rate us" opens the app's store page and "More games" the
// maker's page, through the device; without a device nothing opens.
TEST_F(MenuHandler, TheStoreLinksOpenThroughTheDevice) {
    LoadMenu();
    Click("MenuUI/MainMenu_Screen/RateBtn");  // no device: nothing to open, nothing breaks
    ProductSettings settings;
    settings.packageId = "com.maker.game";
    settings.storePage = "https://store.example/details?id=";
    settings.developerPage = "https://store.example/developer?id=Maker";
    auto platform = std::make_unique<test::FakeDevicePlatform>();
    test::FakeDevicePlatform& opened = *platform;
    Device device(settings, std::move(platform));
    Device::SetCurrent(&device);
    Click("MenuUI/MainMenu_Screen/RateBtn");
    Click("MenuUI/MainMenu_Screen/MoreGamesBtn");
    Device::SetCurrent(nullptr);
    EXPECT_EQ(opened.opened, (std::vector<std::string>{"https://store.example/details?id=com.maker.game",
                                                       "https://store.example/developer?id=Maker"}));
}

// [Menu][Quit] The quit button ends the run after its frame.
TEST_F(MenuHandler, QuitAsksTheRunToEnd) {
    LoadMenu();
    EXPECT_FALSE(Application::QuitRequested());
    menu->_Quit();
    EXPECT_TRUE(Application::QuitRequested());
}

}  // namespace
}  // namespace ob
