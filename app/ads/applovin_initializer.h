#pragma once
// The one component that talks to the ad network. It lives in the first scene,
// asks for advertising consent once, keeps itself for the whole run, loads one
// interstitial, one rewarded video and three top banners (LoadAds, from the
// splash scene) and reloads them with back-off, and shows them at the game's
// fixed moments. Whether anything is shown is decided by the switches the
// cross-promotion catalogue saved ("StartShowAds", "HideInit"), read at every
// request, so a fresh install shows no ad of any kind.
//
// Creation (Awake): the network gets the SDK key, the user id "USER_ID", the
// creative debugger off and is initialised. The first copy becomes `instance`
// (and the game's AdComponent) and survives scene loads; a later copy destroys
// itself. Then, with "ConsentTaken" 0, `consentCanvas` asks the player; with an
// answer from an earlier run it hides and the first-run flow goes on at once:
// `nextQuestion` (the privacy notice, which loads the next scene itself) is
// shown when the scene has one, otherwise the next scene in build order loads.
// The screen is kept awake.
//
// Events. The network's answers arrive in Update (once a frame on the main
// thread, on unscaled time: ads run while the game is paused):
// - loaded: `retryAttempt` back to 0 ("Interstitial Loaded", "RV loaded");
// - load failed: `retryAttempt` + 1, then the same kind is asked again after
//   RetryDelaySeconds(retryAttempt) of game time (a named call: it waits while
//   the game is paused). The counter is shared by both kinds;
// - display failed and closed: the same kind is asked again at once;
// - reward received: paid by GlobalVariables::rewardNo (PayReward), then the
//   caller's own completion runs (see ShowRewardedAd).
//
// Without an ad network (AdNetwork::Current() null) every request is skipped.

#include <functional>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/ui/ad_component.h"

namespace ob {

class ApplovinInitializer : public Component, public AdComponent {
  public:
    static void Describe(ComponentDesc<ApplovinInitializer>& d);  // applovin_initializer_fields.cpp

    static inline Ref<ApplovinInitializer> instance;

    // Settings: a field left at its placeholder (or empty) takes the product's
    // setting (content/settings.json, --settings) at creation.
    static constexpr const char* kUnitPlaceholder = "YOUR_AD_UNIT_ID";
    static constexpr const char* kBannerPlaceholder = "YOUR_BANNER_AD_UNIT_ID";
    std::string sdkKey;
    std::string interstitialId = kUnitPlaceholder;
    std::string rewardedId = kUnitPlaceholder;
    std::string bannerIdTC = kBannerPlaceholder, bannerIdTL = kBannerPlaceholder,
                bannerIdTR = kBannerPlaceholder;
    std::string privacyPolicy;
    int retryAttempt = 1;
    Ref<GameObject> consentCanvas;  // designer: the advertising consent panel
    Ref<GameObject> adIsLoading;    // designer: the cover shown before an interstitial
    Ref<GameObject> nextQuestion;   // designer, optional: the first-run question after this one

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // From the splash scene: asks for the interstitial, the rewarded video and
    // makes the three banners (top centre, right, left: extra "adaptive_banner"
    // "false", width 320, a clear background). A second call asks for nothing more.
    void LoadAds();
    // Only with "HideInit" 0 and "StartShowAds" 1: the loading cover and silence,
    // then after 1.5 s of real time the cover goes, and 0.5 s later the
    // interstitial shows when one is ready ("Inter"), otherwise the
    // cross-promotion interstitial is asked for when its manager exists ("cp");
    // the sound comes back at once.
    void ShowInterstitialAd() override;
    // With "StartShowAds" 1 and a rewarded video ready: shows it. `onReward`
    // runs after this component's own payout, only if the video ran to its end;
    // a video closed early or failing to show drops it.
    using AdComponent::ShowRewardedAd;
    void ShowRewardedAd(std::function<void()> onReward) override;
    bool RewardedAdReady() const override;
    // With "StartShowAds" 1: the top-left and top-right banners up, the centre one down.
    void ShowBannerAdGP() override;
    // With "StartShowAds" 1: the top-centre banner up, the two others down.
    void ShowBannerAdMenu();
    // The consent panel's answer: handed to the network, "ConsentTaken" 1, the
    // panel hidden and the first-run flow goes on.
    void Consent(bool consent);
    void GiveConsent() { Consent(true); }
    void RefuseConsent() { Consent(false); }
    void ShowPrivacyPolicy();

    // The wait before asking again after a failed load: 2^min(6, attempt) s.
    static double RetryDelaySeconds(int attempt);
    // What a finished rewarded video pays by `rewardNo` (0: 50 oranges into the
    // saved total and the menu's count; 2: the level's oranges doubled; 1, the
    // revive: nothing here).
    void PayReward(int rewardNo);

    static constexpr int kMenuRewardOranges = 50;
    static constexpr double kCoverSeconds = 1.5, kAfterCoverSeconds = 0.5;

  private:
    void OnAdEvent(const AdEvent& e);
    void Request(AdKind kind);
    void GoOn();
    const std::string& UnitOf(AdKind kind) const;
    Routine InterstitialAfterCover();
    bool loadAdsCalled_ = false;
    std::function<void()> onReward_;
};

}  // namespace ob
