/*
 * Turns downloaded text into a Games record or a reason for refusing it. ReadGames checks the
 * size, then the nesting with JsonDepth, and only then builds a document and hands it to the typed
 * Read helpers. A helper leaves its field alone when the key is missing and throws Reject when the
 * value is wrong; ReadGames turns that into nullopt, so a half-filled record never gets out.
 */
#include "app/promo/games.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace ob {

// This is a bracket count, not a syntax check: `[[1],{}]` gives 2, and with a limit of 8 the ninth
// open bracket ends the scan and returns 9.
int JsonDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            // Stray closers can take the count below 0; the parse refuses such text afterwards.
            --depth;
        }
    }
    return deepest;
}

namespace {

using nlohmann::json;

struct Reject {
    std::string why;
};

void ReadBool(const json& doc, const char* key, bool& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_boolean()) throw Reject{std::string(key) + " is not a boolean"};
    out = it->get<bool>();
}

// The unsigned branch compares with hi alone, so lo must not be above 0 nor hi negative, and both
// must fit an int for the cast at the end. Both callers keep to that.
void ReadInt(const json& doc, const char* key, int& out, int64_t lo, int64_t hi) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    // The parser stores 1.0, and integers too big for 64 bits, as floating point, so they are
    // refused here as well.
    if (!it->is_number_integer()) throw Reject{std::string(key) + " is not an integer"};
    // Both signed and unsigned integers arrive here; compare without overflow.
    if (it->is_number_unsigned() ? it->get<uint64_t>() > static_cast<uint64_t>(hi)
                                 : (it->get<int64_t>() < lo || it->get<int64_t>() > hi))
        throw Reject{std::string(key) + " is out of range"};
    out = static_cast<int>(it->get<int64_t>());
}

void ReadString(const json& doc, const char* key, std::string& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_string()) throw Reject{std::string(key) + " is not a string"};
    out = it->get<std::string>();
}

void ReadStrings(const json& doc, const char* key, std::vector<std::string>& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_array()) throw Reject{std::string(key) + " is not an array"};
    out.clear();
    for (const json& e : *it) {
        if (!e.is_string()) throw Reject{std::string(key) + " holds something that is not a string"};
        // The limit counts bytes and covers array entries only; Indetifier_ID is bounded by the
        // size of the whole document.
        if (e.get_ref<const std::string&>().size() > kMaxGamesString)
            throw Reject{std::string(key) + " holds a string that is too long"};
        out.push_back(e.get<std::string>());
    }
}

}  // namespace

std::optional<Games> ReadGames(std::string_view text, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<Games> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (text.size() > kMaxGamesBytes) return fail("the catalogue is larger than its limit");
    if (JsonDepth(text, kMaxGamesDepth) > kMaxGamesDepth) return fail("the catalogue is nested too deeply");
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return fail("the catalogue is not JSON");
    if (!doc.is_object()) return fail("the catalogue is not a JSON object");
    Games g;
    try {
        ReadBool(doc, "Start_Showing_Ads", g.Start_Showing_Ads);
        ReadString(doc, "Indetifier_ID", g.Indetifier_ID);
        ReadInt(doc, "Ad_Priority", g.Ad_Priority, std::numeric_limits<int32_t>::min(),
                std::numeric_limits<int32_t>::max());
        ReadStrings(doc, "Custom_Ad_ScreenShots_URL", g.Custom_Ad_ScreenShots_URL);
        ReadStrings(doc, "Custom_Ad_Icons_URL", g.Custom_Ad_Icons_URL);
        ReadStrings(doc, "Custom_Ad_Download_link", g.Custom_Ad_Download_link);
        ReadStrings(doc, "Custom_Icon_Ad_Download_link", g.Custom_Icon_Ad_Download_link);
        ReadBool(doc, "showCP", g.showCP);
        ReadBool(doc, "doubleBanner", g.doubleBanner);
        ReadBool(doc, "hideInterstitials", g.hideInterstitials);
        ReadInt(doc, "interstitial_Flow", g.interstitial_Flow, 0, 2);
        ReadBool(doc, "showAppOpen", g.showAppOpen);
    } catch (const Reject& r) {
        return fail(r.why);
    }
    return g;
}

}  // namespace ob
