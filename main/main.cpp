// orangebrawl: the game, in a window or headless.
//
//   orangebrawl                         the game in a window
//   orangebrawl --headless --scene Brawl --frames 600 --seed 7
//
// A headless run prints its log on stderr and, as the last line of standard
// output, one JSON object summing the run up. Exit status 0 on a normal end
// (whatever the outcome), 2 with one clear message on bad arguments or content,
// 1 with a message when an output it was asked for cannot be written.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <CLI/CLI.hpp>

#include "app/session.h"
#include "engine/core/content_root.h"
#include "engine/core/output_file.h"
#include "engine/core/trace.h"
#include "engine/headless/audio_headless.h"
#include "engine/headless/runner.h"
#include "engine/input/key_code.h"
#include "main/desktop.h"
#include "main/option_checks.h"

namespace {

struct Options {
    bool headless = false;
    ob::SessionOptions run;
    std::string contentDir;
    std::string tracePath;
    std::string audioOut;
    bool fullscreen = false;
    bool touchControls = false;
    std::string size;
    std::string screenshotPath;
    std::optional<int64_t> screenshotAt;
    bool stats = false;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "orangebrawl: %s\n", message.c_str());
    return 2;
}

// A requested output (trace, recording, sound file, screenshot) that cannot be
// written ends the run with status 1.
int FailOutput(const std::string& message) {
    std::fprintf(stderr, "orangebrawl: %s\n", message.c_str());
    return 1;
}

int RunHeadless(const Options& opt) {
    auto audio = std::make_unique<ob::HeadlessAudioBackend>();
    ob::HeadlessAudioBackend* headlessAudio = audio.get();
    // Nobody hears a headless run unless it writes --audio-out: its sounds are
    // made at a low rate, which keeps their lengths and costs a fraction.
    constexpr int kUnheardSoundRate = 8000;
    ob::SessionOptions run = opt.run;
    run.unattended = true;
    ob::Session session(std::move(run), std::move(audio),
                        opt.audioOut.empty() ? kUnheardSoundRate : ob::SoundBank::kDefaultSampleRate);
    if (!opt.audioOut.empty() && !headlessAudio->RecordTo(opt.audioOut))
        throw ob::OutputError("cannot write the audio file " + headlessAudio->RecordError());

    // Headless frames take no real time; while downloads run, each frame gives
    // the network up to 2 ms of it, so they finish within the run's frames.
    session.runtime().http.SetPollWait(2);
    session.Start();
    ob::HeadlessRunner::Run(
        session.world(), [&] { return session.Over(); }, &session.frameClock());
    const bool recorded = session.Finish();
    const bool heard = !headlessAudio->IsRecording() || headlessAudio->StopRecording();

    // The run's summary: the last line of standard output.
    std::printf("%s\n", session.Summary().c_str());
    std::fflush(stdout);
    if (!recorded) return FailOutput("the recording " + opt.run.recordPath + " could not be written");
    if (!heard) return FailOutput("cannot write the audio file " + headlessAudio->RecordError());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    CLI::App app{"orangebrawl: a street beat-'em-up"};
    app.add_flag("--headless", opt.headless, "Run without a window or sound device, at full speed");
    app.add_option("--scene", opt.run.scene, "Scene to start, by name or build index");
    app.add_option("--seed", opt.run.seed, "Seed of the game's random generator");
    app.add_option("--frames", opt.run.frames, "Stop after this many frames")
        ->check(ob::WholeNumberIn({1, INT64_MAX}));
    app.add_option("--seconds", opt.run.seconds, "Stop after this many seconds of game time")
        ->check(ob::PositiveFiniteNumber());
    app.add_option("--data-dir", opt.run.dataDir,
                   "Folder for saved progress (default: $XDG_DATA_HOME/orangebrawl)");
    app.add_option("--content", opt.contentDir, "Content folder (default: the one the game was built with)");
    app.add_option("--trace", opt.tracePath, "Write every observable event as JSON lines to this file");
    app.add_option("--level", opt.run.level, "Level to play, 1 to 50")
        ->check(ob::WholeNumberIn(ob::kLevelRange));
    app.add_option("--difficulty", opt.run.difficulty, "Difficulty 0 (Easy) to 3 (Insane)")
        ->check(ob::WholeNumberIn(ob::kDifficultyRange));
    app.add_option("--hero", opt.run.hero, "Hero id to play")->check(ob::WholeNumberIn(ob::kHeroRange));
    app.add_option("--record", opt.run.recordPath,
                   "Record every frame's input, with the seed and saved state, to a file");
    auto* replayOpt = app.add_option("--replay", opt.run.replayPath,
                                     "Play a recording back (its seed and saved state too)");
    replayOpt->excludes(app.get_option("--seed"));
    auto* botFlag =
        app.add_flag("--bot", opt.run.bot, "Let the autoplayer play the hero (through the same keys)");
    app.add_option("--bot-skill", opt.run.botSkill, "How well the autoplayer plays, 0 to 1 (default 0.7)")
        ->check(ob::FiniteNumberIn(0, 1))
        ->needs(botFlag);
    replayOpt->excludes(botFlag);
    std::string keyNames;
    for (ob::KeyCode k : ob::AllKeyCodes())
        keyNames += (keyNames.empty() ? "" : " ") + std::string(ob::KeyName(k));
    app.add_option(
           "--input-script", opt.run.inputScriptPath,
           "Scripted clicks and keys, JSON lines {\"frame\":N,\"click\":WIDGET} or \"key\", \"hold\", "
           "\"release\" with a key name: " +
               keyNames)
        ->excludes(replayOpt);
    app.add_option("--settings", opt.run.settingsPath,
                   "Product settings (addresses, ad ids, package id) over content/settings.json");
    app.add_flag("--offline", opt.run.offline, "Act as if the device had no internet connection");
    app.add_option("--ca-file", opt.run.caFile,
                   "Trust the certificates in this PEM file beside the system's (a private test server)")
        ->check(CLI::ExistingFile);
    app.add_option("--audio-out", opt.audioOut, "Headless: write what would be heard to a WAV file");
    app.add_flag("--fullscreen", opt.fullscreen, "Desktop: fill the screen");
    app.add_flag("--touch-controls", opt.touchControls,
                 "Desktop: always show the on-screen controls (else only while the mouse or touch plays)");
    app.add_option("--size", opt.size, "Desktop: window size WxH (default 1280x720)");
    auto* shot =
        app.add_option("--screenshot", opt.screenshotPath, "Desktop: write a PNG of frame --at and stop");
    app.add_option("--at", opt.screenshotAt, "Frame of the screenshot")
        ->check(ob::WholeNumberIn({0, INT64_MAX}))
        ->needs(shot);
    shot->excludes(app.get_option("--headless"));
    app.add_flag("--stats", opt.stats,
                 "Desktop: show frames per second, frame time and draw calls in a corner")
        ->excludes(app.get_option("--headless"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }

    ob::DesktopOptions desktop;
    if (!opt.headless) {
        desktop.run = opt.run;
        desktop.fullscreen = opt.fullscreen;
        desktop.touchControls = opt.touchControls;
        if (!opt.size.empty() && std::sscanf(opt.size.c_str(), "%dx%d", &desktop.width, &desktop.height) != 2)
            return Fail("--size wants WIDTHxHEIGHT, for example 1280x720");
        if (desktop.width < 64 || desktop.height < 64 || desktop.width > 16384 || desktop.height > 16384)
            return Fail("--size is out of range (64 to 16384 on each side)");
        desktop.screenshotPath = opt.screenshotPath;
        desktop.screenshotFrame = opt.screenshotPath.empty() ? -1 : opt.screenshotAt.value_or(1);
        desktop.stats = opt.stats;
    }

    try {
        if (!opt.contentDir.empty()) ob::Content::SetRoot(opt.contentDir);
        if (!opt.tracePath.empty() && !ob::Trace::Open(opt.tracePath))
            return FailOutput("cannot write the trace file " + opt.tracePath + ": " + std::strerror(errno));
        int status = opt.headless ? RunHeadless(opt) : ob::RunDesktop(desktop);
        if (!ob::Trace::Close() && !opt.tracePath.empty())
            return FailOutput("the trace file " + opt.tracePath + " could not be written completely");
        return status;
    } catch (const ob::OutputError& e) {
        ob::Trace::Close();
        return FailOutput(e.what());
    } catch (const ob::ContentError& e) {
        return Fail(std::string("content error: ") + e.what());
    } catch (const std::exception& e) {
        // Recordings that cannot be read or written, outputs that cannot be made.
        return Fail(e.what());
    }
}
