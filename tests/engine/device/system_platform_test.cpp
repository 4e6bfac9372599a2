// The Linux platform of a headless run: it opens nothing and traces the address.
#include "engine/device/system_platform.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/trace.h"

namespace ob {
namespace {

// [Device][SystemPlatform] A headless run traces what it would open instead of opening it
TEST(DeviceSystemPlatform, HeadlessRunTracesOpenedAddresses) {
    std::vector<std::string> lines;
    Trace::OpenSink([&](std::string_view line) { lines.emplace_back(line); });
    ProductSettings settings;
    settings.storePage = "https://store.example/?id=";
    Device device(settings, std::make_unique<SystemPlatform>(SystemPlatform::Opening::Trace));
    EXPECT_TRUE(device.OpenURL("market://details?id=com.maker.game"));
    EXPECT_FALSE(device.OpenURL("http://maker.example"));
    Trace::Close();
    std::vector<std::string> opens;
    for (const std::string& line : lines)
        if (line.find(R"("ev":"open")") != std::string::npos) opens.push_back(line);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_NE(opens[0].find(R"("url":"https://store.example/?id=com.maker.game")"), std::string::npos)
        << opens[0];
}

}  // namespace
}  // namespace ob
