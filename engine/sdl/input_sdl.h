#pragma once
// The desktop input back end: turns SDL's keyboard, mouse, touch and game
// controller events into the input kit's sources.
//
//   SdlInput sdlInput(inputSystem, &touchControls);
//   sdlInput.SetWindowSize(w, h);
//   while (SDL_PollEvent(&e)) sdlInput.HandleEvent(e);   // before World::RunFrame
//
// - Keyboard: key events by key symbol (the key as labelled on the player's
//   layout), auto-repeat ignored; letters, arrows, Space, Escape (and Android's
//   back key), Return (and keypad Enter), Backspace, Tab. One KeyboardSource.
// - Mouse: the left button is pointer 0 of the touch controls; moves count while
//   it is down. Mouse events SDL makes up from touches are ignored.
// - Touch: each finger is a pointer of its own, numbered from 1 while it is down
//   (never 0, so a finger and the mouse are never mixed up).
// - Game controllers (SDL's controller API): each controller is a GamepadSource
//   of its own, added when it is plugged in (or first heard from) and removed when
//   unplugged. Face buttons, shoulders, Start, Back and the d-pad map as
//   GamepadSource says; the left stick gives the axes.
// - A key or controller button going down, or the stick pushed past half way,
//   tells the touch controls that play has moved off the pointer
//   (TouchControls::OtherInputUsed).
// - Losing the window's focus lets go of every key, pointer and button, since
//   their up events will not come.
//
// Pointer positions: window pixels are made 0..1 by the window size, then mapped
// into the 1920x1080 reference space; by default stretched, the UI may set its
// own mapping. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "engine/input/input.h"
#include "engine/input/sources.h"
#include "engine/input/touch_controls.h"

union SDL_Event;
struct _SDL_GameController;

namespace ob {

class SdlInput {
  public:
    // Adds the keyboard (and the touch controls, if given) to `system`. With
    // `openControllers` the game controller subsystem is started (SDL counts its
    // users) and controllers are opened as they are plugged in; without it
    // controller events are still read, as tests send them.
    SdlInput(InputSystem& system, TouchControls* touch, bool openControllers = true);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Returns true when the event was input that this back end used.
    bool HandleEvent(const SDL_Event& event);

    void SetWindowSize(int width, int height);
    // From a position in the window (0..1 on each side, y down) to reference space.
    using PointerMapping = std::function<Vec2(Vec2 normalized)>;
    void SetPointerMapping(PointerMapping mapping);

    KeyboardSource& keyboard() { return keyboard_; }
    size_t controllerCount() const { return pads_.size(); }

    // SDL key symbol to our key; None for keys the game has no code for.
    static KeyCode TranslateKey(int32_t sdlKey);
    // SDL controller button to ours.
    static std::optional<GamepadButton> TranslateButton(int sdlButton);

  private:
    struct Pad {
        _SDL_GameController* controller = nullptr;  // null when not opened by us
        std::unique_ptr<GamepadSource> source;
    };
    Pad& PadFor(int32_t instanceId);
    void RemovePad(int32_t instanceId);
    void LetGoOfEverything();
    Vec2 ToReference(float windowX, float windowY) const;  // pixels
    int64_t FingerPointer(int64_t touchId, int64_t fingerId, bool allocate);

    InputSystem& system_;
    TouchControls* touch_;
    bool openControllers_;
    KeyboardSource keyboard_;
    std::map<int32_t, Pad> pads_;
    std::map<std::pair<int64_t, int64_t>, int64_t> fingers_;  // (touch, finger) -> pointer
    bool mouseDown_ = false;
    int width_ = 1920, height_ = 1080;
    PointerMapping mapping_;
};

}  // namespace ob
