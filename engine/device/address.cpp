/*
 * Decides by plain character scans whether text may be opened in the browser. BrowserAddress ties
 * the checks together: a web address that passes comes back unchanged, while a store link is cut
 * down to its id, checked, and rebuilt on storePage. The functions share no state.
 */
#include "engine/device/address.h"

namespace ob {

namespace {

// Written as ASCII ranges so that neither the locale nor a negative char affects the answer.
bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr std::string_view kHttps = "https://";
constexpr size_t kMaxAddress = 2048;
constexpr size_t kMaxPackageId = 255;

}  // namespace

bool IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > kMaxPackageId) return false;
    for (char c : id)
        if (!IsAlnum(c) && c != '_' && c != '.') return false;
    return true;
}

bool IsWebAddress(std::string_view address) {
    if (address.size() > kMaxAddress || !address.starts_with(kHttps)) return false;
    std::string_view rest = address.substr(kHttps.size());
    // The authority: a host, then an optional port.
    size_t i = 0;
    while (i < rest.size() && (IsAlnum(rest[i]) || rest[i] == '-' || rest[i] == '.'))
        ++i;
    if (i == 0 || rest[0] == '-' || rest[0] == '.') return false;
    if (i < rest.size() && rest[i] == ':') {
        size_t digits = ++i;
        while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9')
            ++i;
        if (i == digits || i - digits > 5) return false;
    }
    if (i < rest.size() && rest[i] != '/' && rest[i] != '?' && rest[i] != '#') return false;
    // The path, query and fragment.
    constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=";
    for (; i < rest.size(); ++i) {
        char c = rest[i];
        if (IsAlnum(c) || kAllowed.find(c) != std::string_view::npos) continue;
        // The bound is tested before the two digits are read, so an address ending in "%4" is
        // refused.
        if (c == '%' && i + 2 < rest.size() && IsHex(rest[i + 1]) && IsHex(rest[i + 2])) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

std::optional<std::string> BrowserAddress(std::string_view address, std::string_view storePage) {
    if (IsWebAddress(address)) return std::string(address);
    if (!address.starts_with(kStoreLinkPrefix)) return std::nullopt;
    std::string_view id = address.substr(kStoreLinkPrefix.size());
    if (!IsPackageId(id)) return std::nullopt;
    std::string page = std::string(storePage) + std::string(id);
    // Joining can exceed the length limit, and storePage itself is unchecked until here.
    if (!IsWebAddress(page)) return std::nullopt;
    return page;
}

std::string Printable(std::string_view address) {
    constexpr size_t kShown = 120;
    std::string out;
    for (char c : address.substr(0, kShown))
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (address.size() > kShown) out += "...";
    return out;
}

}  // namespace ob
