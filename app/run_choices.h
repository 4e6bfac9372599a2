#pragma once
// The run's choices (level, difficulty, hero, scene index) and their ranges,
// checked the same way wherever they come from: the command line or the header
// of a recording. Every error names the input and the reason in a few words
// ("--level 99: out of range (1 to 50)").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ob {

struct ChoiceRange {
    int64_t lo, hi;
    // "1 to 50", or "0 or more" for an open top.
    std::string Describe() const;
};

inline constexpr ChoiceRange kLevelRange{1, 50};
inline constexpr ChoiceRange kDifficultyRange{0, 3};
inline constexpr ChoiceRange kHeroRange{0, INT32_MAX};

// Reads the whole of `text` as a decimal integer in `range`. On failure returns
// nullopt with the reason in `error`: "not a whole number" or "out of range
// (1 to 50)" (also for numbers too long for any integer type).
std::optional<int64_t> ParseChoice(std::string_view text, const ChoiceRange& range, std::string& error);

// Reads the whole of `text` as a finite number in [lo, hi]; the reason
// otherwise, as above ("not a finite number" for nan and inf).
std::optional<double> ParseFiniteNumber(std::string_view text, double lo, double hi, std::string& error);
// The same for a finite number above 0 ("out of range (above 0)").
std::optional<double> ParsePositiveNumber(std::string_view text, std::string& error);

// A number as a person writes it: "1", "0.5", "1e+06" (six significant digits).
std::string BriefNumber(double value);

}  // namespace ob
