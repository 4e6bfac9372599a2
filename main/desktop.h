#pragma once
// The game in a window: SDL2 window and OpenGL renderer, SDL_mixer sound,
// keyboard, mouse, touch and game controllers, at the display's pace.

#include <cstdint>
#include <string>

#include "app/session.h"

namespace ob {

struct DesktopOptions {
    SessionOptions run;  // the run itself: scene, choices, seed, saves, bot, replay, record, bounds
    bool fullscreen = false;
    int width = 1280, height = 720;
    std::string screenshotPath;  // with screenshotFrame: write that frame and stop
    int64_t screenshotFrame = -1;
    bool stats = false;          // frames per second, frame time and draw calls in a corner
    bool touchControls = false;  // the on-screen controls always, not only while pointer play
};

// Runs until the window closes, the run is over (its bounds, the end of a
// replay) or the screenshot is written. Returns the process exit status; throws
// ContentError on bad content and RecordingError on a bad recording.
int RunDesktop(const DesktopOptions& options);

}  // namespace ob
