#pragma once
// Scripted steps for the interface and the keys, read from a JSON-lines file
// (`--input-script FILE`, headless or in a window, with or without the bot):
//
//   {"frame": 120, "key": "Escape"}          pressed for that one frame
//   {"frame": 130, "click": "ResumeBtn"}     a click on the named button
//   {"frame": 200, "hold": "Right"}          held from that frame ...
//   {"frame": 260, "release": "Right"}       ... until this one
//
// Each line is one JSON object with "frame" (the frame the trace writes as
// "f": the run's first frame is 1, and a step for frame 0 runs in it too) and
// exactly one of
// "click" (a widget name), "key", "hold" or "release" (a key name as KeyName
// writes it: AllKeyCodes() lists them). Empty lines are skipped; steps may come
// in any order and run in file order within a frame. Anything else is refused
// with an InputScriptError naming the file and the line.
//
// A click is handed to the UI system with the frame (InputFrame::clicks), which
// presses and releases the pointer at the centre of the named button: a button
// that is not visible and enabled then logs one error and the run goes on.
//
// As an input source, Poll runs once a frame in phase 1 (InputSystem) and
// counts the frames itself: its first poll is frame 1.

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace ob {

struct InputStep {
    enum class Kind { Click, Key, Hold, Release };
    int64_t frame = 0;
    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;  // Key, Hold, Release
    std::string widget;           // Click
    int line = 0;                 // where it was written
};

// what() reads "FILE:LINE: REASON" ("FILE: REASON" when no line is concerned).
class InputScriptError : public std::runtime_error {
  public:
    InputScriptError(const std::string& file, int line, const std::string& reason);
    int line() const { return line_; }

  private:
    int line_;
};

// Reads every step, in frame order (file order within a frame). Throws InputScriptError.
std::vector<InputStep> ParseInputScript(std::istream& in, const std::string& fileName);
std::vector<InputStep> LoadInputScript(const std::string& path);

class InputScript : public InputSource {
  public:
    explicit InputScript(std::vector<InputStep> steps) : steps_(std::move(steps)) {}
    InputFrame Poll() override;
    // The frame the next poll is.
    int64_t frame() const { return frame_; }
    bool finished() const { return next_ >= steps_.size(); }

  private:
    std::vector<InputStep> steps_;
    size_t next_ = 0;
    int64_t frame_ = 1;
    KeySet held_;
};

}  // namespace ob
