#pragma once
// The ad network as the game sees it: set-up (key, user id, consent), one
// interstitial and one rewarded video per ad unit loaded and shown, and banners
// at the top of the screen. A network is ours (HouseAdNetwork on the desktop,
// ScriptedAdNetwork in tests); the game reaches the one of the run through
// AdNetwork::Current() and checks that it is there.
//
//   AdNetwork* net = AdNetwork::Current();
//   net->SetListener([](const AdEvent& e) { ... });
//   net->Load(AdKind::Interstitial, "unit");         // answers later: Loaded or LoadFailed
//   if (net->IsReady(AdKind::Interstitial, "unit")) net->Show(AdKind::Interstitial, "unit");
//
// Completions. A network never calls the listener from inside a request: what
// it has to say (loaded, failed, displayed, hidden, reward received) is queued
// and delivered by Update, which the game calls once a frame on the main thread.
// A rewarded video reports RewardReceived only when it ran to its end, always
// before its Hidden; one closed early reports Hidden alone.
//
// Trace: every request and every delivered answer is an "ad" event with its
// kind ("interstitial", "rewarded", "banner"), what happened ("load", "loaded",
// "failed", "show", "closed", "reward") and the ad unit. The SDK key is never
// traced or logged.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace ob {

enum class AdKind { Interstitial, Rewarded, Banner };
enum class BannerPosition { TopCenter, TopLeft, TopRight };

enum class AdEventType {
    SdkInitialized,
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Hidden,
    RewardReceived,
    RevenuePaid,
};

struct AdEvent {
    AdEventType type;
    AdKind kind;
    std::string unit;
};

std::string_view AdKindName(AdKind kind);

class AdNetwork {
  public:
    using Listener = std::function<void(const AdEvent&)>;

    AdNetwork() = default;
    virtual ~AdNetwork();  // clears Current() if it points here
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // ---- set-up
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    void SetUserId(std::string id) { userId_ = std::move(id); }
    void SetCreativeDebuggerEnabled(bool on) { creativeDebugger_ = on; }
    // Starts the network; SdkInitialized is delivered by the next Update.
    void Initialize();
    bool initialized() const { return initialized_; }
    // Whether the player agreed to personalised ads; unknown until told.
    void SetHasUserConsent(bool consent);
    bool consentKnown() const { return consentKnown_; }
    bool hasUserConsent() const { return consent_; }
    const std::string& userId() const { return userId_; }
    bool creativeDebuggerEnabled() const { return creativeDebugger_; }
    // The one receiver of the network's events (the ad component); empty clears.
    void SetListener(Listener listener) { listener_ = std::move(listener); }

    // ---- interstitials and rewarded videos
    // Asks for an ad of `kind` for `unit`; Loaded or LoadFailed follows.
    void Load(AdKind kind, const std::string& unit);
    bool IsReady(AdKind kind, const std::string& unit) const;
    // Shows the loaded ad: Displayed, then Hidden when the player closes it (a
    // rewarded video watched to the end: RewardReceived first). Not ready:
    // DisplayFailed.
    void Show(AdKind kind, const std::string& unit);

    // ---- banners
    struct Banner {
        BannerPosition position = BannerPosition::TopCenter;
        std::map<std::string, std::string> extras;
        float width = 320;
        Color background{0, 0, 0, 0};
        bool shown = false;
    };
    void CreateBanner(const std::string& unit, BannerPosition position);
    void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
    void SetBannerWidth(const std::string& unit, float width);
    void SetBannerBackgroundColor(const std::string& unit, Color color);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    // The banner made for `unit`, or null.
    const Banner* FindBanner(const std::string& unit) const;

    // Once a frame on the main thread: the network advances by `realSeconds`
    // (unscaled: ads run while the game is paused), then every event queued
    // since the last call goes to the listener in order. Events queued while
    // delivering wait for the next call.
    void Update(double realSeconds);

    static AdNetwork* Current() { return current_; }
    static void SetCurrent(AdNetwork* network) { current_ = network; }

  protected:
    // A load of `kind` for `unit` was asked for; answer with Post (Loaded or
    // LoadFailed), now or later.
    virtual void RequestLoad(AdKind kind, const std::string& unit) = 0;
    virtual bool Ready(AdKind kind, const std::string& unit) const = 0;
    // Puts up a ready ad; Post Displayed, and later Hidden (and RewardReceived).
    virtual void Present(AdKind kind, const std::string& unit) = 0;
    virtual void Advance(double /*realSeconds*/) {}
    // A banner was made or changed (shown, hidden, restyled).
    virtual void BannerChanged(const std::string& /*unit*/, const Banner& /*banner*/) {}
    // Queues an event for the next Update.
    void Post(AdEvent event);
    const std::string& sdkKey() const { return sdkKey_; }

  private:
    std::string sdkKey_, userId_;
    bool creativeDebugger_ = true;
    bool initialized_ = false;
    bool consentKnown_ = false, consent_ = false;
    Listener listener_;
    std::vector<AdEvent> queue_;
    std::map<std::string, Banner> banners_;
    static inline AdNetwork* current_ = nullptr;
};

}  // namespace ob
