// The catalogue download against a real HTTPS server on the loopback address:
// the switches saved, the pictures fetched, and every fault changing nothing.
#include "app/promo/cp_manager_script.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/promo/cp_loader_script.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "game/data/data_functions.h"
#include "promo_fixture.h"

namespace ob::test {
namespace {

using nlohmann::json;

// The order matters: the first test compares the traced preference writes with this list one by
// one. The fault test only uses it as the set of keys to seed and read back.
const char* const kSwitches[] = {"AdsPriority", "DualBanner",  "HideInit", "StartShowAds",
                                 "ShowCP",      "ShowAppOpen", "InitFlow"};

class CPManagerTest : public PromoFixture {};

// [Promo][Catalogue] A fresh data folder: the switches are saved in order, the ten pictures land in the data
// folder.
TEST_F(CPManagerTest, AGoodCatalogueSavesTheSwitchesInOrderAndFetchesTheTenPictures) {
    server.Serve("/catalogue.json", "application/json", Catalogue().dump());
    ServePictures();
    std::vector<std::string> saved;
    int httpEvents = 0;
    // The sink goes in before the manager exists so that no write is missed. It holds saved and
    // httpEvents by reference, so it is closed before the checks and before those locals end.
    Trace::OpenSink([&](std::string_view line) {
        const json e = json::parse(line);
        if (e["ev"] == "pref") saved.push_back(e["key"]);
        if (e["ev"] == "http") ++httpEvents;
    });
    CPManager_Script* m = Manager();
    Settle();
    Trace::Close();

    // Comparing the whole sequence also fails on a switch written twice or on an extra key, which
    // reading the values back would not show.
    EXPECT_EQ(saved, std::vector<std::string>(std::begin(kSwitches), std::end(kSwitches)));
    EXPECT_EQ(prefs->GetInt("StartShowAds"), 1);
    EXPECT_EQ(prefs->GetInt("ShowCP"), 1);
    EXPECT_EQ(prefs->GetInt("InitFlow"), 2);
    EXPECT_EQ(prefs->GetInt("AdsPriority"), 3);
    EXPECT_EQ(prefs->GetInt("HideInit"), 0);
    // One request for the catalogue and ten for the pictures make 11; a retry or a second fetch of
    // the same picture would raise the count.
    EXPECT_EQ(httpEvents, 11);
    // Entries 0 to 4 are the icons and 5 to 9 the screenshots, so the screenshot of game k is at 5
    // + k.
    for (int entry = 0; entry < 10; ++entry) {
        SCOPED_TRACE(CPManager_Script::PictureName(entry));
        EXPECT_TRUE(m->downloadRecord[entry]);
        EXPECT_TRUE(HasFile(CPManager_Script::PictureName(entry)));
        // A leftover ".part" name would mean a download was not finished or not cleaned up.
        EXPECT_FALSE(HasFile(CPManager_Script::PictureName(entry) + ".part"));
    }
    // The catalogue carries two id lists; "game4" shows that this one came from
    // Custom_Ad_Download_link, as the icon list would give "com.maker.icon4".
    EXPECT_EQ(m->Downlaod_links[4], "com.maker.game4");
    EXPECT_TRUE(Logged("Downloading_JsonFile"));
    EXPECT_TRUE(Logged("Download Complete"));
}

// [Promo][Catalogue] Every fault leaves the switches of an earlier run in force and writes no file.
TEST_F(CPManagerTest, EveryFaultOfTheCatalogueChangesNothingAndWritesNoFile) {
    // The pictures are there to be had, so finding no file later means a refused catalogue started
    // no picture download, not that the downloads failed.
    ServePictures();
    auto& raw = server.Raw();
    // The answer is a good catalogue that comes after 1.5 s, while each case below allows 1 s, so
    // only the delay can refuse it.
    raw.Get("/slow.json", [this](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content(Catalogue().dump(), "application/json");
    });
    raw.Get("/truncated.json", [this](const httplib::Request&, httplib::Response& res) {
        const std::string body = Catalogue().dump();
        // The response announces the full body length, sends half of it and then gives up, so the
        // client sees the connection end short of the promised size.
        res.set_content_provider(body.size(), "application/json",
                                 [body](size_t, size_t, httplib::DataSink& sink) {
                                     sink.write(body.data(), body.size() / 2);
                                     return false;
                                 });
    });
    // The host, port and path stay those of the good catalogue; what changes is the scheme, from
    // https to http.
    raw.Get("/to-http.json", [this](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://127.0.0.1:" + std::to_string(server.port()) + "/catalogue.json");
    });
    server.Serve("/catalogue.json", "application/json", Catalogue().dump());
    server.Serve("/big.json", "application/json",
                 Catalogue({{"Indetifier_ID", std::string(70000, 'x')}}).dump());
    server.Serve("/html.json", "text/html", Catalogue().dump());
    // Each of these documents is the good catalogue with one key replaced. A reader that saved
    // keys as it went would already have stored some switches before meeting the bad one, and the
    // check for 5 would catch it.
    server.Serve("/wrong-bool.json", "application/json", Catalogue({{"showCP", "yes"}}).dump());
    server.Serve("/wrong-int.json", "application/json", Catalogue({{"interstitial_Flow", 1.5}}).dump());
    server.Serve("/wrong-array.json", "application/json",
                 Catalogue({{"Custom_Ad_Icons_URL", {1, 2}}}).dump());
    server.Serve("/flow-range.json", "application/json", Catalogue({{"interstitial_Flow", 7}}).dump());
    server.Serve("/not-object.json", "application/json", "[1,2,3]");
    server.Serve("/not-json.json", "application/json", "{\"showCP\": tru");
    server.Serve("/deep.json", "application/json", std::string(100000, '[') + std::string(100000, ']'));
    // 40,000 brackets and 20 other characters make 40,020 bytes, so the size limit does not step
    // in and the nesting itself has to be refused.
    server.Serve("/deep-small.json", "application/json",
                 "{\"showCP\":true,\"x\":" + std::string(20000, '[') + std::string(20000, ']') + "}");

    const int closed = ClosedLoopbackPort();
    struct Case {
        const char* what;
        std::string url;
    } cases[] = {
        {"refused connection", "https://127.0.0.1:" + std::to_string(closed) + "/catalogue.json"},
        {"time limit", server.Url("/slow.json")},
        {"truncated body", server.Url("/truncated.json")},
        {"oversized body", server.Url("/big.json")},
        {"redirect to http", server.Url("/to-http.json")},
        {"served as HTML", server.Url("/html.json")},
        {"a string for a boolean", server.Url("/wrong-bool.json")},
        {"a float for an integer", server.Url("/wrong-int.json")},
        {"numbers in an address array", server.Url("/wrong-array.json")},
        {"a flow outside 0 to 2", server.Url("/flow-range.json")},
        {"an array, not an object", server.Url("/not-object.json")},
        {"not JSON", server.Url("/not-json.json")},
        {"100,000-deep nesting", server.Url("/deep.json")},
        {"20,000-deep nesting under the size cap", server.Url("/deep-small.json")},
    };
    // Every switch starts at 5, which none of these documents would store: the flags give 0 or 1,
    // the priority is 3 and the flow is 2 or the refused 7. Any write therefore shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The switches an earlier run saved.
        for (const char* key : kSwitches)
            prefs->SetInt(key, 5);
        // The manager is built by hand because Manager() always points at this server and allows
        // 10 s. The address and the limit must be set before Settle steps the world.
        GameObject* o = world.CreateObject("CrossPromotion");
        auto* m = o->AddComponent<CPManager_Script>();
        m->DataBaseURL = c.url;
        m->downloadTimeout = 1;
        Settle();
        for (const char* key : kSwitches)
            EXPECT_EQ(prefs->GetInt(key), 5) << key;
        // FilesIn leaves out the preference files and their lock, so the switches seeded above do
        // not count.
        EXPECT_EQ(FilesIn(), 0);
        for (bool got : m->downloadRecord)
            EXPECT_FALSE(got);
        // The manager is removed and a frame stepped, so the next case starts with its own manager
        // alone.
        world.Destroy(o);
        Step();
    }
}

// [Promo][Pictures] A picture that is not a usable PNG is as if never fetched; the others still arrive.
TEST_F(CPManagerTest, APictureThatIsNotAUsablePngIsTreatedAsNotDownloaded) {
    ServePictures();
    // The content type is right and the bytes are wrong; "/typed.png" below is the reverse, a real
    // PNG served as HTML. Neither the header nor the bytes alone may be enough.
    server.Serve("/text.png", "image/png", "<html>not a picture</html>");
    // 100,000 by 100,000 is ten billion pixels, so the size has to be refused even though the type
    // and address are acceptable.
    server.Serve("/huge.png", "image/png", MakePng(100000, 100000, 0, true));
    server.Serve("/typed.png", "text/html", MakePng(4, 4));
    server.Raw().Get("/to-http.png", [this](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://127.0.0.1:" + std::to_string(server.port()) + "/Icon0.png");
    });
    json c = Catalogue();
    c["Custom_Ad_Icons_URL"][0] = server.Url("/text.png");
    c["Custom_Ad_Icons_URL"][1] = server.Url("/huge.png");
    c["Custom_Ad_Icons_URL"][2] = server.Url("/typed.png");
    c["Custom_Ad_Icons_URL"][3] = server.Url("/to-http.png");
    // Here the catalogue itself names a plain http address, where the entry before it reaches http
    // through a redirect.
    c["Custom_Ad_Icons_URL"][4] = "http://127.0.0.1/Icon4.png";
    server.Serve("/catalogue.json", "application/json", c.dump());
    CPManager_Script* m = Manager();
    Settle();
    // Each bad icon k is checked beside the good screenshot 5 + k, so a failure that stopped the
    // later downloads would show as well.
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(m->downloadRecord[k]);
        EXPECT_FALSE(HasFile("Icon" + std::to_string(k) + ".png"));
        EXPECT_TRUE(m->downloadRecord[5 + k]);
    }
    EXPECT_EQ(FilesIn(), 5);  // the five screenshots, no temporary file left
    // A failed picture does not undo the catalogue: its switches are still saved.
    EXPECT_EQ(prefs->GetInt("ShowCP"), 1);
}

// [Promo][Pictures] A shorter or missing array stops its downloads at the first missing entry.
TEST_F(CPManagerTest, AShortOrMissingArrayStopsItsDownloadsAtTheFirstMissingEntry) {
    ServePictures();
    // A null in the changes removes the key under merge-patch rules, so the screenshot array is
    // missing, not empty.
    json c = Catalogue({{"Custom_Ad_ScreenShots_URL", nullptr}});
    // The right-hand side copies the first two addresses before the assignment replaces the array
    // they come from.
    c["Custom_Ad_Icons_URL"] = {c["Custom_Ad_Icons_URL"][0], c["Custom_Ad_Icons_URL"][1]};
    server.Serve("/catalogue.json", "application/json", c.dump());
    CPManager_Script* m = Manager();
    Settle();
    // The icons stop after entries 0 and 1, and the missing screenshot array leaves 5 to 9
    // unfetched.
    const bool expected[10] = {true, true, false, false, false, false, false, false, false, false};
    for (int entry = 0; entry < 10; ++entry)
        EXPECT_EQ(m->downloadRecord[entry], expected[entry]) << entry;
    EXPECT_EQ(FilesIn(), 2);
}

// [Promo][Catalogue] Missing keys keep their defaults; keys the record lacks are ignored.
TEST_F(CPManagerTest, MissingKeysSaveTheirDefaults) {
    server.Serve("/catalogue.json", "application/json", R"({"showCP":true,"somethingNew":{"a":1}})");
    // The opposite of the default is saved first, so reading 0 afterwards proves the default was
    // written and the old value not just left alone.
    prefs->SetInt("StartShowAds", 1);
    Manager();
    Settle();
    EXPECT_EQ(prefs->GetInt("ShowCP"), 1);
    EXPECT_EQ(prefs->GetInt("StartShowAds"), 0);
    EXPECT_EQ(prefs->GetInt("InitFlow"), 0);
    EXPECT_EQ(FilesIn(), 0);
}

// [Promo][Catalogue] Offline: nothing is asked of the network and the last run's switches apply.
TEST_F(CPManagerTest, AnOfflineStartAsksNothingAndKeepsTheLastRunsSwitches) {
    int asked = 0;
    // If the request were made after all, the answer would turn ShowCP off, so both the counter
    // and the saved switch would give it away.
    server.Raw().Get("/catalogue.json", [&](const httplib::Request&, httplib::Response& res) {
        ++asked;
        res.set_content(Catalogue({{"showCP", false}}).dump(), "application/json");
    });
    prefs->SetInt("ShowCP", 1);
    prefs->SetInt("StartShowAds", 1);
    net->network = false;
    CPManager_Script* m = Manager();
    Settle();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(Logged("No Internet Available"));
    EXPECT_FALSE(Logged("Downloading_JsonFile"));
    EXPECT_EQ(prefs->GetInt("ShowCP"), 1);
    EXPECT_TRUE(m->showAds);
    // The list holds five empty ids, not none, so it can still be indexed by game before any
    // catalogue has arrived.
    EXPECT_EQ(m->Downlaod_links, std::vector<std::string>(5));
}

// The rotating interstitial, with the screenshots as if fetched in this run.
class InterstitialTest : public PromoFixture {
  protected:
    // The network is cut before the manager's first step, so no catalogue replaces what is laid
    // out here. It comes back afterwards because an interstitial is refused offline. With
    // allScreenshots false the files exist but count as not fetched in this run.
    CPManager_Script* Ready(bool allScreenshots = true) {
        prefs->SetInt("ShowCP", 1);
        CPManager_Script* m = Manager();
        net->network = false;  // no catalogue this time: the test lays out what it fetched
        Step();
        net->network = true;
        m->Downlaod_links = {"a.b", "a.c", "a.d", "a.e", "a.f"};
        for (int k = 0; k < 5; ++k) {
            std::string why;
            SaveFileInFolder(folder, "SS" + std::to_string(k) + ".png", MakePng(16, 9), &why);
            m->downloadRecord[5 + k] = allScreenshots;
        }
        return m;
    }
    // The game index of the open panel, or -1; closes it.
    int Shown() {
        // The index is copied before _CloseAd and the step, since the panel is gone after them.
        auto panels = world.FindObjectsOfType<CPLoader_Script>();
        if (panels.empty()) return -1;
        const int i = panels[0]->i;
        panels[0]->_CloseAd();
        Step();
        return i;
    }
};

// [Promo][Interstitial] With all five screenshots the games come 0, 1, 2, 3, 4, 0.
TEST_F(InterstitialTest, TheRotationRunsThroughTheFiveGamesAndStartsAgain) {
    CPManager_Script* m = Ready();
    std::vector<int> order;
    // Six rounds for five games, so the last one shows the wrap from 4 back to 0. Shown closes
    // each panel before the next is asked for.
    for (int n = 0; n < 6; ++n) {
        m->ShowIntersitial_CP();
        EXPECT_EQ(Time::timeScale(), 0);
        order.push_back(Shown());
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 0}));
    EXPECT_TRUE(Logged("AdShow-->1"));
    EXPECT_TRUE(Logged("AdShow-->0"));
}

// [Promo][Interstitial] The gates: each one alone keeps the interstitial down.
TEST_F(InterstitialTest, EachGateKeepsTheInterstitialDown) {
    // An interstitial needs ShowCP 1, HideInit 0 and a connection; each case breaks exactly one of
    // these.
    struct Case {
        const char* what;
        int showCP, hideInit;
        bool online;
    } cases[] = {
        {"ShowCP false", 0, 0, true},
        {"HideInit set", 1, 1, true},
        {"offline", 1, 0, false},
    };
    CPManager_Script* m = Ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs->SetInt("ShowCP", c.showCP);
        prefs->SetInt("HideInit", c.hideInit);
        net->network = c.online;
        // Both ways in are tried, the rotation and a chosen game, as the gates hold for both.
        m->ShowIntersitial_CP();
        m->ShowIntersitial_CP(2);
        Step();
        EXPECT_EQ(Shown(), -1);
        // A refused call must neither stop the game nor use up a turn of the rotation.
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(m->adshown, 0);
    }
}

// [Promo][Interstitial] A screenshot missing for the current game blocks the rotation for the run.
TEST_F(InterstitialTest, AMissingScreenshotBlocksTheRotation) {
    CPManager_Script* m = Ready();
    // Entry 6 is the screenshot of game 1, the one due after game 0.
    m->downloadRecord[5 + 1] = false;
    m->ShowIntersitial_CP();
    EXPECT_EQ(Shown(), 0);
    // The rotation does not skip ahead to game 2: adshown stays at 1, so every further call meets
    // the same gap.
    for (int n = 0; n < 3; ++n) {
        m->ShowIntersitial_CP();
        EXPECT_EQ(Shown(), -1);
    }
    EXPECT_EQ(m->adshown, 1);
    m->ShowIntersitial_CP(3);  // a chosen game needs no rotation
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(m->adshown, 1);
}

// [Promo][Interstitial] Closing gives back the speed it found, except in "MainMenu_Scene".
TEST_F(InterstitialTest, APausedGameStaysPausedAfterThePanelClosesExceptInTheMainMenu) {
    struct Case {
        const char* scene;
        float before, after;
    } cases[] = {{"Start", 0, 0}, {"Start", 1, 1}, {"Start", 0.3f, 0.3f}, {"MainMenu_Scene", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(c.before));
        // A new manager is needed each round because DestroyAll below removes the last one. It is
        // used after the scene load, so it has to outlive that load.
        CPManager_Script* m = Ready();
        world.LoadSceneNow(c.scene);
        // The speed is set after the scene is loaded and before the panel opens, because the panel
        // gives back the speed it finds on opening.
        Time::SetTimeScale(c.before);
        m->ShowIntersitial_CP(0);
        EXPECT_EQ(Time::timeScale(), 0);
        auto panels = world.FindObjectsOfType<CPLoader_Script>();
        ASSERT_EQ(panels.size(), 1u);
        panels[0]->_CloseAd();
        Step();
        EXPECT_FLOAT_EQ(Time::timeScale(), c.after);
        EXPECT_TRUE(world.FindObjectsOfType<CPLoader_Script>().empty());
        world.DestroyAll();
        world.LoadSceneNow("Start");
    }
}

}  // namespace
}  // namespace ob::test
