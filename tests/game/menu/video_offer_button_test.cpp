// The menu's free-oranges offer shows whether a video can be watched now.
#include "game/menu/video_offer_button.h"

#include <functional>

#include "game/data/global_variables.h"
#include "game/ui/ad_component.h"
#include "menu_fixture.h"

namespace ob {
namespace {

constexpr const char* kOffer = "MenuUI/MainMenu_Screen/FreeOrangesBtn";

// An ad component whose rewarded video is ready or not, as the test says.
struct SwitchedAds : AdComponent {
    bool ready = false;
    int asked = 0;
    void ShowInterstitialAd() override {}
    void ShowRewardedAd(std::function<void()>) override { asked += ready ? 1 : 0; }
    bool RewardedAdReady() const override { return ready; }
    void ShowBannerAdGP() override {}
};

class VideoOffer : public test::MenuFixture {
  protected:
    void TearDown() override {
        AdComponent::SetInstance(nullptr);
        MenuFixture::TearDown();
    }
    bool Pressable() const { return At(kOffer)->GetComponent<Button>()->interactable; }
    std::string Caption() const { return TextAt(std::string(kOffer) + "/Label"); }
};

// [Menu][Video] Without ads, or with no video loaded, the free-oranges button is
// faded and says there is no video; a ready video makes it pressable with its
// offer, and pressing it asks for the video that pays the menu's oranges.
TEST_F(VideoOffer, TheFreeOrangesButtonIsPressableOnlyWithAVideoReady) {
    LoadMenu();
    Step();
    EXPECT_FALSE(Pressable());
    EXPECT_EQ(Caption(), "暂无 NO VIDEO");

    SwitchedAds ads;
    AdComponent::SetInstance(&ads);
    Step();
    EXPECT_FALSE(Pressable());

    ads.ready = true;
    Step();
    EXPECT_TRUE(Pressable());
    EXPECT_EQ(Caption(), "免费 FREE +50");
    Click(kOffer);
    EXPECT_EQ(ads.asked, 1);
    EXPECT_EQ(GlobalVariables::rewardNo, GlobalVariables::RewardMenuOranges);

    ads.ready = false;
    Step();
    EXPECT_FALSE(Pressable());
    Click(kOffer);
    EXPECT_EQ(ads.asked, 1);
}

}  // namespace
}  // namespace ob
