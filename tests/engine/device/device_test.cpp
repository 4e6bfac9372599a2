// The game's device: reachability with --offline, the validated opener and the
// screen kept awake, on a platform the test controls.
#include "engine/device/device.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/fake_device_platform.h"

namespace ob {
namespace {

using FakePlatform = test::FakeDevicePlatform;

ProductSettings Settings() {
    ProductSettings s;
    s.packageId = "com.maker.game";
    s.storePage = "https://store.example/details?id=";
    return s;
}

// [Device] Reachability needs an interface up and no --offline; it is asked anew each time
TEST(Device, ReachableOnlyOnlineWithAnInterfaceUp) {
    auto platform = std::make_unique<FakePlatform>();
    FakePlatform& fake = *platform;
    Device device(Settings(), std::move(platform));
    EXPECT_TRUE(device.InternetReachable());
    fake.network = false;
    EXPECT_FALSE(device.InternetReachable());
    fake.network = true;
    device.SetOffline(true);
    EXPECT_FALSE(device.InternetReachable());
}

// [Device] Valid addresses and store links are handed on; anything else is refused with a warning
TEST(Device, OpensOnlyValidatedAddresses) {
    auto platform = std::make_unique<FakePlatform>();
    FakePlatform& fake = *platform;
    Device device(Settings(), std::move(platform));
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    EXPECT_TRUE(device.OpenURL("https://maker.example/privacy"));
    EXPECT_TRUE(device.OpenURL("market://details?id=" + device.PackageId()));
    EXPECT_FALSE(device.OpenURL("https://maker.example/$(reboot) now"));
    EXPECT_FALSE(device.OpenURL("--help"));
    Log::SetSink(nullptr);
    EXPECT_EQ(fake.opened, (std::vector<std::string>{"https://maker.example/privacy",
                                                     "https://store.example/details?id=com.maker.game"}));
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(
        warnings[0],
        "refused to open \"https://maker.example/$(reboot) now\": not an https address or a store link");
}

// [Device] Keeping the screen on reaches the platform and is remembered; Current clears with its device
TEST(Device, ScreenKeptOnAndCurrentDevice) {
    auto platform = std::make_unique<FakePlatform>();
    FakePlatform& fake = *platform;
    {
        Device device(Settings(), std::move(platform));
        Device::SetCurrent(&device);
        device.KeepScreenOn(true);
        EXPECT_TRUE(device.screenKeptOn());
        EXPECT_EQ(fake.awake, std::vector<bool>{true});
        EXPECT_EQ(Device::Current(), &device);
    }
    EXPECT_EQ(Device::Current(), nullptr);
}

}  // namespace
}  // namespace ob
