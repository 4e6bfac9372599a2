#pragma once
// The product's settings: where the game's outside world is (ad unit ids, the ad
// network's key, the catalogue, privacy-policy, store and developer addresses)
// and who the game is (its package id). They ship in content/settings.json; a
// file given with --settings overrides any of them, key by key:
//
//   ProductSettings s = ProductSettings::Load(Content::Root() / "settings.json",
//                                             "/tmp/test-settings.json");  // or ""
//   device.OpenURL(s.privacyAddress);
//
// Loading is strict like every content file: an unknown key or a value of the
// wrong type fails with ContentError("file: /json/path: reason"). The ad
// network's key is a secret: no message, log line or trace event ever carries it
// (errors name the key "sdkKey", never its value).

#include <filesystem>
#include <string>

namespace ob {

struct AdUnitIds {
    std::string interstitial;
    std::string rewarded;
    std::string banner;  // the top-centre banner
    std::string bannerTopLeft;
    std::string bannerTopRight;
};

// How the desktop's house ad network behaves: the share of loads it fills (0 to
// 1, spread evenly: 0.5 fills every second load), how long a load takes, and
// how long an interstitial counts down and a rewarded video plays.
struct HouseAdSettings {
    double fillRate = 1;
    double latencySeconds = 1;
    double interstitialSeconds = 5;
    double rewardedSeconds = 6;
};

struct ProductSettings {
    std::string packageId;         // the app's own package id ("com.maker.game")
    std::string sdkKey;            // the ad network's key; never logged
    AdUnitIds adUnits;             // one id per kind of ad
    HouseAdSettings houseAds;      // the desktop's own ad network
    std::string catalogueAddress;  // https address of the cross-promotion catalogue
    std::string privacyAddress;    // https address of the privacy policy
    std::string storePage;         // https prefix of a package's store page; the id follows it
    std::string developerPage;     // https address of the maker's page in the store

    // Reads `base` (required), then `overrides` on top of it when not empty: each
    // key present there replaces the base value. Throws ContentError.
    static ProductSettings Load(const std::filesystem::path& base,
                                const std::filesystem::path& overrides = {});
};

}  // namespace ob
