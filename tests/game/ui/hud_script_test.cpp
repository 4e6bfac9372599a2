// The fight's HUD: bars, captions, the combo counter and the info words.
#include "game/ui/hud_script.h"

#include <cmath>

#include <gtest/gtest.h>

#include "../fighter/fighter_fixture.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/widgets.h"
#include "game/ui/color_effect_script.h"
#include "game/ui/hand_pointer.h"
#include "game/ui/power_up_script.h"
#include "support/banner_room.h"
#include "support/world_fixture.h"

namespace ob {
namespace {

class HUDScriptTest : public test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Random::Seed(7);
        GameObject* canvas = world.CreateObject("HUD");
        canvas->AddComponent<Canvas>();
        auto text = [&](const std::string& name, bool popUp) {
            GameObject* o = world.CreateObject(name);
            o->transform()->SetParent(canvas->transform());
            Text* t = o->AddComponent<Text>();
            t->SetText("placeholder");
            if (popUp) o->AddComponent<PopUpAnimator>();
            return t;
        };
        auto image = [&](const std::string& name, Transform* parent) {
            GameObject* o = world.CreateObject(name);
            o->transform()->SetParent(parent ? parent : canvas->transform());
            Image* i = o->AddComponent<Image>();
            i->fillMethod = FillMethod::Horizontal;
            return i;
        };
        // Built inactive so the designer fields are in place when the HUD wakes up.
        GameObject* hudObject = world.CreateObject("HUDScript");
        hudObject->SetActive(false);
        hud = hudObject->AddComponent<HUDScript>();
        enemyHolder = world.CreateObject("EnemyStatus");
        hud->_enemyStatusHolder = enemyHolder;
        hud->_enemyNameText = text("EnemyName", false);
        hud->_enemyHealthBar = image("EnemyBar", enemyHolder->transform());
        hud->_playerNameText = text("PlayerName", false);
        hud->_playerPortrait = image("Portrait", nullptr);
        hud->_playerHealthBar = image("PlayerBar", nullptr);
        hud->_levelNameText = {text("Caption0", false), text("Caption1", false)};
        hud->_levelProgressText = {text("Progress0", false), text("Progress1", false)};
        hud->_levelBar = {image("LevelBar0", nullptr), image("LevelBar1", nullptr)};
        barHolder = world.CreateObject("LevelBarHolder");
        hud->_levelBarHolders = {barHolder};
        hud->_collectedOrangeText = text("Oranges", false);
        hud->_colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        hud->_hitText = {text("Hit0", true), text("Hit1", true)};
        hud->_InfoText = {text("Info0", true), text("Info1", true)};
        hudObject->SetActive(true);
    }
    Text* HitText(int slot) const { return hud->_hitText[static_cast<size_t>(slot)].Get(); }
    Text* InfoText(int slot) const { return hud->_InfoText[static_cast<size_t>(slot)].Get(); }
    PopUpAnimator* HitPop(int slot) const { return HitText(slot)->GetComponent<PopUpAnimator>(); }
    PopUpAnimator* InfoPop(int slot) const { return InfoText(slot)->GetComponent<PopUpAnimator>(); }

    HUDScript* hud = nullptr;
    GameObject* enemyHolder = nullptr;
    GameObject* barHolder = nullptr;
};

// [HUD][SetUp] Set-up hides the level-bar holders and the enemy holder, empties
// the pop-up texts and finds the pop-up beside each of them.
TEST_F(HUDScriptTest, SetUpHidesHoldersEmptiesPopUpsAndFindsTheirAnimators) {
    EXPECT_FALSE(barHolder->activeSelf());
    EXPECT_FALSE(enemyHolder->activeSelf());
    ASSERT_EQ(hud->_hitTextAnim.size(), 2u);
    ASSERT_EQ(hud->_InfoTextAnim.size(), 2u);
    for (int slot : {0, 1}) {
        EXPECT_EQ(HitText(slot)->text, "");
        EXPECT_EQ(InfoText(slot)->text, "");
        EXPECT_EQ(hud->_hitTextAnim[static_cast<size_t>(slot)].Get(), HitPop(slot));
        EXPECT_EQ(hud->_InfoTextAnim[static_cast<size_t>(slot)].Get(), InfoPop(slot));
    }
    EXPECT_EQ(hud->_hitValue, 0);
}

// [HUD][Texts] Name, portrait, bars, the level caption, the progress with one
// decimal and the oranges, including a fighter without a maximum health.
TEST_F(HUDScriptTest, ShowsNamesBarsCaptionsProgressAndOranges) {
    hud->ChangePlayerNamePortrait("Axel", "portrait_hero");
    EXPECT_EQ(hud->_playerNameText.Get()->text, "Axel");
    EXPECT_EQ(hud->_playerPortrait.Get()->sprite, "portrait_hero");
    hud->ChangePlayerHealth(200, 50);
    EXPECT_FLOAT_EQ(hud->_playerHealthBar.Get()->fillAmount(), 0.25f);
    hud->ChangePlayerHealth(0, 0);
    EXPECT_FLOAT_EQ(hud->_playerHealthBar.Get()->fillAmount(), 0);

    hud->ChangeLevelName(12);
    for (const Ref<Text>& t : hud->_levelNameText)
        EXPECT_EQ(t.Get()->text, "Level 12 complete");

    struct Case {
        float percent;
        const char* shown;
        float fill;
    };
    for (const Case& c : {Case{40, "% 40.0", 0.4f}, Case{42.857f, "% 42.9", 0.42857f},
                          Case{100, "% 100.0", 1}, Case{0, "% 0.0", 0}}) {
        SCOPED_TRACE(c.shown);
        hud->ChangeLevelStatus(c.percent);
        for (const Ref<Text>& t : hud->_levelProgressText)
            EXPECT_EQ(t.Get()->text, c.shown);
        for (const Ref<Image>& bar : hud->_levelBar)
            EXPECT_NEAR(bar.Get()->fillAmount(), c.fill, 1e-6);
    }

    hud->ChangeCollectedOrangeText(37);
    EXPECT_EQ(hud->_collectedOrangeText.Get()->text, "37");
}

// [HUD][Enemy] The enemy holder follows the reported enemy's activity; a
// destroyed enemy, or none reported yet, leaves it as it is.
TEST_F(HUDScriptTest, EnemyHolderFollowsTheReportedEnemyUntilItIsDestroyed) {
    Step();
    EXPECT_FALSE(enemyHolder->activeSelf());  // nothing reported yet
    GameObject* enemy = world.CreateObject("Brawler");
    hud->ChangeEnemyStatus(80, 60, "Brawler", enemy);
    EXPECT_EQ(hud->_enemyNameText.Get()->text, "Brawler");
    EXPECT_FLOAT_EQ(hud->_enemyHealthBar.Get()->fillAmount(), 0.75f);
    EXPECT_FALSE(enemyHolder->activeSelf());  // the frame shows it, not the report
    Step();
    EXPECT_TRUE(enemyHolder->activeSelf());
    enemy->SetActive(false);  // dead and switched off
    Step();
    EXPECT_FALSE(enemyHolder->activeSelf());
    enemy->SetActive(true);
    Step();
    EXPECT_TRUE(enemyHolder->activeSelf());
    world.Destroy(enemy);
    Step(2);
    EXPECT_TRUE(enemyHolder->activeSelf());
}

// [HUD][Combo] Hits less than 0.75 s apart count up in one shared count; a
// longer gap starts again at 1; a pause holds the reset.
TEST_F(HUDScriptTest, ComboCountsHitsLessThanThreeQuartersOfASecondApart) {
    for (int hit = 1; hit <= 4; ++hit) {
        hud->HitTextEffect(hit % 2 ? 1 : -1);  // both slots share the count
        EXPECT_EQ(HitText(hit % 2 ? 0 : 1)->text, std::to_string(hit) + " 击!");
        Simulate(0.5);
    }
    Simulate(0.5);  // a second after the fourth
    hud->HitTextEffect(1);
    EXPECT_EQ(HitText(0)->text, "1 击!");

    world.time().timeScale = 0;
    Simulate(2.0);
    world.time().timeScale = 1;
    hud->HitTextEffect(1);
    EXPECT_EQ(HitText(0)->text, "2 击!");
}

// [HUD][Slots] Only direction 1 picks slot 0; the hit pops up at once with a
// palette colour and a whole-degree tilt in -20..19.
TEST_F(HUDScriptTest, DirectionPicksTheSlotAndTheHitPopsUpTilted) {
    for (int direction : {1, -1, 0, 2}) {
        SCOPED_TRACE(direction);
        const int slot = direction == 1 ? 0 : 1;
        hud->HitTextEffect(direction);
        EXPECT_EQ(hud->effectInd, slot);
        EXPECT_TRUE(HitPop(slot)->playing());
        EXPECT_FLOAT_EQ(HitPop(slot)->scale(), 1.6f);
        Step(60);
    }
    bool sawNegative = false;
    for (int i = 0; i < 200; ++i) {
        hud->HitTextEffect(1);
        Text* t = HitText(0);
        float tilt = t->transform()->localEulerAngles().z;
        if (tilt > 180) tilt -= 360;
        const float whole = std::round(tilt);
        EXPECT_NEAR(tilt, whole, 1e-3);
        EXPECT_GE(whole, -20);
        EXPECT_LE(whole, 19);
        sawNegative |= whole < 0;
        const Color c = t->color;
        EXPECT_TRUE(c == hud->_colors[0] || c == hud->_colors[1] || c == hud->_colors[2]);
    }
    EXPECT_TRUE(sawNegative);
}

// [HUD][Info] The info word shows at once in its slot and pops up 0.2 s later in
// the slot a combo hit chose meanwhile; a pause holds it. Clearing empties all.
TEST_F(HUDScriptTest, InfoWordPopsUpLaterInTheSlotChosenLast) {
    hud->InfoTextEffect("击倒!!", 1);
    EXPECT_EQ(InfoText(0)->text, "击倒!!");
    EXPECT_FALSE(InfoPop(0)->playing());
    Simulate(0.25);
    EXPECT_TRUE(InfoPop(0)->playing());

    Simulate(2.0);
    hud->InfoTextEffect("强化!", 1);
    hud->HitTextEffect(-1);  // moves the pending pop-up to slot 1
    world.time().timeScale = 0;
    Simulate(1.0);
    EXPECT_FALSE(InfoPop(1)->playing());
    world.time().timeScale = 1;
    Simulate(0.25);
    EXPECT_TRUE(InfoPop(1)->playing());
    EXPECT_EQ(InfoText(0)->text, "强化!");

    hud->InfoTextEffect("击败", 5);
    EXPECT_EQ(InfoText(1)->text, "击败");
    hud->ClearInfoTexts();
    for (int slot : {0, 1}) {
        EXPECT_EQ(HitText(slot)->text, "");
        EXPECT_EQ(InfoText(slot)->text, "");
    }
}

class HUDSceneTest : public test::FighterFixture {};

// [HUD][Scene] The street's HUD comes up wired: two combo and two info slots with
// their pop-ups, the enemy and level-bar holders hidden, an empty power-up bar
// with its caption hidden, and every caption it formats in place.
TEST_F(HUDSceneTest, StreetHudComesUpWired) {
    LoadStreet();
    HUDScript* hud = world.FindObjectOfType<HUDScript>();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->_hitText.size(), 2u);
    ASSERT_EQ(hud->_InfoText.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(hud->_hitTextAnim[i]);
        EXPECT_TRUE(hud->_InfoTextAnim[i]);
    }
    EXPECT_FALSE(hud->_enemyStatusHolder.Get()->activeSelf());
    for (const Ref<GameObject>& holder : hud->_levelBarHolders)
        EXPECT_FALSE(holder.Get()->activeSelf());
    EXPECT_FALSE(hud->_colors.empty());
    ASSERT_TRUE(hud->_playerHealthBar && hud->_enemyNameText && hud->_collectedOrangeText);
    EXPECT_FALSE(hud->_levelNameText.empty());
    EXPECT_FALSE(hud->_levelProgressText.empty());
    EXPECT_FALSE(hud->_levelBar.empty());

    PowerUpScript* bar = world.FindObjectOfType<PowerUpScript>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->fill(), 0);
    EXPECT_FALSE(bar->_powerUpInfoText.Get()->gameObject()->activeSelf());

    ColorEffectScript* vignette = world.FindObjectOfType<ColorEffectScript>();
    ASSERT_NE(vignette, nullptr);
    GameObject* overlay = vignette->_effectVignette.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(vignette->_canvasGroup && vignette->_imageEffectt);  // found at creation
    EXPECT_FALSE(vignette->_powerUp.keys.empty());
    EXPECT_FALSE(vignette->_specialBoss.keys.empty());

    HandPointer* hand = world.FindObjectOfType<HandPointer>();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->sprite);
    EXPECT_FALSE(hand->sprite.Get()->enabled());
    EXPECT_FALSE(hand->alphaCurve.keys.empty());
}

// [HUD][Ads] The gameplay banners at the top corners leave every HUD caption in
// view: the hero's name, the struck enemy's name, the level and the oranges.
TEST_F(HUDSceneTest, TheTopCornerBannersCoverNoCaption) {
    LoadStreet();
    HUDScript* hud = world.FindObjectOfType<HUDScript>();
    ASSERT_NE(hud, nullptr);
    hud->_enemyStatusHolder.Get()->SetActive(true);
    hud->_enemyNameText.Get()->SetText("Brawler");
    hud->_playerNameText.Get()->SetText("Rico");
    EXPECT_EQ(test::TextsUnderTopBanners(world), std::vector<std::string>{});
}

// [HUD][Fighters] Health changes reach the HUD: the hero's bar; an enemy's name
// and bar, and a combo hit in the slot of its facing for every change, heals
// included.
TEST_F(HUDSceneTest, FightersReportTheirHealth) {
    LoadStreet(true);
    HUDScript* hud = world.FindObjectOfType<HUDScript>();
    ASSERT_NE(hud, nullptr);
    hero->SetHealth(-hero->_maximumHealth / 4);
    EXPECT_NEAR(hud->_playerHealthBar.Get()->fillAmount(), 0.75f, 1e-5);

    EnemyControl* enemy = world.FindObjectOfType<EnemyControl>();
    ASSERT_NE(enemy, nullptr);
    CharacterControl* fighter = enemy->GetComponent<CharacterControl>();
    ASSERT_NE(fighter, nullptr);
    fighter->_direction = -1;
    fighter->SetHealth(-fighter->_maximumHealth / 2);
    EXPECT_EQ(hud->_enemyNameText.Get()->text, enemy->_name);
    EXPECT_NEAR(hud->_enemyHealthBar.Get()->fillAmount(), 0.5f, 1e-5);
    EXPECT_EQ(hud->_currentEnemyObject.Get(), fighter->gameObject());
    EXPECT_EQ(hud->_hitText[1].Get()->text, "1 击!");
    fighter->SetHealth(fighter->_maximumHealth / 4);
    EXPECT_EQ(hud->_hitText[1].Get()->text, "2 击!");
    EXPECT_NEAR(hud->_enemyHealthBar.Get()->fillAmount(), 0.75f, 1e-5);
    Step();
    EXPECT_TRUE(hud->_enemyStatusHolder.Get()->activeSelf());
}

}  // namespace
}  // namespace ob
