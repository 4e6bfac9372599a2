#pragma once
// The on-screen controls: a joystick and the action buttons, worked by pointers
// (the mouse is pointer 0; each finger on a touch screen is a pointer of its own).
// This is the controls' logic only: which buttons there are, their keys and
// where everything sits is the game's layout (read from content with
// engine/input/touch_layout.h); widgets draw the controls from the geometry
// exposed here, and a back end feeds pointer events.
//
// Coordinates are in the UI's 1920x1080 reference space, origin at the top left,
// y pointing down (the back end maps window pixels into it).
//
// Who a pointer works, decided when it goes down:
//  1. a button under it: buttons lie above the joystick. Where buttons overlap,
//     the one added last (drawn on top) takes the pointer, and only that one.
//  2. otherwise, if the joystick is free and the pointer is inside the joystick
//     area of the current mode, the pointer takes the joystick until it goes up;
//     meanwhile it presses no button even when it slides over one.
//  3. otherwise nothing, but a pointer that is not on the joystick presses
//     whichever button it slides onto.
// A button is held while at least one pointer is on it; sliding off lets it go,
// sliding onto another presses that one. A tap shorter than a frame still holds
// the button for one frame.
//
// Joystick variants (chosen by the joystick setting, 0 fixed, 1 dynamic):
//  - fixed: the base stays at `center`; a touch anywhere in `fixedArea` takes it
//    and the knob goes toward the touch;
//  - dynamic: a touch in `dynamicArea` puts the base where the touch starts;
//    when let go the base returns to `center`.
// The knob follows its pointer, clamped to `radius` from the base. The axes are
// offset / radius: Left-Right = dx / radius, Up-Down = -dy / radius (screen y
// points down, the axis up), so each lies in -1..1 and their vector is at most 1
// long. Past `arrowThreshold` the joystick also holds the matching arrow, like a
// keyboard's arrows or a controller's stick (0 turns that off).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/input/sources.h"

namespace ob {

inline constexpr float kReferenceWidth = 1920;
inline constexpr float kReferenceHeight = 1080;

// x, y: top-left corner; w, h: size. Holds points with x <= p.x < x + w and
// y <= p.y < y + h.
struct TouchRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    bool operator==(const TouchRect&) const = default;
};

// Values match the saved joystick setting.
enum class JoystickMode : int { Fixed = 0, Dynamic = 1 };

// When the controls are on screen. Auto: while the game is played by pointer
// (from the first pointer that goes down, touch or mouse, until a key or a
// controller is used for play), so they never cover a fight played from the
// keyboard or a pad. Always: whatever is used.
enum class TouchOverlay { Auto, Always };

struct JoystickLayout {
    Vec2 center{};     // the fixed base; where the dynamic base rests
    float radius = 0;  // knob travel from the base; 0 leaves the axes at 0
    TouchRect fixedArea{};
    TouchRect dynamicArea{};
    float arrowThreshold = 0.5f;
};

struct TouchButton {
    std::string name;
    KeyCode key = KeyCode::None;
    TouchRect rect;
    bool pressed = false;  // a pointer is on it now (read only; set by the controls)
};

// Everything the controls need to know about the screen: the joystick and the
// buttons, in drawing order (the last on top).
struct TouchLayout {
    JoystickLayout joystick{};
    std::vector<TouchButton> buttons{};
};

class TouchControls : public InputSource {
  public:
    static constexpr int64_t kMousePointer = 0;

    explicit TouchControls(TouchLayout layout);
    TouchControls(JoystickLayout joystick, std::vector<TouchButton> buttons);

    // Switching mode lets go of the joystick.
    void SetMode(JoystickMode mode);
    JoystickMode mode() const { return mode_; }
    // Disabled controls (a menu is up, the controls are hidden) let go of
    // everything and ignore pointers until enabled again.
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // Whether the controls are drawn (see TouchOverlay); `shownAtStart` is the
    // Auto state before any input, for a device played by touch. Pointers work
    // the controls whether they are shown or not: the first one shows them.
    void SetOverlay(TouchOverlay overlay, bool shownAtStart = false);
    // A key or a controller was used for play: Auto hides the controls.
    void OtherInputUsed();
    bool visible() const { return enabled_ && (overlay_ == TouchOverlay::Always || pointerPlay_); }

    // Pointer events. A down for a pointer already down counts as up then down;
    // moves and ups of pointers that are not down are ignored.
    void PointerDown(int64_t pointer, Vec2 position);
    void PointerMove(int64_t pointer, Vec2 position);
    void PointerUp(int64_t pointer, Vec2 position);
    // Every pointer gone at once (focus lost, touch cancelled).
    void CancelAll();

    // Geometry for drawing.
    const JoystickLayout& joystickLayout() const { return layout_; }
    bool joystickEngaged() const { return joystickTaken_; }
    Vec2 baseCenter() const { return base_; }
    Vec2 knob() const { return knob_; }
    float radius() const { return layout_.radius; }
    const TouchRect& joystickArea() const;
    const std::vector<TouchButton>& buttons() const { return buttons_; }
    const TouchButton* FindButton(std::string_view name) const;

    // The joystick's axes now.
    float leftRight() const;
    float upDown() const;

    // Axes, arrows from the joystick, and the keys of held (or tapped) buttons.
    InputFrame Poll() override;

  private:
    struct Pointer {
        int64_t id;
        Vec2 position;
        int button;  // index into buttons_, or -1
    };
    int ButtonAt(Vec2 p) const;
    Pointer* FindPointer(int64_t id);
    void MoveKnob(Vec2 p);
    void ReleaseJoystick();
    void RefreshPressed();

    JoystickLayout layout_;
    std::vector<TouchButton> buttons_;
    JoystickMode mode_ = JoystickMode::Fixed;
    bool enabled_ = true;
    TouchOverlay overlay_ = TouchOverlay::Always;
    bool pointerPlay_ = true;  // Auto: the game is being played by pointer
    std::vector<Pointer> pointers_;
    bool joystickTaken_ = false;
    int64_t joystickPointer_ = 0;  // the pointer that holds the joystick, while taken
    Vec2 base_;
    Vec2 knob_;
    LatchedKeys keys_;
};

}  // namespace ob
