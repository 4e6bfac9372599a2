// Reading the on-screen controls' layout from content.
#include "engine/input/touch_layout.h"

#include <gtest/gtest.h>

#include "engine/core/json_reader.h"

namespace ob {
namespace {

// Parses a fresh copy on each call, so a case can change its document without touching the next
// one. It leaves out the arrow threshold on purpose of the default check below, and its rects do
// not overlap.
Json Document() {
    return Json::parse(R"({
        "joystick": {"center": [200, 800], "radius": 100,
                     "fixedArea": {"x": 100, "y": 700, "w": 200, "h": 200},
                     "dynamicArea": {"x": 0, "y": 0, "w": 960, "h": 1080}},
        "buttons": [{"name": "Punch", "key": "Z", "rect": {"x": 1500, "y": 600, "w": 200, "h": 200}},
                    {"name": "Jump", "key": "Space", "rect": {"x": 1200, "y": 900, "w": 100, "h": 100}}]
    })");
}

// [Input][Touch][Layout] A layout document gives the joystick and the buttons in
// order, keys by name; a threshold left out keeps the joystick's own.
TEST(InputTouchLayout, ReadsTheJoystickAndTheButtons) {
    // The JSON is handed over already parsed; the path is the name that error texts start with, as
    // the cases further down show.
    TouchLayout layout = ReadTouchLayout(Document(), "ui/Pad.json");
    EXPECT_EQ(layout.joystick.center, (Vec2{200, 800}));
    EXPECT_EQ(layout.joystick.radius, 100);
    EXPECT_EQ(layout.joystick.fixedArea, (TouchRect{100, 700, 200, 200}));
    EXPECT_EQ(layout.joystick.dynamicArea, (TouchRect{0, 0, 960, 1080}));
    // Compared with a default-built layout rather than a number, so changing the default does not
    // break this test.
    EXPECT_EQ(layout.joystick.arrowThreshold, JoystickLayout{}.arrowThreshold);
    ASSERT_EQ(layout.buttons.size(), 2u);
    EXPECT_EQ(layout.buttons[0].name, "Punch");
    EXPECT_EQ(layout.buttons[1].key, KeyCode::Space);
    EXPECT_EQ(layout.buttons[1].rect, (TouchRect{1200, 900, 100, 100}));

    // The layout as read has to work in real controls: (1600, 700) lies inside Punch, which spans
    // 1500..1700 by 600..800, so the poll holds Z.
    TouchControls controls(layout);
    controls.PointerDown(0, {1600, 700});
    EXPECT_TRUE(controls.Poll().keys.Has(KeyCode::Z));
}

// [Input][Touch][Layout] Mistakes and layouts that cannot work fail with the
// file, the JSON path and the reason.
TEST(InputTouchLayout, ErrorsSayWhereAndWhy) {
    struct Case {
        const char* pointer;  // where the document is changed
        Json value;           // null: that member is removed
        const char* error;
    };
    // Each case makes one change to a valid document, so the error can only come from that change.
    const Case cases[] = {
        {"/buttons/0/key", "Punch", "ui/Pad.json: /buttons/0/key: unknown key \"Punch\""},
        {"/buttons/0/key", 90, "ui/Pad.json: /buttons/0/key: expected a key name, got an integer"},
        {"/buttons/1/colour", "red", "ui/Pad.json: /buttons/1/colour: unknown field \"colour\""},
        {"/buttons/1/rect/w", 0, "ui/Pad.json: /buttons/1/rect: a rect needs a width and a height above 0"},
        {"/buttons/1/key", nullptr, "ui/Pad.json: /buttons/1: a button needs a key"},
        {"/buttons/0/name", "", "ui/Pad.json: /buttons/0: a button needs a name"},
        {"/buttons/1/name", "Punch", "ui/Pad.json: /buttons/1: a second button named \"Punch\""},
        {"/joystick/radius", 0, "ui/Pad.json: /joystick: the joystick needs a radius above 0"},
        {"/joystick/dynamicArea", nullptr,
         "ui/Pad.json: /joystick: the joystick needs a fixedArea and a dynamicArea"},
        {"/joystick/center", "middle", "ui/Pad.json: /joystick/center: expected"},
        {"/joystick", nullptr, "ui/Pad.json: /: a layout needs a joystick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        Json document = Document();
        Json::json_pointer at(c.pointer);
        // Removal goes through the parent: "/buttons/1/key" erases "key" from the second button,
        // and "/joystick" erases from the root. Assignment also creates members that were not
        // there, which is how "colour" gets in.
        if (c.value.is_null())
            document[at.parent_pointer()].erase(at.back());
        else
            document[at] = c.value;
        try {
            ReadTouchLayout(document, "ui/Pad.json");
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The "/joystick/center" case relies on it and leaves the end of its message
            // open.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace ob
