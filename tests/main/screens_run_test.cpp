// The in-game screens end to end: levels played headless by the autoplayer in
// fresh processes, the screens' buttons clicked by an input script, and a
// recording of it replayed.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/prefs_file.h"
#include "support/run_process.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::vector<nlohmann::json> events;

    // The first event of a kind with key == value, or null.
    const nlohmann::json* Find(const std::string& kind, const std::string& key,
                               const nlohmann::json& value) const {
        for (const nlohmann::json& e : events)
            if (e.value("ev", "") == kind && e.contains(key) && e[key] == value) return &e;
        return nullptr;
    }
    std::vector<int> Prefs(const std::string& key) const {
        std::vector<int> values;
        for (const nlohmann::json& e : events)
            if (e.value("ev", "") == "pref" && e.value("key", "") == key)
                values.push_back(e["value"].get<int>());
        return values;
    }
    // The events tools read from the screens, in order, once the run plays (a
    // replay lays its saved state out before its first frame).
    std::vector<nlohmann::json> ScreenEvents() const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& e : events) {
            const std::string kind = e.value("ev", "");
            if (e.value("f", 0) == 0) continue;
            if (kind == "screen" || kind == "click" || kind == "scene" || kind == "pref") out.push_back(e);
        }
        return out;
    }
};

fs::path Dir(const std::string& name) {
    fs::path dir = fs::path(OB_BINARY_DIR) / "test-data" / "screens" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

GameRun Play(const fs::path& data, const fs::path& trace, std::vector<std::string> args) {
    std::vector<std::string> argv = {std::string(OB_BINARY_DIR) + "/orangebrawl",
                                     "--headless",
                                     "--data-dir",
                                     data.string(),
                                     "--trace",
                                     trace.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    GameRun r;
    r.status = ob::test::RunProcess(argv);
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
        r.events.push_back(nlohmann::json::parse(line));
    return r;
}

fs::path Script(const fs::path& dir, const std::string& steps) {
    fs::path file = dir / "steps.jsonl";
    std::ofstream(file) << steps;
    return file;
}

std::string ClickAt(int64_t frame, const std::string& widget) {
    return "{\"frame\": " + std::to_string(frame) + ", \"click\": \"" + widget + "\"}\n";
}

const std::vector<std::string> kWin = {"--level", "1", "--difficulty", "0", "--bot", "--seed", "7"};
const std::vector<std::string> kLose = {"--level",     "30", "--difficulty", "3", "--bot",
                                        "--bot-skill", "0",  "--seed",       "3"};

// [Screens][Run] A won level shows the level-complete screen with the saved
// total plus 300 (the store keeps the total); its next-level button opens the
// next level's street.
TEST(ScreensRun, AWonLevelShowsItsScreenAndGoesOnToTheNext) {
    const fs::path dir = Dir("win");
    GameRun won = Play(dir / "saves", dir / "won.jsonl", kWin);
    ASSERT_EQ(won.status, 0);
    const nlohmann::json* screen = won.Find("screen", "name", "LevelComplete");
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(won.Prefs("OC").empty());
    const int saved = won.Prefs("OC").back();
    EXPECT_NE(won.Find("text", "text", std::to_string(saved + 300)), nullptr);
    EXPECT_EQ(won.Prefs("OC"), std::vector<int>{saved});
    EXPECT_EQ(won.Prefs("CityLVL"), std::vector<int>{2});

    fs::remove_all(dir / "saves");
    const int64_t at = (*screen)["f"].get<int64_t>() + 30;
    std::vector<std::string> args = kWin;
    args.insert(args.end(), {"--input-script", Script(dir, ClickAt(at, "NextLevelBtn")).string(), "--frames",
                             std::to_string(at + 60)});
    GameRun next = Play(dir / "saves", dir / "next.jsonl", args);
    ASSERT_EQ(next.status, 0);
    const nlohmann::json* click = next.Find("click", "widget", "NextLevelBtn");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ((*click)["f"], at);
    EXPECT_NE(next.Find("scene", "name", "Street02"), nullptr);
    EXPECT_NE(next.Find("log", "msg", "GamePlayManager: level 2"), nullptr);
}

// [Screens][Run] A lost level shows the game-over screen with a taunt and the
// revive price; a revive for oranges takes the price once and brings the hero
// back; a recording of it replays the same screens and clicks.
TEST(ScreensRun, ALostLevelOffersTheReviveAndTheReviveReplays) {
    const fs::path dir = Dir("lose");
    // Saved oranges enough to cover the revive later.
    fs::create_directories(dir / "saves");
    {
        std::ofstream prefs(dir / "saves" / "prefs.txt");
        prefs << ob::EncodePrefs({{"Ha", 1}, {"Mu", 1}, {"OC", 200}, {"So", 1}});
    }
    fs::copy(dir / "saves", dir / "saves-again", fs::copy_options::recursive);
    GameRun lost = Play(dir / "saves", dir / "lost.jsonl", kLose);
    ASSERT_EQ(lost.status, 0);
    const nlohmann::json* screen = lost.Find("screen", "name", "GameOver");
    ASSERT_NE(screen, nullptr);
    const nlohmann::json* price = lost.Find("text", "widget", "Caption");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ((*price)["text"], "Revive for\n147 Oranges");
    const nlohmann::json* taunt = lost.Find("text", "widget", "Taunt");
    ASSERT_NE(taunt, nullptr);
    EXPECT_FALSE((*taunt)["text"].get<std::string>().empty());
    const int total = lost.Prefs("OC").back();
    ASSERT_GE(total, 147);

    const int64_t at = (*screen)["f"].get<int64_t>() + 60;
    std::vector<std::string> args = kLose;
    args.insert(args.end(), {"--input-script", Script(dir, ClickAt(at, "ReviveForOrangeBtn")).string(),
                             "--record", (dir / "revive.obinput").string()});
    GameRun revived = Play(dir / "saves-again", dir / "revived.jsonl", args);
    ASSERT_EQ(revived.status, 0);
    std::vector<int> oc = revived.Prefs("OC");
    ASSERT_GE(oc.size(), 2u);
    EXPECT_EQ(oc[0], total);
    EXPECT_EQ(oc[1], total - 147);  // once, at the click
    const nlohmann::json* click = revived.Find("click", "widget", "ReviveForOrangeBtn");
    ASSERT_NE(click, nullptr);
    // The hero gets up from its death at the click.
    bool healed = false;
    for (const nlohmann::json& e : revived.events)
        if (e.value("ev", "") == "state" && e.value("f", 0) == at && e.value("from", "") == "DEATH" &&
            e.value("to", "") == "IDLE")
            healed = true;
    EXPECT_TRUE(healed);

    GameRun replay =
        Play(dir / "unused", dir / "replay.jsonl", {"--replay", (dir / "revive.obinput").string()});
    ASSERT_EQ(replay.status, 0);
    EXPECT_EQ(replay.ScreenEvents(), revived.ScreenEvents());
}

}  // namespace
