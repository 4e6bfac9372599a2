#pragma once
// The input kit: what the game reads each frame, and where it comes from.
//
//   InputSystem input(world);            // joins the world's frame, phase 1
//   input.AddSource(&keyboard);          // physical keyboard, touch controls,
//   input.AddSource(&touch);             // controllers, a script or a replay
//   ...
//   if (Input::GetKeyDown(KeyCode::Z)) fighter.PunchCombo();
//   float lr = Input::GetAxisRaw("Keyboard Left-Right");
//
// Once a frame, in phase 1 (before any fixed step or Update), the system polls
// every source in the order they were added and combines what they report into
// one InputFrame:
//  - a key is held when any source holds it;
//  - each axis takes the value of the source with the largest magnitude; on a
//    tie the earlier source wins. Values are clamped to -1..1 (NaN reads 0);
//  - the clicks of every source are kept, in source order.
// Pressed (GetKeyDown) and released (GetKeyUp) are edges of that combined held
// state against the previous frame's: a key is pressed in the one frame where it
// becomes held and released in the one frame where it stops being held, however
// many sources hold it. Nothing is smoothed and nothing has a dead zone here:
// the axes are raw, and the game applies its own dead zone.
//
// The statics of Input read the InputSystem of World::Current(); with none they
// report nothing held and axes at 0.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/key_code.h"

namespace ob {

// The two named axes.
enum class Axis { LeftRight, UpDown };
inline constexpr std::string_view kAxisLeftRight = "Keyboard Left-Right";
inline constexpr std::string_view kAxisUpDown = "Keyboard Up-Down";

// The input of one frame: the two axes (-1..1; right and up positive), the
// held keys, and the interface buttons clicked this frame, by widget name, in
// the order they were clicked (the UI system applies them in phase 1; see
// engine/ui/widgets.h). Clicks are events: a frame's clicks happen once.
struct InputFrame {
    float leftRight = 0;
    float upDown = 0;
    KeySet keys;
    std::vector<std::string> clicks;

    float axis(Axis a) const { return a == Axis::LeftRight ? leftRight : upDown; }
    bool operator==(const InputFrame&) const = default;
};

// Something that holds keys and moves axes. Poll runs once a frame, in phase 1,
// in the order sources were added to the system, and returns what the source
// holds for this frame. A source that saw a key go down and up again since the
// last poll reports it held for this one frame, so short taps are never lost.
class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual InputFrame Poll() = 0;
};

class InputSystem : public WorldSystem {
  public:
    // Adds itself to the world and becomes the system the Input statics read
    // while that world is current.
    explicit InputSystem(World& world);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Of(const World* world);

    // Sources are not owned; remove one before it goes away. Adding twice is a
    // no-op. Keys a removed source held read as released at the next poll.
    void AddSource(InputSource* source);
    void RemoveSource(InputSource* source);
    size_t sourceCount() const { return sources_.size(); }

    // Called with the combined frame right after each poll (phase 1, once a
    // frame, before any component runs), e.g. to record it. nullptr clears.
    using FrameObserver = std::function<void(const InputFrame&)>;
    void SetFrameObserver(FrameObserver observer) { observer_ = std::move(observer); }

    // This frame's combined input, and the previous frame's.
    const InputFrame& current() const { return current_; }
    const InputFrame& previous() const { return previous_; }

    bool GetKey(KeyCode key) const { return current_.keys.Has(key); }
    bool GetKeyDown(KeyCode key) const { return current_.keys.Has(key) && !previous_.keys.Has(key); }
    bool GetKeyUp(KeyCode key) const { return !current_.keys.Has(key) && previous_.keys.Has(key); }
    float GetAxisRaw(Axis axis) const { return current_.axis(axis); }
    // By name: "Keyboard Left-Right" or "Keyboard Up-Down". Any other name reads
    // 0 and logs one error per name.
    float GetAxisRaw(std::string_view name);

    // Polls every source and combines: phase 1 of each frame. Tools and tests
    // may call Poll by hand between frames.
    void Poll();
    void PollInput(World&) override { Poll(); }

  private:
    World& world_;
    std::vector<InputSource*> sources_;
    InputFrame current_;
    InputFrame previous_;
    FrameObserver observer_;
    std::vector<std::string> unknownAxes_;
};

// What the game reads: the current world's input.
class Input {
  public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static float GetAxisRaw(std::string_view name);
    static float GetAxisRaw(Axis axis);
};

// The axis a name stands for, if it is one of the two.
std::optional<Axis> AxisFromName(std::string_view name);

}  // namespace ob
