// Key names, as recordings and logs write them.

#include "engine/input/key_code.h"

#include <set>

#include <gtest/gtest.h>

namespace ob {
namespace {

// [Input][Keys] Every key has one name that reads back as that key; the back key
// is code 27; names are exact (case matters) and unknown names read nothing.
TEST(InputKeys, EveryKeyNameReadsBackAsItsKey) {
    std::set<std::string_view> names;
    for (KeyCode k : AllKeyCodes()) {
        SCOPED_TRACE(KeyName(k));
        EXPECT_TRUE(names.insert(KeyName(k)).second);
        EXPECT_EQ(KeyFromName(KeyName(k)), k);
        KeySet s;
        s.Set(k);
        EXPECT_TRUE(s.Has(k));
        EXPECT_EQ(s.Count(), 1u);
    }
    for (KeyCode k : {KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down, KeyCode::Z, KeyCode::X,
                      KeyCode::G, KeyCode::C, KeyCode::V, KeyCode::Space, KeyCode::P, KeyCode::Escape})
        EXPECT_TRUE(names.contains(KeyName(k)));
    EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
    EXPECT_EQ(KeyFromName("z"), std::nullopt);
    EXPECT_EQ(KeyFromName("None"), std::nullopt);
    EXPECT_EQ(KeyFromName(""), std::nullopt);
    KeySet none;
    none.Set(KeyCode::None);
    EXPECT_TRUE(none.Empty());
}

}  // namespace
}  // namespace ob
