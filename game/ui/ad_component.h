#pragma once
// The ad component as the in-game screens ask for it: interstitials at the
// level's fixed moments, and rewarded videos for the revive and the doubled
// oranges. The ad component registers itself here when it starts and leaves
// when it goes; every caller checks Instance() first and skips the request
// without one, so a game without ads shows the video offers as unavailable and
// never waits for a video.

#include <functional>

namespace ob {

class AdComponent {
  public:
    virtual ~AdComponent() = default;
    virtual void ShowInterstitialAd() = 0;
    // Shows a rewarded video when one is ready; the reward is paid by
    // GlobalVariables::rewardNo. `onReward` runs after that payout, only when
    // the video ran to its end (a screen's own part of the reward: the revive).
    virtual void ShowRewardedAd(std::function<void()> onReward) = 0;
    void ShowRewardedAd() { ShowRewardedAd(std::function<void()>{}); }
    // Whether a rewarded video could be shown now (the screens offer it only then).
    virtual bool RewardedAdReady() const = 0;
    // The banners of play: up when a level or a main menu opens.
    virtual void ShowBannerAdGP() = 0;

    // The live ad component, or null.
    static AdComponent* Instance() { return instance_; }
    static void SetInstance(AdComponent* ads) { instance_ = ads; }

  private:
    static inline AdComponent* instance_ = nullptr;
};

}  // namespace ob
