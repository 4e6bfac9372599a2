/*
 * Publishes the component's settings, scene references and argument-free operations to the
 * component registry under text names, in one chain on the descriptor.
 */
#include "app/ads/applovin_initializer.h"
#include "engine/core/component_registry.h"

namespace ob {

// Each string is written separately from the member it binds, so renaming a member does not change
// its registered name. Consent takes an argument and is reached through GiveConsent and
// RefuseConsent; the private run-time state, `loadAdsCalled_` and `onReward_`, is not listed.
void ApplovinInitializer::Describe(ComponentDesc<ApplovinInitializer>& d) {
    d.field("sdkKey", &ApplovinInitializer::sdkKey)
        .field("interstitialId", &ApplovinInitializer::interstitialId)
        .field("rewardedId", &ApplovinInitializer::rewardedId)
        .field("bannerIdTC", &ApplovinInitializer::bannerIdTC)
        .field("bannerIdTL", &ApplovinInitializer::bannerIdTL)
        .field("bannerIdTR", &ApplovinInitializer::bannerIdTR)
        .field("privacyPolicy", &ApplovinInitializer::privacyPolicy)
        .field("retryAttempt", &ApplovinInitializer::retryAttempt)
        .field("consentCanvas", &ApplovinInitializer::consentCanvas)
        .field("adIsLoading", &ApplovinInitializer::adIsLoading)
        .field("nextQuestion", &ApplovinInitializer::nextQuestion)
        .op("LoadAds", &ApplovinInitializer::LoadAds)
        .op("ShowInterstitialAd", &ApplovinInitializer::ShowInterstitialAd)
        .op("ShowBannerAdGP", &ApplovinInitializer::ShowBannerAdGP)
        .op("ShowBannerAdMenu", &ApplovinInitializer::ShowBannerAdMenu)
        .op("GiveConsent", &ApplovinInitializer::GiveConsent)
        .op("RefuseConsent", &ApplovinInitializer::RefuseConsent)
        .op("ShowPrivacyPolicy", &ApplovinInitializer::ShowPrivacyPolicy);
}

}  // namespace ob
