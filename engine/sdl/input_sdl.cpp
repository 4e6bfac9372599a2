/*
 * Feeds SDL events into input sources that are registered with an InputSystem. HandleEvent is the
 * hub: it translates SDL's codes and positions, then updates the keyboard source, the touch
 * controls or the source of the controller that sent the event. The maps of pads and fingers,
 * together with mouseDown_, remember what is connected or held, so later moves and releases reach
 * the right target. Window size and pointer mapping should be current before pointer events
 * arrive, because positions are converted as each event is handled.
 */
#include "engine/sdl/input_sdl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>

#include "engine/core/log.h"

namespace ob {

// The system receives addresses of members and keeps them until the destructor removes them, so
// both `system` and `touch` must outlive this object.
SdlInput::SdlInput(InputSystem& system, TouchControls* touch, bool openControllers)
    : system_(system), touch_(touch), openControllers_(openControllers) {
    system_.AddSource(&keyboard_);
    if (touch_) system_.AddSource(touch_);
    if (openControllers_ && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
        // Failure here is not fatal. Clearing the flag makes the destructor skip the matching quit
        // call and makes device-added events do nothing.
        openControllers_ = false;
    }
}

SdlInput::~SdlInput() {
    // RemovePad erases the entry, so the loop takes begin() afresh each time instead of advancing
    // an iterator. Pads go first because controllers have to be closed while the subsystem is
    // still running.
    while (!pads_.empty())
        RemovePad(pads_.begin()->first);
    if (touch_) system_.RemoveSource(touch_);
    system_.RemoveSource(&keyboard_);
    if (openControllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::SetWindowSize(int width, int height) {
    // A zero size is ignored and the last good one kept, since ToReference divides by both values.
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}

void SdlInput::SetPointerMapping(PointerMapping mapping) {
    mapping_ = std::move(mapping);
}

// With no mapping set, pixel (640, 180) in a 1280x720 window becomes (0.5, 0.25) and then (960,
// 270) in the 1920x1080 space.
Vec2 SdlInput::ToReference(float windowX, float windowY) const {
    Vec2 n{windowX / static_cast<float>(width_), windowY / static_cast<float>(height_)};
    return mapping_ ? mapping_(n) : Vec2{n.x * kReferenceWidth, n.y * kReferenceHeight};
}

KeyCode SdlInput::TranslateKey(int32_t sdlKey) {
    // Works by offset, so KeyCode's letters must stay consecutive and in alphabetical order:
    // SDLK_d is 3 past SDLK_a and yields the code 3 past KeyCode::A.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
    switch (sdlKey) {
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        default:
            return KeyCode::None;
    }
}

// SDL names the face buttons by letter and the result names them by position. Buttons not listed
// give nullopt, which makes HandleEvent report the event as unused.
std::optional<GamepadButton> SdlInput::TranslateButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// Finds or creates the pad for a joystick instance id, so it does not matter whether the
// device-added event or a button event comes first. The source lives on the heap and map entries
// do not move, so the registered pointer and the returned reference stay valid until RemovePad.
SdlInput::Pad& SdlInput::PadFor(int32_t instanceId) {
    auto it = pads_.find(instanceId);
    if (it != pads_.end()) return it->second;
    Pad& pad = pads_[instanceId];
    pad.source = std::make_unique<GamepadSource>();
    system_.AddSource(pad.source.get());
    return pad;
}

void SdlInput::RemovePad(int32_t instanceId) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    // Unregister before erase, which destroys the source; otherwise the system would be left with
    // a dangling pointer.
    system_.RemoveSource(it->second.source.get());
    if (it->second.controller) SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

// Only a finger-down event passes `allocate`; a move or release of an unknown finger gets -1. A
// finger already in the map keeps its number.
int64_t SdlInput::FingerPointer(int64_t touchId, int64_t fingerId, bool allocate) {
    auto key = std::make_pair(touchId, fingerId);
    auto it = fingers_.find(key);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest number from 1 up that no finger down uses.
    int64_t id = 1;
    // With pointers 1 and 3 in use the search stops at 2. The map need not be ordered by pointer
    // number, so each candidate is checked against every entry.
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[key] = id;
    return id;
}

// After fingers_ is cleared, a finger still on the screen is unknown: its remaining moves and its
// release are swallowed until it goes down again. Clearing mouseDown_ likewise stops mouse moves
// until the next press.
void SdlInput::LetGoOfEverything() {
    keyboard_.ReleaseAll();
    if (touch_) touch_->CancelAll();
    fingers_.clear();
    mouseDown_ = false;
    for (auto& [id, pad] : pads_)
        pad.source->ReleaseAll();
}

bool SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key = TranslateKey(e.key.keysym.sym);
            if (key == KeyCode::None) return false;
            // Repeats count as used but change nothing, so a key held down does not keep calling
            // OtherInputUsed.
            if (e.key.repeat) return true;
            keyboard_.SetKey(key, e.type == SDL_KEYDOWN);
            if (touch_ && e.type == SDL_KEYDOWN) touch_->OtherInputUsed();
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Without the SDL_TOUCH_MOUSEID test one tap would arrive twice, as a finger and as
            // the mouse pointer.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !touch_)
                return false;
            Vec2 p = ToReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            if (mouseDown_) {
                touch_->PointerDown(TouchControls::kMousePointer, p);
            } else {
                touch_->PointerUp(TouchControls::kMousePointer, p);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_ || !touch_) return false;
            touch_->PointerMove(TouchControls::kMousePointer,
                                ToReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!touch_) return false;
            // Finger positions come as 0..1 of the window. They are scaled to pixels so that
            // ToReference can treat them just like mouse positions.
            Vec2 p = ToReference(e.tfinger.x * static_cast<float>(width_),
                                 e.tfinger.y * static_cast<float>(height_));
            int64_t pointer = FingerPointer(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (pointer < 0) return true;  // a finger that went down before we listened
            if (e.type == SDL_FINGERDOWN) {
                touch_->PointerDown(pointer, p);
            } else if (e.type == SDL_FINGERMOTION) {
                touch_->PointerMove(pointer, p);
            } else {
                touch_->PointerUp(pointer, p);
                fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            if (!openControllers_) return true;
            // For this event `which` is a device index, while the removal, button and axis events
            // carry an instance id. The pad is therefore filed under the id read from the opened
            // joystick.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) {
                Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
                return true;
            }
            int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            Pad& pad = PadFor(id);
            if (pad.controller && pad.controller != c) SDL_GameControllerClose(pad.controller);
            pad.controller = c;
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            RemovePad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            std::optional<GamepadButton> b = TranslateButton(e.cbutton.button);
            if (!b) return false;
            PadFor(e.cbutton.which).source->SetButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
            if (touch_ && e.type == SDL_CONTROLLERBUTTONDOWN) touch_->OtherInputUsed();
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's stick y grows downward; ours grows upward.
            float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                PadFor(e.caxis.which).source->SetStickX(v);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                PadFor(e.caxis.which).source->SetStickY(-v);
            } else {
                return false;
            }
            // Each axis event is judged alone: a raw 16384 passes and 16383 does not, and a
            // diagonal push of 0.4 on both axes does not count.
            if (touch_ && std::fabs(v) > 0.5f) touch_->OtherInputUsed();  // a push, not drift
            return true;
        }
        case SDL_WINDOWEVENT:
            // SDL sends SIZE_CHANGED for resizes made by the program as well as by the user.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(e.window.data1, e.window.data2);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Comes before the FocusLost tap so that the tap is not among the keys being
                // released.
                LetGoOfEverything();
                // A tap: held for the next poll only, so the game can pause.
                keyboard_.SetKey(KeyCode::FocusLost, true);
                keyboard_.SetKey(KeyCode::FocusLost, false);
            }
            return false;  // the window back end wants these too
        default:
            return false;
    }
}

}  // namespace ob
