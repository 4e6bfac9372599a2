// The outside-world services: started once, one a frame, failures logged once
// and passed over; and the device's own start, which checks the settings.
#include "engine/device/game_services.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace ob {
namespace {

// [Device][Services] Services start one a frame after the first request; a failure is logged once and skipped
TEST(DeviceGameServices, StartOnceOneAFrameAndPassOverFailures) {
    World world;
    GameServices services;
    world.AddSystem(&services);
    std::vector<std::string> ran, logged;
    Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    services.Add("device", [&](const std::string& env) { ran.push_back("device " + env); });
    services.Add("ads", [&](const std::string&) -> void { throw std::runtime_error("no network key"); });
    services.Add("catalogue", [&](const std::string& env) { ran.push_back("catalogue " + env); });
    world.RunFrame(1.0 / 60);
    EXPECT_TRUE(ran.empty()) << "nothing starts before it is asked";
    services.InitializeAsync("production");
    services.InitializeAsync("staging");  // a second request changes nothing
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(ran, std::vector<std::string>{"device production"});
    for (int i = 0; i < 5; ++i)
        world.RunFrame(1.0 / 60);
    Log::SetSink(nullptr);
    EXPECT_EQ(ran, (std::vector<std::string>{"device production", "catalogue production"}));
    EXPECT_EQ(services.failed(), std::vector<std::string>{"ads"});
    EXPECT_EQ(logged, std::vector<std::string>{"game services: ads did not start: no network key"});
    EXPECT_EQ(services.state(), GameServices::State::Done);
    world.RemoveSystem(&services);
}

// [Device][Services] The device starts only on settings the opener accepts, naming the bad one but not its
// value
TEST(DeviceGameServices, TheDeviceChecksTheProductSettings) {
    ProductSettings good;
    good.packageId = "com.maker.game";
    good.privacyAddress = "https://maker.example/privacy";
    good.storePage = "https://store.example/details?id=";
    EXPECT_NO_THROW(CheckProductSettings(good));
    struct Case {
        const char* name;
        void (*spoil)(ProductSettings&);
        const char* message;
    } cases[] = {
        {"package id", [](ProductSettings& s) { s.packageId = "com maker"; },
         "packageId is not a package id"},
        {"privacy", [](ProductSettings& s) { s.privacyAddress = "http://maker.example"; },
         "privacyAddress is not an https address"},
        {"store", [](ProductSettings& s) { s.storePage = "market://"; },
         "storePage does not make an https address with the package id"},
    };
    for (const Case& c : cases) {
        ProductSettings s = good;
        c.spoil(s);
        try {
            CheckProductSettings(s);
            ADD_FAILURE() << c.name;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
}

}  // namespace
}  // namespace ob
