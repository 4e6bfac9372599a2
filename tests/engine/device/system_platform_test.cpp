// The Linux platform of a headless run: it opens nothing and traces the address.
#include "engine/device/system_platform.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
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

// [Device][SystemPlatform] In a window the address reaches xdg-open as one argument, with no shell reading it
TEST(DeviceSystemPlatform, WindowedRunStartsXdgOpenWithTheAddressAlone) {
    const std::filesystem::path dir = std::filesystem::path(OB_BINARY_DIR) / "test-data" / "xdg-open";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path got = dir / "got.txt";
    // A stand-in opener that writes its argument count and arguments.
    {
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << (dir / "tmp.txt").string() << "'\nmv '"
               << (dir / "tmp.txt").string() << "' '" << got.string() << "'\n";
    }
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);
    SystemPlatform platform(SystemPlatform::Opening::Browser);
    const std::string address = "https://maker.example/a?x=1&y=$(touch%20no);z";
    EXPECT_TRUE(platform.Open(address));
    setenv("PATH", saved.c_str(), 1);
    for (int i = 0; i < 200 && !std::filesystem::exists(got); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(got);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1|" + address);
}

}  // namespace
}  // namespace ob
