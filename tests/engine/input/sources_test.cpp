// The keyboard, controller and scripted sources.

#include "engine/input/sources.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// [Input][Keyboard] The arrows make the axes; opposite arrows cancel. A key that
// goes down and up between two polls is held for exactly the next poll.
TEST(InputKeyboard, ArrowsMakeAxesAndTapsLastOneFrame) {
    KeyboardSource kb;
    kb.SetKey(KeyCode::Right, true);
    kb.SetKey(KeyCode::Down, true);
    InputFrame f = kb.Poll();
    EXPECT_EQ(f.leftRight, 1);
    EXPECT_EQ(f.upDown, -1);
    kb.SetKey(KeyCode::Left, true);
    EXPECT_EQ(kb.Poll().leftRight, 0);
    kb.ReleaseAll();
    EXPECT_EQ(kb.Poll(), InputFrame{});

    kb.SetKey(KeyCode::Z, true);
    kb.SetKey(KeyCode::Z, false);
    kb.SetKey(KeyCode::Left, true);
    kb.SetKey(KeyCode::Left, false);
    f = kb.Poll();
    EXPECT_TRUE(f.keys.Has(KeyCode::Z));
    EXPECT_EQ(f.leftRight, -1);  // a tapped arrow moves for its frame too
    EXPECT_EQ(kb.Poll(), InputFrame{});
}

// [Input][Controller] Buttons map to the game's keys; the d-pad gives arrows and
// full axes and wins over the stick; the stick reads raw outside its dead zone
// and holds an arrow past the threshold.
TEST(InputController, ButtonsDpadAndStick) {
    struct Map {
        GamepadButton button;
        KeyCode key;
        KeyCode ui = KeyCode::None;  // the interface's key, given as well
    };
    const Map map[] = {{GamepadButton::South, KeyCode::Space, KeyCode::Submit},
                       {GamepadButton::East, KeyCode::C, KeyCode::Cancel},
                       {GamepadButton::West, KeyCode::Z},
                       {GamepadButton::North, KeyCode::X},
                       {GamepadButton::LeftShoulder, KeyCode::V},
                       {GamepadButton::RightShoulder, KeyCode::G},
                       {GamepadButton::Start, KeyCode::Escape},
                       {GamepadButton::Back, KeyCode::P}};
    GamepadSource pad;
    for (const Map& m : map) {
        SCOPED_TRACE(KeyName(m.key));
        pad.SetButton(m.button, true);
        InputFrame f = pad.Poll();
        EXPECT_TRUE(f.keys.Has(m.key));
        if (m.ui != KeyCode::None) {
            EXPECT_TRUE(f.keys.Has(m.ui));
        }
        EXPECT_EQ(f.keys.Count(), m.ui == KeyCode::None ? 1u : 2u);
        pad.SetButton(m.button, false);
    }

    struct Case {
        const char* what;
        float x, y;
        bool dpadLeft;
        float lr, ud;
        bool left, right, up;
    };
    const Case cases[] = {
        {"inside the dead zone", 0.1f, 0.1f, false, 0, 0, false, false, false},
        {"raw outside it", 0.2f, 0, false, 0.2f, 0, false, false, false},
        {"past the arrow threshold", 0.6f, 0.5f, false, 0.6f, 0.5f, false, true, true},
        {"d-pad wins its axis", 0.6f, 0.3f, true, -1, 0.3f, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pad.SetStick(c.x, c.y);
        pad.SetButton(GamepadButton::DpadLeft, c.dpadLeft);
        InputFrame f = pad.Poll();
        EXPECT_EQ(f.leftRight, c.lr);
        EXPECT_EQ(f.upDown, c.ud);
        EXPECT_EQ(f.keys.Has(KeyCode::Left), c.left);
        EXPECT_EQ(f.keys.Has(KeyCode::Right), c.right);
        EXPECT_EQ(f.keys.Has(KeyCode::Up), c.up);
        EXPECT_FALSE(f.keys.Has(KeyCode::Down));
    }
    pad.ReleaseAll();
    EXPECT_EQ(pad.Poll(), InputFrame{});
}

// [Input][Scripted] Held state stays until changed; Press holds for the given
// number of polls; queued frames play first, one per poll.
TEST(InputScripted, HoldPressAndQueue) {
    ScriptedInput s;
    s.Hold(KeyCode::V);
    s.Press(KeyCode::Z, 2);
    EXPECT_TRUE(s.Poll().keys.Has(KeyCode::Z));
    InputFrame second = s.Poll();
    EXPECT_TRUE(second.keys.Has(KeyCode::Z));
    EXPECT_TRUE(second.keys.Has(KeyCode::V));
    InputFrame third = s.Poll();
    EXPECT_FALSE(third.keys.Has(KeyCode::Z));
    EXPECT_TRUE(third.keys.Has(KeyCode::V));

    InputFrame queued;
    queued.leftRight = 0.5f;
    s.Queue(queued);
    EXPECT_EQ(s.Poll(), queued);
    EXPECT_TRUE(s.Poll().keys.Has(KeyCode::V));
    s.Clear();
    EXPECT_EQ(s.Poll(), InputFrame{});
}

}  // namespace
}  // namespace ob
