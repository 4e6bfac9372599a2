// The executable's command line: options, exit status and the run summary.
#include <filesystem>
#include <sstream>
#include <string>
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
}

// [Main][Cli] Bad arguments and unknown scenes exit with status 2.
TEST(MainCli, BadArgumentsExitWithTwo) {
    for (const char* args : {"--headless --frames -3", "--headless --scene Nowhere", "--headless --scene 99",
                             "--headless --no-such-option", "--headless --level 51"}) {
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

}  // namespace
