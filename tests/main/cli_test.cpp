// The executable's command line: options, exit status and the run summary.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_process.h"

namespace {

struct Result {
    int status;
    std::string out, err;
};

// Runs the game with the given arguments, split at spaces.
Result RunGame(const std::string& args) {
    std::vector<std::string> argv = {std::string(OB_BINARY_DIR) + "/orangebrawl", "--data-dir",
                                     std::string(OB_BINARY_DIR) + "/test-data/cli"};
    std::istringstream words(args);
    for (std::string w; words >> w;)
        argv.push_back(w);
    Result r{-1, "", ""};
    r.status = ob::test::RunProcess(argv, &r.out, &r.err);
    return r;
}

std::string LastLine(const std::string& s) {
    size_t end = s.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    size_t start = s.rfind('\n', end);
    return s.substr(start == std::string::npos ? 0 : start + 1,
                    end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// [Main][Cli] A headless run ends at its frame bound and prints the summary last.
TEST(MainCli, HeadlessRunPrintsSummary) {
    Result r = RunGame("--headless --scene Sandbox --frames 120 --seed 3");
    ASSERT_EQ(r.status, 0) << r.out;
    auto j = nlohmann::json::parse(LastLine(r.out));
    EXPECT_EQ(j["scene"], "Sandbox");
    EXPECT_EQ(j["outcome"], "running");
    EXPECT_EQ(j["frames"], 120);
    EXPECT_NEAR(j["game_seconds"].get<double>(), 2.0, 1e-3);
    for (const char* key :
         {"level", "difficulty", "wall_seconds", "enemies_defeated", "hero_health", "oranges_collected"})
        EXPECT_TRUE(j.contains(key)) << key;
    // The median of the 120 timed frames lies within the run's wall time.
    ASSERT_TRUE(j["median_frame_ms"].is_number()) << r.out;
    EXPECT_GT(j["median_frame_ms"].get<double>(), 0);
    EXPECT_LT(j["median_frame_ms"].get<double>(), j["wall_seconds"].get<double>() * 1e3);
}

// [Main][Cli] Bad arguments and unknown scenes exit with status 2.
TEST(MainCli, BadArgumentsExitWithTwo) {
    for (const char* args : {"--headless --frames -3", "--headless --scene Nowhere", "--headless --scene 99",
                             "--headless --no-such-option", "--headless --level 51",
                             "--headless --frames 1 --settings /nonexistent/settings.json"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(RunGame(args).status, 2);
    }
}

// [Main][Cli] A number that is not finite or out of range is refused with the
// value and the reason, never run (nan used to pass the positive check and the
// run never ended).
TEST(MainCli, BadNumbersNameTheValueAndTheReason) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--headless --seconds nan", "--seconds: nan is not a finite number"},
        {"--headless --seconds inf", "--seconds: inf is not a finite number"},
        {"--headless --seconds 0", "--seconds: 0 is out of range (above 0)"},
        {"--headless --bot --bot-skill nan", "--bot-skill: nan is not a finite number"},
        {"--headless --bot --bot-skill 1.5", "--bot-skill: 1.5 is out of range (0 to 1)"},
        {"--headless --scene 99999999999999999999",
         "scene index 99999999999999999999 is out of range (0 to "},
        {"--headless --level 99", "--level: 99 is out of range (1 to 50)"},
        {"--headless --difficulty -1", "--difficulty: -1 is out of range (0 to 3)"},
        {"--headless --frames 1e3", "--frames: 1e3 is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Result r = RunGame(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// [Main][Cli] An output that cannot be written ends the run with a message and
// status 1 (a full disk used to pass silently with status 0), and a device is
// never replaced by a file.
TEST(MainCli, OutputsThatCannotBeWrittenExitWithOne) {
    const std::string dir = std::string(OB_BINARY_DIR) + "/test-data/cli-outputs";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/a-folder");
    for (const char* option : {"--trace", "--audio-out", "--record"}) {
        for (const std::string& target :
             {std::string("/dev/full"), dir + "/missing/out", dir + "/a-folder"}) {
            SCOPED_TRACE(std::string(option) + " " + target);
            Result r = RunGame(std::string("--headless --scene Sandbox --frames 5 ") + option + " " + target);
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find(target), std::string::npos) << r.err;
        }
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/a-folder"));
    EXPECT_TRUE(std::filesystem::is_empty(dir + "/a-folder"));
}

// [Main][Cli] Two games won side by side on one data folder keep every win (40
// rounds of two parallel wins used to save 40, not 80): the second waits for the
// folder.
TEST(MainCli, ParallelWinsOnOneFolderAreAllSaved) {
    const std::string dir = std::string(OB_BINARY_DIR) + "/test-data/cli-parallel";
    std::filesystem::remove_all(dir);
    const std::vector<std::string> argv = {std::string(OB_BINARY_DIR) + "/orangebrawl",
                                           "--headless",
                                           "--level",
                                           "1",
                                           "--bot",
                                           "--seed",
                                           "3",
                                           "--data-dir",
                                           dir};
    const int kRounds = 10;
    int wins = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::string out[2];
        int status[2] = {-1, -1};
        std::thread other([&] { status[1] = ob::test::RunProcess(argv, &out[1]); });
        status[0] = ob::test::RunProcess(argv, &out[0]);
        other.join();
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(status[i], 0);
            wins += nlohmann::json::parse(LastLine(out[i]))["outcome"] == "win";
        }
    }
    ASSERT_EQ(wins, 2 * kRounds);
    std::ifstream prefs(dir + "/prefs.txt");
    std::string line;
    int levelsDone = -1;
    while (std::getline(prefs, line))
        if (line.starts_with("LevelsDone ")) levelsDone = std::stoi(line.substr(11));
    EXPECT_EQ(levelsDone, 2 * kRounds);
}

// A copy of the game's content with `change` applied, for runs on broken content.
std::string BrokenContent(const std::string& name,
                          const std::function<void(const std::filesystem::path&)>& change) {
    const std::filesystem::path dir =
        std::filesystem::path(OB_BINARY_DIR) / "test-data" / "broken-content" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir.parent_path());
    std::filesystem::copy(OB_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
    change(dir);
    return dir.string();
}

void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << s;
}

// [Main][Cli] Content that could never play to an end, or could not load, ends
// the run at once with status 2 and the reason (such levels used to run to the
// time limit and exit 0 with outcome "running"; a template naming itself
// overflowed the stack).
TEST(MainCli, BrokenContentExitsWithTwoAndTheReason) {
    namespace fs = std::filesystem;
    const fs::path level1 = "resources/Levels/Level1.json";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"no-waves",
         [&](const fs::path& d) {
             std::ofstream(d / level1, std::ios::trunc)
                 << R"({"name": "Level1", "components": [{"type": "LevelDesignScript", "_level": 1, "_waves": []}]})";
         },
         "level 1: no waves"},
        {"empty-wave",
         [&](const fs::path& d) {
             std::ofstream(d / level1, std::ios::trunc)
                 << R"({"name": "Level1", "components": [{"type": "LevelDesignScript", "_level": 1,
                       "_waves": [{"stillEnemies": [], "waweEnemies": [], "bossEnemies": []}]}]})";
         },
         "level 1: wave 1 has no enemies"},
        {"negative-spawn",
         [&](const fs::path& d) {
             Replace(d / level1, "\"_maxSpawnEnemyCount\": 2", "\"_maxSpawnEnemyCount\": -1");
         },
         "level 1: wave 1: _maxSpawnEnemyCount -1 is out of range"},
        {"missing-level", [&](const fs::path& d) { fs::remove(d / level1); },
         "level 1: no level design \"Levels/Level1\""},
        {"no-spawn-point",
         [&](const fs::path& d) {
             Replace(d / "scenes/Street01.json", "\"PlayerSpawnPos\"", "\"SomewhereElse\"");
         },
         "level 1: the scene has no \"PlayerSpawnPos\""},
        {"self-template",
         [&](const fs::path& d) {
             std::ofstream(d / "templates/street/CityBlock.json", std::ios::trunc)
                 << R"({"name": "CityBlock", "children": [{"prefab": "templates/street/CityBlock"}]})";
         },
         "template cycle: templates/street/CityBlock \u2192 templates/street/CityBlock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string content = BrokenContent(c.name, c.change);
        Result r = RunGame("--headless --level 1 --seconds 5 --content " + content);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        fs::remove_all(content);
    }
}

}  // namespace

// [Main][Cli] An input script with a bad line stops the run with status 2; its
// clicks on buttons that are not there are logged and the run goes on.
TEST(MainCli, InputScriptBadLinesExitWithTwo) {
    const std::string dir = std::string(OB_BINARY_DIR) + "/test-data/cli";
    std::filesystem::create_directories(dir);
    const std::string bad = dir + "/bad-steps.jsonl", fine = dir + "/steps.jsonl";
    std::ofstream(bad) << "{\"frame\": 1, \"key\": \"Z\"}\n{\"frame\": 2, \"key\": \"Zed\"}\n";
    std::ofstream(fine)
        << "{\"frame\": 2, \"click\": \"NoSuchButton\"}\n{\"frame\": 3, \"key\": \"Escape\"}\n";
    EXPECT_EQ(RunGame("--headless --scene Sandbox --frames 10 --input-script " + bad).status, 2);
    Result r = RunGame("--headless --scene Sandbox --frames 10 --input-script " + fine);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(nlohmann::json::parse(LastLine(r.out))["frames"], 10);
    EXPECT_EQ(
        RunGame("--headless --scene Sandbox --frames 10 --input-script " + dir + "/missing.jsonl").status, 2);
}
