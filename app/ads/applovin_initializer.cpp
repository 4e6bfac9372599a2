/*
 * Runs the life of the ad component: start-up and consent in Awake, requests and their answers
 * through the network, and the timed display of ads. Awake must have installed the listener before
 * LoadAds asks for anything, because OnAdEvent is where loads are retried, shown ads are replaced
 * and rewards are paid. The display methods check the saved switches first, and the pending reward
 * completion travels from ShowRewardedAd to OnAdEvent in `onReward_`.
 */
#include "app/ads/applovin_initializer.h"

#include <algorithm>
#include <cmath>

#include "app/ads/cross_promotion.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "game/audio/sound_system.h"
#include "game/data/data_functions.h"
#include "game/data/global_variables.h"
#include "game/data/keys.h"
#include "game/level/game_play_manager.h"
#include "game/menu/menu_handler_script.h"

namespace ob {

namespace {

// A value already set on the component wins; only an empty field or one still equal to
// `placeholder` is overwritten, even when `setting` itself is empty.
void TakeSetting(std::string& field, const char* placeholder, const std::string& setting) {
    if (field.empty() || field == placeholder) field = setting;
}

bool AdsAllowed() {
    return DirectPrefs::GetInt(Keys::StartShowAds) == 1;
}

void SetMasterVolume(const World* world, float volume) {
    if (SoundSystem* sound = SoundSystem::Of(world)) sound->mixer().SetMasterVolume(volume);
}

}  // namespace

// The attempt is clamped to 0..6 before the power is taken, so the wait stays between 1 and 64 s:
// -1 gives 1, 3 gives 8, and 9 gives 64.
double ApplovinInitializer::RetryDelaySeconds(int attempt) {
    return std::pow(2.0, std::min(6, std::max(0, attempt)));
}

void ApplovinInitializer::Awake() {
    AdNetwork* net = AdNetwork::Current();
    Device* device = Device::Current();
    if (device) {
        // The fields must be filled before the network block below, which passes `sdkKey` on.
        const ProductSettings& s = device->settings();
        if (sdkKey.empty()) sdkKey = s.sdkKey;
        TakeSetting(interstitialId, kUnitPlaceholder, s.adUnits.interstitial);
        TakeSetting(rewardedId, kUnitPlaceholder, s.adUnits.rewarded);
        TakeSetting(bannerIdTC, kBannerPlaceholder, s.adUnits.banner);
        TakeSetting(bannerIdTL, kBannerPlaceholder, s.adUnits.bannerTopLeft);
        TakeSetting(bannerIdTR, kBannerPlaceholder, s.adUnits.bannerTopRight);
        if (privacyPolicy.empty()) privacyPolicy = s.privacyAddress;
    }
    if (net) {
        net->SetSdkKey(sdkKey);
        net->SetUserId("USER_ID");
        net->SetCreativeDebuggerEnabled(false);
        net->Initialize();
    }

    // Returning here keeps a later copy from taking over the listener or running the consent flow
    // a second time.
    if (instance.Get() && instance.Get() != this) {
        world()->Destroy(gameObject());
        return;
    }
    instance = this;
    AdComponent::SetInstance(this);
    world()->DontDestroyOnLoad(gameObject());
    // The listener captures `this`, so OnDestroy has to clear it before the component goes away.
    if (net) net->SetListener([this](const AdEvent& e) { OnAdEvent(e); });

    if (DirectPrefs::GetInt(Keys::ConsentTaken) == 0) {
        if (GameObject* panel = consentCanvas.Get()) panel->SetActive(true);
    } else {
        if (GameObject* panel = consentCanvas.Get()) panel->SetActive(false);
        GoOn();
    }
    if (device) device->KeepScreenOn(true);
}

void ApplovinInitializer::OnDestroy() {
    // A later copy destroyed by Awake also ends up here; it must leave the first one's
    // registrations and listener in place.
    if (instance.Get() != this) return;
    instance = nullptr;
    if (AdComponent::Instance() == this) AdComponent::SetInstance(nullptr);
    if (AdNetwork* net = AdNetwork::Current()) net->SetListener({});
}

void ApplovinInitializer::Update() {
    // Only the registered instance advances the network, so a second copy cannot feed it the same
    // frame's time twice.
    if (instance.Get() != this) return;
    if (AdNetwork* net = AdNetwork::Current()) net->Update(Time::unscaledDeltaTime());
}

void ApplovinInitializer::GoOn() {
    if (GameObject* next = nextQuestion.Get()) {
        next->SetActive(true);
        // The scene must not load here as well, or the question just shown would be left behind.
        return;
    }
    world()->LoadScene(world()->activeSceneIndex() + 1);
}

void ApplovinInitializer::Consent(bool consent) {
    if (AdNetwork* net = AdNetwork::Current()) net->SetHasUserConsent(consent);
    if (GameObject* panel = consentCanvas.Get()) panel->SetActive(false);
    // Records that the question was answered, not which answer was given, so a refusal also stops
    // the panel from returning on the next run.
    DirectPrefs::SetInt(Keys::ConsentTaken, 1);
    GoOn();
}

void ApplovinInitializer::ShowPrivacyPolicy() {
    if (Device* device = Device::Current()) device->OpenURL(privacyPolicy);
}

// Every kind but Interstitial gets the rewarded unit, so banners must not come through here;
// OnAdEvent drops their events before it calls Request.
const std::string& ApplovinInitializer::UnitOf(AdKind kind) const {
    return kind == AdKind::Interstitial ? interstitialId : rewardedId;
}

void ApplovinInitializer::Request(AdKind kind) {
    if (AdNetwork* net = AdNetwork::Current()) net->Load(kind, UnitOf(kind));
}

void ApplovinInitializer::LoadAds() {
    AdNetwork* net = AdNetwork::Current();
    if (!net || loadAdsCalled_) return;
    // Set only once a network exists, so a call made without one does not use up the single load.
    loadAdsCalled_ = true;
    Request(AdKind::Interstitial);
    Request(AdKind::Rewarded);
    const std::pair<const std::string*, BannerPosition> banners[] = {{&bannerIdTC, BannerPosition::TopCenter},
                                                                     {&bannerIdTR, BannerPosition::TopRight},
                                                                     {&bannerIdTL, BannerPosition::TopLeft}};
    for (const auto& [unit, position] : banners) {
        net->CreateBanner(*unit, position);
        net->SetBannerExtraParameter(*unit, "adaptive_banner", "false");
        net->SetBannerWidth(*unit, 320);
        net->SetBannerBackgroundColor(*unit, Color(0, 0, 0, 0));
    }
}

void ApplovinInitializer::OnAdEvent(const AdEvent& e) {
    const bool inter = e.kind == AdKind::Interstitial;
    if (e.kind == AdKind::Banner) return;
    switch (e.type) {
        case AdEventType::Loaded:
            Log::Info(inter ? "Interstitial Loaded" : "RV loaded");
            retryAttempt = 0;
            break;
        case AdEventType::LoadFailed: {
            Log::Info(inter ? "Failed to Load Interstitial" : "Failed to Load RV");
            retryAttempt += 1;
            // Copied because `e` is a reference to the event, and the scheduled call runs after
            // this handler has returned.
            const AdKind kind = e.kind;
            // The counter is raised first: a failure right after a successful load waits 2 s, the
            // next 4 s, and from the sixth on 64 s.
            Schedule(inter ? "RetryInterstitial" : "RetryRewarded",
                     static_cast<float>(RetryDelaySeconds(retryAttempt)), [this, kind] { Request(kind); });
            break;
        }
        case AdEventType::DisplayFailed:
            Log::Info(inter ? "Failed to Display Interstitial" : "Failed to Display RV");
            // Only rewarded events drop the completion; an interstitial's events must not touch
            // one waiting for a video.
            if (!inter) onReward_ = nullptr;
            Request(e.kind);
            break;
        case AdEventType::Hidden:
            if (!inter) onReward_ = nullptr;
            Request(e.kind);
            break;
        case AdEventType::Displayed:
            Log::Info(inter ? "Interstitial Displayed" : "RV Displayed");
            break;
        case AdEventType::RewardReceived: {
            PayReward(GlobalVariables::rewardNo);
            // Moved out and cleared before the call, so a completion that starts another rewarded
            // video can store a new one without it being wiped afterwards.
            std::function<void()> then = std::move(onReward_);
            onReward_ = nullptr;
            if (then) then();
            break;
        }
        default:
            break;
    }
}

void ApplovinInitializer::PayReward(int rewardNo) {
    if (rewardNo == GlobalVariables::RewardDoubleOranges) {
        if (GamePlayManager* gm = world()->FindObjectOfType<GamePlayManager>()) gm->DoubleOranges();
        Log::Info("DoubleCoins");
    } else if (rewardNo == GlobalVariables::RewardMenuOranges) {
        // The saved total grows whether or not a menu exists: 120 becomes 170. A live menu keeps
        // its own count, raised by the same amount below.
        DataFunctions::SaveData(Keys::Oranges, DataFunctions::GetIntData(Keys::Oranges) + kMenuRewardOranges);
        if (MenuHandler_Script* menu = MenuHandler_Script::instance.Get()) {
            menu->_orangeCount += kMenuRewardOranges;
            Log::Info("giving Ciosn");
            menu->UpdateCoins();
        }
    }
}

void ApplovinInitializer::ShowInterstitialAd() {
    // The switches are read once, before the cover goes up; the routine does not check them again
    // after its waits.
    if (DirectPrefs::GetInt(Keys::HideInit) != 0 || !AdsAllowed()) return;
    if (GameObject* cover = adIsLoading.Get()) cover->SetActive(true);
    SetMasterVolume(world(), 0);
    StartRoutine(InterstitialAfterCover());
}

Routine ApplovinInitializer::InterstitialAfterCover() {
    co_await RealSeconds(kCoverSeconds);
    // The cover is looked up again because it may have gone during the wait.
    if (GameObject* cover = adIsLoading.Get()) cover->SetActive(false);
    co_await RealSeconds(kAfterCoverSeconds);
    // Readiness is judged after both waits, about 2 s after the request, so an interstitial that
    // finishes loading meanwhile can still be shown.
    AdNetwork* net = AdNetwork::Current();
    if (net && net->IsReady(AdKind::Interstitial, interstitialId)) {
        Log::Error("Inter");
        net->Show(AdKind::Interstitial, interstitialId);
    } else if (CrossPromotion* cp = CrossPromotion::Instance()) {
        Log::Info("cp");
        cp->ShowIntersitial_CP();
    }
    SetMasterVolume(world(), 1);
}

bool ApplovinInitializer::RewardedAdReady() const {
    const AdNetwork* net = AdNetwork::Current();
    return AdsAllowed() && net && net->IsReady(AdKind::Rewarded, rewardedId);
}

void ApplovinInitializer::ShowRewardedAd(std::function<void()> onReward) {
    // Returning here leaves `onReward` uncalled and any earlier completion untouched. Passing the
    // check also proves a network exists, which is why Current() is used below without a test.
    if (!RewardedAdReady()) return;
    onReward_ = std::move(onReward);
    AdNetwork::Current()->Show(AdKind::Rewarded, rewardedId);
}

void ApplovinInitializer::ShowBannerAdGP() {
    AdNetwork* net = AdNetwork::Current();
    // With the switch off, banners keep their present state; nothing is hidden.
    if (!net || !AdsAllowed()) return;
    net->HideBanner(bannerIdTC);
    net->ShowBanner(bannerIdTL);
    net->ShowBanner(bannerIdTR);
}

void ApplovinInitializer::ShowBannerAdMenu() {
    AdNetwork* net = AdNetwork::Current();
    if (!net || !AdsAllowed()) return;
    net->HideBanner(bannerIdTL);
    net->HideBanner(bannerIdTR);
    net->ShowBanner(bannerIdTC);
}

}  // namespace ob
