// Whole levels played headless by the autoplayer, in fresh processes: the level
// is won or lost, the run stops 5 s of game time later, and the trace shows what
// was saved.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/prefs_file.h"
#include "support/run_process.h"

namespace {

struct LevelTrace {
    std::vector<nlohmann::json> events;
    bool Has(const std::string& kind, const std::string& key, const nlohmann::json& value) const {
        for (const nlohmann::json& e : events)
            if (e.value("ev", "") == kind && e.contains(key) && e[key] == value) return true;
        return false;
    }
    const nlohmann::json* LastPref(const std::string& key) const {
        const nlohmann::json* found = nullptr;
        for (const nlohmann::json& e : events)
            if (e.value("ev", "") == "pref" && e.value("key", "") == key) found = &e;
        return found;
    }
    double LastTime() const { return events.empty() ? 0 : events.back().value("t", 0.0); }
    double TimeOfLog(const std::string& msg) const {
        for (const nlohmann::json& e : events)
            if (e.value("ev", "") == "log" && e.value("msg", "") == msg) return e.value("t", 0.0);
        return -1;
    }
};

// `saved`: what the player's preferences hold before the run.
LevelTrace PlayLevel(const std::string& name, std::vector<std::string> choices,
                     const ob::PrefsMap& saved = {}, const std::string& seed = "3") {
    const std::string dir = std::string(OB_BINARY_DIR) + "/test-data/level-run-" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!saved.empty()) std::ofstream(dir + "/prefs.txt") << ob::EncodePrefs(saved);
    std::vector<std::string> args = {std::string(OB_BINARY_DIR) + "/orangebrawl",
                                     "--headless",
                                     "--scene",
                                     "Street02",
                                     "--bot",
                                     "--seconds",
                                     "400",
                                     "--seed",
                                     seed,
                                     "--data-dir",
                                     dir,
                                     "--trace",
                                     dir + "/trace.jsonl"};
    args.insert(args.end(), choices.begin(), choices.end());
    LevelTrace run;
    EXPECT_EQ(ob::test::RunProcess(args), 0);
    std::ifstream in(dir + "/trace.jsonl");
    for (std::string line; std::getline(in, line);)
        run.events.push_back(nlohmann::json::parse(line));
    return run;
}

// [Main][Level] Levels 1, 4 (a special-boss level) and 10 on Easy are won by
// the autoplayer: the oranges are saved, one more level is done and the next
// level of Easy opens; the run ends 5 s of game time after the win.
TEST(MainLevelRun, AutoplayerWinsLevelsOnEasy) {
    for (int level : {1, 4, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelTrace run =
            PlayLevel("win" + std::to_string(level), {"--level", std::to_string(level), "--difficulty", "0"});
        const double won = run.TimeOfLog("LevelCompLeted");
        ASSERT_GE(won, 0);
        EXPECT_NEAR(run.LastTime() - won, 5.0, 0.1);
        ASSERT_NE(run.LastPref("OC"), nullptr);
        EXPECT_GT((*run.LastPref("OC"))["value"].get<int>(), 0);
        EXPECT_TRUE(run.Has("pref", "key", "LevelsDone"));
        EXPECT_EQ((*run.LastPref("LevelsDone"))["value"], 1);
        ASSERT_NE(run.LastPref("CityLVL"), nullptr);
        EXPECT_EQ((*run.LastPref("CityLVL"))["value"], level + 1);
    }
}

// [Main][Level] An unskilled autoplayer on Insane loses level 30: the game over
// saves the oranges collected, opens no level and counts no level done.
TEST(MainLevelRun, UnskilledAutoplayerLosesOnInsane) {
    LevelTrace run = PlayLevel("lose", {"--level", "30", "--difficulty", "3", "--bot-skill", "0"});
    const double lost = run.TimeOfLog("GameOver");
    ASSERT_GE(lost, 0);
    EXPECT_NEAR(run.LastTime() - lost, 5.0, 0.1);
    EXPECT_NE(run.LastPref("OC"), nullptr);
    EXPECT_EQ(run.LastPref("LevelsDone"), nullptr);
    EXPECT_EQ(run.LastPref("CityLVLi"), nullptr);
}

// [Main][Level][Weapon] Level 13 on Easy (seed 2), with its weapons in the street and
// its armed enemies, is won by the autoplayer with the sound on: the trace shows
// the hero picking a weapon up ("Pick" with a weapon event), weapon hit sounds,
// and a weapon thrown or broken.
TEST(MainLevelRun, AutoplayerWinsALevelWithWeapons) {
    LevelTrace run =
        PlayLevel("weapons", {"--level", "13", "--difficulty", "0"}, {{"So", 1}, {"Mu", 1}}, "2");
    EXPECT_GE(run.TimeOfLog("LevelCompLeted"), 0);
    bool picked = false, thrownOrBroken = false;
    int weaponHits = 0;
    for (const nlohmann::json& e : run.events) {
        const std::string ev = e.value("ev", "");
        if (ev == "weapon" && e.value("fighter", "") == "Rico" && e.value("what", "") == "pick")
            picked = true;
        if (ev == "weapon" && (e.value("what", "") == "throw" || e.value("what", "") == "break"))
            thrownOrBroken = true;
        const std::string sound = e.value("name", "");
        if (ev == "sfx" && (sound == "BatHit" || sound == "MetalHit" || sound == "KnifeHit")) ++weaponHits;
    }
    EXPECT_TRUE(picked);
    EXPECT_TRUE(run.Has("sfx", "name", "Pick"));
    EXPECT_GT(weaponHits, 0);
    EXPECT_TRUE(thrownOrBroken);
}

// [Main][Level][Prop] Level 5 on Normal (seed 2), with props along the street
// and supply crates from the sky, is won by the autoplayer: the trace shows a
// prop's break sound, a supply crate falling and a banana eaten by the hero (its
// health rising in a run that never reached the game over, so no revive).
TEST(MainLevelRun, AutoplayerWinsALevelWithPropsAndSupplyCrates) {
    LevelTrace run = PlayLevel("props", {"--level", "5", "--difficulty", "1"}, {}, "2");
    EXPECT_GE(run.TimeOfLog("LevelCompLeted"), 0);
    EXPECT_LT(run.TimeOfLog("GameOver"), 0);
    bool breakSound = false, crateFell = false, heroHealed = false;
    for (const nlohmann::json& e : run.events) {
        const std::string ev = e.value("ev", "");
        const std::string name = e.value("name", "");
        if (ev == "sfx" && (name == "WoodBreak" || name == "BarrelBreak")) breakSound = true;
        if (ev == "prop" && name == "Crate" && e.value("what", "") == "throw") crateFell = true;
        if (ev == "health" && e.value("fighter", "") == "Rico" && e.value("change", 0.0) > 0)
            heroHealed = true;
    }
    EXPECT_TRUE(breakSound);
    EXPECT_TRUE(crateFell);
    EXPECT_TRUE(heroHealed);
    EXPECT_TRUE(run.Has("spawn", "name", "Banana"));
}

}  // namespace
