/*
 * Parses numbers given as text and words the refusal when they do not fit. The parsers use
 * std::from_chars, which takes no leading space or plus sign and ignores the locale, and they
 * demand that it consumed the whole text. The two public floating-point parsers share ParseFinite
 * and add their own bounds.
 */
#include "app/run_choices.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ob {

std::string ChoiceRange::Describe() const {
    // An upper bound at the top of either integer type reads as open, so kHeroRange prints "0 or
    // more".
    if (hi == INT32_MAX || hi == std::numeric_limits<int64_t>::max()) return std::to_string(lo) + " or more";
    return std::to_string(lo) + " to " + std::to_string(hi);
}

std::optional<int64_t> ParseChoice(std::string_view text, const ChoiceRange& range, std::string& error) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12x" stops short of the end and is refused here, while a run of thirty digits is consumed
    // whole and falls through to the range error below.
    if (text.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        error = "not a whole number";
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range || value < range.lo || value > range.hi) {
        error = "out of range (" + range.Describe() + ")";
        return std::nullopt;
    }
    return value;
}

std::string BriefNumber(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

namespace {

std::optional<double> ParseFinite(std::string_view text, std::string& error) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ptr != end || ec == std::errc::invalid_argument) {
        error = "not a number";
        return std::nullopt;
    }
    // This covers overflow and underflow alike, such as 1e999 and 1e-999.
    if (ec == std::errc::result_out_of_range) {
        error = "out of range (too large or too small a number)";
        return std::nullopt;
    }
    // from_chars accepts the words inf and nan, so they get this far.
    if (!std::isfinite(value)) {
        error = "not a finite number";
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<double> ParseFiniteNumber(std::string_view text, double lo, double hi, std::string& error) {
    std::optional<double> value = ParseFinite(text, error);
    if (value && (*value < lo || *value > hi)) {
        error = "out of range (" + BriefNumber(lo) + " to " + BriefNumber(hi) + ")";
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParsePositiveNumber(std::string_view text, std::string& error) {
    std::optional<double> value = ParseFinite(text, error);
    if (value && !(*value > 0)) {
        error = "out of range (above 0)";
        return std::nullopt;
    }
    return value;
}

}  // namespace ob
