// The cross-promotion catalogue reader on any bytes (what the network could
// send): it never crashes, a refusal says why, and what it accepts keeps the
// record's limits (flow 0 to 2, short addresses, at most the size cap read).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/promo/games.h"

namespace {

bool Short(const std::vector<std::string>& entries) {
    for (const std::string& e : entries)
        if (e.size() > ob::kMaxGamesString) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    std::optional<ob::Games> games = ob::ReadGames(text, &why);
    if (!games) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (size > ob::kMaxGamesBytes) std::abort();
    if (games->interstitial_Flow < 0 || games->interstitial_Flow > 2) std::abort();
    if (!Short(games->Custom_Ad_ScreenShots_URL) || !Short(games->Custom_Ad_Icons_URL) ||
        !Short(games->Custom_Ad_Download_link) || !Short(games->Custom_Icon_Ad_Download_link))
        std::abort();
    return 0;
}
