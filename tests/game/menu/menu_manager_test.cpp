// The main menu scene headless: difficulty ring, level stepper, level panel,
// oranges, the hero gallery with its purchases and upgrades, links and play.
#include "game/menu/menu_manager.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/device/device.h"
#include "game/control/player_control.h"
#include "game/fighter/character_control.h"
#include "game/menu/level_btn.h"
#include "game/ui/ad_component.h"
#include "game/ui/loading_screen_script.h"
#include "menu_fixture.h"
#include "support/banner_room.h"
#include "support/fake_device_platform.h"

namespace ob {
namespace {

constexpr const char* kUi = "MainMenuUI/";

class MainMenu : public test::MenuFixture {
  protected:
    // Loads the main menu scene on the saved state the test wrote and runs its
    // first frame.
    void LoadMainMenu() {
        world.LoadSceneNow("MainMenu_Scene");
        Step();
        mm = world.FindObjectOfType<MenuManager>();
        ASSERT_NE(mm, nullptr);
    }
    std::string Ui(std::string_view path) const { return std::string(kUi) + std::string(path); }
    void Press(std::string_view path) { Click(Ui(path)); }
    std::string Shows(std::string_view path) const { return TextAt(Ui(path)); }
    bool Visible(std::string_view path) const { return Shown(Ui(path)); }
    bool Pressable(std::string_view path) const {
        GameObject* o = At(Ui(path));
        return o && o->GetComponent<Button>() && o->GetComponent<Button>()->interactable;
    }
    float PanelAlpha() const { return At(Ui("HeroPanel/UpgradePanel"))->GetComponent<CanvasGroup>()->alpha; }
    // Which of the four upgrade buttons show: health, weapon, punch, kick.
    std::vector<bool> UpgradeButtons() const {
        std::vector<bool> out;
        for (const char* stat : {"Health", "WeaponTecnique", "PunchPower", "KickPower"})
            out.push_back(Visible(std::string("HeroPanel/UpgradePanel/") + stat + "Row/" + stat + "UpBtn"));
        return out;
    }
    // Opens the gallery and steps right to the hero called `name`.
    void ShowHero(const std::string& name) {
        if (!Visible("HeroPanel")) Press("MainPanel/PlayBtn");
        for (size_t i = 0; i < mm->_chs.size() && Shows("HeroPanel/HeroName") != name; ++i)
            Press("HeroPanel/NextBtn");
        ASSERT_EQ(Shows("HeroPanel/HeroName"), name);
    }

    MenuManager* mm = nullptr;
};

// [MainMenu][Ads] The gameplay banners at the top corners leave every caption of
// the three panels in view, the orange count and the titles among them.
TEST_F(MainMenu, TheTopCornerBannersCoverNoCaption) {
    LoadMainMenu();
    EXPECT_EQ(test::TextsUnderTopBanners(world), std::vector<std::string>{});
    mm->OpenCharacterSelection();
    Step();
    EXPECT_EQ(test::TextsUnderTopBanners(world), std::vector<std::string>{});
    mm->OpenLevelSelection();
    Step();
    EXPECT_EQ(test::TextsUnderTopBanners(world), std::vector<std::string>{});
}

// [MainMenu][SetUp] The menu opens on the main panel with the saved oranges,
// the credits hidden under the caption "Settings", and the rewarded video
// offered as unavailable while there is no ad component.
TEST_F(MainMenu, OpensOnTheMainPanelWithTheSavedOranges) {
    DataFunctions::SaveData(Keys::Oranges, 123);
    LoadMainMenu();
    EXPECT_TRUE(Visible("MainPanel"));
    EXPECT_FALSE(Visible("HeroPanel"));
    EXPECT_FALSE(Visible("LevelPanel"));
    EXPECT_FALSE(Visible("Credits"));
    EXPECT_EQ(Shows("CoinBar/Coins"), "123");
    EXPECT_EQ(Shows("Credits/Panel/Caption"), "Settings");
    EXPECT_FALSE(Pressable("MainPanel/VideoBtn"));
    EXPECT_EQ(Shows("MainPanel/VideoBtn/Caption"), "暂无视频 NO VIDEO NOW");
    Press("MainPanel/SettingsBtn");
    EXPECT_TRUE(Visible("Credits"));
    Press("Credits/Panel/CloseBtn");
    EXPECT_FALSE(Visible("Credits"));
}

// [MainMenu][Difficulty] Stepping left from Easy gives Insane and right from
// Insane gives Easy, each saved under "DIFF" and shown in its colour.
TEST_F(MainMenu, TheDifficultiesFormARing) {
    LoadMainMenu();
    EXPECT_EQ(Shows("MainPanel/Difficulty/Value"), "Easy");
    Press("MainPanel/Difficulty/Prev");
    EXPECT_EQ(Shows("MainPanel/Difficulty/Value"), "Insane");
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Diffuculty), 3);
    EXPECT_EQ(At(Ui("MainPanel/Difficulty/Value"))->GetComponent<Text>()->color, mm->_diffucultyColors[3]);
    Press("MainPanel/Difficulty/Next");
    EXPECT_EQ(Shows("MainPanel/Difficulty/Value"), "Easy");
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Diffuculty), 0);
    EXPECT_EQ(StepDifficulty(1, 1), 2);
    EXPECT_EQ(StepDifficulty(2, -1), 1);
}

// [MainMenu][LevelStepper] The stepper runs over the unlocked levels of the
// chosen difficulty: none saved shows 1 with both arrows off; a saved 51 shows
// 50 with only the left arrow on; stepping stays within 1 .. the last level.
TEST_F(MainMenu, TheLevelStepperStaysInTheUnlockedLevels) {
    DataFunctions::SaveData(Keys::CityLevel(2), 51);
    DataFunctions::SaveData(Keys::CityLevel(1), 3);
    LoadMainMenu();
    struct Case {
        int difficulty;
        const char* shown;
        bool prev, next;
    } cases[] = {{0, "Level 1", false, false}, {1, "Level 3", true, false}, {2, "Level 50", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        while (mm->_diffuculty != c.difficulty)
            Press("MainPanel/Difficulty/Next");
        EXPECT_EQ(Shows("MainPanel/LevelStepper/Value"), c.shown);
        EXPECT_EQ(Pressable("MainPanel/LevelStepper/Prev"), c.prev);
        EXPECT_EQ(Pressable("MainPanel/LevelStepper/Next"), c.next);
    }
    mm->SelectLevel(-100);
    EXPECT_EQ(Shows("MainPanel/LevelStepper/Value"), "Level 1");
    EXPECT_FALSE(Pressable("MainPanel/LevelStepper/Prev"));
    Press("MainPanel/LevelStepper/Next");
    EXPECT_EQ(Shows("MainPanel/LevelStepper/Value"), "Level 2");
    mm->SelectLevel(100);
    EXPECT_EQ(Shows("MainPanel/LevelStepper/Value"), "Level 50");
}

// [MainMenu][LevelPanel] Fifty numbered buttons; with "LevelsDone" 0 only the
// first is open, and after three completions the first four, checked again
// whenever the panel opens.
TEST_F(MainMenu, LevelButtonsOpenByCompletedLevels) {
    LoadMainMenu();
    Press("MainPanel/PlayBtn");
    Press("HeroPanel/PlayBtns/LevelsBtn");
    EXPECT_TRUE(Visible("LevelPanel"));
    EXPECT_FALSE(Visible("HeroPanel"));
    auto open = [&] {
        std::vector<int> levels;
        for (LevelBtn* b : world.FindObjectsOfType<LevelBtn>())
            if (b->GetComponent<Button>()->interactable) levels.push_back(b->levelNo + 1);
        return levels;
    };
    EXPECT_EQ(world.FindObjectsOfType<LevelBtn>().size(), 50u);
    EXPECT_EQ(open(), std::vector<int>{1});
    EXPECT_EQ(Shows("LevelPanel/Grid/Level1/Number"), "01");
    EXPECT_TRUE(Visible("LevelPanel/Grid/Level2/Locked"));
    EXPECT_FALSE(Visible("LevelPanel/Grid/Level2/Unlocked"));

    DirectPrefs::SetInt(Keys::LevelsDone, 3);
    Press("LevelPanel/BackBtn");
    EXPECT_TRUE(Visible("HeroPanel"));
    Press("HeroPanel/PlayBtns/LevelsBtn");
    EXPECT_EQ(open(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Shows("LevelPanel/Grid/Level12/Number"), "12");
}

// [MainMenu][Oranges] NotEnoughOranges(10) holds with 9 and not with 10; a
// change is saved under "OC" and shown.
TEST_F(MainMenu, OrangesAreCountedSavedAndShown) {
    DataFunctions::SaveData(Keys::Oranges, 9);
    LoadMainMenu();
    EXPECT_TRUE(mm->NotEnoughOranges(10));
    mm->SetOrangeCount(1);
    EXPECT_FALSE(mm->NotEnoughOranges(10));
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), 10);
    EXPECT_EQ(Shows("CoinBar/Coins"), "10");
}

// [MainMenu][Gallery] Left of the first hero is the placeholder: the notice,
// a transparent upgrade panel without its buttons, and neither play nor buy.
TEST_F(MainMenu, LeftOfTheFirstHeroIsThePlaceholder) {
    LoadMainMenu();
    Press("MainPanel/PlayBtn");
    EXPECT_EQ(Shows("HeroPanel/HeroName"), "Rico");
    Press("HeroPanel/PrevBtn");
    EXPECT_EQ(mm->_characterInd, static_cast<int>(mm->_chs.size()) - 1);
    EXPECT_TRUE(Visible("HeroPanel/ComingSoon"));
    EXPECT_FALSE(Visible("HeroPanel/PlayBtns"));
    EXPECT_FALSE(Visible("HeroPanel/BuyBtn"));
    EXPECT_EQ(PanelAlpha(), 0.0f);
    EXPECT_EQ(UpgradeButtons(), std::vector<bool>(4, false));
    EXPECT_EQ(Shows("HeroPanel/HeroName"), "???");
    // Only the shown entry's model is drawn.
    for (size_t i = 0; i < mm->_chs.size(); ++i)
        EXPECT_EQ(mm->_chs[i]->transform()->GetChild(0)->gameObject()->activeSelf(),
                  i == mm->_chs.size() - 1);
    Press("HeroPanel/NextBtn");
    EXPECT_EQ(Shows("HeroPanel/HeroName"), "Rico");
    EXPECT_FALSE(Visible("HeroPanel/ComingSoon"));
}

// [MainMenu][Gallery] A hero not owned shows its price on the buy button and a
// half-visible panel without upgrade buttons; too few oranges buy nothing; the
// price buys it ("CH" + id), and it is then played and upgraded.
TEST_F(MainMenu, ALockedHeroIsBoughtForItsPrice) {
    DataFunctions::SaveData(Keys::Oranges, 749);
    LoadMainMenu();
    ShowHero("Bruno");
    EXPECT_TRUE(Visible("HeroPanel/BuyBtn"));
    EXPECT_FALSE(Visible("HeroPanel/PlayBtns"));
    EXPECT_EQ(Shows("HeroPanel/BuyBtn/Price"), "750");
    EXPECT_EQ(PanelAlpha(), 0.75f);
    EXPECT_EQ(UpgradeButtons(), std::vector<bool>(4, false));
    Press("HeroPanel/BuyBtn");
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), 749);
    EXPECT_FALSE(DataFunctions::HasData(Keys::CharacterUnlock(2)));
    EXPECT_TRUE(Visible("HeroPanel/BuyBtn"));

    mm->SetOrangeCount(1);
    Press("HeroPanel/BuyBtn");
    EXPECT_EQ(DataFunctions::GetIntData(Keys::CharacterUnlock(2)), 1);
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), 0);
    EXPECT_EQ(Shows("CoinBar/Coins"), "0");
    EXPECT_FALSE(Visible("HeroPanel/BuyBtn"));
    EXPECT_TRUE(Visible("HeroPanel/PlayBtns"));
    EXPECT_EQ(PanelAlpha(), 1.0f);
    EXPECT_EQ(UpgradeButtons(), std::vector<bool>(4, true));
}

// [MainMenu][Upgrade] 19 oranges do not buy a 20-orange health upgrade; 20 do,
// saved as the count and shown as the new stat. The fifth punch upgrade hides
// the punch button while the other rows keep theirs.
TEST_F(MainMenu, UpgradesArePaidCountedAndCapped) {
    DataFunctions::SaveData(Keys::Oranges, 19);
    LoadMainMenu();
    Press("MainPanel/PlayBtn");
    const PlayerControl* rico = mm->_playerControl.Get();
    ASSERT_EQ(rico->_healthUpPrice, 20);
    Press("HeroPanel/UpgradePanel/HealthRow/HealthUpBtn");
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), 19);
    EXPECT_FALSE(DataFunctions::HasData(Keys::HealthUpgrades(0)));
    EXPECT_EQ(Shows("HeroPanel/UpgradePanel/HealthRow/Value"), "25.0");

    mm->SetOrangeCount(1 + 5 * rico->_punchUpgradePrice);
    Press("HeroPanel/UpgradePanel/HealthRow/HealthUpBtn");
    EXPECT_EQ(DataFunctions::GetIntData(Keys::HealthUpgrades(0)), 1);
    EXPECT_EQ(Shows("HeroPanel/UpgradePanel/HealthRow/Value"), "25.5");
    EXPECT_EQ(mm->_orangeCount, 5 * rico->_punchUpgradePrice);
    for (int i = 1; i <= 5; ++i) {
        Press("HeroPanel/UpgradePanel/PunchPowerRow/PunchPowerUpBtn");
        EXPECT_EQ(DataFunctions::GetIntData(Keys::PunchPowerUpgrades(0)), i);
    }
    EXPECT_EQ(Shows("HeroPanel/UpgradePanel/PunchPowerRow/Value"), "6.0");
    EXPECT_EQ(UpgradeButtons(), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(mm->_orangeCount, 0);
}

// [MainMenu][Gallery] The saved "SelectedCHid" picks the hero shown first; an id
// no hero has shows the first hero.
TEST_F(MainMenu, TheSavedHeroIsShownFirst) {
    struct Case {
        int saved;
        const char* shown;
    } cases[] = {{2, "Bruno"}, {77, "Rico"}};
    for (const Case& c : cases) {
        DataFunctions::SaveData(Keys::SelectedCharacterId, c.saved);
        LoadMainMenu();
        EXPECT_EQ(Shows("HeroPanel/HeroName"), c.shown) << c.saved;
    }
}

// [MainMenu][Gallery] The rows show the upgraded stats against their full
// bars: Lena's weapon technique 1.2 shows as 12.0 with the bar at 0.24; the
// combos are her punch and kick chains.
TEST_F(MainMenu, StatsShowWithTheirBars) {
    DataFunctions::SaveData(Keys::SelectedCharacterId, 1);
    LoadMainMenu();
    ASSERT_EQ(Shows("HeroPanel/HeroName"), "Lena");
    EXPECT_EQ(Shows("HeroPanel/UpgradePanel/WeaponTecniqueRow/Value"), "12.0");
    auto bar = [&](const char* row) {
        return At(Ui(std::string("HeroPanel/UpgradePanel/") + row + "/Bar"))
            ->GetComponent<Image>()
            ->fillAmount();
    };
    EXPECT_NEAR(bar("WeaponTecniqueRow"), 0.24f, 1e-6f);
    EXPECT_NEAR(bar("HealthRow"), 22.0f / 100, 1e-6f);
    EXPECT_NEAR(bar("KickPowerRow"), 6.0f / 48, 1e-6f);
    EXPECT_EQ(Shows("HeroPanel/UpgradePanel/WeaponTecniqueRow/Price"), "15");
    const CharacterControl* fighter = mm->_playerControl->GetComponent<CharacterControl>();
    EXPECT_EQ(Shows("HeroPanel/UpgradePanel/Combos"),
              std::to_string(fighter->_punches.size() + fighter->_kicks.size()) + " Combos");
    EXPECT_EQ(OneDecimal(48), "48.0");
}

// [MainMenu][Play] A level button takes the shown hero into its level: the id
// saved, the hero template handed on, and half a second later the street that
// the menu scene and --level use for that level, behind the loading screen,
// where the level driver spawns that hero with its upgrades.
TEST_F(MainMenu, PlayLoadsTheLevelsStreetWithTheShownHero) {
    DataFunctions::SaveData(Keys::CharacterUnlock(1), 1);
    DataFunctions::SaveData(Keys::HealthUpgrades(1), 2);
    DirectPrefs::SetInt(Keys::LevelsDone, 5);
    LoadMainMenu();
    ShowHero("Lena");
    Press("HeroPanel/PlayBtns/LevelsBtn");
    Press("LevelPanel/Grid/Level3");
    EXPECT_EQ(DataFunctions::GetIntData(Keys::SelectedCharacterId), 1);
    EXPECT_EQ(GlobalVariables::_player, mm->_characters[1]);
    EXPECT_TRUE(mm->IsScheduled("loadLevel"));
    Simulate(0.45);
    EXPECT_EQ(world.activeScene(), "MainMenu_Scene");
    Simulate(0.1 + LoadingScreen_Script::kWaitSeconds + 0.3);
    EXPECT_EQ(world.activeScene(), "Street03");
    EXPECT_EQ(GlobalVariables::_level, 3);
    auto* driver = world.FindObjectOfType<GamePlayManager>();
    ASSERT_NE(driver, nullptr);
    Simulate(0.5);
    PlayerControl* hero = driver->_playerControl.Get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->_name, "Lena");
    EXPECT_FLOAT_EQ(hero->_characterControl->_maximumHealth, 23.0f) << "22 and two upgrades of 0.5";
}

// [MainMenu][Play] The gallery's fight button plays the stepped level; a level
// above 9 plays in one of the streets at offsets 3..10 from the menu scene.
TEST_F(MainMenu, TheFightButtonPlaysTheSteppedLevel) {
    DataFunctions::SaveData(Keys::CityLevel(0), 12);
    std::set<std::string> streets;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Random::Seed(seed);
        LoadMainMenu();
        Press("MainPanel/PlayBtn");
        Press("HeroPanel/PlayBtns/FightBtn");
        Simulate(0.6 + LoadingScreen_Script::kWaitSeconds + 0.2);
        EXPECT_EQ(GlobalVariables::_level, 12);
        const int offset = world.activeSceneIndex() - MenuIndex();
        EXPECT_GE(offset, 3);
        EXPECT_LE(offset, 10);
        streets.insert(world.activeScene());
    }
    EXPECT_GT(streets.size(), 2u);
}

struct ReadyAds : AdComponent {
    int rewarded = 0;
    void ShowInterstitialAd() override {}
    void ShowRewardedAd(std::function<void()>) override { ++rewarded; }
    bool RewardedAdReady() const override { return true; }
    void ShowBannerAdGP() override {}
};

// [MainMenu][Video] With a video ready the offer can be pressed and asks the ad
// component for it, to pay oranges; it goes back to unavailable with the ads.
TEST_F(MainMenu, TheVideoOfferAsksTheAdComponent) {
    LoadMainMenu();
    ReadyAds ads;
    AdComponent::SetInstance(&ads);
    Step();
    EXPECT_TRUE(Pressable("MainPanel/VideoBtn"));
    EXPECT_EQ(Shows("MainPanel/VideoBtn/Caption"), "看视频 +50 FREE ORANGES");
    GlobalVariables::rewardNo = GlobalVariables::RewardDoubleOranges;
    Press("MainPanel/VideoBtn");
    EXPECT_EQ(ads.rewarded, 1);
    EXPECT_EQ(GlobalVariables::rewardNo, GlobalVariables::RewardMenuOranges);
    AdComponent::SetInstance(nullptr);
    Step();
    EXPECT_FALSE(Pressable("MainPanel/VideoBtn"));
}

// [MainMenu][Links] Privacy and terms open the privacy address, rate us the
// app's store page and more games the maker's page, through the device.
TEST_F(MainMenu, LinksOpenThroughTheDevice) {
    LoadMainMenu();
    Press("MainPanel/PrivacyBtn");  // no device: nothing opens, nothing breaks
    ProductSettings settings;
    settings.packageId = "com.maker.game";
    settings.privacyAddress = "https://maker.example/privacy";
    settings.storePage = "https://store.example/details?id=";
    settings.developerPage = "https://store.example/developer?id=Maker";
    auto platform = std::make_unique<test::FakeDevicePlatform>();
    test::FakeDevicePlatform& opened = *platform;
    Device device(settings, std::move(platform));
    Device::SetCurrent(&device);
    Press("MainPanel/PrivacyBtn");
    mm->TermsURL();
    Press("MainPanel/RateBtn");
    Press("MainPanel/MoreGamesBtn");
    Device::SetCurrent(nullptr);
    EXPECT_EQ(opened.opened,
              (std::vector<std::string>{"https://maker.example/privacy", "https://maker.example/privacy",
                                        "https://store.example/details?id=com.maker.game",
                                        "https://store.example/developer?id=Maker"}));
}

// [MainMenu][Scenes] The two menus reach each other by a button.
TEST_F(MainMenu, TheTwoMenusReachEachOther) {
    LoadMainMenu();
    Press("MainPanel/OtherMenuBtn");
    Step();
    EXPECT_EQ(world.activeScene(), "Menu");
    Step();
    Click("MenuUI/MainMenu_Screen/MainMenuBtn");
    Step();
    EXPECT_EQ(world.activeScene(), "MainMenu_Scene");
}

}  // namespace
}  // namespace ob
