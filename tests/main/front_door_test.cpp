// The game from its front door, in fresh processes on fresh data folders: the
// privacy notice, the splash and the menu with its music; a second start that
// skips the notice; and a run straight into a level that is not silent.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_process.h"

namespace {

struct GameRun {
    std::vector<nlohmann::json> events;
    std::vector<std::string> Of(const std::string& kind, const std::string& key) const {
        std::vector<std::string> out;
        for (const nlohmann::json& e : events)
            if (e.value("ev", "") == kind) out.push_back(e.value(key, ""));
        return out;
    }
    const nlohmann::json* LastPref(const std::string& key) const {
        const nlohmann::json* found = nullptr;
        for (const nlohmann::json& e : events)
            if (e.value("ev", "") == "pref" && e.value("key", "") == key) found = &e;
        return found;
    }
    int64_t FrameOf(const std::string& kind, const std::string& key, const std::string& value) const {
        for (const nlohmann::json& e : events)
            if (e.value("ev", "") == kind && e.value(key, "") == value) return e.value("f", int64_t{-1});
        return -1;
    }
};

std::filesystem::path Fresh(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(OB_BINARY_DIR) / "test-data" / ("front-door-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

GameRun Play(const std::filesystem::path& dir, const std::string& trace, std::vector<std::string> extra) {
    std::vector<std::string> args = {std::string(OB_BINARY_DIR) + "/orangebrawl",
                                     "--headless",
                                     "--data-dir",
                                     (dir / "saves").string(),
                                     "--trace",
                                     (dir / trace).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(ob::test::RunProcess(args), 0);
    GameRun run;
    std::ifstream in(dir / trace);
    for (std::string line; std::getline(in, line);)
        run.events.push_back(nlohmann::json::parse(line));
    return run;
}

// [Main][FrontDoor] A fresh start answers the advertising question, then accepts
// the notice and reaches the menu with its music, the first-start settings on;
// the next start goes on without asking either.
TEST(MainFrontDoor, InitSplashMenuAndASecondStartSkipsTheNotice) {
    const std::filesystem::path dir = Fresh("accept");
    // Escape on the splash changes nothing.
    std::ofstream(dir / "accept.jsonl") << "{\"frame\": 10, \"click\": \"AdConsentYes\"}\n"
                                           "{\"frame\": 20, \"click\": \"AcceptButton\"}\n"
                                           "{\"frame\": 60, \"key\": \"Escape\"}\n";
    const GameRun first =
        Play(dir, "first.jsonl", {"--seconds", "6", "--input-script", (dir / "accept.jsonl").string()});
    EXPECT_EQ(first.Of("scene", "name"), (std::vector<std::string>{"Init", "Splash", "Menu"}));
    EXPECT_EQ(first.FrameOf("click", "widget", "AcceptButton"), 20);
    EXPECT_EQ(first.FrameOf("scene", "name", "Splash"), 20);
    // The splash holds the menu for its 3 s.
    EXPECT_GE(first.FrameOf("scene", "name", "Menu") - 20, 180);
    for (const char* key : {"So", "Mu", "Ha"}) {
        const nlohmann::json* pref = first.LastPref(key);
        ASSERT_NE(pref, nullptr) << key;
        EXPECT_EQ((*pref)["value"], 1) << key;
    }
    ASSERT_NE(first.LastPref("ConsentTaken"), nullptr);
    EXPECT_EQ((*first.LastPref("ConsentTaken"))["value"], 1);
    const nlohmann::json* consent = first.LastPref("ConsentValue");
    ASSERT_NE(consent, nullptr);
    EXPECT_EQ((*consent)["value"], 2);
    EXPECT_EQ(first.Of("music", "name"), std::vector<std::string>{"Menu"});
    EXPECT_GE(first.FrameOf("music", "name", "Menu"), first.FrameOf("scene", "name", "Menu"));

    // Same folder, no input: the notice goes in its first frame.
    const GameRun second = Play(dir, "second.jsonl", {"--seconds", "5"});
    EXPECT_EQ(second.Of("scene", "name"), (std::vector<std::string>{"Init", "Splash", "Menu"}));
    EXPECT_EQ(second.FrameOf("scene", "name", "Splash"), 1);
    EXPECT_TRUE(second.Of("click", "widget").empty());
    EXPECT_EQ(second.LastPref("So"), nullptr) << "nothing written again";
    EXPECT_EQ(second.FrameOf("scene", "name", "Menu") - 1, first.FrameOf("scene", "name", "Menu") - 20)
        << "the same splash, with or without Escape";
}

// [Main][FrontDoor] The policy link opens the privacy address; a declined notice moves on too, and asks again
// on the next start
TEST(MainFrontDoor, ADeclinedNoticeAsksAgain) {
    const std::filesystem::path dir = Fresh("decline");
    std::ofstream(dir / "decline.jsonl") << "{\"frame\": 3, \"click\": \"AdConsentNo\"}\n"
                                            "{\"frame\": 5, \"click\": \"PrivacyPolicyButton\"}\n"
                                            "{\"frame\": 10, \"click\": \"DeclineButton\"}\n";
    const GameRun first =
        Play(dir, "first.jsonl", {"--seconds", "1", "--input-script", (dir / "decline.jsonl").string()});
    // The policy opens (traced headless) and the notice stays until it is answered.
    EXPECT_EQ(first.FrameOf("open", "url", "https://orangebrawl.example/privacy"), 5);
    EXPECT_EQ(first.FrameOf("scene", "name", "Splash"), 10);
    ASSERT_NE(first.LastPref("ConsentValue"), nullptr);
    EXPECT_EQ((*first.LastPref("ConsentValue"))["value"], 1);
    const GameRun second = Play(dir, "second.jsonl", {"--seconds", "2", "--offline"});
    EXPECT_EQ(second.Of("scene", "name"), std::vector<std::string>{"Init"});
    EXPECT_EQ(second.FrameOf("log", "msg", "Show text"), 1) << "offline, the notice shows its buttons";
}

// [Main][FrontDoor] A fresh data folder straight into level 1 plays sound effects and music
TEST(MainFrontDoor, AFreshLevelRunIsNotSilent) {
    const std::filesystem::path dir = Fresh("level");
    const GameRun run = Play(dir, "level.jsonl", {"--level", "1", "--bot", "--seed", "4", "--seconds", "30"});
    EXPECT_EQ(run.FrameOf("pref", "key", "So"), 0);
    EXPECT_FALSE(run.Of("music", "name").empty());
    EXPECT_GT(run.Of("sfx", "name").size(), 5u);
}

}  // namespace
