// The ad component over a scripted network: the catalogue's switches gate every
// show, failed loads back off on game time, an interstitial waits behind its
// cover and falls back to the cross-promotion one, and rewarded videos pay by
// the reward code only when they ran to their end.
#include "app/ads/applovin_initializer.h"

#include <gtest/gtest.h>

#include "../flow/flow_fixture.h"
#include "app/ads/cross_promotion.h"
#include "engine/ads/scripted_ad_network.h"
#include "engine/core/time.h"
#include "game/data/data_functions.h"
#include "game/data/global_variables.h"
#include "game/data/keys.h"

namespace ob::test {
namespace {

struct CrossPromotionSpy : CrossPromotion {
    int shown = 0;
    void ShowIntersitial_CP() override { ++shown; }
};

class AdsTest : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        AdNetwork::SetCurrent(&network);
        DirectPrefs::SetInt(Keys::ConsentTaken, 1);
    }
    void TearDown() override {
        FlowFixture::TearDown();
        AdNetwork::SetCurrent(nullptr);
        CrossPromotion::SetInstance(nullptr);
        GlobalVariables::rewardNo = 0;
    }
    // The component as the first scene holds it, with its consent panel and
    // loading cover; `allowAds` is the catalogue's "StartShowAds".
    ApplovinInitializer* Ads(bool allowAds = true) {
        if (allowAds) DirectPrefs::SetInt(Keys::StartShowAds, 1);
        GameObject* root = world.CreateObject("Ads");
        root->SetActive(false);
        panel = world.CreateObject("AdConsent");
        cover = world.CreateObject("AdIsLoading", root->transform());
        cover->SetActive(false);
        auto* ads = root->AddComponent<ApplovinInitializer>();
        ads->consentCanvas = panel;
        ads->adIsLoading = cover;
        ads->interstitialId = "inter";
        ads->rewardedId = "video";
        ads->bannerIdTC = "top";
        ads->bannerIdTL = "left";
        ads->bannerIdTR = "right";
        root->SetActive(true);
        return ads;
    }
    // The interstitial and the rewarded video loaded.
    void BothLoaded(ApplovinInitializer* ads) {
        ads->LoadAds();
        network.AnswerLoad(AdKind::Interstitial, true);
        network.AnswerLoad(AdKind::Rewarded, true);
        Step();
    }
    ScriptedAdNetwork network;
    GameObject* panel = nullptr;
    GameObject* cover = nullptr;
};

// [Ads][Consent] Unanswered, the panel asks and the answer reaches the network; answered before, the next
// scene loads at once.
TEST_F(AdsTest, ConsentIsAskedOnceAndHandedToTheNetwork) {
    DirectPrefs::SetInt(Keys::ConsentTaken, 0);
    ApplovinInitializer* ads = Ads();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(network.initialized());
    EXPECT_EQ(network.userId(), "USER_ID");
    EXPECT_FALSE(network.creativeDebuggerEnabled());
    Step(10);
    EXPECT_EQ(world.activeScene(), "Start");  // waits for the answer
    ads->Consent(false);
    EXPECT_TRUE(network.consentKnown());
    EXPECT_FALSE(network.hasUserConsent());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(DirectPrefs::GetInt(Keys::ConsentTaken), 1);
    Step();
    EXPECT_EQ(world.activeScene(), "Second");
    EXPECT_EQ(ApplovinInitializer::instance.Get(), ads);  // kept across the load

    // A second copy (the first scene loaded again) goes, the first stays.
    GameObject* again = world.CreateObject("AdsAgain");
    again->AddComponent<ApplovinInitializer>();
    Step();
    EXPECT_EQ(ApplovinInitializer::instance.Get(), ads);
    EXPECT_EQ(world.Find("AdsAgain"), nullptr);
}

// [Ads][Gates] A fresh install (no catalogue yet) shows no interstitial, rewarded video or banner, though ads
// load.
TEST_F(AdsTest, AFreshInstallShowsNothing) {
    ApplovinInitializer* ads = Ads(false);
    BothLoaded(ads);
    EXPECT_EQ(network.loads.size(), 2u);
    ads->ShowInterstitialAd();
    EXPECT_FALSE(cover->activeSelf());
    ads->ShowRewardedAd();
    EXPECT_FALSE(ads->RewardedAdReady());
    ads->ShowBannerAdGP();
    ads->ShowBannerAdMenu();
    Simulate(3);
    EXPECT_TRUE(network.shows.empty());
    for (const char* unit : {ads->bannerIdTC.c_str(), ads->bannerIdTL.c_str(), ads->bannerIdTR.c_str()})
        EXPECT_FALSE(network.FindBanner(unit)->shown) << unit;

    // The catalogue hiding interstitials keeps them away, rewarded videos not.
    DirectPrefs::SetInt(Keys::StartShowAds, 1);
    DirectPrefs::SetInt(Keys::HideInit, 1);
    ads->ShowInterstitialAd();
    EXPECT_FALSE(cover->activeSelf());
    ads->ShowRewardedAd();
    EXPECT_EQ(network.shows.size(), 1u);
    EXPECT_EQ(network.shows[0].first, AdKind::Rewarded);
}

// [Ads][Backoff] Five failed loads wait 4, 8, 16, 32 and 64 s of game time, a sixth 64 s; a pause holds the
// wait; a load resets it.
TEST_F(AdsTest, FailedLoadsBackOff) {
    ApplovinInitializer* ads = Ads();
    ads->LoadAds();
    network.AnswerLoad(AdKind::Rewarded, true);  // only the interstitial is tried again
    Step();
    EXPECT_EQ(ads->retryAttempt, 0);
    ads->retryAttempt = 1;
    for (double wait : {4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) {
        ASSERT_TRUE(network.AnswerLoad(AdKind::Interstitial, false));
        Step();
        Simulate(wait - 0.1);
        EXPECT_EQ(network.PendingLoads(AdKind::Interstitial), 0) << wait;
        Simulate(0.2);
        EXPECT_EQ(network.PendingLoads(AdKind::Interstitial), 1) << wait;
    }
    EXPECT_TRUE(Logged("Failed to Load Interstitial"));

    network.AnswerLoad(AdKind::Interstitial, false);
    Step();
    world.SetTimeScale(0);
    Simulate(100);
    EXPECT_EQ(network.PendingLoads(AdKind::Interstitial), 0);
    world.SetTimeScale(1);
    Simulate(64.2);
    EXPECT_EQ(network.PendingLoads(AdKind::Interstitial), 1);
    network.AnswerLoad(AdKind::Interstitial, true);
    Step();
    EXPECT_EQ(ads->retryAttempt, 0);
    EXPECT_TRUE(Logged("Interstitial Loaded"));
}

// [Ads][Interstitial] Behind the cover for 1.5 s of real time, 0.5 s later the ad; none ready: the
// cross-promotion one, or nothing without its manager.
TEST_F(AdsTest, InterstitialAfterTheCoverOrTheCrossPromotionOne) {
    ApplovinInitializer* ads = Ads();
    ads->LoadAds();
    Step();
    CrossPromotionSpy cp;
    for (bool withManager : {true, false}) {
        CrossPromotion::SetInstance(withManager ? &cp : nullptr);
        world.SetTimeScale(0);  // asked from the pause screen: real time runs on
        ads->ShowInterstitialAd();
        EXPECT_TRUE(cover->activeSelf());
        Simulate(1.55);
        EXPECT_FALSE(cover->activeSelf());
        EXPECT_EQ(cp.shown, 0);
        Simulate(0.5);
        EXPECT_EQ(cp.shown, withManager ? 1 : 0);
        EXPECT_TRUE(network.shows.empty());
        cp.shown = 0;
    }
    EXPECT_TRUE(Logged("cp"));

    network.AnswerLoad(AdKind::Interstitial, true);
    Step();
    ads->ShowInterstitialAd();
    Simulate(2.1);
    ASSERT_EQ(network.shows.size(), 1u);
    EXPECT_EQ(network.shows[0], std::make_pair(AdKind::Interstitial, std::string("inter")));
    EXPECT_EQ(cp.shown, 0);
    EXPECT_TRUE(Logged("Inter"));
    network.Close(true);
    Step();
    EXPECT_EQ(network.PendingLoads(AdKind::Interstitial), 1);  // the next one is asked for at once
}

// [Ads][Reward] A video watched to its end pays by the reward code; one closed early or failing to show pays
// nothing.
TEST_F(AdsTest, RewardedVideosPayByTheirCode) {
    struct Case {
        const char* name;
        int rewardNo;
        bool watched;
        bool displayFails;
        int oranges;  // added to the saved 100
        bool screenPaid;
    };
    const Case cases[] = {
        {"menu oranges", GlobalVariables::RewardMenuOranges, true, false, 50, true},
        {"revive", GlobalVariables::RewardRevive, true, false, 0, true},
        {"menu oranges closed early", GlobalVariables::RewardMenuOranges, false, false, 0, false},
        {"revive closed early", GlobalVariables::RewardRevive, false, false, 0, false},
        {"display failed", GlobalVariables::RewardMenuOranges, true, true, 0, false},
    };
    ApplovinInitializer* ads = Ads();
    BothLoaded(ads);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFunctions::SaveData(Keys::Oranges, 100);
        if (!ads->RewardedAdReady()) {
            network.AnswerLoad(AdKind::Rewarded, true);
            Step();
        }
        ASSERT_TRUE(ads->RewardedAdReady());
        GlobalVariables::rewardNo = c.rewardNo;
        network.failNextDisplay = c.displayFails;
        bool screenPaid = false;
        ads->ShowRewardedAd([&] { screenPaid = true; });
        Step();
        if (!c.displayFails) network.Close(c.watched);
        Step();
        EXPECT_EQ(DataFunctions::GetIntData(Keys::Oranges), 100 + c.oranges);
        EXPECT_EQ(screenPaid, c.screenPaid);
        EXPECT_EQ(network.PendingLoads(AdKind::Rewarded), 1);  // asked again at once
    }
}

}  // namespace
}  // namespace ob::test
