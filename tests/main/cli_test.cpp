// The executable's command line: options, exit status and the run summary.
#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace {

struct Result {
    int status;
    std::string out;
};

// Runs the game with fixed arguments (no outside input reaches the shell).
Result RunGame(const std::string& args) {
    std::string cmd = std::string(OB_BINARY_DIR) + "/orangebrawl --data-dir " + OB_BINARY_DIR +
                      "/test-data/cli " + args + " 2>/dev/null";
    Result r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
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

}  // namespace
