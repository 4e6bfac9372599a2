// The run's choices and numbers, read the same way from the command line and a
// recording's header.
#include "app/run_choices.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// [App][RunChoices] Whole numbers in a range, with the reason for every refusal.
TEST(AppRunChoices, WholeNumbersAreReadInTheirRangeOrRefusedWithAReason) {
    struct Case {
        const char* text;
        ChoiceRange range;
        std::optional<int64_t> value;
        const char* error;
    };
    const Case cases[] = {
        {"1", kLevelRange, 1, ""},
        {"50", kLevelRange, 50, ""},
        {"51", kLevelRange, std::nullopt, "out of range (1 to 50)"},
        {"-7", kLevelRange, std::nullopt, "out of range (1 to 50)"},
        {"99999999999999999999", {0, 14}, std::nullopt, "out of range (0 to 14)"},
        {"2147483648", kHeroRange, std::nullopt, "out of range (0 or more)"},
        {"", kDifficultyRange, std::nullopt, "not a whole number"},
        {"3x", kDifficultyRange, std::nullopt, "not a whole number"},
        {" 3", kDifficultyRange, std::nullopt, "not a whole number"},
        {"1.5", kDifficultyRange, std::nullopt, "not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(ParseChoice(c.text, c.range, error), c.value);
        EXPECT_EQ(error, c.error);
    }
}

// [App][RunChoices] Numbers that are not finite never pass as positive or in a range.
TEST(AppRunChoices, NonFiniteNumbersAreRefused) {
    for (const char* text : {"nan", "-nan", "inf", "infinity", "-inf", "NAN"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(ParsePositiveNumber(text, error));
        EXPECT_EQ(error, "not a finite number");
        EXPECT_FALSE(ParseFiniteNumber(text, 0, 1, error));
    }
    std::string error;
    EXPECT_EQ(ParsePositiveNumber("2.5", error), 2.5);
    EXPECT_FALSE(ParsePositiveNumber("0", error));
    EXPECT_EQ(error, "out of range (above 0)");
    EXPECT_FALSE(ParsePositiveNumber("1e400", error));
    EXPECT_FALSE(ParseFiniteNumber("1.5", 0, 1, error));
    EXPECT_EQ(error, "out of range (0 to 1)");
    EXPECT_EQ(ParseFiniteNumber("0.25", 0, 1, error), 0.25);
}

}  // namespace
}  // namespace ob
