// Ads end to end: fresh processes from the first scene with the catalogue's
// switch on ("StartShowAds" 1), the house network of the desktop answering, the
// menu driven by an input script and the level by the autoplayer.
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

struct AdsRun {
    std::vector<nlohmann::json> events;
    nlohmann::json summary;
    // The frame of the first event of `kind` whose `key` is `value`; -1 when none.
    int64_t FrameOf(const std::string& kind, const std::string& key, const std::string& value) const {
        for (const nlohmann::json& e : events)
            if (e.value("ev", "") == kind && e.value(key, "") == value) return e["f"].get<int64_t>();
        return -1;
    }
    int64_t AdFrame(const std::string& kind, const std::string& what) const {
        for (const nlohmann::json& e : events)
            if (e.value("ev", "") == "ad" && e.value("kind", "") == kind && e.value("what", "") == what)
                return e["f"].get<int64_t>();
        return -1;
    }
};

const ob::PrefsMap kAdsAllowed = {{"ConsentTaken", 1}, {"ConsentValue", 2}, {"Ha", 1},          {"Mu", 1},
                                  {"OC", 400},         {"So", 1},           {"StartShowAds", 1}};

AdsRun Play(const fs::path& dir, const std::string& name, ob::PrefsMap prefs,
            const std::vector<nlohmann::json>& script, std::vector<std::string> extra) {
    fs::remove_all(dir / name);
    fs::create_directories(dir / name);
    std::ofstream(dir / name / "prefs.txt") << ob::EncodePrefs(prefs);
    {
        std::ofstream out(dir / (name + "-script.jsonl"));
        for (const nlohmann::json& step : script)
            out << step.dump() << "\n";
    }
    std::vector<std::string> args = {std::string(OB_BINARY_DIR) + "/orangebrawl",
                                     "--headless",
                                     "--bot",
                                     "--seconds",
                                     "400",
                                     "--data-dir",
                                     (dir / name).string(),
                                     "--input-script",
                                     (dir / (name + "-script.jsonl")).string(),
                                     "--trace",
                                     (dir / (name + "-trace.jsonl")).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    AdsRun run;
    std::string out;
    EXPECT_EQ(ob::test::RunProcess(args, &out), 0);
    run.summary = nlohmann::json::parse(out.substr(out.rfind('{')));
    std::ifstream in(dir / (name + "-trace.jsonl"));
    for (std::string line; std::getline(in, line);)
        run.events.push_back(nlohmann::json::parse(line));
    return run;
}

nlohmann::json Click(int64_t frame, const char* widget) {
    return {{"frame", frame}, {"click", widget}};
}

fs::path Folder() {
    return fs::path(OB_BINARY_DIR) / "test-data" / "ads-run";
}

// [Main][Ads] A level started from the menu and won: the interstitial comes 2 s after the level-complete
// screen, behind its loading cover; the banners of play were up from the menu on.
TEST(MainAdsRun, AWonLevelShowsAnInterstitialAfterItsScreen) {
    ob::PrefsMap prefs = kAdsAllowed;
    prefs["LevelsDone"] = 1;
    const AdsRun run =
        Play(Folder(), "win", prefs, {Click(250, "PlayBtn"), Click(260, "Level2"), Click(270, "FightBtn")},
             {"--seed", "3"});
    EXPECT_EQ(run.summary["outcome"], "win");
    const int64_t screen = run.FrameOf("screen", "name", "LevelComplete");
    ASSERT_GT(screen, 0);
    EXPECT_EQ(run.AdFrame("interstitial", "show"), screen + 120);
    EXPECT_GT(run.AdFrame("interstitial", "loaded"), 0);
    EXPECT_LT(run.AdFrame("banner", "show"), run.FrameOf("scene", "name", "Street02"));
}

// [Main][Ads] On game over the revive can be taken by video: the hero gets up when the video has paid, before
// its close, and the fight goes on.
TEST(MainAdsRun, TheReviveOfferTakenByVideoBringsTheHeroBack) {
    ob::PrefsMap prefs = kAdsAllowed;
    prefs["CurrentLevelNo"] = 29;  // level 30 on Insane, with a weak autoplayer: lost
    prefs["DIFF"] = 3;
    const fs::path settings = Folder() / "short-video.json";
    fs::create_directories(Folder());
    std::ofstream(settings) << R"({"houseAds": {"rewardedSeconds": 1}})";
    const std::vector<std::string> extra = {"--seed", "3",          "--bot-skill",
                                            "0",      "--settings", settings.string()};
    const std::vector<nlohmann::json> toFight = {Click(250, "PlayBtn"), Click(270, "FightBtn")};
    const AdsRun lost = Play(Folder(), "lost", prefs, toFight, extra);
    ASSERT_EQ(lost.summary["outcome"], "lose");
    const int64_t over = lost.FrameOf("screen", "name", "GameOver");
    ASSERT_GT(over, 0);

    std::vector<nlohmann::json> script = toFight;
    script.push_back(Click(over + 30, "ReviveForVideoBtn"));
    script.push_back(Click(over + 100, "AdCloseButton"));
    const AdsRun revived = Play(Folder(), "revived", prefs, script, extra);
    EXPECT_EQ(revived.AdFrame("rewarded", "show"), over + 30);
    const int64_t reward = revived.AdFrame("rewarded", "reward");
    ASSERT_GT(reward, over + 30);
    EXPECT_LT(reward, over + 100);
    bool up = false;
    for (const nlohmann::json& e : revived.events)
        if (e.value("ev", "") == "state" && e["f"] == reward && e.value("from", "") == "DEATH" &&
            e.value("to", "") == "IDLE")
            up = true;
    EXPECT_TRUE(up) << "the hero gets up at the reward";
    EXPECT_EQ(revived.AdFrame("rewarded", "closed"), over + 100);
    EXPECT_GT(revived.summary["game_seconds"].get<double>(), lost.summary["game_seconds"].get<double>() + 5)
        << "the fight went on";
}

}  // namespace
