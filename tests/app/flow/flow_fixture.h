#pragma once
// A headless world on a tiny build order ("Start", "Second", "Menu" in
// tests/data/flow), fresh preferences, a device whose connection the test sets,
// and the log kept for reading.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/register_flow.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/widgets.h"
#include "support/fake_device_platform.h"
#include "support/world_fixture.h"

namespace ob::test {

class FlowFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterUiComponents();
        RegisterFlowComponents();
        Content::SetRoot(std::filesystem::path(OB_TEST_DATA_DIR) / "flow");
        world.SetProject(ProjectSettings::Load((Content::Root() / "project.json").string()));
        folder = std::filesystem::path(OB_BINARY_DIR) / "test-data" / "flow" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        prefs = std::make_unique<Prefs>(folder);
        Prefs::SetCurrent(prefs.get());
        auto platform = std::make_unique<FakeDevicePlatform>();
        net = platform.get();
        ProductSettings settings;
        settings.privacyAddress = "https://maker.example/privacy";
        device = std::make_unique<Device>(settings, std::move(platform));
        Device::SetCurrent(device.get());
        Log::SetSink([this](LogLevel, std::string_view m) { logged.emplace_back(m); });
        world.LoadSceneNow("Start");
    }
    void TearDown() override {
        WorldFixture::TearDown();
        Log::SetSink(nullptr);
        Device::SetCurrent(nullptr);
        Prefs::SetCurrent(nullptr);
        Content::SetRoot(OB_CONTENT_DIR);
    }
    // Steps until the active scene is `scene` or `maxFrames` have passed; the
    // number of frames stepped.
    int StepUntilScene(const std::string& scene, int maxFrames) {
        int n = 0;
        while (world.activeScene() != scene && n < maxFrames) {
            Step();
            ++n;
        }
        return n;
    }
    bool Logged(const std::string& message) const {
        for (const std::string& m : logged)
            if (m == message) return true;
        return false;
    }

    std::filesystem::path folder;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<Device> device;
    FakeDevicePlatform* net = nullptr;
    std::vector<std::string> logged;
};

}  // namespace ob::test
