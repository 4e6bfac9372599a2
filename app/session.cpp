/*
 * Runs one game from options to summary. The constructor settles the seed, start scene, limits and
 * preferences folder and builds the Runtime; Start attaches the input sources and the recorder and
 * loads the scene; Over tells the caller when to stop, and Finish closes the recording. A replay
 * feeds its header through the same options a fresh run uses, so both start alike, but plays on
 * saves laid into a scratch folder. Start must run once before the counters or Over are used,
 * since they measure from the frame and time it notes.
 */
#include "app/session.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <signal.h>
#include <unistd.h>

#include "app/flow/first_start.h"
#include "app/run_choices.h"
#include "engine/core/application.h"
#include "engine/core/content_root.h"
#include "engine/core/output_file.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/device/system_platform.h"
#include "game/level/game_play_manager.h"
#include "game/menu/menu_handler_script.h"

namespace ob {

namespace {

// A build index or a name from the project settings.
std::string ResolveScene(const ProjectSettings& project, const std::string& value) {
    // Only a value made of digits counts as an index, so "-1" or "3a" is looked up as a scene
    // name. With 20 scenes the range is 0 to 19; with none it is 0 to -1, which refuses every
    // index.
    if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos) {
        std::string error;
        const ChoiceRange range{0, static_cast<int64_t>(project.scenes.size()) - 1};
        std::optional<int64_t> index = ParseChoice(value, range, error);
        if (!index) throw ContentError("scene index " + value + " is " + error);
        return project.scenes[static_cast<size_t>(*index)];
    }
    if (!project.SceneIndex(value))
        throw ContentError("scene \"" + value + "\" is not in the build settings");
    return value;
}

// The recording's choices start the same game; they are checked as the command
// line checks them.
void TakeRecordedChoices(const RecordingHeader& header, const std::string& file, SessionOptions& options) {
    const auto& run = header.run;
    // Dropping a choice this code does not know could start a different game from the recorded
    // one, so the replay is refused.
    for (const auto& [key, value] : run)
        if (key != "scene" && key != "level" && key != "difficulty" && key != "hero" && key != "firstStart")
            throw RecordingError(RecordingError::Kind::Malformed, file, 1,
                                 "unknown run choice \"" + key + "\"");
    // A recorded first start wrote the first-start settings; only "1" says so.
    if (auto it = run.find("firstStart"); it != run.end() && it->second != "1")
        throw RecordingError(RecordingError::Kind::Malformed, file, 1,
                             "run choice firstStart " + it->second + " is not 1");
    // Recorded values replace those already in the options; a choice the header lacks keeps the
    // option's value.
    if (auto it = run.find("scene"); it != run.end()) options.scene = it->second;
    auto number = [&](const char* key, const ChoiceRange& range, std::optional<int>& out) {
        auto it = run.find(key);
        if (it == run.end()) return;
        std::string error;
        std::optional<int64_t> value = ParseChoice(it->second, range, error);
        if (!value)
            throw RecordingError(RecordingError::Kind::Malformed, file, 1,
                                 std::string("run choice ") + key + " " + it->second + " is " + error);
        out = static_cast<int>(*value);
    };
    number("level", kLevelRange, options.level);
    number("difficulty", kDifficultyRange, options.difficulty);
    number("hero", kHeroRange, options.hero);
}

constexpr std::string_view kScratchPrefix = "orangebrawl-replay-";

// Scratch folders of replays whose process is gone (killed, or crashed before
// its session ended) are removed by the next replay. Their names carry the pid:
// "orangebrawl-replay-<pid>-XXXXXX".
void RemoveStaleScratch(const std::filesystem::path& temp) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kScratchPrefix)) continue;
        std::string error;
        const std::string_view rest = std::string_view(name).substr(kScratchPrefix.size());
        const size_t dash = rest.find('-');
        // For "orangebrawl-replay-412-ab12cd" the rest is "412-ab12cd", the dash is at 3 and the
        // pid is 412. The lower bound of 1 matters, because kill takes 0 and negative numbers as
        // process groups.
        std::optional<int64_t> pid = ParseChoice(rest.substr(0, dash), {1, INT32_MAX}, error);
        if (dash == std::string_view::npos || !pid) continue;
        // Signal 0 delivers nothing and just tests for the process. ESRCH means it is gone; EPERM
        // means it exists but belongs to another user, so that folder stays.
        if (::kill(static_cast<pid_t>(*pid), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            std::filesystem::remove_all(it->path(), ignored);
        }
    }
}

// The saved preferences of a recording, laid into a scratch folder so a
// replay starts from them and never touches the player's own saves.
std::filesystem::path ScratchPrefs(const RecordingHeader& header) {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    RemoveStaleScratch(temp);
    std::string pattern =
        (temp / (std::string(kScratchPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    // mkdtemp creates the folder and writes its unique name over the X's, so `pattern` is the real
    // path from here on.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder for the replay");
    // Until this function returns, nothing else knows the folder's path, so a failure has to
    // remove it here.
    try {
        Prefs scratch(pattern);
        for (const auto& [key, value] : header.prefs)
            scratch.SetInt(key, value);
        if (!scratch.Flush()) throw std::runtime_error("cannot lay the recorded saves into " + pattern);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove_all(pattern, ignored);
        throw;
    }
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

int LevelSceneOffsetForRun(const SessionOptions& options) {
    // SplitMix64 over the seed and the level: a fixed street for each pair that
    // leaves the game's own generator untouched.
    uint64_t z =
        options.seed.value_or(1) * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(options.level.value_or(1));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    constexpr int kFirstOffset = 3, kOffsets = 8;  // the streets at offsets 3..10 from the menu
    // The remainder is 0 to 7, so the result is 3 to 10: a remainder of 5 gives offset 8.
    return kFirstOffset + static_cast<int>(z % kOffsets);
}

// An explicit scene wins over a level, and a level over the first scene of the build settings. A
// recorded scene arrives in options.scene, so its replay does not work the street out again.
std::string StartScene(const ProjectSettings& project, const SessionOptions& options) {
    if (!options.scene.empty()) return ResolveScene(project, options.scene);
    if (options.level) {
        const int plannedIndex =
            PlanLevel(project, *options.level, LevelSceneOffsetForRun(options)).buildIndex;
        if (plannedIndex < 0 || plannedIndex >= static_cast<int>(project.scenes.size()))
            throw ContentError("level " + std::to_string(*options.level) +
                               " has no scene in the build settings");
        return project.scenes[static_cast<size_t>(plannedIndex)];
    }
    if (project.scenes.empty()) throw ContentError("the build settings list no scene");
    return project.scenes.front();
}

Session::Session(SessionOptions options, std::unique_ptr<AudioBackend> audio, int soundRate)
    : options_(std::move(options)) {
    ProjectSettings project = ProjectSettings::Load((Content::Root() / "project.json").string());
    contentVersion_ = project.version;
    if (!options_.replayPath.empty()) {
        recording_ = LoadRecording(options_.replayPath, contentVersion_);
        // The recording is taken in before the scene is settled, because its choices overwrite the
        // options StartScene reads.
        TakeRecordedChoices(recording_->header, options_.replayPath, options_);
        firstStartDefaults_ = recording_->header.run.count("firstStart") > 0;
    }
    if (!options_.inputScriptPath.empty()) script_.emplace(LoadInputScript(options_.inputScriptPath));
    seed_ = recording_ ? recording_->header.seed : options_.seed.value_or(1);
    scene_ = StartScene(project, options_);

    frameLimit_ = options_.frames;
    secondsLimit_ = options_.seconds;
    if (recording_ && !frameLimit_ && !secondsLimit_)
        frameLimit_ = static_cast<int64_t>(recording_->frames.size());
    // A replay that just got its frame limit is left alone. Otherwise an unattended run ends after
    // 900 game seconds with a level, or 60 without, so it cannot go on for ever.
    if (options_.unattended && !frameLimit_ && !secondsLimit_) secondsLimit_ = options_.level ? 900 : 60;

    if (recording_) scratchFolder_ = ScratchPrefs(recording_->header);
    const std::filesystem::path prefsFolder =
        recording_
            ? scratchFolder_
            : (options_.dataDir.empty() ? Prefs::DefaultFolder() : std::filesystem::path(options_.dataDir));
    // Seeding comes before the Runtime is built, so numbers drawn from Random during construction
    // or scene loading follow the seed too.
    Random::Seed(seed_);
    // A constructor that throws gets no destructor call for its object, so the scratch folder must
    // be removed here.
    try {
        runtime_ = std::make_unique<Runtime>(std::move(audio), prefsFolder, soundRate);
        if (!options_.settingsPath.empty())
            runtime_->SetDevice(std::make_unique<Device>(
                ProductSettings::Load(Content::Root() / "settings.json", options_.settingsPath),
                std::make_unique<SystemPlatform>(SystemPlatform::Opening::Trace)));
        // This waits until the device may have been replaced above, or the new one would miss the
        // setting.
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
        // The recording moves into the replayer, so from here on recording_ no longer tells a
        // replay from a fresh run.
        replayer_.emplace(std::move(*recording_));
        recording_.reset();
        rt.input.AddSource(&*replayer_);
    }
    if (script_) rt.input.AddSource(&*script_);
    if (!options_.recordPath.empty()) {
        RecordingHeader header{seed_, {}, contentVersion_, {}};
        // The resolved scene is written, not the option, so a street picked from the seed and
        // level stays fixed for the replay.
        header.run["scene"] = scene_;
        if (options_.level) header.run["level"] = std::to_string(*options_.level);
        if (options_.difficulty) header.run["difficulty"] = std::to_string(*options_.difficulty);
        if (options_.hero) header.run["hero"] = std::to_string(*options_.hero);
        // The values are copied before ApplyRunChoices saves the difficulty, so the header holds
        // the saves as they were; a replay applies the recorded difficulty again itself.
        for (const auto& [key, value] : rt.prefs.Values())
            header.prefs[key] = value;
        if (firstStartDefaults_) header.run["firstStart"] = "1";
        try {
            recorder_.emplace(options_.recordPath, header);
        } catch (const RecordingError& e) {
            throw OutputError(e.what());
        }
        rt.input.SetFrameObserver([this](const InputFrame& f) { recorder_->Write(f); });
    }

    // However the run starts, a fresh install gets its first-start settings
    // before anything can sound. A recording keeps its saved state from before
    // them and says that they were written, so its replay writes them the same
    // way; a replay of a recording made before they existed plays without.
    if (firstStartDefaults_) WriteFirstStartDefaults();
    ApplyRunChoices({options_.level, options_.difficulty, options_.hero});
    rt.world.LoadSceneNow(scene_);
    // Counting starts here, so frames and time from before the scene was loaded stay out of the
    // limits and the summary.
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
    // Game time adds up from floating-point steps, so a total such as 59.9999999999 must count as
    // 60 and not cost another frame.
    if (secondsLimit_ && GameSeconds() >= *secondsLimit_ - 1e-9) return true;
    if (!options_.unattended) return false;
    const GamePlayManager* gm = runtime_->world.FindObjectOfType<GamePlayManager>();
    // A negative DecidedAt means the level is still undecided. Once decided, an unattended run
    // goes on for 5 more seconds: decided at 42, it is over at 47.
    return gm && gm->DecidedAt() >= 0 && Time::time() - gm->DecidedAt() >= 5;
}

// Later calls return the first result and keep the first wall time. Without a recorder the answer
// is true, since there was nothing to write.
bool Session::Finish() {
    if (finished_) return recordingWritten_;
    finished_ = true;
    wallEnd_ = std::chrono::steady_clock::now();
    // The observer is detached before the recorder finishes, so no frame is written to a closed
    // recording.
    runtime_->input.SetFrameObserver(nullptr);
    recordingWritten_ = !recorder_ || recorder_->Finish();
    return recordingWritten_;
}

// Call this after Finish: until then wallEnd_ still equals wallStart_ and wall_seconds reads 0.
// Absent choices, hero health and frame timing are written as null, while a scene without a level
// manager reports "running" and 0 oranges.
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
    s["median_frame_ms"] = frameClock_.frames() > 0 ? Number(frameClock_.MedianSeconds() * 1e3)
                                                    : nlohmann::ordered_json(nullptr);
    return s.dump();
}

}  // namespace ob
