// The executable's command line: options, exit status and the run summary.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_process.h"

namespace {

struct Result {
    int status;
    std::string out;
};

// Runs the game with the given arguments, split at spaces.
Result RunGame(const std::string& args) {
    std::vector<std::string> argv = {std::string(OB_BINARY_DIR) + "/orangebrawl", "--data-dir",
                                     std::string(OB_BINARY_DIR) + "/test-data/cli"};
    std::istringstream words(args);
    for (std::string w; words >> w;)
        argv.push_back(w);
    Result r{-1, ""};
    r.status = ob::test::RunProcess(argv, &r.out);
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
                             "--headless --no-such-option", "--headless --level 51",
                             "--headless --frames 1 --settings /nonexistent/settings.json"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(RunGame(args).status, 2);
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
