/*
 * Turns pointer events into keys, axes and arrows. PointerDown, PointerMove and PointerUp edit the
 * list of pointers, and RefreshPressed then rebuilds the buttons' pressed flags and the latched
 * keys from it. The joystick is kept as two points, base and knob, and the axes are worked out
 * from their offset on demand. Poll joins both halves into one frame and uses up the taps, so a
 * second call in the same frame no longer sees them.
 */
#include "engine/input/touch_controls.h"

#include <algorithm>
#include <cmath>

namespace ob {

TouchControls::TouchControls(TouchLayout layout)
    : TouchControls(layout.joystick, std::move(layout.buttons)) {}

TouchControls::TouchControls(JoystickLayout joystick, std::vector<TouchButton> buttons)
    : layout_(joystick), buttons_(std::move(buttons)), base_(joystick.center), knob_(joystick.center) {
    for (TouchButton& b : buttons_)
        b.pressed = false;
}

void TouchControls::SetMode(JoystickMode mode) {
    if (mode == mode_) return;
    // The pointer itself stays in the list, so a finger that held the joystick can now press
    // buttons by sliding, but must be lifted before it can take the joystick again.
    ReleaseJoystick();
    mode_ = mode;
}

void TouchControls::SetEnabled(bool enabled) {
    // Pointers still down are forgotten here, so after enabling again their moves and ups are
    // ignored until they go down anew.
    if (!enabled) CancelAll();
    enabled_ = enabled;
}

const TouchRect& TouchControls::joystickArea() const {
    return mode_ == JoystickMode::Fixed ? layout_.fixedArea : layout_.dynamicArea;
}

const TouchButton* TouchControls::FindButton(std::string_view name) const {
    for (const TouchButton& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

int TouchControls::ButtonAt(Vec2 p) const {
    for (int i = static_cast<int>(buttons_.size()) - 1; i >= 0; --i)
        if (buttons_[i].rect.Contains(p)) return i;
    return -1;
}

TouchControls::Pointer* TouchControls::FindPointer(int64_t id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void TouchControls::MoveKnob(Vec2 p) {
    Vec2 d = p - base_;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Scales the offset without turning it: with a radius of 130, an offset of (300, 400) is 500
    // long and becomes (78, 104), which is 130 long.
    if (len > layout_.radius && len > 0) d = d * (layout_.radius / len);
    knob_ = base_ + d;
}

void TouchControls::ReleaseJoystick() {
    // joystickPointer_ keeps its old id, so it means something only while joystickTaken_ is set.
    joystickTaken_ = false;
    base_ = knob_ = layout_.center;
}

void TouchControls::RefreshPressed() {
    // All flags must be settled before the keys are set, because each key looks at every button
    // that shares it.
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i].pressed = std::any_of(pointers_.begin(), pointers_.end(),
                                          [&](const Pointer& p) { return p.button == static_cast<int>(i); });
    // Two buttons may share a key: it is held while either is pressed.
    for (const TouchButton& b : buttons_) {
        bool held = std::any_of(buttons_.begin(), buttons_.end(),
                                [&](const TouchButton& o) { return o.pressed && o.key == b.key; });
        keys_.Set(b.key, held);
    }
}

void TouchControls::SetOverlay(TouchOverlay overlay, bool shownAtStart) {
    overlay_ = overlay;
    pointerPlay_ = shownAtStart;
}

void TouchControls::OtherInputUsed() {
    pointerPlay_ = false;
}

void TouchControls::PointerDown(int64_t pointer, Vec2 position) {
    if (!enabled_) return;
    pointerPlay_ = true;
    // The implied up also frees the joystick if this pointer held it, so the new down can take it
    // again.
    if (FindPointer(pointer)) PointerUp(pointer, position);
    Pointer p{pointer, position, ButtonAt(position)};
    if (p.button < 0 && !joystickTaken_ && joystickArea().Contains(position)) {
        joystickTaken_ = true;
        joystickPointer_ = pointer;
        // A dynamic base starts under the finger, so the axes start at 0. A fixed one deflects at
        // once: a touch 65 to the right of the center with a radius of 130 gives 0.5.
        base_ = mode_ == JoystickMode::Dynamic ? position : layout_.center;
        MoveKnob(position);
    }
    pointers_.push_back(p);
    RefreshPressed();
}

void TouchControls::PointerMove(int64_t pointer, Vec2 position) {
    if (!enabled_) return;
    Pointer* p = FindPointer(pointer);
    if (!p) return;
    p->position = position;
    // Returning early leaves this pointer's button at -1, which is what keeps it from pressing
    // buttons it slides over.
    if (joystickTaken_ && joystickPointer_ == pointer) {
        MoveKnob(position);
        return;
    }
    p->button = ButtonAt(position);
    RefreshPressed();
}

void TouchControls::PointerUp(int64_t pointer, Vec2 /*position*/) {
    if (!enabled_) return;
    auto it =
        std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == pointer; });
    if (it == pointers_.end()) return;
    pointers_.erase(it);
    if (joystickTaken_ && joystickPointer_ == pointer) ReleaseJoystick();
    RefreshPressed();
}

void TouchControls::CancelAll() {
    pointers_.clear();
    ReleaseJoystick();
    RefreshPressed();
}

float TouchControls::leftRight() const {
    if (layout_.radius <= 0) return 0;
    return std::clamp((knob_.x - base_.x) / layout_.radius, -1.0f, 1.0f);
}

float TouchControls::upDown() const {
    if (layout_.radius <= 0) return 0;
    return std::clamp(-(knob_.y - base_.y) / layout_.radius, -1.0f, 1.0f);
}

InputFrame TouchControls::Poll() {
    InputFrame f;
    f.keys = keys_.Take();
    f.leftRight = leftRight();
    f.upDown = upDown();
    // Without this test a threshold of 0 would hold all four arrows at rest, since 0 passes both
    // comparisons on each axis. The arrows go into this frame only and are not latched, so a flick
    // that is back at the base before the poll leaves none.
    if (layout_.arrowThreshold > 0) {
        if (f.leftRight >= layout_.arrowThreshold) f.keys.Set(KeyCode::Right);
        if (f.leftRight <= -layout_.arrowThreshold) f.keys.Set(KeyCode::Left);
        if (f.upDown >= layout_.arrowThreshold) f.keys.Set(KeyCode::Up);
        if (f.upDown <= -layout_.arrowThreshold) f.keys.Set(KeyCode::Down);
    }
    return f;
}

}  // namespace ob
