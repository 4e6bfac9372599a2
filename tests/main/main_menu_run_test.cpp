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

// [Main][MainMenu] With 800 oranges saved: Bruno bought for 750, one health
// upgrade for 20, level 1 started from the level panel and won by the
// autoplayer. The trace holds the purchases' saved keys, Bruno's maximum
// health raised by the upgrade in the level, and the new orange total.
TEST(MainMenuSceneRun, AHeroAndAnUpgradeBoughtThenALevelWonWithThem) {
    const std::string dir = std::string(OB_BINARY_DIR) + "/test-data/main-menu-run";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/data");
    std::ofstream(dir + "/data/prefs.txt") << ob::EncodePrefs({{"Mu", 1}, {"OC", 800}, {"So", 1}});
    {
        std::ofstream script(dir + "/script.jsonl");
        for (const nlohmann::json& step :
             {Click(10, "PlayBtn"), Click(20, "NextBtn"), Click(30, "NextBtn"), Click(40, "BuyBtn"),
              Click(50, "HealthUpBtn"), Click(60, "LevelsBtn"), Click(70, "Level1")})
            script << step.dump() << "\n";
    }
    std::string out;
    ASSERT_EQ(ob::test::RunProcess(
                  {std::string(OB_BINARY_DIR) + "/orangebrawl", "--headless", "--scene", "MainMenu_Scene",
                   "--bot", "--seconds", "400", "--seed", "3", "--data-dir", dir + "/data", "--input-script",
                   dir + "/script.jsonl", "--trace", dir + "/trace.jsonl"},
                  &out),
              0);
    const nlohmann::json summary = nlohmann::json::parse(out.substr(out.rfind('{')));
    std::vector<nlohmann::json> events;
    std::ifstream in(dir + "/trace.jsonl");
    for (std::string line; std::getline(in, line);)
        events.push_back(nlohmann::json::parse(line));
    auto prefs = [&](const std::string& key) {
        std::vector<int> values;
        for (const nlohmann::json& e : events)
            if (e.value("ev", "") == "pref" && e.value("key", "") == key)
                values.push_back(e["value"].get<int>());
        return values;
    };

    EXPECT_EQ(prefs("CH2"), std::vector<int>{1});
    EXPECT_EQ(prefs("2.ChHUC"), std::vector<int>{1});
    EXPECT_EQ(prefs("SelectedCHid"), std::vector<int>{2});
    const std::vector<int> oranges = prefs("OC");
    ASSERT_GE(oranges.size(), 3u);
    EXPECT_EQ(oranges[0], 50) << "Bruno paid";
    EXPECT_EQ(oranges[1], 30) << "the health upgrade paid";
    EXPECT_EQ(oranges.back(), 30 + summary["oranges_collected"].get<int>()) << "the level's oranges added";
    EXPECT_GT(summary["oranges_collected"].get<int>(), 0);

    EXPECT_EQ(summary["scene"], "Street01");
    EXPECT_EQ(summary["outcome"], "win");
    std::vector<double> heroes;
    for (const nlohmann::json& e : events)
        if (e.value("ev", "") == "hero" && e.value("fighter", "") == "Bruno") heroes.push_back(e["max"]);
    EXPECT_EQ(heroes, std::vector<double>{32.5}) << "Bruno's 32 and one upgrade of 0.5";
}

}  // namespace
