// The desktop's house network: loads filled by an even spread of the fill rate,
// and a rewarded video that pays only when it ran to its end.
#include "engine/ads/house_ad_network.h"

#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "support/world_fixture.h"

namespace ob::test {
namespace {

// [Ads][House] The fill rate spreads evenly over the loads: 0 fills none, 1 all, 0.5 every second one.
TEST(HouseAdNetwork, FillRateSpreadsEvenly) {
    const std::pair<double, int> cases[] = {{0.0, 0}, {1.0, 10}, {0.5, 5}, {0.3, 3}};
    for (auto [rate, filled] : cases) {
        int n = 0;
        for (int i = 0; i < 10; ++i)
            n += HouseAdNetwork::Fills(i, rate);
        EXPECT_EQ(n, filled) << rate;
    }
}

class HouseVideo : public WorldFixture {
  protected:
    HouseVideo() {
        net.SetListener([this](const AdEvent& e) { events.push_back(e.type); });
    }
    void Play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Step();
            net.Update(kFrame);
        }
    }
    void Skip() {
        net.panel()->transform()->Find("AdCloseButton")->gameObject()->GetComponent<Button>()->Click();
    }
    HouseAdNetwork net{HouseAdSettings{1, 0.5, 5, 6}, {}};
    std::vector<AdEventType> events;
};

// [Ads][House] A video skipped while it plays closes without a reward; one that ran to its end pays, then
// closes.
TEST_F(HouseVideo, PaysOnlyAtItsEnd) {
    for (bool toEnd : {false, true}) {
        events.clear();
        net.Load(AdKind::Rewarded, "video");
        Play(0.6);
        ASSERT_TRUE(net.IsReady(AdKind::Rewarded, "video"));
        net.Show(AdKind::Rewarded, "video");
        Play(toEnd ? 6.1 : 3);
        ASSERT_NE(net.panel(), nullptr);
        Skip();
        Play(0.1);
        EXPECT_EQ(net.panel(), nullptr);
        std::vector<AdEventType> expected{AdEventType::Loaded, AdEventType::Displayed};
        if (toEnd) expected.push_back(AdEventType::RewardReceived);
        expected.push_back(AdEventType::Hidden);
        EXPECT_EQ(events, expected) << toEnd;
    }
}

}  // namespace
}  // namespace ob::test
