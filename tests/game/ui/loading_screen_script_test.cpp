// The loading screen: a bar that follows the load of a named scene, the error
// without a name, and the screen the menus put up before a level.
#include "game/ui/loading_screen_script.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/ui/widgets.h"
#include "game/register.h"
#include "support/world_fixture.h"

namespace ob {
namespace {

// A world on the small build order of tests/data/flow ("Start", "Second", "Menu").
class LoadingScreenTest : public test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterEverything();
        Content::SetRoot(std::filesystem::path(OB_TEST_DATA_DIR) / "flow");
        world.SetProject(ProjectSettings::Load((Content::Root() / "project.json").string()));
        world.LoadSceneNow("Start");
        Log::SetSink([this](LogLevel, std::string_view m) { logged.emplace_back(m); });
    }
    void TearDown() override {
        WorldFixture::TearDown();
        Log::SetSink(nullptr);
        Content::SetRoot(OB_CONTENT_DIR);
    }
    LoadingScreen_Script* Screen(const std::string& scene) {
        GameObject* root = world.CreateObject("Loading");
        bar = world.CreateObject("Bar", root->transform())->AddComponent<Image>();
        bar->SetFillAmount(0);
        auto* script = root->AddComponent<LoadingScreen_Script>();
        script->SceneName = scene;
        script->LoadingBar = bar;
        return script;
    }
    Image* bar = nullptr;
    std::vector<std::string> logged;
};

// [UI][LoadingScreen] After 1 s of real time the scene loads while the bar fills from its progress
TEST_F(LoadingScreenTest, TheBarFollowsTheLoad) {
    Screen("Menu");
    world.SetTimeScale(0);  // real time: a paused game still loads
    std::vector<float> fills;
    int frames = 0;
    while (world.activeScene() != "Menu" && frames < 200) {
        Step();
        ++frames;
        if (world.activeScene() != "Menu") fills.push_back(bar->fillAmount());
    }
    EXPECT_EQ(world.activeScene(), "Menu");
    EXPECT_NEAR(frames * test::kFrame, LoadingScreen_Script::kWaitSeconds, 8 * test::kFrame);
    ASSERT_GE(fills.size(), 3u);
    EXPECT_EQ(fills[fills.size() / 2], 0.0f) << "nothing moves before the load begins";
    EXPECT_GT(fills.back(), 0.3f);
    for (size_t i = 1; i < fills.size(); ++i)
        EXPECT_GE(fills[i], fills[i - 1]);
}

// [UI][LoadingScreen] Without a scene name it logs the error and stays
TEST_F(LoadingScreenTest, WithoutASceneNameItLogsAndStays) {
    LoadingScreen_Script* script = Screen("");
    Simulate(3);
    EXPECT_EQ(logged, std::vector<std::string>{"Scene Name is NUll DoSomthing !"});
    EXPECT_EQ(world.activeScene(), "Start");
    EXPECT_FALSE(script->load);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
}

// [UI][LoadingScreen] The bar is full when the load is ready to activate
TEST(LoadingFill, IsProgressOverNineTenths) {
    struct Case {
        float progress, fill;
    } cases[] = {{0, 0}, {0.45f, 0.5f}, {0.9f, 1}, {1, 1}, {-0.1f, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(LoadingFill(c.progress), c.fill, 1e-6f) << c.progress;
}

// [UI][LoadingScreen] The menus' loading screen covers everything, swallows clicks and loads the scene asked
// for
TEST(LoadingScreenTemplate, CoversTheSceneAndLoadsTheOneAskedFor) {
    Content::SetRoot(OB_CONTENT_DIR);
    RegisterEverything();
    World world;
    world.SetProject(ProjectSettings::Load((Content::Root() / "project.json").string()));
    LoadingScreen_Script* script = ShowLoadingScreen(world, "Street03");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->SceneName, "Street03");
    ASSERT_TRUE(script->LoadingBar);
    EXPECT_EQ(script->LoadingBar->fillAmount(), 0.0f);
    auto* canvas = script->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GE(canvas->sortingOrder, 100);
    Canvas::SetScreenSize(1920, 1080);
    EXPECT_NE(UiSystem(world).ButtonAt({960, 900}), nullptr) << "a click on the screen goes nowhere else";
    EXPECT_EQ(ShowLoadingScreen(world, "Street04"), script) << "a double click loads one scene";
    EXPECT_EQ(script->SceneName, "Street03");
    world.DestroyAll();
}

}  // namespace
}  // namespace ob
