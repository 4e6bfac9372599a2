// Cross-promotion end to end: the game in a fresh process and data folder
// fetches the catalogue and its pictures from a real HTTPS server on the
// loopback address, and a later offline start keeps what it saved.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_process.h"
#include "support_https/loopback_https.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game runs twice on one saves folder, and the test judges it by the trace events that RunGame
// returns and by the files left on disk. The first run fetches a catalogue whose picture addresses
// lead back to the same loopback server, so the server must have all its answers ready before the
// game starts and stay alive until it ends. The second run is offline and has to come after, since
// it checks what the first one saved.
std::vector<json> RunGame(const fs::path& dir, const std::string& trace, std::vector<std::string> extra) {
    std::vector<std::string> args = {std::string(OB_BINARY_DIR) + "/orangebrawl",
                                     "--headless",
                                     "--scene",
                                     "Init",
                                     "--frames",
                                     "600",
                                     "--data-dir",
                                     (dir / "saves").string(),
                                     "--trace",
                                     (dir / trace).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(ob::test::RunProcess(args), 0);
    std::vector<json> events;
    std::ifstream in(dir / trace);
    for (std::string line; std::getline(in, line);)
        events.push_back(json::parse(line));
    return events;
}

// A later write replaces an earlier one, and -1 means that the run did not write the key. The kind
// is tested first because only pref events are expected to have a key field.
int LastPref(const std::vector<json>& events, const std::string& key) {
    int value = -1;
    for (const json& e : events)
        if (e["ev"] == "pref" && e["key"] == key) value = e["value"];
    return value;
}

// [Main][Promo] A fresh data folder ends the run with the catalogue's switches saved and the ten pictures in
// it.
TEST(MainPromo, AFreshStartSavesTheSwitchesAndTheTenPicturesFromTheLoopbackServer) {
    ob::test::LoopbackHttps server;
    json catalogue = {{"Start_Showing_Ads", true},
                      {"showCP", true},
                      {"interstitial_Flow", 1},
                      {"hideInterstitials", false}};
    for (int k = 0; k < 5; ++k) {
        const std::string n = std::to_string(k);
        // The catalogue has no such lists yet: the first push_back on a missing key turns its null
        // value into an array.
        catalogue["Custom_Ad_Icons_URL"].push_back(server.Url("/Icon" + n + ".png"));
        catalogue["Custom_Ad_ScreenShots_URL"].push_back(server.Url("/SS" + n + ".png"));
        catalogue["Custom_Ad_Download_link"].push_back("com.maker.game" + n);
        server.Serve("/Icon" + n + ".png", "image/png", ob::test::MakePng(64, 64));
        server.Serve("/SS" + n + ".png", "image/png", ob::test::MakePng(160, 90));
    }
    // dump() takes the text as it is now, so this has to follow the loop that adds the picture
    // addresses.
    server.Serve("/catalogue.json", "application/json", catalogue.dump());

    const fs::path dir = fs::path(OB_BINARY_DIR) / "test-data" / "promo-run";
    // Pictures left by an earlier run would let the file checks below pass without a download.
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream settings(dir / "settings.json");
        settings << json{{"catalogueAddress", server.Url("/catalogue.json")}}.dump();
    }
    // The game gets the server's own CA file to check the loopback certificate against.
    const std::vector<std::string> common = {"--settings", (dir / "settings.json").string(), "--ca-file",
                                             server.caFile()};
    std::vector<json> events = RunGame(dir, "online.jsonl", common);

    // The switches are saved under other keys than in the catalogue, with true stored as 1:
    // Start_Showing_Ads becomes StartShowAds.
    EXPECT_EQ(LastPref(events, "StartShowAds"), 1);
    EXPECT_EQ(LastPref(events, "ShowCP"), 1);
    EXPECT_EQ(LastPref(events, "InitFlow"), 1);
    std::vector<std::string> fetched;
    for (const json& e : events)
        if (e["ev"] == "http") {
            EXPECT_EQ(e["status"], 200) << e.dump();
            EXPECT_GT(e["bytes"].get<int>(), 0);
            fetched.push_back(e["url"]);
        }
    // One catalogue, five icons and five screenshots make 11 requests, so a picture fetched twice
    // would fail here too.
    EXPECT_EQ(fetched.size(), 11u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(fs::exists(dir / "saves" / ("Icon" + std::to_string(k) + ".png")));
        EXPECT_TRUE(fs::exists(dir / "saves" / ("SS" + std::to_string(k) + ".png")));
    }

    // Offline the next start asks nothing and the switches stay as saved.
    events = RunGame(dir, "offline.jsonl", {"--settings", (dir / "settings.json").string(), "--offline"});
    for (const json& e : events)
        EXPECT_NE(e["ev"], "http");
    EXPECT_EQ(LastPref(events, "ShowCP"), -1);  // not written again
    // The trace only shows that nothing was rewritten, so the kept values are read from the
    // preferences file itself.
    std::ifstream saved(dir / "saves" / "prefs.txt");
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("ShowCP 1"), std::string::npos);
    EXPECT_NE(text.find("StartShowAds 1"), std::string::npos);
}

}  // namespace
