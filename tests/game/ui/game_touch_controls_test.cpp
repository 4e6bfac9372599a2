// The game's on-screen controls, as its content lays them out.
#include "game/ui/game_touch_controls.h"

#include <gtest/gtest.h>

#include "engine/core/content_root.h"

namespace ob {
namespace {

// [Ui][Touch] The shipped layout holds the seven action buttons with the game's
// keys, none overlapping, all inside the reference screen and clear of both
// joystick areas.
TEST(GameTouchControls, TheLayoutHasTheSevenActions) {
    Content::SetRoot(OB_CONTENT_DIR);
    TouchControls t(LoadGameTouchLayout());
    struct Want {
        const char* name;
        KeyCode key;
    };
    const Want want[] = {{"Defend", KeyCode::V},    {"Punch", KeyCode::Z}, {"Kick", KeyCode::X},
                         {"RoleFight", KeyCode::G}, {"Grab", KeyCode::C},  {"Jump", KeyCode::Space},
                         {"PowerUp", KeyCode::P}};
    ASSERT_EQ(t.buttons().size(), std::size(want));
    auto overlap = [](const TouchRect& a, const TouchRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    const JoystickLayout& j = t.joystickLayout();
    for (const Want& w : want) {
        SCOPED_TRACE(w.name);
        const TouchButton* b = t.FindButton(w.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->key, w.key);
        EXPECT_GE(b->rect.x, 0);
        EXPECT_GE(b->rect.y, 0);
        EXPECT_LE(b->rect.x + b->rect.w, kReferenceWidth);
        EXPECT_LE(b->rect.y + b->rect.h, kReferenceHeight);
        EXPECT_FALSE(overlap(b->rect, j.fixedArea));
        EXPECT_FALSE(overlap(b->rect, j.dynamicArea));
        for (const TouchButton& o : t.buttons())
            if (&o != b) {
                EXPECT_FALSE(overlap(b->rect, o.rect)) << o.name;
            }
    }
}

}  // namespace
}  // namespace ob
