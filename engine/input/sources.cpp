/*
 * Builds an InputFrame per poll from the keyboard, a controller or scripted presses. Device events
 * arrive through setters between polls and change stored state; Poll turns that state into held
 * keys and two axis values. Keyboard and controller share LatchedKeys, which keeps a press shorter
 * than a frame from being lost.
 */
#include "engine/input/sources.h"

#include <algorithm>
#include <cmath>

namespace ob {

// ---------------------------------------------------------------- latched keys

void LatchedKeys::Set(KeyCode key, bool down) {
    // Only a change from up to down latches, so repeated down events for a held key add nothing.
    if (down && !down_.Has(key)) tapped_.Set(key);
    down_.Set(key, down);
}

// If Z goes down and up between two polls, the first Take reports it and the next does not. Only
// the taps are cleared; held keys stay.
KeySet LatchedKeys::Take() {
    KeySet held = down_;
    held |= tapped_;
    tapped_.Clear();
    return held;
}

// ---------------------------------------------------------------- keyboard

InputFrame KeyboardSource::Poll() {
    InputFrame f;
    f.keys = keys_.Take();
    // Opposite arrows cancel to 0 on the axis, but both stay in the key set.
    f.leftRight = (f.keys.Has(KeyCode::Right) ? 1.0f : 0.0f) - (f.keys.Has(KeyCode::Left) ? 1.0f : 0.0f);
    f.upDown = (f.keys.Has(KeyCode::Up) ? 1.0f : 0.0f) - (f.keys.Has(KeyCode::Down) ? 1.0f : 0.0f);
    return f;
}

// ---------------------------------------------------------------- controller

KeyCode GamepadSource::KeyFor(GamepadButton button) {
    switch (button) {
        case GamepadButton::South:
            return KeyCode::Space;
        case GamepadButton::East:
            return KeyCode::C;
        case GamepadButton::West:
            return KeyCode::Z;
        case GamepadButton::North:
            return KeyCode::X;
        case GamepadButton::LeftShoulder:
            return KeyCode::V;
        case GamepadButton::RightShoulder:
            return KeyCode::G;
        case GamepadButton::Start:
            return KeyCode::Escape;
        case GamepadButton::Back:
            return KeyCode::P;
        case GamepadButton::DpadUp:
            return KeyCode::Up;
        case GamepadButton::DpadDown:
            return KeyCode::Down;
        case GamepadButton::DpadLeft:
            return KeyCode::Left;
        case GamepadButton::DpadRight:
            return KeyCode::Right;
        case GamepadButton::Count:
            break;
    }
    return KeyCode::None;
}

KeyCode GamepadSource::UiKeyFor(GamepadButton button) {
    if (button == GamepadButton::South) return KeyCode::Submit;
    if (button == GamepadButton::East) return KeyCode::Cancel;
    return KeyCode::None;
}

void GamepadSource::SetButton(GamepadButton button, bool down) {
    // A button without a key maps to None, which KeySet ignores. South sets both Space and Submit,
    // and its release clears both.
    keys_.Set(KeyFor(button), down);
    if (KeyCode ui = UiKeyFor(button); ui != KeyCode::None) keys_.Set(ui, down);
}

void GamepadSource::SetStick(float x, float y) {
    stick_[0] = x;
    stick_[1] = y;
}

void GamepadSource::ReleaseAll() {
    keys_.ReleaseAll();
    // Poll does not reset the stick, so without this a tilted stick would keep steering.
    stick_ = {0, 0};
}

InputFrame GamepadSource::Poll() {
    InputFrame f;
    f.keys = keys_.Take();  // d-pad arrows included
    // clamp would let NaN through, so it becomes 0 first.
    float x = std::isnan(stick_[0]) ? 0.0f : std::clamp(stick_[0], -1.0f, 1.0f);
    float y = std::isnan(stick_[1]) ? 0.0f : std::clamp(stick_[1], -1.0f, 1.0f);
    // The dead zone is round: at 0.25, a stick at (0.2, 0.1) gives 0.05 against 0.0625 and both
    // axes drop to 0.
    if (x * x + y * y < deadZone * deadZone) x = y = 0;
    // Read before the stick adds its own arrows below; otherwise a half-tilted stick would count
    // as the d-pad and jump to full speed.
    float padX = (f.keys.Has(KeyCode::Right) ? 1.0f : 0.0f) - (f.keys.Has(KeyCode::Left) ? 1.0f : 0.0f);
    float padY = (f.keys.Has(KeyCode::Up) ? 1.0f : 0.0f) - (f.keys.Has(KeyCode::Down) ? 1.0f : 0.0f);
    f.leftRight = padX != 0 ? padX : x;
    f.upDown = padY != 0 ? padY : y;
    if (arrowThreshold > 0) {
        if (x >= arrowThreshold) f.keys.Set(KeyCode::Right);
        if (x <= -arrowThreshold) f.keys.Set(KeyCode::Left);
        if (y >= arrowThreshold) f.keys.Set(KeyCode::Up);
        if (y <= -arrowThreshold) f.keys.Set(KeyCode::Down);
    }
    return f;
}

// ---------------------------------------------------------------- scripted

void ScriptedInput::Press(KeyCode key, int frames) {
    // Presses run side by side: Z for 2 frames and Z for 3 hold it for 3, not 5.
    if (frames > 0) presses_.push_back({key, frames});
}

void ScriptedInput::Clear() {
    held_.Clear();
    leftRight_ = upDown_ = 0;
    presses_.clear();
    queue_.clear();
}

InputFrame ScriptedInput::Poll() {
    // Queued frames replace everything else, and pending presses do not count down while they
    // play.
    if (!queue_.empty()) {
        InputFrame f = queue_.front();
        queue_.pop_front();
        return f;
    }
    InputFrame f;
    f.keys = held_;
    f.leftRight = leftRight_;
    f.upDown = upDown_;
    for (Pending& p : presses_) {
        f.keys.Set(p.key);
        --p.frames;
    }
    // Removed after the frame is built, so a press of 1 frame shows in exactly one poll.
    std::erase_if(presses_, [](const Pending& p) { return p.frames <= 0; });
    return f;
}

}  // namespace ob
