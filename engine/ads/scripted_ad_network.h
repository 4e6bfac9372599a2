#pragma once
// An ad network that answers as a test says: every load waits until the test
// answers it (filled or not), and the ad on screen stays until the test closes
// it (watched to the end or not).
//
//   ScriptedAdNetwork net;
//   AdNetwork::SetCurrent(&net);
//   ... the game asks for an interstitial ...
//   net.AnswerLoad(AdKind::Interstitial, true);   // Loaded at the next Update
//   ... the game shows it ...
//   net.Close(true);                              // Hidden (a rewarded video: reward first)

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ads/ad_network.h"

namespace ob {

class ScriptedAdNetwork : public AdNetwork {
  public:
    // Every request in order, with its unit.
    std::vector<std::pair<AdKind, std::string>> loads, shows;

    // Answers the oldest unanswered load of `kind`; false when none waits.
    bool AnswerLoad(AdKind kind, bool filled);
    int PendingLoads(AdKind kind) const;
    // The ad on screen, if any.
    std::optional<std::pair<AdKind, std::string>> onScreen() const { return onScreen_; }
    // Closes the ad on screen; a rewarded video `watchedToEnd` pays first.
    // False when nothing is on screen.
    bool Close(bool watchedToEnd);
    // The next Show of a ready ad fails to display (DisplayFailed) instead.
    bool failNextDisplay = false;

  protected:
    void RequestLoad(AdKind kind, const std::string& unit) override;
    bool Ready(AdKind kind, const std::string& unit) const override;
    void Present(AdKind kind, const std::string& unit) override;

  private:
    std::deque<std::pair<AdKind, std::string>> pending_;
    std::vector<std::pair<AdKind, std::string>> ready_;
    std::optional<std::pair<AdKind, std::string>> onScreen_;
};

}  // namespace ob
