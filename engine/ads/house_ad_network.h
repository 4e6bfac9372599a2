#pragma once
// The desktop's own ad network: house ads for the game's heroes and levels,
// drawn by the game's UI. Loads answer after `latencySeconds` of real time and
// are filled by `fillRate`, spread evenly over the loads (0.5 fills every second
// one, 0 none: the back-off can be watched on a desktop). What it shows:
// - an interstitial: a full-screen panel "AdPanel" with the creative and a
//   countdown; its close button "AdCloseButton" appears when the countdown ends;
// - a rewarded video: the same panel playing for `rewardedSeconds`; its button
//   skips without a reward while it plays, and closes once it has paid;
// - banners: strips "Banner <unit>" at the top centre, left or right.
// Panels and banners are UI objects of World::Current() kept across scene
// loads, above every other canvas. Time is real (unscaled) time from Update.
//
// Creatives come from content/ads/creatives.json:
//   {"creatives": [{"title": "...", "line": "...", "sprite": "backdrop_0",
//                   "color": [r, g, b]}, ...]}
// and are shown in turn.

#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/core/handle.h"
#include "engine/device/settings.h"

namespace ob {

class GameObject;
class Text;

struct HouseCreative {
    std::string title;
    std::string line;
    std::string sprite;  // a sprite name; empty: none
    Color color{0.2f, 0.4f, 0.8f, 1};
};

class HouseAdNetwork : public AdNetwork {
  public:
    HouseAdNetwork(HouseAdSettings settings, std::vector<HouseCreative> creatives);
    ~HouseAdNetwork() override;

    // Reads a creatives file; throws ContentError ("file: /json/path: reason").
    static std::vector<HouseCreative> LoadCreatives(const std::filesystem::path& file);

    // Whether the n-th load (from 0) is filled at `fillRate`.
    static bool Fills(int n, double fillRate);
    // The panel on screen, if any (its close or skip button: "AdCloseButton").
    GameObject* panel() const;

  protected:
    void RequestLoad(AdKind kind, const std::string& unit) override;
    bool Ready(AdKind kind, const std::string& unit) const override;
    void Present(AdKind kind, const std::string& unit) override;
    void Advance(double realSeconds) override;
    void BannerChanged(const std::string& unit, const Banner& banner) override;

  private:
    struct Loading {
        AdKind kind;
        std::string unit;
        double left;
        bool fill;
    };
    struct Showing {
        AdKind kind = AdKind::Interstitial;
        std::string unit;
        double left = 0;
        bool finished = false;
        Ref<GameObject> root;
        Ref<Text> countdown;
        Ref<GameObject> button;
        Ref<Text> buttonLabel;
    };
    const HouseCreative& NextCreative();
    void Close();
    void Refresh();

    HouseAdSettings settings_;
    std::vector<HouseCreative> creatives_;
    size_t nextCreative_ = 0;
    int loadsAsked_ = 0;
    std::vector<Loading> loading_;
    std::set<std::pair<AdKind, std::string>> ready_;
    std::optional<Showing> showing_;
    std::vector<std::pair<std::string, Ref<GameObject>>> bannerObjects_;
};

}  // namespace ob
