// A run recorded headless plays the same game when it is replayed, headless or
// in a window, on the recording's own saved state whatever the player has saved.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_process.h"

namespace {

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every file of a folder, by name.
std::map<std::string, std::string> Files(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = Slurp(entry.path());
    return files;
}

// The trace without what only one back end writes: the headless back end traces
// every sound it starts ("sfx", "music"); the window's sound back end traces
// none, and logs the sound device it opened ("audio: ...").
std::string GameEvents(const std::string& trace) {
    std::istringstream lines(trace);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"ev\":\"sfx\"") != std::string::npos ||
            line.find("\"ev\":\"music\"") != std::string::npos ||
            line.find("\"msg\":\"audio: ") != std::string::npos)
            continue;
        out += line + '\n';
    }
    return out;
}

int RunGame(std::vector<std::string> args) {
    args.insert(args.begin(), std::string(OB_BINARY_DIR) + "/orangebrawl");
    return ob::test::RunProcess(args);
}

// [Main][Replay] Level 1 played by the autoplayer as hero 1 and recorded headless
// gives the same trace replayed headless, and the same game events replayed in a
// window, although the player's own saves are on Insane; those saves are left as
// they were. ctest runs it under a virtual display.
TEST(MainDesktopReplay, ARecordedLevelPlaysTheSameOnBothBackEnds) {
    if (std::getenv("OB_DESKTOP_REPLAY") == nullptr)
        GTEST_SKIP() << "OB_DESKTOP_REPLAY not set (ctest sets it under a virtual display)";
    const std::filesystem::path dir = std::filesystem::path(OB_BINARY_DIR) / "test-data" / "desktop-replay";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "recorded");
    const std::string rec = (dir / "level1.rec").string(), player = (dir / "player").string();

    ASSERT_EQ(RunGame({"--headless", "--scene", "Sandbox", "--frames", "1", "--difficulty", "3", "--data-dir",
                       player}),
              0);
    const auto playerSaves = Files(player);
    ASSERT_FALSE(playerSaves.empty());

    ASSERT_EQ(
        RunGame({"--headless", "--level", "1", "--hero", "1", "--bot", "--seed", "11", "--data-dir",
                 (dir / "recorded").string(), "--record", rec, "--trace", (dir / "recorded.jsonl").string()}),
        0);
    ASSERT_EQ(RunGame({"--headless", "--replay", rec, "--data-dir", player, "--trace",
                       (dir / "headless.jsonl").string()}),
              0);
    ASSERT_EQ(RunGame({"--replay", rec, "--size", "320x240", "--data-dir", player, "--trace",
                       (dir / "desktop.jsonl").string()}),
              0);

    const std::string recorded = Slurp(dir / "recorded.jsonl");
    ASSERT_NE(recorded.find("\"msg\":\"LevelCompLeted\""), std::string::npos)
        << "the autoplayer wins level 1";
    EXPECT_EQ(Slurp(dir / "headless.jsonl"), recorded);
    EXPECT_EQ(GameEvents(Slurp(dir / "desktop.jsonl")), GameEvents(recorded));
    EXPECT_EQ(Files(player), playerSaves);
}

}  // namespace
