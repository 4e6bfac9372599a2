#pragma once
// One run of the game, the same on every back end: the start scene, the seed,
// the saved progress it plays on, the autoplayer or a replay driving the hero,
// a recording of it, when it is over and its summary. main hands it the audio
// back end and steps the world its own way (the window's pace, or the fixed
// headless frame); everything else about the run is decided here.
//
//   Session session(options, std::move(audio));   // throws ContentError, RecordingError
//   ... back-end set-up on session.runtime() ...
//   session.Start();                               // loads the start scene
//   while (!session.Over()) session.world().RunFrame(dt);
//   session.Finish();                              // completes the recording
//   puts(session.Summary().c_str());
//
// A replay plays the recorded run: its seed, its choices (scene, level,
// difficulty, hero) and the saved progress it started from, laid into a scratch
// preferences folder that is removed with the session, so the player's own saves
// are never read or changed. Its frames, and those of a recorded run, are stepped
// at the fixed 1/60 s (fixedStep()).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/bot/autoplayer.h"
#include "app/runtime.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/frame_clock.h"
#include "engine/core/project.h"
#include "engine/input/input_script.h"
#include "engine/input/recording.h"

namespace ob {

struct SessionOptions {
    std::string scene;                           // a name or a build index (empty: see StartScene)
    std::optional<int> level, difficulty, hero;  // the menus' choices, given directly
    std::optional<uint64_t> seed;                // the random seed (default 1)
    std::string dataDir;                         // saved progress (empty: Prefs::DefaultFolder())
    std::string recordPath;                      // write every frame's input here
    std::string replayPath;                      // play this recording back
    std::string inputScriptPath;                 // scripted keys and clicks (input_script.h)
    bool bot = false;                            // the autoplayer plays the hero
    std::string settingsPath;                    // product settings over content/settings.json
    bool offline = false;                        // the device reports no internet connection
    std::string caFile;                          // certificates trusted beside the system's (PEM)
    float botSkill = 0.7f;
    std::optional<int64_t> frames;  // the run is over after this many frames
    std::optional<double> seconds;  // ... or this much game time
    // A run nobody watches has to end by itself: 5 s of game time after its level
    // is decided, and with no bound given after 15 minutes of a level or one minute
    // of any other scene. A watched run goes on until the player quits.
    bool unattended = false;
};

// The scene a run starts in, by name: `options.scene` (a build index or a name);
// else for a level the street the menus would load for it (PlanLevel: levels 1
// to 9 in Street01 to Street09, later ones in a street drawn by
// LevelSceneOffsetForRun); else the first of the build order. Throws
// ContentError for a scene that is not in the build settings.
std::string StartScene(const ProjectSettings& project, const SessionOptions& options);
// The random street offset of PlanLevel for a --level run, fixed by its seed and
// level so the same command line plays the same street.
int LevelSceneOffsetForRun(const SessionOptions& options);

class Session {
  public:
    // Reads the replay (refusing one made with other content) and the input
    // script (throwing InputScriptError at its first bad line), prepares the saved
    // progress, seeds the random generator and builds the runtime on `audio`, its
    // clips made at `soundRate`. Throws ContentError or RecordingError.
    Session(SessionOptions options, std::unique_ptr<AudioBackend> audio,
            int soundRate = SoundBank::kDefaultSampleRate);
    // Removes a replay's scratch preferences.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Runtime& runtime() { return *runtime_; }
    World& world() { return runtime_->world; }
    // The run's choices, a replay's once it is read.
    const SessionOptions& options() const { return options_; }
    const std::string& scene() const { return scene_; }
    uint64_t seed() const { return seed_; }
    bool replaying() const { return replayer_.has_value(); }
    // True when every frame must be the fixed 1/60 s: a replay plays its recording
    // at the step it was made with, and a recorded run keeps to it so that its
    // replay plays the same game.
    bool fixedStep() const { return replaying() || !options_.recordPath.empty(); }

    // Adds the autoplayer or the replay, and the input script, to the input
    // (after the back end's own sources), starts the recording, writes the
    // first-start settings that a fresh install lacks (app/flow/first_start.h),
    // applies the run's choices and loads the start scene. Throws ContentError
    // (an unknown hero, a broken scene) or
    // OutputError (the recording cannot be created).
    void Start();
    // Asked before every frame once started: true when the run is over (its frame
    // or time bound, the end of a replay, or for an unattended run its level
    // decided 5 s of game time ago).
    bool Over() const;
    // Ends the run: the recording gets its last line. Call once, after the last
    // frame. False when the recording could not be written completely (logged).
    bool Finish();
    // The run in one JSON object: {"scene", "level", "difficulty", "outcome",
    // "frames", "game_seconds", "wall_seconds", "enemies_defeated", "hero_health",
    // "oranges_collected", "median_frame_ms"}, in that order. Numbers print as the
    // trace prints them. "median_frame_ms" is the median wall time of the frames
    // the back end timed into frameClock() (null when it timed none).
    std::string Summary() const;
    // Where the back end's loop puts the wall time of each frame it steps.
    FrameClock& frameClock() { return frameClock_; }

  private:
    int64_t FramesRun() const;
    double GameSeconds() const;
    void RemoveScratch();

    SessionOptions options_;
    std::string contentVersion_;
    std::optional<Recording> recording_;
    std::filesystem::path scratchFolder_;
    uint64_t seed_ = 1;
    std::string scene_;
    std::unique_ptr<Runtime> runtime_;
    std::optional<Autoplayer> bot_;
    std::optional<InputReplayer> replayer_;
    std::optional<InputScript> script_;
    std::optional<InputRecorder> recorder_;
    std::optional<int64_t> frameLimit_;
    std::optional<double> secondsLimit_;
    int64_t startFrame_ = 0;
    double startTime_ = 0;
    std::chrono::steady_clock::time_point wallStart_, wallEnd_;
    FrameClock frameClock_;
    bool finished_ = false;
    bool firstStartDefaults_ = true;  // Start writes the first-start settings
    bool recordingWritten_ = true;
};

}  // namespace ob
