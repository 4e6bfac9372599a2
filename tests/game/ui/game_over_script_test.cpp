// The game-over panel: the taunt list by progress, the revive offer and its price.
#include "game/ui/game_over_script.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "game/ui/ad_component.h"
#include "game/ui/color_effect_script.h"
#include "support/world_fixture.h"

namespace ob {
namespace {

// An ad component that reports a rewarded video ready or not.
class ReadyAds : public AdComponent {
  public:
    bool ready = true;
    void ShowInterstitialAd() override {}
    void ShowRewardedAd(std::function<void()>) override {}
    bool RewardedAdReady() const override { return ready; }
    void ShowBannerAdGP() override {}
};

class GameOverPanel : public test::WorldFixture {
  protected:
    GameOverPanel() {
        screen = world.CreateObject("Screen")->AddComponent<GameOverScript>();
        auto text = [&](const char* name) { return world.CreateObject(name)->AddComponent<Text>(); };
        screen->_getupMessageText = text("Taunt");
        screen->_levelCompletedPercentText = text("Progress");
        screen->_collectedOrangesText = text("Collected");
        screen->_totalOrangesCountText = text("Total");
        screen->_reviveForOrangeCountText = text("Caption");
        left = world.CreateObject("LeftSide");
        screen->_leftSide = left;
        screen->_rightSide = world.CreateObject("RightSide")->AddComponent<RectTransform>();
        revive = world.CreateObject("ReviveForOrangeBtn", left->transform())->AddComponent<Button>();
        glow = world.CreateObject("Glow", revive->transform())->AddComponent<ImageEffectt>();
        video = world.CreateObject("ReviveForVideoBtn", left->transform())->AddComponent<Button>();
        screen->_reviveForOrangeBtn = revive;
        screen->_reviveForVideoBtn = video;
    }
    void TearDown() override {
        AdComponent::SetInstance(nullptr);
        WorldFixture::TearDown();
    }
    static float Opacity(const Button* b) { return b->GetComponent<CanvasGroup>()->alpha; }
    GameOverScript* screen;
    GameObject* left;
    Button *revive, *video;
    ImageEffectt* glow;
};

// [Screens][GameOver] The taunt comes from the early list up to exactly 15 %
// and from the normal list above it.
TEST_F(GameOverPanel, TauntListSwitchesAboveFifteenPercent) {
    const auto& early = screen->GetupMessagesEarly;
    const auto& normal = screen->GetupMessages;
    ASSERT_EQ(early.size(), 4u);
    ASSERT_EQ(normal.size(), 7u);
    for (auto [percent, list] :
         {std::pair{0.0f, &early}, {15.0f, &early}, {15.1f, &normal}, {100.0f, &normal}}) {
        SCOPED_TRACE(percent);
        EXPECT_EQ(&screen->TauntsFor(percent), list);
        screen->FillValues(percent, 0, 0, false, 0);
        const std::string shown = screen->_getupMessageText->text;
        EXPECT_NE(std::find(list->begin(), list->end(), shown), list->end()) << shown;
    }
    EXPECT_EQ(screen->_levelCompletedPercentText->text, "% 100.0");
    EXPECT_EQ(GameOverScript::PercentText(47.06f), "% 47.1");
}

// [Screens][GameOver] The revive for oranges is a working button exactly when
// the total covers the price: full opacity and its attention glow, else half
// opacity, not interactable and no glow.
TEST_F(GameOverPanel, ReviveIsOfferedWhenTheTotalCoversThePrice) {
    struct Case {
        int total, price;
        bool affordable;
    } cases[] = {{7, 7, true}, {6, 7, false}, {500, 45, true}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " for " + std::to_string(c.price));
        screen->FillValues(40, 3, c.total, false, c.price);
        EXPECT_EQ(revive->interactable, c.affordable);
        EXPECT_EQ(Opacity(revive), c.affordable ? 1.0f : 0.5f);
        EXPECT_EQ(glow->enabled(), c.affordable);
        EXPECT_TRUE(left->activeSelf());
        EXPECT_EQ(screen->_rightSide->anchoredPosition, (Vec2{440, 0}));
        EXPECT_EQ(screen->_reviveForOrangeCountText->text,
                  "Revive for\n" + std::to_string(c.price) + " Oranges");
        EXPECT_EQ(screen->_totalOrangesCountText->text, std::to_string(c.total));
    }
}

// [Screens][GameOver] After the one revive only the right half shows, centred;
// the video revive is offered only while an ad component has a video ready.
TEST_F(GameOverPanel, SecondChanceUsedAndVideoOffer) {
    screen->FillValues(50, 3, 100, true, 20);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_EQ(screen->_rightSide->anchoredPosition, (Vec2{0, 0}));

    screen->FillValues(50, 3, 100, false, 20);
    EXPECT_FALSE(video->interactable);  // no ad component
    EXPECT_EQ(Opacity(video), 0.5f);
    ReadyAds ads;
    AdComponent::SetInstance(&ads);
    screen->FillValues(50, 3, 100, false, 20);
    EXPECT_TRUE(video->interactable);
    EXPECT_EQ(Opacity(video), 1.0f);
    ads.ready = false;
    screen->FillValues(50, 3, 100, false, 20);
    EXPECT_FALSE(video->interactable);
}

}  // namespace
}  // namespace ob
