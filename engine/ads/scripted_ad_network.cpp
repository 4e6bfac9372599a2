/*
 * Stands in for an ad network whose outcomes are scripted from outside. Requests are logged and
 * queued in pending_; a filled answer puts the pair in ready_, Present takes it from there to
 * onScreen_, and Close empties that again. Results go out through Post as events, so the caller
 * learns of them from the base class.
 */
#include "engine/ads/scripted_ad_network.h"

#include <algorithm>

namespace ob {

void ScriptedAdNetwork::RequestLoad(AdKind kind, const std::string& unit) {
    loads.emplace_back(kind, unit);
    pending_.emplace_back(kind, unit);
}

bool ScriptedAdNetwork::AnswerLoad(AdKind kind, bool filled) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const auto& p) { return p.first == kind; });
    if (it == pending_.end()) return false;
    auto request = *it;
    pending_.erase(it);
    // Answering two loads of the same unit keeps one ready entry, yet both answers still post
    // their event.
    if (filled && !Ready(request.first, request.second)) ready_.push_back(request);
    Post({filled ? AdEventType::Loaded : AdEventType::LoadFailed, request.first, request.second});
    return true;
}

int ScriptedAdNetwork::PendingLoads(AdKind kind) const {
    return static_cast<int>(
        std::count_if(pending_.begin(), pending_.end(), [&](const auto& p) { return p.first == kind; }));
}

bool ScriptedAdNetwork::Ready(AdKind kind, const std::string& unit) const {
    return std::find(ready_.begin(), ready_.end(), std::make_pair(kind, unit)) != ready_.end();
}

void ScriptedAdNetwork::Present(AdKind kind, const std::string& unit) {
    shows.emplace_back(kind, unit);
    // The pair must be in ready_, so Ready has to hold before Present. The ad is used up even when
    // its display then fails.
    ready_.erase(std::find(ready_.begin(), ready_.end(), std::make_pair(kind, unit)));
    if (failNextDisplay) {
        failNextDisplay = false;
        Post({AdEventType::DisplayFailed, kind, unit});
        return;
    }
    onScreen_ = std::make_pair(kind, unit);
    Post({AdEventType::Displayed, kind, unit});
}

bool ScriptedAdNetwork::Close(bool watchedToEnd) {
    if (!onScreen_) return false;
    auto [kind, unit] = *onScreen_;
    // Cleared before posting, so onScreen() is already empty by then.
    onScreen_.reset();
    if (kind == AdKind::Rewarded && watchedToEnd) Post({AdEventType::RewardReceived, kind, unit});
    Post({AdEventType::Hidden, kind, unit});
    return true;
}

}  // namespace ob
