// The three splash variants: the held switch to "Menu" after 3 s, the plain
// 2 s wait, and the counting bar; none of them needs an advertising component.
#include "app/flow/splash.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/trace.h"
#include "flow_fixture.h"

namespace ob::test {
namespace {

using SplashTest = FlowFixture;

// [Flow][SplashScene] It writes the first-start defaults, and the menu, loaded long before, comes only after
// 3 s
TEST_F(SplashTest, SplashSceneHoldsTheMenuForThreeSeconds) {
    prefs->SetInt("Mu", 0);
    auto* splash = world.CreateObject("Splash")->AddComponent<SplashScene>();
    Step();
    EXPECT_EQ(prefs->GetInt("So"), 1);
    EXPECT_EQ(prefs->GetInt("Mu"), 0);
    EXPECT_EQ(prefs->GetInt("Ha"), 1);
    ASSERT_TRUE(splash->asy);
    EXPECT_FALSE(splash->asy->allowSceneActivation);
    Step(10);
    EXPECT_FLOAT_EQ(splash->asy->progress, 0.9f);  // ready, and held
    const int held = StepUntilScene("Menu", 400);
    EXPECT_EQ(world.activeScene(), "Menu");
    // Started in frame 1, it switches in the first frame past 3 s of game time.
    EXPECT_GE((1 + 10 + held) * kFrame, SplashScene::kHoldSeconds);
    EXPECT_LE((1 + 10 + held) * kFrame, SplashScene::kHoldSeconds + 3 * kFrame);
}

// [Flow][SplashScene] GoToScene lets the menu in at once
TEST_F(SplashTest, GoToSceneActivatesAtOnce) {
    auto* splash = world.CreateObject("Splash")->AddComponent<SplashScene>();
    Step(5);
    splash->GoToScene();
    Step();
    EXPECT_EQ(world.activeScene(), "Menu");
}

// [Flow][Splash] It waits 2 s of game time, then loads the next scene in build order
TEST_F(SplashTest, SplashMovesOnAfterTwoSeconds) {
    world.CreateObject("Splash")->AddComponent<Splash>();
    const int frames = StepUntilScene("Second", 400);
    EXPECT_EQ(world.activeScene(), "Second");
    EXPECT_NEAR(frames * kFrame, 2.0, 2 * kFrame);
}

// [Flow][SplashScreen] The count reads 0, 1, 3, 6, ... 91 and then 100, and the next scene follows
TEST_F(SplashTest, SplashScreenCountsToAHundred) {
    GameObject* root = world.CreateObject("Splash");
    auto* bar = world.CreateObject("Bar", root->transform())->AddComponent<Image>();
    auto* label = world.CreateObject("Count", root->transform())->AddComponent<Text>();
    auto* screen = root->AddComponent<SplashScreen>();
    screen->loadingBar = bar;
    screen->text = label;
    std::vector<std::string> shown;
    Trace::OpenSink([&](std::string_view line) {
        if (line.find("\"widget\":\"Count\"") != std::string_view::npos) {
            size_t at = line.find("\"text\":\"") + 8;
            shown.emplace_back(line.substr(at, line.find('"', at) - at));
        }
    });
    const int frames = StepUntilScene("Second", 1000);
    Trace::Close();
    // Text is traced when it changes: the count, then 100 held to the end.
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "1", "3", "6", "10", "15", "21", "28", "36", "45", "55",
                                               "66", "78", "91", "100"}));
    EXPECT_EQ(world.activeScene(), "Second");
    // 100 steps of at least one frame each, 2 s, then a background load.
    EXPECT_GT(frames * kFrame, 100 * kFrame + 2.0);
}

// [Flow][SplashScreen] The shown number is the fill's nearest whole percent
TEST(SplashScreenPercent, IsTheNearestWholePercent) {
    struct Case {
        float fill;
        int shown;
    } cases[] = {{0, 0}, {0.01f, 1}, {0.9099999f, 91}, {0.455f, 46}, {1, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(ShownPercent(c.fill), c.shown) << c.fill;
}

}  // namespace
}  // namespace ob::test
