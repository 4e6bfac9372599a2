#pragma once
// The flow fixture with a real HTTPS server on the loopback address, the HTTP
// client the game uses (trusting the server's certificate), the cross-promotion
// components and five small interstitial panels (tests/data/promo).

#include <chrono>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "../flow/flow_fixture.h"
#include "app/promo/cp_manager_script.h"
#include "app/promo/register_promo.h"
#include "engine/core/templates.h"
#include "engine/net/http.h"
#include "engine/net/save_file.h"
#include "engine/prefs/prefs.h"
#include "support_https/loopback_https.h"

namespace ob::test {

class PromoFixture : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterPromoComponents();
        Content::SetRoot(std::filesystem::path(OB_TEST_DATA_DIR) / "promo");
        world.SetProject(ProjectSettings::Load((Content::Root() / "project.json").string()));
        world.LoadSceneNow("Start");
        auto platform = std::make_unique<FakeDevicePlatform>();
        net = platform.get();
        ProductSettings settings;
        settings.storePage = "https://store.example/details?id=";
        device = std::make_unique<Device>(settings, std::move(platform));
        Device::SetCurrent(device.get());
        http.SetCaFile(server.caFile());
        http.SetPollWait(5);
        world.AddSystem(&http);
        HttpClient::SetCurrent(&http);
    }
    void TearDown() override {
        FlowFixture::TearDown();
        world.RemoveSystem(&http);
        HttpClient::SetCurrent(nullptr);
    }

    // A manager asking the server for `path`, with the five test panels.
    CPManager_Script* Manager(const std::string& path = "/catalogue.json") {
        GameObject* o = world.CreateObject("CrossPromotion");
        auto* m = o->AddComponent<CPManager_Script>();
        m->DataBaseURL = server.Url(path);
        m->downloadTimeout = 10;
        for (int k = 0; k < 5; ++k)
            m->IntersitialAdPanel.push_back(Assets::Load<Prefab>("templates/Panel" + std::to_string(k)));
        return m;
    }
    // Steps frames until no download is pending (10 s of real time at most).
    void Settle() {
        Step(2);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (http.Pending() > 0 && std::chrono::steady_clock::now() < until)
            Step();
        Step();
    }

    // A catalogue of five games whose pictures the server has; `changes` are
    // merged over it (a null value removes the key).
    nlohmann::json Catalogue(const nlohmann::json& changes = nlohmann::json::object()) const {
        nlohmann::json c = {{"Start_Showing_Ads", true}, {"Indetifier_ID", "promo-1"},
                            {"Ad_Priority", 3},          {"showCP", true},
                            {"doubleBanner", true},      {"hideInterstitials", false},
                            {"interstitial_Flow", 2},    {"showAppOpen", true}};
        for (int k = 0; k < 5; ++k) {
            const std::string n = std::to_string(k);
            c["Custom_Ad_Icons_URL"].push_back(server.Url("/Icon" + n + ".png"));
            c["Custom_Ad_ScreenShots_URL"].push_back(server.Url("/SS" + n + ".png"));
            c["Custom_Ad_Download_link"].push_back("com.maker.game" + n);
            c["Custom_Icon_Ad_Download_link"].push_back("com.maker.icon" + n);
        }
        c.merge_patch(changes);
        return c;
    }
    void ServePictures() {
        for (int k = 0; k < 5; ++k) {
            server.Serve("/Icon" + std::to_string(k) + ".png", "image/png", MakePng(4 + k, 4));
            server.Serve("/SS" + std::to_string(k) + ".png", "image/png", MakePng(16, 9 + k));
        }
    }
    bool HasFile(const std::string& name) const { return std::filesystem::exists(folder / name); }
    int FilesIn() const {
        int n = 0;
        if (std::filesystem::exists(folder))
            for (const auto& e : std::filesystem::directory_iterator(folder))
                if (e.path().filename() != "prefs.txt" && e.path().filename() != "prefs.txt.bak" &&
                    e.path().filename() != Prefs::kLockName)
                    ++n;
        return n;
    }

    LoopbackHttps server;
    HttpClient http;
};

}  // namespace ob::test
