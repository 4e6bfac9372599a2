#include "app/session.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/flow/first_start.h"
#include "engine/core/application.h"
#include "engine/core/content_root.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/device/system_platform.h"
#include "game/level/game_play_manager.h"

namespace ob {

namespace {

// A build index or a name from the project settings.
std::string ResolveScene(const ProjectSettings& project, const std::string& value) {
    if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos) {
        size_t index = std::stoul(value);
        if (index >= project.scenes.size())
            throw ContentError("scene index " + value + " is not in the build settings (0 to " +
                               std::to_string(project.scenes.size() - 1) + ")");
        return project.scenes[index];
    }
    if (!project.SceneIndex(value))
        throw ContentError("scene \"" + value + "\" is not in the build settings");
    return value;
}

// The recording's choices start the same game.
void TakeRecordedChoices(const RecordingHeader& header, SessionOptions& options) {
    const auto& run = header.run;
    if (auto it = run.find("scene"); it != run.end()) options.scene = it->second;
    auto number = [&](const char* key, std::optional<int>& out) {
        if (auto it = run.find(key); it != run.end()) out = std::stoi(it->second);
    };
    number("level", options.level);
    number("difficulty", options.difficulty);
    number("hero", options.hero);
}

// The saved preferences of a recording, laid into a scratch folder so a
// replay starts from them and never touches the player's own saves.
std::filesystem::path ScratchPrefs(const RecordingHeader& header) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orangebrawl-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder for the replay");
    Prefs scratch(pattern);
    for (const auto& [key, value] : header.prefs)
        scratch.SetInt(key, value);
    scratch.Flush();
    return pattern;
}

// The summary's numbers read as the trace writes them (FormatNumber: the
// shortest text that reads back, "5" rather than "5.0", null when not finite).
nlohmann::ordered_json Number(double value) {
    return nlohmann::ordered_json::parse(FormatNumber(value));
}

nlohmann::ordered_json Optional(const std::optional<int>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

std::string StartScene(const ProjectSettings& project, const SessionOptions& options) {
    if (!options.scene.empty()) return ResolveScene(project, options.scene);
    if (options.level) {
        char name[16];
        std::snprintf(name, sizeof name, "Street%02d", 2 + (*options.level - 1) % 9);
        return ResolveScene(project, name);
    }
    return project.scenes.front();
}

Session::Session(SessionOptions options, std::unique_ptr<AudioBackend> audio, int soundRate)
    : options_(std::move(options)) {
    ProjectSettings project = ProjectSettings::Load((Content::Root() / "project.json").string());
    contentVersion_ = project.version;
    if (!options_.replayPath.empty()) {
        recording_ = LoadRecording(options_.replayPath, contentVersion_);
        TakeRecordedChoices(recording_->header, options_);
        firstStartDefaults_ = recording_->header.run.count("firstStart") > 0;
    }
    if (!options_.inputScriptPath.empty()) script_.emplace(LoadInputScript(options_.inputScriptPath));
    seed_ = recording_ ? recording_->header.seed : options_.seed.value_or(1);
    scene_ = StartScene(project, options_);

    frameLimit_ = options_.frames;
    secondsLimit_ = options_.seconds;
    if (recording_ && !frameLimit_ && !secondsLimit_)
        frameLimit_ = static_cast<int64_t>(recording_->frames.size());
    if (options_.unattended && !frameLimit_ && !secondsLimit_) secondsLimit_ = options_.level ? 900 : 60;

    if (recording_) scratchFolder_ = ScratchPrefs(recording_->header);
    const std::filesystem::path prefsFolder =
        recording_
            ? scratchFolder_
            : (options_.dataDir.empty() ? Prefs::DefaultFolder() : std::filesystem::path(options_.dataDir));
    Random::Seed(seed_);
    try {
        runtime_ = std::make_unique<Runtime>(std::move(audio), prefsFolder, soundRate);
        if (!options_.settingsPath.empty())
            runtime_->SetDevice(std::make_unique<Device>(
                ProductSettings::Load(Content::Root() / "settings.json", options_.settingsPath),
                std::make_unique<SystemPlatform>(SystemPlatform::Opening::Trace)));
        runtime_->device->SetOffline(options_.offline);
        runtime_->http.SetCaFile(options_.caFile);
    } catch (...) {
        RemoveScratch();
        throw;
    }
}

void Session::RemoveScratch() {
    if (scratchFolder_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder_, ignored);
}

Session::~Session() {
    // The sources and the recorder go before the input that holds them, the
    // runtime (which saves the preferences) before its scratch folder.
    if (bot_) runtime_->input.RemoveSource(&*bot_);
    if (replayer_) runtime_->input.RemoveSource(&*replayer_);
    if (script_) runtime_->input.RemoveSource(&*script_);
    runtime_->input.SetFrameObserver(nullptr);
    recorder_.reset();
    replayer_.reset();
    bot_.reset();
    runtime_.reset();
    RemoveScratch();
}

void Session::Start() {
    Runtime& rt = *runtime_;
    Application::ResetQuit();
    if (options_.bot) {
        bot_.emplace(rt.world, options_.botSkill, seed_);
        rt.input.AddSource(&*bot_);
    }
    if (recording_) {
        replayer_.emplace(std::move(*recording_));
        recording_.reset();
        rt.input.AddSource(&*replayer_);
    }
    if (script_) rt.input.AddSource(&*script_);
    if (!options_.recordPath.empty()) {
        RecordingHeader header{seed_, {}, contentVersion_, {}};
        header.run["scene"] = scene_;
        if (options_.level) header.run["level"] = std::to_string(*options_.level);
        if (options_.difficulty) header.run["difficulty"] = std::to_string(*options_.difficulty);
        if (options_.hero) header.run["hero"] = std::to_string(*options_.hero);
        for (const auto& [key, value] : rt.prefs.Values())
            header.prefs[key] = value;
        if (firstStartDefaults_) header.run["firstStart"] = "1";
        recorder_.emplace(options_.recordPath, header);
        rt.input.SetFrameObserver([this](const InputFrame& f) { recorder_->Write(f); });
    }

    // However the run starts, a fresh install gets its first-start settings
    // before anything can sound. A recording keeps its saved state from before
    // them and says that they were written, so its replay writes them the same
    // way; a replay of a recording made before they existed plays without.
    if (firstStartDefaults_) WriteFirstStartDefaults();
    ApplyRunChoices({options_.level, options_.difficulty, options_.hero});
    rt.world.LoadSceneNow(scene_);
    startFrame_ = rt.world.time().frameCount;
    startTime_ = rt.world.time().time;
    wallStart_ = wallEnd_ = std::chrono::steady_clock::now();
}

int64_t Session::FramesRun() const {
    return runtime_->world.time().frameCount - startFrame_;
}

double Session::GameSeconds() const {
    return runtime_->world.time().time - startTime_;
}

bool Session::Over() const {
    if (Application::QuitRequested()) return true;
    if (frameLimit_ && FramesRun() >= *frameLimit_) return true;
    if (secondsLimit_ && GameSeconds() >= *secondsLimit_ - 1e-9) return true;
    if (!options_.unattended) return false;
    const GamePlayManager* gm = runtime_->world.FindObjectOfType<GamePlayManager>();
    return gm && gm->DecidedAt() >= 0 && Time::time() - gm->DecidedAt() >= 5;
}

void Session::Finish() {
    if (finished_) return;
    finished_ = true;
    wallEnd_ = std::chrono::steady_clock::now();
    runtime_->input.SetFrameObserver(nullptr);
    if (recorder_) recorder_->Finish();
}

std::string Session::Summary() const {
    World& world = runtime_->world;
    const GamePlayManager* level = world.FindObjectOfType<GamePlayManager>();
    std::optional<float> heroHealth = FighterTrace::HeroHealth(world);
    nlohmann::ordered_json s;
    s["scene"] = world.activeScene();
    s["level"] = Optional(options_.level);
    s["difficulty"] = Optional(options_.difficulty);
    s["outcome"] = level ? std::string(level->Outcome()) : std::string("running");
    s["frames"] = FramesRun();
    s["game_seconds"] = Number(GameSeconds());
    s["wall_seconds"] = Number(std::chrono::duration<double>(wallEnd_ - wallStart_).count());
    s["enemies_defeated"] = runtime_->fighters.enemiesDefeated();
    s["hero_health"] = heroHealth ? Number(*heroHealth) : nlohmann::ordered_json(nullptr);
    s["oranges_collected"] = level ? level->_collectedOranges : 0;
    return s.dump();
}

}  // namespace ob
