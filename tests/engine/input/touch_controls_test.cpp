// The on-screen joystick and buttons, worked by pointers in reference space.

#include "engine/input/touch_controls.h"

#include <cmath>

#include <gtest/gtest.h>

namespace ob {
namespace {

constexpr float kRadius = 100;

// A small layout: the joystick rests at (200, 800); fixed takes touches in
// 100..300 x 700..900, dynamic anywhere in the left half.
JoystickLayout Layout() {
    JoystickLayout j;
    j.center = {200, 800};
    j.radius = kRadius;
    j.fixedArea = {100, 700, 200, 200};
    j.dynamicArea = {0, 0, 960, 1080};
    return j;
}

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

// [Input][Touch][Joystick] Fixed and dynamic: where the base is when a touch
// starts, the knob clamped to the radius, the axes as offset / radius (screen y
// down is axis down), and the base back at rest when let go.
TEST(InputTouchJoystick, FixedAndDynamicGeometry) {
    struct Case {
        const char* what;
        JoystickMode mode;
        Vec2 down, move;
        Vec2 base, knob;
        float lr, ud;
    };
    const Case cases[] = {
        {"fixed: knob toward the touch",
         JoystickMode::Fixed,
         {250, 800},
         {230, 760},
         {200, 800},
         {230, 760},
         0.3f,
         0.4f},
        {"fixed: clamped", JoystickMode::Fixed, {250, 800}, {500, 800}, {200, 800}, {300, 800}, 1, 0},
        {"dynamic: base jumps to the touch",
         JoystickMode::Dynamic,
         {600, 300},
         {620, 300},
         {600, 300},
         {620, 300},
         0.2f,
         0},
        {"dynamic: clamped on a diagonal",
         JoystickMode::Dynamic,
         {600, 300},
         {900, 700},
         {600, 300},
         {660, 380},
         0.6f,
         -0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchControls t(Layout(), {});
        t.SetMode(c.mode);
        t.PointerDown(1, c.down);
        EXPECT_TRUE(t.joystickEngaged());
        ExpectNear(t.baseCenter(), c.base);
        t.PointerMove(1, c.move);
        ExpectNear(t.baseCenter(), c.base);
        ExpectNear(t.knob(), c.knob);
        InputFrame f = t.Poll();
        EXPECT_NEAR(f.leftRight, c.lr, 1e-5f);
        EXPECT_NEAR(f.upDown, c.ud, 1e-5f);
        EXPECT_LE(std::hypot(f.leftRight, f.upDown), 1.0f + 1e-6f);
        t.PointerUp(1, c.move);
        EXPECT_FALSE(t.joystickEngaged());
        ExpectNear(t.baseCenter(), {200, 800});
        EXPECT_EQ(t.Poll(), InputFrame{});
    }
}

// [Input][Touch][Joystick] Touches outside the mode's area do not take it; a
// second finger while it is held does not take it over; the arrows follow the
// axes past the threshold; switching mode lets go.
TEST(InputTouchJoystick, AreaOwnershipArrowsAndModeSwitch) {
    TouchControls t(Layout(), {});
    t.PointerDown(1, {600, 300});  // outside the fixed area
    EXPECT_FALSE(t.joystickEngaged());
    t.PointerUp(1, {600, 300});

    t.PointerDown(2, {200, 800});
    t.PointerDown(3, {280, 800});
    t.PointerMove(3, {300, 800});
    EXPECT_EQ(t.Poll().leftRight, 0);  // finger 3 moves nothing
    t.PointerMove(2, {140, 800});
    InputFrame f = t.Poll();
    EXPECT_NEAR(f.leftRight, -0.6f, 1e-5f);
    EXPECT_TRUE(f.keys.Has(KeyCode::Left));
    t.PointerMove(2, {160, 800});
    EXPECT_FALSE(t.Poll().keys.Has(KeyCode::Left));  // -0.4: below the threshold

    t.SetMode(JoystickMode::Dynamic);
    EXPECT_FALSE(t.joystickEngaged());
    t.PointerMove(2, {100, 800});
    EXPECT_EQ(t.Poll(), InputFrame{});
}

std::vector<TouchButton> Buttons() {
    return {
        {"Punch", KeyCode::Z, {1500, 600, 200, 200}},
        {"Kick", KeyCode::X, {1600, 700, 200, 200}},  // added last: on top where they overlap
        {"Jump", KeyCode::Space, {1200, 900, 100, 100}},
        {"Low", KeyCode::C, {150, 850, 100, 100}},  // inside the fixed joystick area
    };
}

// [Input][Touch][Buttons] Where buttons overlap, a pointer presses only the one
// added last; a button beats the joystick area under it.
TEST(InputTouchButtons, OverlapPressesTheTopmostOnly) {
    struct Case {
        const char* what;
        Vec2 at;
        const char* pressed;  // nullptr: none
        bool joystick;
    };
    const Case cases[] = {
        {"punch alone", {1550, 650}, "Punch", false}, {"kick alone", {1750, 850}, "Kick", false},
        {"overlap", {1650, 750}, "Kick", false},      {"button over the joystick", {200, 900}, "Low", false},
        {"joystick", {190, 790}, nullptr, true},      {"nothing", {1000, 100}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchControls t(Layout(), Buttons());
        t.PointerDown(0, c.at);
        int count = 0;
        for (const TouchButton& b : t.buttons())
            if (b.pressed) {
                ++count;
                EXPECT_EQ(b.name, c.pressed);
            }
        EXPECT_EQ(count, c.pressed ? 1 : 0);
        EXPECT_EQ(t.joystickEngaged(), c.joystick);
        InputFrame f = t.Poll();
        EXPECT_EQ(f.keys.Count(), c.pressed ? 1u : 0u);
        if (c.pressed) {
            EXPECT_TRUE(f.keys.Has(t.FindButton(c.pressed)->key));
        }
    }
}

// [Input][Touch][Buttons] A button is held while a pointer is on it: sliding
// onto another button moves the press, sliding off lets go, two fingers hold two
// buttons, and the joystick's finger presses nothing on its way.
TEST(InputTouchButtons, HeldWhileAPointerIsOnIt) {
    TouchControls t(Layout(), Buttons());
    t.PointerDown(5, {1550, 650});
    EXPECT_TRUE(t.Poll().keys.Has(KeyCode::Z));
    t.PointerMove(5, {1750, 850});
    InputFrame moved = t.Poll();
    EXPECT_FALSE(moved.keys.Has(KeyCode::Z));
    EXPECT_TRUE(moved.keys.Has(KeyCode::X));
    t.PointerDown(6, {1250, 950});
    InputFrame two = t.Poll();
    EXPECT_TRUE(two.keys.Has(KeyCode::X));
    EXPECT_TRUE(two.keys.Has(KeyCode::Space));
    t.PointerMove(5, {1000, 100});
    t.PointerUp(6, {1250, 950});
    EXPECT_EQ(t.Poll(), InputFrame{});

    t.PointerDown(7, {150, 750});  // takes the joystick
    t.PointerMove(7, {200, 900});  // over "Low"
    EXPECT_FALSE(t.FindButton("Low")->pressed);
    EXPECT_FALSE(t.Poll().keys.Has(KeyCode::C));
}

// [Input][Touch] A tap shorter than a frame holds its button for one poll; a
// missed up (a second down for the same pointer) does not leave a button stuck;
// disabled controls let go and ignore pointers.
TEST(InputTouchButtons, TapsMissedUpsAndDisabling) {
    TouchControls t(Layout(), Buttons());
    t.PointerDown(1, {1550, 650});
    t.PointerUp(1, {1550, 650});
    EXPECT_TRUE(t.Poll().keys.Has(KeyCode::Z));
    EXPECT_FALSE(t.Poll().keys.Has(KeyCode::Z));

    t.PointerDown(1, {1550, 650});
    t.PointerDown(1, {1250, 950});
    EXPECT_FALSE(t.FindButton("Punch")->pressed);
    EXPECT_TRUE(t.FindButton("Jump")->pressed);

    t.PointerDown(2, {200, 800});
    t.SetEnabled(false);
    EXPECT_FALSE(t.joystickEngaged());
    t.Poll();  // the taps of this frame
    EXPECT_EQ(t.Poll(), InputFrame{});
    t.PointerDown(3, {1550, 650});
    EXPECT_EQ(t.Poll(), InputFrame{});
    t.SetEnabled(true);
    t.PointerUp(3, {1550, 650});  // never went down while enabled: ignored
    t.PointerDown(4, {1550, 650});
    EXPECT_TRUE(t.Poll().keys.Has(KeyCode::Z));
}

}  // namespace
}  // namespace ob
