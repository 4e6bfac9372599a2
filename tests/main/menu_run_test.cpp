// The menu played end to end in fresh processes, driven by input scripts: a look
// bought, a level chosen and won by the autoplayer, then the menu again on the
// same saved progress, with the next level open, and the exit panel quitting.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/prefs_file.h"
#include "support/run_process.h"

namespace {

// A MenuRun holds what one headless run of the game left behind: the events of its trace and the
// summary it printed last. PlayMenu writes the input script, starts the process and fills the
// struct, whose helpers reduce the events to lists that a test can compare whole. The two runs of
// the test share one data folder. The second starts on the progress the first saved, so their
// order matters and the folder may be emptied only before the first.
struct MenuRun {
    std::vector<nlohmann::json> events;
    nlohmann::json summary;
    // The kinds and names of the screen, click and scene events, in order.
    std::vector<std::string> Flow() const {
        std::vector<std::string> out;
        for (const nlohmann::json& e : events) {
            const std::string kind = e.value("ev", "");
            if (kind == "screen" || kind == "scene") out.push_back(kind + " " + e.value("name", ""));
            if (kind == "click") out.push_back("click " + e.value("widget", ""));
            if (kind == "quit") out.push_back("quit");
        }
        return out;
    }
    // Returns every write of the key in trace order, not just the last one, so a repeated write
    // shows up as a longer list. A key that was not written gives an empty vector.
    std::vector<int> Prefs(const std::string& key) const {
        std::vector<int> out;
        for (const nlohmann::json& e : events)
            if (e.value("ev", "") == "pref" && e.value("key", "") == key)
                out.push_back(e["value"].get<int>());
        return out;
    }
};

std::string Folder() {
    return std::string(OB_BINARY_DIR) + "/test-data/menu-run";
}

// The folder must exist before the call, because an ofstream creates no directories. It is not
// emptied here, which lets saved progress pass from one call to the next; `name` keeps the script
// and trace of each run apart.
MenuRun PlayMenu(const std::string& name, const std::vector<nlohmann::json>& script, bool bot) {
    const std::string dir = Folder();
    {
        // The inner block closes the stream, so the whole script is on disk before the game
        // starts.
        std::ofstream out(dir + "/" + name + ".jsonl");
        for (const nlohmann::json& step : script)
            out << step.dump() << "\n";
    }
    std::vector<std::string> args = {std::string(OB_BINARY_DIR) + "/orangebrawl",
                                     "--headless",
                                     "--scene",
                                     "Menu",
                                     "--seconds",
                                     "400",
                                     "--seed",
                                     "3",
                                     "--data-dir",
                                     dir + "/data",
                                     "--input-script",
                                     dir + "/" + name + ".jsonl",
                                     "--trace",
                                     dir + "/" + name + "-trace.jsonl"};
    if (bot) args.push_back("--bot");
    MenuRun run;
    std::string out;
    EXPECT_EQ(ob::test::RunProcess(args, &out), 0);
    // Parsing starts at the last opening brace, which skips whatever was printed before the
    // summary. This needs a flat summary: a nested object would move the start inside it. With no
    // brace at all, substr throws and the test fails.
    run.summary = nlohmann::json::parse(out.substr(out.rfind('{')));
    std::ifstream in(dir + "/" + name + "-trace.jsonl");
    for (std::string line; std::getline(in, line);)
        run.events.push_back(nlohmann::json::parse(line));
    return run;
}

nlohmann::json Click(int frame, const char* widget) {
    return {{"frame", frame}, {"click", widget}};
}

// [Main][Menu] From the menu: a look bought, level 2 chosen and won by the
// autoplayer in its street; the next visit opens level 3, and the back key's
// exit panel quits.
TEST(MainMenuRun, ALookALevelTheWinAndBackToTheMenu) {
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder() + "/data");
    {
        std::ofstream prefs(Folder() + "/data/prefs.txt");
        // One level done is the starting point for playing level 2, and 400 oranges cover the
        // look.
        prefs << ob::EncodePrefs({{"LevelsDone", 1}, {"Mu", 1}, {"OC", 400}, {"So", 1}});
    }

    MenuRun play = PlayMenu("play",
                            {Click(10, "HeroesBtn"), Click(20, "RightBtn"), Click(30, "BuyBtn"),
                             Click(40, "NextBtn"), Click(50, "Level2"), Click(60, "FightBtn")},
                            true);
    EXPECT_EQ(
        play.Flow(),
        (std::vector<std::string>{
            "scene Menu", "screen MainMenu_Screen", "click HeroesBtn", "screen CarSelection_Screen",
            "click RightBtn", "click BuyBtn", "click NextBtn", "screen LevelSelection_Screen", "click Level2",
            "click FightBtn", "screen Loading", "scene Street02", "screen LevelComplete"}));
    EXPECT_EQ(play.Prefs("Character1"), std::vector<int>{1});
    EXPECT_EQ(play.Prefs("CurrentCarNo"), (std::vector<int>{0, 1}));
    // Levels are saved counting from zero: Level2 gives 1 here, and Level3 gives 2 in the second
    // run.
    EXPECT_EQ(play.Prefs("CurrentLevelNo"), std::vector<int>{1});
    ASSERT_FALSE(play.Prefs("OC").empty());
    // The look costs 150, so 400 becomes 250. Only the first write is compared, which leaves later
    // changes to the total in the same run free.
    EXPECT_EQ(play.Prefs("OC").front(), 250) << "the look's price paid";
    EXPECT_EQ(play.Prefs("LevelsDone"), std::vector<int>{2});
    EXPECT_EQ(play.summary["scene"], "Street02");
    EXPECT_EQ(play.summary["outcome"], "win");

    MenuRun back = PlayMenu(
        "back",
        {Click(10, "PlayBtn"), Click(20, "Level3"), {{"frame", 30}, {"key", "Escape"}}, Click(40, "YesBtn")},
        false);
    EXPECT_EQ(back.Flow(), (std::vector<std::string>{"scene Menu", "screen MainMenu_Screen", "click PlayBtn",
                                                     "screen LevelSelection_Screen", "click Level3",
                                                     "screen Exit_Screen", "click YesBtn", "quit"}));
    EXPECT_EQ(back.Prefs("CurrentLevelNo"), std::vector<int>{2}) << "level 3 is open after the win";
    EXPECT_EQ(back.summary["scene"], "Menu");
    // The last click is at frame 40, so a count under 60 shows that the quit ended the run and not
    // the 400 second limit.
    EXPECT_LT(back.summary["frames"].get<int>(), 60) << "the run ends with the quit";
}

}  // namespace
