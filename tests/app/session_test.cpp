// One run of the game: its start scene, when it is over, its summary, and a
// replay that plays on the recording's saved state and leaves none behind.
#include "app/session.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/content_root.h"
#include "engine/headless/audio_headless.h"
#include "engine/headless/runner.h"

namespace ob {
namespace {

std::filesystem::path DataDir(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(OB_BINARY_DIR) / "test-data" / "session" / name;
    std::filesystem::remove_all(dir);
    return dir;
}

// Steps a started session headless until it is over (or `cap` frames).
int64_t RunToEnd(Session& session, int64_t cap = 100000) {
    const int64_t start = session.world().time().frameCount;
    const int64_t frames = HeadlessRunner::Run(
        session.world(), [&] { return session.Over() || session.world().time().frameCount - start >= cap; });
    session.Finish();
    return frames;
}

// [App][Session] The start scene: a build index or a name; for a level the
// street the menus load for it (levels 1 to 9 their own, later ones one of
// Street03..Street10 fixed by the seed); else the first of the build order.
TEST(AppSession, StartSceneByIndexNameOrLevel) {
    const ProjectSettings project = ProjectSettings::Load((Content::Root() / "project.json").string());
    struct Case {
        std::string scene;
        std::optional<int> level;
        std::string expected;
    } cases[] = {
        {"", std::nullopt, "Init"}, {"2", std::nullopt, "Menu"}, {"Street05", std::nullopt, "Street05"},
        {"Sandbox", 3, "Sandbox"},  {"", 1, "Street01"},         {"", 9, "Street09"},
        {"Brawl", 1, "Brawl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " level " + std::to_string(c.level.value_or(0)));
        SessionOptions options;
        options.scene = c.scene;
        options.level = c.level;
        EXPECT_EQ(StartScene(project, options), c.expected);
    }
    // Later levels play in one of the streets at offsets 3..10 from the menu,
    // the same one for the same seed and level.
    std::set<std::string> drawn;
    for (int level : {10, 27, 50})
        for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
            SessionOptions options;
            options.level = level;
            options.seed = seed;
            const std::string scene = StartScene(project, options);
            EXPECT_EQ(StartScene(project, options), scene);
            const int index = *project.SceneIndex(scene);
            EXPECT_GE(index, 5) << scene;
            EXPECT_LE(index, 12) << scene;
            drawn.insert(scene);
        }
    EXPECT_GE(drawn.size(), 4u) << "the seed chooses among the streets";
    for (const char* bad : {"Nowhere", "16", "99"}) {
        SessionOptions options;
        options.scene = bad;
        EXPECT_THROW(StartScene(project, options), ContentError) << bad;
    }
}

// [App][Session] A run is over at its frame or time bound; one nobody watches
// ends after a minute without a bound; a watched one goes on.
TEST(AppSession, RunsEndAtTheirBounds) {
    struct Case {
        const char* name;
        std::optional<int64_t> frames;
        std::optional<double> seconds;
        bool unattended;
        int64_t expected;
    } cases[] = {
        {"frames", 10, std::nullopt, false, 10},
        {"seconds", std::nullopt, 0.5, true, 30},
        {"a minute", std::nullopt, std::nullopt, true, 3600},
        {"watched", std::nullopt, std::nullopt, false, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionOptions options;
        options.scene = "Sandbox";
        options.dataDir = DataDir("bounds").string();
        options.frames = c.frames;
        options.seconds = c.seconds;
        options.unattended = c.unattended;
        Session session(options, std::make_unique<HeadlessAudioBackend>());
        session.Start();
        EXPECT_EQ(RunToEnd(session, 4000), c.expected);
        if (c.expected < 4000) {
            nlohmann::json summary = nlohmann::json::parse(session.Summary());
            EXPECT_EQ(summary["frames"], c.expected);
        }
    }
}

// [App][Session] The summary has its keys in their order, and numbers as the
// trace writes them; a run whose loop timed no frame has no median frame.
TEST(AppSession, SummaryKeysInOrder) {
    SessionOptions options;
    options.scene = "Brawl";
    options.level = 2;
    options.dataDir = DataDir("summary").string();
    options.frames = 60;
    Session session(options, std::make_unique<HeadlessAudioBackend>());
    session.Start();
    RunToEnd(session);
    const std::string text = session.Summary();
    const nlohmann::ordered_json summary = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : summary.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"scene", "level", "difficulty", "outcome", "frames",
                                              "game_seconds", "wall_seconds", "enemies_defeated",
                                              "hero_health", "oranges_collected", "median_frame_ms"}));
    EXPECT_TRUE(summary["median_frame_ms"].is_null()) << "no frame was timed: " << text;
    EXPECT_NE(text.find("{\"scene\":\"Brawl\",\"level\":2,\"difficulty\":null,"), std::string::npos) << text;
    EXPECT_NE(text.find(",\"frames\":60,"), std::string::npos) << text;
    EXPECT_NE(text.find(",\"hero_health\":25,"), std::string::npos)
        << "a whole number prints as one: " << text;
}

// [App][Session] A replay takes the recording's seed, scene and choices, plays on
// the saved state it was made with in a scratch folder that goes with the
// session, and ends with the recording; the player's saves are not read.
TEST(AppSession, ReplayPlaysOnTheRecordedSavesAndLeavesNoneBehind) {
    const std::filesystem::path rec = DataDir("replay.rec");
    std::filesystem::create_directories(rec.parent_path());
    SessionOptions recordOptions;
    recordOptions.level = 3;
    recordOptions.difficulty = 1;
    recordOptions.hero = 2;
    recordOptions.seed = 42;
    recordOptions.bot = true;
    recordOptions.frames = 90;
    recordOptions.dataDir = DataDir("recorded").string();
    recordOptions.recordPath = rec.string();
    {
        Session recording(recordOptions, std::make_unique<HeadlessAudioBackend>());
        recording.runtime().prefs.SetInt("Dj", 1);
        recording.Start();
        RunToEnd(recording);
    }

    SessionOptions replayOptions;
    replayOptions.replayPath = rec.string();
    replayOptions.dataDir = DataDir("player").string();
    std::filesystem::path scratch;
    {
        Session replay(replayOptions, std::make_unique<HeadlessAudioBackend>());
        EXPECT_EQ(replay.seed(), 42u);
        EXPECT_EQ(replay.scene(), "Street03");
        EXPECT_EQ(replay.options().level, 3);
        EXPECT_EQ(replay.options().difficulty, 1);
        EXPECT_EQ(replay.options().hero, 2);
        scratch = replay.runtime().prefs.Folder();
        EXPECT_NE(scratch, replayOptions.dataDir);
        EXPECT_EQ(replay.runtime().prefs.GetInt("Dj", 0), 1);
        replay.Start();
        EXPECT_TRUE(replay.replaying());
        EXPECT_EQ(RunToEnd(replay), 90);
        EXPECT_TRUE(std::filesystem::exists(scratch));
    }
    EXPECT_FALSE(std::filesystem::exists(scratch));
    EXPECT_FALSE(std::filesystem::exists(replayOptions.dataDir));
}

// This process's replay scratch folders (other replays may run beside the tests).
int ScratchFolders() {
    const std::string mine = "orangebrawl-replay-" + std::to_string(::getpid()) + "-";
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
        n += entry.path().filename().string().starts_with(mine);
    return n;
}

// Writes a recording of two idle frames whose header carries `run`.
std::filesystem::path RecordingWithChoices(const std::string& name, const std::string& run) {
    const std::filesystem::path rec = DataDir(name);
    std::filesystem::create_directories(rec.parent_path());
    const ProjectSettings project = ProjectSettings::Load((Content::Root() / "project.json").string());
    std::ofstream(rec) << R"({"format":"orangebrawl-input","version":1,"seed":1,"content":")"
                       << project.version << R"(","prefs":{},"run":)" << run << "}\n0 0\n=\nend 2\n";
    return rec;
}

// [App][Session] A recording's choices are checked as the command line checks
// them; a refused replay leaves no scratch folder behind.
TEST(AppSession, RecordedChoicesOutOfRangeRefuseTheReplay) {
    struct Case {
        const char* run;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"scene":"Street02","level":"99"})", "run choice level 99 is out of range (1 to 50)"},
        {R"({"scene":"Street02","level":"-7"})", "run choice level -7 is out of range (1 to 50)"},
        {R"({"level":"99999999999999999999"})", "run choice level 99999999999999999999 is out of range"},
        {R"({"difficulty":"4"})", "run choice difficulty 4 is out of range (0 to 3)"},
        {R"({"hero":"-1"})", "run choice hero -1 is out of range (0 or more)"},
        {R"({"hero":"two"})", "run choice hero two is not a whole number"},
        {R"({"lvl":"3"})", "unknown run choice \"lvl\""},
    };
    const int before = ScratchFolders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        SessionOptions options;
        options.replayPath = RecordingWithChoices("choices.rec", c.run).string();
        options.dataDir = DataDir("choices").string();
        try {
            Session session(options, std::make_unique<HeadlessAudioBackend>());
            ADD_FAILURE() << "the replay was accepted";
        } catch (const RecordingError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    {
        SessionOptions options;
        options.replayPath = RecordingWithChoices("scene.rec", R"({"scene":"99"})").string();
        options.dataDir = DataDir("choices").string();
        EXPECT_THROW(Session(options, std::make_unique<HeadlessAudioBackend>()), ContentError);
    }
    EXPECT_EQ(ScratchFolders(), before);
}

// [App][Session] The scratch folder of a replay whose process was killed is
// removed by the next replay; one of a live process is left alone.
TEST(AppSession, NextReplayRemovesTheScratchOfAKilledOne) {
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const auto temp = std::filesystem::temp_directory_path();
    const auto stale = temp / ("orangebrawl-replay-" + std::to_string(gone) + "-abcdef");
    const auto live = temp / ("orangebrawl-replay-" + std::to_string(::getppid()) + "-abcdef");
    std::filesystem::create_directories(stale / "inside");
    std::filesystem::create_directories(live);

    SessionOptions options;
    options.replayPath = RecordingWithChoices("stale.rec", R"({"scene":"Sandbox"})").string();
    options.dataDir = DataDir("stale").string();
    { Session replay(options, std::make_unique<HeadlessAudioBackend>()); }
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
    std::filesystem::remove_all(live);
}

}  // namespace
}  // namespace ob
