// The validation switch.
#include "engine/core/validate.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// [Core][Validate] A failed check aborts with its message, file and line when the
// build validates; otherwise its condition is not even evaluated.
TEST(CoreValidate, AFailedCheckAbortsOnlyWhenValidating) {
    int evaluated = 0;
    auto fails = [&] {
        ++evaluated;
        return false;
    };
    OB_VALIDATE_CHECK(evaluated == 0, "a passing check does nothing");
    if constexpr (kValidating) {
        EXPECT_DEATH(OB_VALIDATE_CHECK(fails(), "the lists disagree"),
                     "Validation failed: the lists disagree \\(.*validate_test\\.cpp:[0-9]+\\)");
    } else {
        OB_VALIDATE_CHECK(fails(), "the lists disagree");
        EXPECT_EQ(evaluated, 0);
    }
}

}  // namespace
}  // namespace ob
