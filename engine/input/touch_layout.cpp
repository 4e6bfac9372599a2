/*
 * Reads the layout document into a TouchLayout through one FieldCodec for each type it is built
 * from. Each codec lets ReadRecord fill the fields from a static description, then checks what a
 * description cannot express, such as sizes above 0. ReadTouchLayout does the same for the whole
 * document and adds the check that spans several buttons, that of unique names. LoadTouchLayout
 * only fetches the JSON and names the file for errors.
 */
#include "engine/input/touch_layout.h"

#include "engine/core/content_root.h"
#include "engine/core/field_codec.h"

namespace ob {

// An explicit specialisation has to be declared before anything instantiates it, so keep these
// codecs above the descriptions whose fields need them: KeyCode and TouchRect first, the types
// that contain them after.
template <>
struct FieldCodec<KeyCode> {
    static void Read(const Json& j, KeyCode& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail(std::string("expected a key name, got ") + JsonTypeName(j));
        std::optional<KeyCode> key = KeyFromName(j.get<std::string>());
        // The line below reads the optional with no further test, so it relies on Fail not
        // returning.
        if (!key) ctx.Fail("unknown key \"" + j.get<std::string>() + "\"");
        out = *key;
    }
};

template <>
struct FieldCodec<TouchRect> {
    static void Read(const Json& j, TouchRect& out, LoadContext& ctx) {
        // Built on the first call and shared by all later ones.
        static const RecordDesc<TouchRect> desc = [] {
            RecordDesc<TouchRect> d;
            d.field("x", &TouchRect::x)
                .field("y", &TouchRect::y)
                .field("w", &TouchRect::w)
                .field("h", &TouchRect::h);
            return d;
        }();
        ReadRecord(j, out, desc, ctx);
        // Catches a w or h still at its default of 0 too. With either at 0 or below, Contains
        // could not be true for any point.
        if (out.w <= 0 || out.h <= 0) ctx.Fail("a rect needs a width and a height above 0");
    }
};

template <>
struct FieldCodec<JoystickLayout> {
    static void Read(const Json& j, JoystickLayout& out, LoadContext& ctx) {
        static const RecordDesc<JoystickLayout> desc = [] {
            RecordDesc<JoystickLayout> d;
            d.field("center", &JoystickLayout::center)
                .field("radius", &JoystickLayout::radius)
                .field("fixedArea", &JoystickLayout::fixedArea)
                .field("dynamicArea", &JoystickLayout::dynamicArea)
                .field("arrowThreshold", &JoystickLayout::arrowThreshold);
            return d;
        }();
        ReadRecord(j, out, desc, ctx);
        if (out.radius <= 0) ctx.Fail("the joystick needs a radius above 0");
        // A missing area never reaches the rect codec, so its size check would not run; the
        // presence of the key has to be tested here. A missing radius needs no such test, as its
        // default of 0 fails above.
        if (!j.contains("fixedArea") || !j.contains("dynamicArea"))
            ctx.Fail("the joystick needs a fixedArea and a dynamicArea");
    }
};

template <>
struct FieldCodec<TouchButton> {
    static void Read(const Json& j, TouchButton& out, LoadContext& ctx) {
        static const RecordDesc<TouchButton> desc = [] {
            RecordDesc<TouchButton> d;
            d.field("name", &TouchButton::name)
                .field("key", &TouchButton::key)
                .field("rect", &TouchButton::rect);
            return d;
        }();
        ReadRecord(j, out, desc, ctx);
        // Presence is tested by name because a default would hide the gap: a button without a key
        // would quietly keep KeyCode::None.
        for (const char* needed : {"name", "key", "rect"})
            if (!j.contains(needed)) ctx.Fail(std::string("a button needs a ") + needed);
        if (out.name.empty()) ctx.Fail("a button needs a name");
    }
};

TouchLayout ReadTouchLayout(const Json& document, const std::string& file) {
    static const RecordDesc<TouchLayout> desc = [] {
        RecordDesc<TouchLayout> d;
        d.field("joystick", &TouchLayout::joystick).field("buttons", &TouchLayout::buttons);
        return d;
    }();
    LoadContext ctx(file);
    TouchLayout layout;
    ReadRecord(document, layout, desc, ctx);
    if (!document.contains("joystick")) ctx.Fail("a layout needs a joystick");
    // Opened only after the joystick check, so that error is not reported under the buttons.
    LoadContext::Scope buttons(ctx, "buttons");
    // Compares each button with the earlier ones, so the error points at the repeat: for the names
    // A, B, A it is raised at index 2. Names must differ because FindButton returns the first
    // match and would never reach the second.
    for (size_t i = 0; i < layout.buttons.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (layout.buttons[k].name == layout.buttons[i].name) {
                LoadContext::Scope at(ctx, std::to_string(i));
                ctx.Fail("a second button named \"" + layout.buttons[i].name + "\"");
            }
    return layout;
}

TouchLayout LoadTouchLayout(const std::string& assetPath) {
    return ReadTouchLayout(Content::ReadJson(assetPath), assetPath + ".json");
}

}  // namespace ob
