#pragma once
// Checks of the command line's numbers, so every error names the value and the
// reason in a few words: "--level: 99 is out of range (1 to 50)", "--seconds:
// nan is not a finite number". CLI11 puts the option's name in front.

#include <string>

#include <CLI/CLI.hpp>

#include "app/run_choices.h"

namespace ob {

inline CLI::Validator WholeNumberIn(ChoiceRange range) {
    return CLI::Validator(
        [range](std::string& text) {
            std::string error;
            return ParseChoice(text, range, error) ? std::string() : text + " is " + error;
        },
        "INT " + range.Describe());
}

inline CLI::Validator FiniteNumberIn(double lo, double hi) {
    return CLI::Validator(
        [lo, hi](std::string& text) {
            std::string error;
            return ParseFiniteNumber(text, lo, hi, error) ? std::string() : text + " is " + error;
        },
        "NUMBER " + BriefNumber(lo) + " to " + BriefNumber(hi));
}

inline CLI::Validator PositiveFiniteNumber() {
    return CLI::Validator(
        [](std::string& text) {
            std::string error;
            return ParsePositiveNumber(text, error) ? std::string() : text + " is " + error;
        },
        "NUMBER above 0");
}

}  // namespace ob
