// The hero screen: stepping through the looks, owning and buying them, and the
// look it saves for the levels.
#include "game/menu/charactor_selection_script.h"

#include "menu_fixture.h"

namespace ob {
namespace {

constexpr const char* kScreen = "MenuUI/CarSelection_Screen";

class HeroScreen : public test::MenuFixture {
  protected:
    void OpenHeroScreen() {
        LoadMenu();
        Click("MenuUI/MainMenu_Screen/HeroesBtn");
        Step();
        looks = CharactorSelection_Script::instance.Get();
        ASSERT_NE(looks, nullptr);
        ASSERT_GE(looks->Cars.size(), 3u);
    }
    std::string Path(const char* child) const { return std::string(kScreen) + "/" + child; }
    // Only the shown look's model is on, standing on the stand.
    void ExpectModelOf(int index) {
        for (size_t i = 0; i < looks->Cars.size(); ++i)
            EXPECT_EQ(looks->Cars[i].CarModel->activeSelf(), static_cast<int>(i) == index) << "look " << i;
        EXPECT_EQ(looks->Cars[static_cast<size_t>(index)].CarModel->transform()->position(),
                  looks->SpawnPoint->position());
        EXPECT_EQ(TextAt(Path("CarName")), looks->Cars[static_cast<size_t>(index)].CarName);
    }
    bool Owned() const {
        return Shown(Path("NextBtn")) && !Shown(Path("BuyBtn")) && !Shown(Path("PriceHolder"));
    }
    bool ForSale() const {
        return !Shown(Path("NextBtn")) && Shown(Path("BuyBtn")) && Shown(Path("PriceHolder/PriceTag"));
    }
    CharactorSelection_Script* looks = nullptr;
};

// [HeroLooks][FirstUse] On first use the first look is owned and selected; the
// others show their price and the buy button, and leave the selection alone.
TEST_F(HeroScreen, OnFirstUseTheFirstLookIsOwnedAndTheOthersForSale) {
    OpenHeroScreen();
    EXPECT_EQ(DirectPrefs::GetInt(Keys::CharacterSelection(0)), 1);
    ExpectModelOf(0);
    EXPECT_TRUE(Owned());
    EXPECT_EQ(DirectPrefs::GetInt(Keys::CurrentCarNo), 0);
    for (int i = 1; i < static_cast<int>(looks->Cars.size()); ++i) {
        Click(Path("RightBtn"));
        ExpectModelOf(i);
        EXPECT_TRUE(ForSale()) << "look " << i;
        EXPECT_EQ(TextAt(Path("PriceHolder/Price")),
                  std::to_string(looks->Cars[static_cast<size_t>(i)].CarPrice));
        EXPECT_EQ(DirectPrefs::GetInt(Keys::CurrentCarNo), 0);
    }
}

// [HeroLooks][Steps] Left at the first look and Right at the last change nothing.
TEST_F(HeroScreen, TheListStopsAtBothEnds) {
    OpenHeroScreen();
    Click(Path("LeftBtn"));
    EXPECT_EQ(looks->Index, 0);
    ExpectModelOf(0);
    const int last = static_cast<int>(looks->Cars.size()) - 1;
    for (int i = 0; i < last + 2; ++i)
        Click(Path("RightBtn"));
    EXPECT_EQ(looks->Index, last);
    ExpectModelOf(last);
}

// [HeroLooks][Buy] Exactly the price buys the look: no oranges left, the look
// owned and selected, the labels refreshed. One orange fewer shows the notice and
// saves nothing; the notice goes away by itself.
TEST_F(HeroScreen, BuyingTakesExactlyThePriceAndOneOrangeTooFewSavesNothing) {
    OpenHeroScreen();
    Click(Path("RightBtn"));
    const int price = looks->Cars[1].CarPrice;
    ASSERT_GT(price, 0);

    DataFunctions::SaveData(Keys::Oranges, price - 1);
    const PrefsMap before = Prefs::Current()->Values();
    Click(Path("BuyBtn"));
    EXPECT_EQ(Prefs::Current()->Values(), before);
    EXPECT_TRUE(Shown(Path("NotEnoughCoins")));
    EXPECT_TRUE(ForSale());
    Simulate(2);
    EXPECT_FALSE(Shown(Path("NotEnoughCoins")));

    DataFunctions::SaveData(Keys::Oranges, price);
    Click(Path("BuyBtn"));
    EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), 0);
    EXPECT_EQ(DirectPrefs::GetInt(Keys::CharacterSelection(1)), 1);
    EXPECT_EQ(DirectPrefs::GetInt(Keys::CurrentCarNo), 1);
    EXPECT_TRUE(Owned());
    EXPECT_EQ(menu->_orangeCount, 0);
    for (const Ref<Text>& label : menu->Coins_Text)
        EXPECT_EQ(label->text, "0");
}

// [HeroLooks][Saved] Loading the menu keeps the saved look; the screen opens on
// the first look and stepping onto an owned one selects it.
TEST_F(HeroScreen, TheSavedLookSurvivesTheMenuLoadingAndStepsSelectOwnedLooks) {
    DirectPrefs::SetInt(Keys::CharacterSelection(2), 1);
    DirectPrefs::SetInt(Keys::CurrentCarNo, 2);
    LoadMenu();
    EXPECT_EQ(DirectPrefs::GetInt(Keys::CurrentCarNo), 2);
    OpenHeroScreen();
    EXPECT_EQ(DirectPrefs::GetInt(Keys::CurrentCarNo), 0);
    Click(Path("RightBtn"));
    Click(Path("RightBtn"));
    EXPECT_TRUE(Owned());
    EXPECT_EQ(DirectPrefs::GetInt(Keys::CurrentCarNo), 2);
}

}  // namespace
}  // namespace ob
