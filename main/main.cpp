// orangebrawl: the game, in a window or headless.
//
//   orangebrawl                         the game in a window
//   orangebrawl --headless --scene Street01 --frames 600 --seed 7
//
// A headless run prints its log on stderr and, as the last line of standard
// output, one JSON object summing the run up. Exit status 0 on a normal end
// (whatever the outcome), 2 with one clear message on bad arguments or content.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/bot/autoplayer.h"
#include "app/runtime.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/headless/audio_headless.h"
#include "engine/headless/runner.h"
#include "engine/input/recording.h"
#include "game/level/game_play_manager.h"
#include "main/desktop.h"

namespace {

struct Options {
    bool headless = false;
    std::string scene;
    std::optional<uint64_t> seed;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::string contentDir;
    std::string tracePath;
    std::optional<int> level;
    std::optional<int> difficulty;
    std::optional<int> hero;
    std::string recordPath;
    std::string replayPath;
    std::string audioOut;
    bool bot = false;
    float botSkill = 0.7f;
    bool fullscreen = false;
    std::string size;
    std::string screenshotPath;
    std::optional<int64_t> screenshotAt;
};

std::string Quoted(const std::string& s) {
    std::string out;
    ob::AppendJsonString(out, s);
    return out;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "orangebrawl: %s\n", message.c_str());
    return 2;
}

// Resolves a --scene value: a build index or a name from the project settings.
std::string ResolveScene(const ob::ProjectSettings& project, const std::string& value) {
    if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos) {
        size_t index = std::stoul(value);
        if (index >= project.scenes.size())
            throw ob::ContentError("scene index " + value + " is not in the build settings (0 to " +
                                   std::to_string(project.scenes.size() - 1) + ")");
        return project.scenes[index];
    }
    if (!project.SceneIndex(value))
        throw ob::ContentError("scene \"" + value + "\" is not in the build settings");
    return value;
}

// The scene a run starts in: the one asked for; for a level without one, one of
// the level streets, Street02 to Street10 in turn; else the first of the build order.
std::string SceneFor(const Options& opt, const ob::ProjectSettings& project) {
    if (!opt.scene.empty()) return opt.scene;
    if (opt.level) {
        char name[16];
        std::snprintf(name, sizeof name, "Street%02d", 2 + (*opt.level - 1) % 9);
        return name;
    }
    return project.scenes.front();
}

// The saved preferences of a recording, laid into a scratch folder so a
// replay starts from them and never touches the player's own saves.
std::filesystem::path ScratchPrefs(const ob::RecordingHeader& header) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orangebrawl-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder for the replay");
    ob::Prefs scratch(pattern);
    for (const auto& [key, value] : header.prefs)
        scratch.SetInt(key, value);
    scratch.Flush();
    return pattern;
}

int RunHeadless(Options opt) {
    std::optional<ob::Recording> replay;
    std::string contentVersion;
    {
        ob::ProjectSettings project =
            ob::ProjectSettings::Load((ob::Content::Root() / "project.json").string());
        contentVersion = project.version;
    }
    if (!opt.replayPath.empty()) {
        replay = ob::LoadRecording(opt.replayPath, contentVersion);
        // The recording's choices start the same game.
        const auto& run = replay->header.run;
        if (auto it = run.find("scene"); it != run.end()) opt.scene = it->second;
        auto number = [&](const char* key, std::optional<int>& out) {
            if (auto it = run.find(key); it != run.end()) out = std::stoi(it->second);
        };
        number("level", opt.level);
        number("difficulty", opt.difficulty);
        number("hero", opt.hero);
    }

    std::filesystem::path prefsFolder =
        replay ? ScratchPrefs(replay->header)
               : (opt.dataDir.empty() ? ob::Prefs::DefaultFolder() : std::filesystem::path(opt.dataDir));
    uint64_t seed = replay ? replay->header.seed : opt.seed.value_or(1);
    ob::Random::Seed(seed);

    auto audio = std::make_unique<ob::HeadlessAudioBackend>();
    ob::HeadlessAudioBackend* headlessAudio = audio.get();
    // Nobody hears a headless run unless it writes --audio-out: its sounds are
    // made at a low rate, which keeps their lengths and costs a fraction.
    constexpr int kUnheardSoundRate = 8000;
    ob::Runtime rt(std::move(audio), prefsFolder,
                   opt.audioOut.empty() ? kUnheardSoundRate : ob::SoundBank::kDefaultSampleRate);
    if (!opt.audioOut.empty() && !headlessAudio->RecordTo(opt.audioOut))
        throw std::runtime_error("cannot write the audio file " + opt.audioOut);

    std::optional<ob::Autoplayer> bot;
    if (opt.bot) {
        bot.emplace(rt.world, opt.botSkill, seed);
        rt.input.AddSource(&*bot);
    }
    std::optional<ob::InputReplayer> replayer;
    if (replay) {
        replayer.emplace(std::move(*replay));
        rt.input.AddSource(&*replayer);
    }
    std::string scene = ResolveScene(rt.world.project(), SceneFor(opt, rt.world.project()));

    std::optional<ob::InputRecorder> recorder;
    if (!opt.recordPath.empty()) {
        ob::RecordingHeader header{seed, {}, contentVersion, {}};
        header.run["scene"] = scene;
        if (opt.level) header.run["level"] = std::to_string(*opt.level);
        if (opt.difficulty) header.run["difficulty"] = std::to_string(*opt.difficulty);
        if (opt.hero) header.run["hero"] = std::to_string(*opt.hero);
        for (const auto& [key, value] : rt.prefs.Values())
            header.prefs[key] = value;
        recorder.emplace(opt.recordPath, header);
        rt.input.SetFrameObserver([&](const ob::InputFrame& f) { recorder->Write(f); });
    }

    ob::ApplyRunChoices({opt.level, opt.difficulty, opt.hero});
    ob::World& world = rt.world;
    world.LoadSceneNow(scene);

    ob::RunLimits limits;
    limits.frames = opt.frames;
    limits.seconds = opt.seconds;
    if (replayer && !limits.frames && !limits.seconds)
        limits.frames = static_cast<int64_t>(replayer->frames().size());
    // A headless run always ends: a level when it is decided (or after 15 minutes), anything else after a
    // minute.
    if (!limits.frames && !limits.seconds) limits.seconds = opt.level ? 900 : 60;
    // A level run ends 5 s of game time after the level is decided.
    limits.done = [](ob::World& w) {
        const ob::GamePlayManager* gm = w.FindObjectOfType<ob::GamePlayManager>();
        return gm && gm->DecidedAt() >= 0 && ob::Time::time() - gm->DecidedAt() >= 5;
    };
    ob::RunStats stats = ob::HeadlessRunner::Run(world, limits);

    rt.input.SetFrameObserver(nullptr);
    if (recorder) recorder->Finish();
    if (headlessAudio->IsRecording()) headlessAudio->StopRecording();

    // The run's summary: the last line of standard output.
    std::optional<float> heroHealth = ob::FighterTrace::HeroHealth(world);
    std::string summary = "{\"scene\":" + Quoted(world.activeScene());
    summary += ",\"level\":" + (opt.level ? std::to_string(*opt.level) : std::string("null"));
    summary += ",\"difficulty\":" + (opt.difficulty ? std::to_string(*opt.difficulty) : std::string("null"));
    const ob::GamePlayManager* level = world.FindObjectOfType<ob::GamePlayManager>();
    summary += ",\"outcome\":" + Quoted(level ? std::string(level->Outcome()) : std::string("running"));
    summary += ",\"frames\":" + std::to_string(stats.frames);
    summary += ",\"game_seconds\":" + ob::FormatNumber(stats.gameSeconds);
    summary += ",\"wall_seconds\":" + ob::FormatNumber(stats.wallSeconds);
    summary += ",\"enemies_defeated\":" + std::to_string(rt.fighters.enemiesDefeated());
    summary += ",\"hero_health\":" + (heroHealth ? ob::FormatNumber(*heroHealth) : std::string("null"));
    summary += ",\"oranges_collected\":" + std::to_string(level ? level->_collectedOranges : 0) + "}";
    std::printf("%s\n", summary.c_str());
    std::fflush(stdout);
    if (replayer) std::filesystem::remove_all(prefsFolder);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    CLI::App app{"orangebrawl: a street beat-'em-up"};
    app.add_flag("--headless", opt.headless, "Run without a window or sound device, at full speed");
    app.add_option("--scene", opt.scene, "Scene to start, by name or build index");
    app.add_option("--seed", opt.seed, "Seed of the game's random generator");
    app.add_option("--frames", opt.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--seconds", opt.seconds, "Stop after this many seconds of game time")
        ->check(CLI::PositiveNumber);
    app.add_option("--data-dir", opt.dataDir,
                   "Folder for saved progress (default: $XDG_DATA_HOME/orangebrawl)");
    app.add_option("--content", opt.contentDir, "Content folder (default: the one the game was built with)");
    app.add_option("--trace", opt.tracePath, "Write every observable event as JSON lines to this file");
    app.add_option("--level", opt.level, "Level to play, 1 to 50")->check(CLI::Range(1, 50));
    app.add_option("--difficulty", opt.difficulty, "Difficulty 0 (Easy) to 3 (Insane)")
        ->check(CLI::Range(0, 3));
    app.add_option("--hero", opt.hero, "Hero id to play")->check(CLI::NonNegativeNumber);
    app.add_option("--record", opt.recordPath,
                   "Record every frame's input, with the seed and saved state, to a file");
    auto* replayOpt =
        app.add_option("--replay", opt.replayPath, "Play a recording back (its seed and saved state too)");
    replayOpt->excludes(app.get_option("--seed"));
    auto* botFlag =
        app.add_flag("--bot", opt.bot, "Let the autoplayer play the hero (through the same keys)");
    app.add_option("--bot-skill", opt.botSkill, "How well the autoplayer plays, 0 to 1 (default 0.7)")
        ->check(CLI::Range(0.0, 1.0))
        ->needs(botFlag);
    replayOpt->excludes(botFlag);
    app.add_option("--audio-out", opt.audioOut, "Headless: write what would be heard to a WAV file");
    app.add_flag("--fullscreen", opt.fullscreen, "Desktop: fill the screen");
    app.add_option("--size", opt.size, "Desktop: window size WxH (default 1280x720)");
    auto* shot =
        app.add_option("--screenshot", opt.screenshotPath, "Desktop: write a PNG of frame --at and stop");
    app.add_option("--at", opt.screenshotAt, "Frame of the screenshot")
        ->check(CLI::NonNegativeNumber)
        ->needs(shot);
    shot->excludes(app.get_option("--headless"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }

    if (!opt.headless) {
        ob::DesktopOptions d;
        d.scene = opt.scene;
        d.dataDir = opt.dataDir;
        d.seed = opt.seed.value_or(1);
        d.fullscreen = opt.fullscreen;
        d.frames = opt.frames;
        if (!opt.size.empty() && std::sscanf(opt.size.c_str(), "%dx%d", &d.width, &d.height) != 2)
            return Fail("--size wants WIDTHxHEIGHT, for example 1280x720");
        if (d.width < 64 || d.height < 64 || d.width > 16384 || d.height > 16384)
            return Fail("--size is out of range (64 to 16384 on each side)");
        d.screenshotPath = opt.screenshotPath;
        d.replayPath = opt.replayPath;
        d.level = opt.level;
        d.difficulty = opt.difficulty;
        d.hero = opt.hero;
        d.bot = opt.bot;
        d.botSkill = opt.botSkill;
        d.screenshotFrame = opt.screenshotPath.empty() ? -1 : opt.screenshotAt.value_or(1);
        try {
            if (!opt.contentDir.empty()) ob::Content::SetRoot(opt.contentDir);
            if (!opt.scene.empty() || opt.level) {
                ob::ProjectSettings project =
                    ob::ProjectSettings::Load((ob::Content::Root() / "project.json").string());
                d.scene = ResolveScene(project, SceneFor(opt, project));
            }
            if (!opt.tracePath.empty() && !ob::Trace::Open(opt.tracePath))
                return Fail("cannot write the trace file " + opt.tracePath);
            int status = ob::RunDesktop(d);
            ob::Trace::Close();
            return status;
        } catch (const ob::ContentError& e) {
            return Fail(std::string("content error: ") + e.what());
        } catch (const std::exception& e) {
            return Fail(e.what());
        }
    }

    try {
        if (!opt.contentDir.empty()) ob::Content::SetRoot(opt.contentDir);
        if (!opt.tracePath.empty() && !ob::Trace::Open(opt.tracePath))
            return Fail("cannot write the trace file " + opt.tracePath);
        int status = RunHeadless(opt);
        ob::Trace::Close();
        return status;
    } catch (const ob::ContentError& e) {
        return Fail(std::string("content error: ") + e.what());
    } catch (const ob::RecordingError& e) {
        return Fail(e.what());
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
