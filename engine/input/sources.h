#pragma once
// Input sources that need no device: the keyboard's and a controller's logic
// (fed by a back end's events), and the scripted input of headless runs and tests.
// The on-screen controls are in touch_controls.h, replays in recording.h.

#include <array>
#include <cstdint>
#include <deque>

#include "engine/input/input.h"

namespace ob {

// Held keys fed by down/up events, with taps kept: a key that went down since
// the last Take() is reported held by that Take() even if it is already up.
class LatchedKeys {
  public:
    void Set(KeyCode key, bool down);
    bool IsDown(KeyCode key) const { return down_.Has(key); }
    // Releases every key now (focus lost, device gone); taps not yet taken stay.
    void ReleaseAll() { down_.Clear(); }
    // The keys held for this frame: down now, or tapped since the last Take().
    KeySet Take();

  private:
    KeySet down_;
    KeySet tapped_;
};

// The physical keyboard. The back end reports key events; the arrows also make
// the two axes (Right - Left and Up - Down, so both of a pair held read 0).
class KeyboardSource : public InputSource {
  public:
    void SetKey(KeyCode key, bool down) { keys_.Set(key, down); }
    void ReleaseAll() { keys_.ReleaseAll(); }
    bool IsDown(KeyCode key) const { return keys_.IsDown(key); }
    InputFrame Poll() override;

  private:
    LatchedKeys keys_;
};

// The buttons of a game controller, named by position on the pad.
enum class GamepadButton : uint8_t {
    South,          // jump (Space); the interface's Submit
    East,           // grab (C); the interface's Cancel
    West,           // punch (Z)
    North,          // kick (X)
    LeftShoulder,   // defend (V), held
    RightShoulder,  // role fight (G)
    Start,          // back key (Escape): opens and closes the pause screen
    Back,           // power-up (P)
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count,
};

// One game controller. The d-pad gives the arrows and full axes; the left stick
// gives the axes as they are outside a small round dead zone (sticks rarely rest
// at exactly 0) and an arrow past `arrowThreshold`, so moving the stick wakes the
// hero like the arrow keys do. When both move, the d-pad wins on each axis.
class GamepadSource : public InputSource {
  public:
    static constexpr float kDefaultDeadZone = 0.15f;
    static constexpr float kDefaultArrowThreshold = 0.5f;

    // The key a button stands for (the arrows for the d-pad).
    static KeyCode KeyFor(GamepadButton button);
    // The interface key a button gives as well: Submit for South (A), Cancel for
    // East (B), None for the others.
    static KeyCode UiKeyFor(GamepadButton button);

    void SetButton(GamepadButton button, bool down);
    // Left stick, x right positive, y up positive, each -1..1.
    void SetStick(float x, float y);
    void SetStickX(float x) { stick_[0] = x; }
    void SetStickY(float y) { stick_[1] = y; }
    // Everything back to rest (controller unplugged, focus lost).
    void ReleaseAll();
    InputFrame Poll() override;

    float deadZone = kDefaultDeadZone;
    float arrowThreshold = kDefaultArrowThreshold;

  private:
    LatchedKeys keys_;
    std::array<float, 2> stick_{};
};

// Input set by code: a bot, a test, a tool. The state set stays until changed;
// Press adds a key held for the coming `frames` polls only.
//
//   script.Hold(KeyCode::V);                 // held until Release
//   script.SetAxis(Axis::LeftRight, 0.2f);   // until set again
//   script.Press(KeyCode::Z);                // held for the next frame only
class ScriptedInput : public InputSource {
  public:
    void Hold(KeyCode key) { held_.Set(key, true); }
    void Release(KeyCode key) { held_.Set(key, false); }
    void SetAxis(Axis axis, float value) { (axis == Axis::LeftRight ? leftRight_ : upDown_) = value; }
    void Press(KeyCode key, int frames = 1);
    // Queues whole frames: each poll takes the next one in place of the state
    // above (and of pending presses) until the queue is empty.
    void Queue(const InputFrame& frame) { queue_.push_back(frame); }
    // Drops everything: held keys, axes, presses and queued frames.
    void Clear();
    InputFrame Poll() override;

  private:
    KeySet held_;
    float leftRight_ = 0, upDown_ = 0;
    struct Pending {
        KeyCode key;
        int frames;
    };
    std::vector<Pending> presses_;
    std::deque<InputFrame> queue_;
};

}  // namespace ob
