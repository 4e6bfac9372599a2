// The same recording gives the same game, event for event, in fresh processes;
// a replay recorded again replays the same.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_process.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int RunHeadless(std::vector<std::string> args) {
    std::filesystem::create_directories(std::string(OB_BINARY_DIR) + "/test-data");
    args.insert(args.begin(), {std::string(OB_BINARY_DIR) + "/orangebrawl", "--headless"});
    return ob::test::RunProcess(args);
}

// [Main][Determinism] Two replays of one recording write identical traces, and a
// recording made while replaying replays to the same trace again.
TEST(MainDeterminism, ReplaysWriteIdenticalTraces) {
    const std::string rec = std::string(OB_TEST_DATA_DIR) + "/recordings/walk_jump_street01.rec";
    const std::string dir = std::string(OB_BINARY_DIR) + "/test-data/";
    ASSERT_EQ(RunHeadless({"--replay", rec, "--trace", dir + "det1.jsonl", "--record", dir + "again.rec"}),
              0);
    ASSERT_EQ(RunHeadless({"--replay", rec, "--trace", dir + "det2.jsonl"}), 0);
    ASSERT_EQ(RunHeadless({"--replay", dir + "again.rec", "--trace", dir + "det3.jsonl"}), 0);
    std::string a = Slurp(dir + "det1.jsonl"), b = Slurp(dir + "det2.jsonl"), c = Slurp(dir + "det3.jsonl");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a.find("\"from\":\"JUMP\",\"to\":\"AIR\""), std::string::npos) << "the recording jumps";
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
}

// [Main][Determinism] The autoplayer fighting the street's enemies plays the same
// game for the same seed and another game for another seed.
TEST(MainDeterminism, SeedsDecideTheFight) {
    const std::string dir = std::string(OB_BINARY_DIR) + "/test-data/";
    auto fight = [&](const char* seed, const char* name) {
        // Each fight starts on a fresh data folder, so each writes the same
        // first-start settings.
        std::filesystem::remove_all(dir + "fight-data");
        EXPECT_EQ(RunHeadless({"--scene", "Brawl", "--bot", "--seconds", "20", "--seed", seed, "--data-dir",
                               dir + "fight-data", "--trace", dir + name}),
                  0);
        return Slurp(dir + name);
    };
    std::string a = fight("5", "seed5a.jsonl"), b = fight("5", "seed5b.jsonl"), c = fight("6", "seed6.jsonl");
    EXPECT_NE(a.find("\"ev\":\"health\""), std::string::npos) << "somebody got hurt";
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// [Main][Determinism] A recording made with other content is refused with a clear message.
TEST(MainDeterminism, OtherContentIsRefused) {
    const std::string dir = std::string(OB_BINARY_DIR) + "/test-data/";
    std::ofstream(dir + "foreign.rec") << "{\"format\":\"orangebrawl-input\",\"version\":1,\"seed\":1,"
                                          "\"content\":\"another-game\",\"prefs\":{}}\n0 0\nend 1\n";
    EXPECT_EQ(RunHeadless({"--replay", dir + "foreign.rec"}), 2);
}

}  // namespace
