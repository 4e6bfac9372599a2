#pragma once
// The cross-promotion catalogue: one JSON object, downloaded once per run, whose
// keys are the fields of `Games` spelled exactly as here. It carries the remote
// switches of the advertising and up to five promoted games (index 0 to 4 in
// every array: a screenshot address, an icon address and two store package ids).
//
//   std::optional<Games> g = ReadGames(downloadedText);
//   if (!g) return;   // unreadable: nothing changes
//
// A key missing from the document leaves its field at false, 0 or empty; keys
// the record does not have are ignored. A value of the wrong type (a string
// for a boolean, 1.5 for an integer, a number inside an address array) rejects
// the whole document, as does text that is not one JSON object.
//
// The text comes from the network, so the reader is defensive: more than
// kMaxGamesBytes, nesting deeper than kMaxGamesDepth (checked by a scan before
// anything is built, so 100,000 open brackets cost one pass), an
// `interstitial_Flow` outside 0 to 2, an `Ad_Priority` outside the 32-bit range
// or an array string longer than kMaxGamesString reject it too. ReadGames is a
// plain function from bytes, the entry point a fuzzer drives.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

struct Games {
    bool Start_Showing_Ads = false;
    std::string Indetifier_ID;
    int Ad_Priority = 0;
    std::vector<std::string> Custom_Ad_ScreenShots_URL;
    std::vector<std::string> Custom_Ad_Icons_URL;
    std::vector<std::string> Custom_Ad_Download_link;
    std::vector<std::string> Custom_Icon_Ad_Download_link;
    bool showCP = false;
    bool doubleBanner = false;
    bool hideInterstitials = false;
    int interstitial_Flow = 0;
    bool showAppOpen = false;
};

inline constexpr size_t kMaxGamesBytes = 64 * 1024;
inline constexpr int kMaxGamesDepth = 8;
inline constexpr size_t kMaxGamesString = 2048;

// The record read from `text`, or nullopt with the reason in `why`.
std::optional<Games> ReadGames(std::string_view text, std::string* why = nullptr);

// The deepest nesting of arrays and objects in a JSON text (brackets inside
// strings do not count), stopping early once `limit` is passed.
int JsonDepth(std::string_view text, int limit);

}  // namespace ob
