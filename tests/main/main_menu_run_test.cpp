// The main menu scene played end to end in a fresh process, driven by an input
// script: oranges spent on a hero and an upgrade, and the level won with it by
// the autoplayer.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/prefs_file.h"
#include "support/run_process.h"

namespace {

nlohmann::json Click(int frame, const char* widget) {
    return {{"frame", frame}, {"click", widget}};
}

struct SceneRun {
    nlohmann::json summary;
    std::vector<nlohmann::json> events;
    std::vector<int> Prefs(const std::string& key) const {
        std::vector<int> values;
        for (const nlohmann::json& e : events)
            if (e.value("ev", "") == "pref" && e.value("key", "") == key)
                values.push_back(e["value"].get<int>());
        return values;
    }
    const nlohmann::json* Find(const std::string& kind, const std::string& key,
                               const std::string& value) const {
        for (const nlohmann::json& e : events)
            if (e.value("ev", "") == kind && e.value(key, "") == value) return &e;
        return nullptr;
    }
};

// Starts the main menu scene on 800 saved oranges with the autoplayer and the
// script's clicks.
SceneRun Play(const std::string& name, const std::vector<nlohmann::json>& clicks,
              std::vector<std::string> bound) {
    const std::string dir = std::string(OB_BINARY_DIR) + "/test-data/main-menu-run/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/data");
    std::ofstream(dir + "/data/prefs.txt") << ob::EncodePrefs({{"Mu", 1}, {"OC", 800}, {"So", 1}});
    {
        std::ofstream script(dir + "/script.jsonl");
        for (const nlohmann::json& step : clicks)
            script << step.dump() << "\n";
    }
    std::vector<std::string> args = {std::string(OB_BINARY_DIR) + "/orangebrawl",
                                     "--headless",
                                     "--scene",
                                     "MainMenu_Scene",
                                     "--bot",
                                     "--seed",
                                     "3",
                                     "--data-dir",
                                     dir + "/data",
                                     "--input-script",
                                     dir + "/script.jsonl",
                                     "--trace",
                                     dir + "/trace.jsonl"};
    args.insert(args.end(), bound.begin(), bound.end());
    SceneRun run;
    std::string out;
    EXPECT_EQ(ob::test::RunProcess(args, &out), 0);
    run.summary = nlohmann::json::parse(out.substr(out.rfind('{')));
    std::ifstream in(dir + "/trace.jsonl");
    for (std::string line; std::getline(in, line);)
        run.events.push_back(nlohmann::json::parse(line));
    return run;
}

const std::vector<nlohmann::json> kBuyAndPlay = {
    Click(10, "PlayBtn"),     Click(20, "NextBtn"),   Click(30, "NextBtn"), Click(40, "BuyBtn"),
    Click(50, "HealthUpBtn"), Click(60, "LevelsBtn"), Click(70, "Level1")};

// [Main][MainMenu] With 800 oranges saved: Bruno bought for 750, one health
// upgrade for 20, level 1 started from the level panel and won by the
// autoplayer. The trace holds the purchases' saved keys, Bruno's maximum
// health raised by the upgrade in the level, and the new orange total; the
// level-complete screen's menu button brings the player back to the main menu,
// which shows that total and Bruno.
TEST(MainMenuSceneRun, AHeroAndAnUpgradeBoughtThenALevelWonWithThem) {
    const SceneRun run = Play("win", kBuyAndPlay, {"--seconds", "400"});
    EXPECT_EQ(run.Prefs("CH2"), std::vector<int>{1});
    EXPECT_EQ(run.Prefs("2.ChHUC"), std::vector<int>{1});
    EXPECT_EQ(run.Prefs("SelectedCHid"), std::vector<int>{2});
    const std::vector<int> oranges = run.Prefs("OC");
    ASSERT_GE(oranges.size(), 3u);
    EXPECT_EQ(oranges[0], 50) << "Bruno paid";
    EXPECT_EQ(oranges[1], 30) << "the health upgrade paid";
    EXPECT_GT(run.summary["oranges_collected"].get<int>(), 0);
    const int total = 30 + run.summary["oranges_collected"].get<int>();
    EXPECT_EQ(oranges.back(), total) << "the level's oranges added";

    EXPECT_EQ(run.summary["scene"], "Street01");
    EXPECT_EQ(run.summary["outcome"], "win");
    std::vector<double> heroes;
    for (const nlohmann::json& e : run.events)
        if (e.value("ev", "") == "hero" && e.value("fighter", "") == "Bruno") heroes.push_back(e["max"]);
    EXPECT_EQ(heroes, std::vector<double>{32.5}) << "Bruno's 32 and one upgrade of 0.5";

    const nlohmann::json* complete = run.Find("screen", "name", "LevelComplete");
    ASSERT_NE(complete, nullptr);
    const int at = (*complete)["f"].get<int>() + 30;
    std::vector<nlohmann::json> clicks = kBuyAndPlay;
    clicks.push_back(Click(at, "MenuBtn"));
    const SceneRun back = Play("back", clicks, {"--frames", std::to_string(at + 120)});
    EXPECT_EQ(back.summary["scene"], "MainMenu_Scene");
    bool shown = false, bruno = false;
    for (const nlohmann::json& e : back.events) {
        if (e["f"].get<int>() <= at || e.value("ev", "") != "text") continue;
        shown = shown || (e.value("widget", "") == "Coins" && e.value("text", "") == std::to_string(total));
        bruno = bruno || (e.value("widget", "") == "HeroName" && e.value("text", "") == "Bruno");
    }
    EXPECT_TRUE(shown) << "the main menu shows the new total";
    EXPECT_TRUE(bruno) << "the hero taken into the level is shown first";
}

}  // namespace
