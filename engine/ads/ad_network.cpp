/*
 * Keeps what is common to every ad network: consent, banner records, the trace and a queue of
 * events, while a derived class does the loading and displaying through virtual hooks. A request
 * goes in through Load or Show, is traced and handed to the hook, and its outcome comes back
 * through Post. Update then lets the network advance and passes the queued events to the listener.
 * Banners take a shorter path: the record for the unit is changed first, then BannerChanged
 * receives it.
 */
#include "engine/ads/ad_network.h"

#include "engine/core/trace.h"

namespace ob {

namespace {

void TraceAd(AdKind kind, std::string_view what, const std::string& unit) {
    if (!Trace::Enabled()) return;
    Trace::Event("ad").Str("kind", AdKindName(kind)).Str("what", what).Str("unit", unit);
}

// The trace's word for a delivered event; empty for the ones it leaves out.
std::string_view TracedWhat(AdEventType type) {
    // The default covers SdkInitialized, Displayed, Clicked and RevenuePaid. Show has already
    // traced "show" by the time a Displayed event is delivered.
    switch (type) {
        case AdEventType::Loaded:
            return "loaded";
        case AdEventType::LoadFailed:
        case AdEventType::DisplayFailed:
            return "failed";
        case AdEventType::Hidden:
            return "closed";
        case AdEventType::RewardReceived:
            return "reward";
        default:
            return {};
    }
}

}  // namespace

std::string_view AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Banner:
            return "banner";
    }
    return "banner";
}

// The check matters when another network has been made current before this one is destroyed: that
// one must stay current.
AdNetwork::~AdNetwork() {
    if (current_ == this) current_ = nullptr;
}

void AdNetwork::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    // The event is about no particular ad, so its kind is a filler and its unit is empty. The
    // guard above queues it once, however often Initialize is called.
    Post({AdEventType::SdkInitialized, AdKind::Interstitial, {}});
}

void AdNetwork::SetHasUserConsent(bool consent) {
    consentKnown_ = true;
    consent_ = consent;
}

void AdNetwork::Load(AdKind kind, const std::string& unit) {
    TraceAd(kind, "load", unit);
    RequestLoad(kind, unit);
}

bool AdNetwork::IsReady(AdKind kind, const std::string& unit) const {
    return Ready(kind, unit);
}

void AdNetwork::Show(AdKind kind, const std::string& unit) {
    // "show" is traced only for an ad that was ready. A refused one appears as "failed" when
    // Update delivers the event.
    if (!Ready(kind, unit)) {
        Post({AdEventType::DisplayFailed, kind, unit});
        return;
    }
    TraceAd(kind, "show", unit);
    Present(kind, unit);
}

void AdNetwork::CreateBanner(const std::string& unit, BannerPosition position) {
    // A second call for the same unit finds the existing record: the position is replaced, while
    // width, colour, extras and the shown flag stay as they were.
    Banner& b = banners_[unit];
    b.position = position;
    TraceAd(AdKind::Banner, "load", unit);
    BannerChanged(unit, b);
}

void AdNetwork::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                        const std::string& value) {
    // Settings for a unit without a banner are dropped, not kept for later, so CreateBanner has to
    // come first. The other banner setters follow the same rule.
    auto it = banners_.find(unit);
    if (it == banners_.end()) return;
    it->second.extras[key] = value;
    BannerChanged(unit, it->second);
}

void AdNetwork::SetBannerWidth(const std::string& unit, float width) {
    auto it = banners_.find(unit);
    if (it == banners_.end()) return;
    it->second.width = width;
    BannerChanged(unit, it->second);
}

void AdNetwork::SetBannerBackgroundColor(const std::string& unit, Color color) {
    auto it = banners_.find(unit);
    if (it == banners_.end()) return;
    it->second.background = color;
    BannerChanged(unit, it->second);
}

void AdNetwork::ShowBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    // Showing a shown banner does nothing, so repeated calls add no trace event and no
    // BannerChanged. HideBanner mirrors this.
    if (it == banners_.end() || it->second.shown) return;
    it->second.shown = true;
    TraceAd(AdKind::Banner, "show", unit);
    BannerChanged(unit, it->second);
}

void AdNetwork::HideBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    if (it == banners_.end() || !it->second.shown) return;
    it->second.shown = false;
    TraceAd(AdKind::Banner, "closed", unit);
    BannerChanged(unit, it->second);
}

const AdNetwork::Banner* AdNetwork::FindBanner(const std::string& unit) const {
    auto it = banners_.find(unit);
    return it == banners_.end() ? nullptr : &it->second;
}

void AdNetwork::Post(AdEvent event) {
    queue_.push_back(std::move(event));
}

void AdNetwork::Update(double realSeconds) {
    // Advancing first lets events posted during this step reach the listener in the same call.
    Advance(realSeconds);
    std::vector<AdEvent> due;
    // The swap empties the queue before delivery. A listener that calls Load or Show may post
    // again without disturbing the vector being walked.
    due.swap(queue_);
    for (const AdEvent& e : due) {
        std::string_view what = TracedWhat(e.type);
        // Traced before the listener runs, and also when no listener is set; in that case the
        // event is then dropped.
        if (!what.empty()) TraceAd(e.kind, what, e.unit);
        if (listener_) listener_(e);
    }
}

}  // namespace ob
