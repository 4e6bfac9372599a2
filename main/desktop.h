#pragma once
// The game in a window: SDL2 window and OpenGL renderer, SDL_mixer sound,
// keyboard, mouse, touch and game controllers, at the display's pace.

#include <optional>
#include <string>

namespace ob {

struct DesktopOptions {
    std::string scene;    // start scene (empty: the first of the build order)
    std::string dataDir;  // saved progress folder (empty: the default)
    uint64_t seed = 1;
    bool fullscreen = false;
    int width = 1280, height = 720;
    std::string screenshotPath;  // with screenshotFrame: write that frame and stop
    int64_t screenshotFrame = -1;
    std::optional<int64_t> frames;               // stop after this many frames
    std::string replayPath;                      // watch a recording (its input drives the game)
    std::optional<int> level, difficulty, hero;  // the menus' choices, given directly
    bool bot = false;                            // the autoplayer plays the hero
    float botSkill = 0.7f;
};

// Runs until the window closes (or the screenshot is written). Returns the
// process exit status; throws ContentError on bad content.
int RunDesktop(const DesktopOptions& options);

}  // namespace ob
