// The menu scene, headless with the null renderer (so every frame is planned as
// the window would draw it, UI included): the time to load the menu and bring up
// its busiest screen (the level screen builds its 110 level buttons on its first
// frame), as a share of a 0.1 s budget and against loading a level street (its
// level driver building level 1), the first load apart from the median; the
// sound bank is made beforehand, as the desktop makes it before its first scene;
// and the frame cost of the main screen (the hero turning on its stand) and of
// the level screen, as a share of a 60 Hz frame.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/runtime.h"
#include "engine/core/random.h"
#include "engine/headless/audio_headless.h"
#include "engine/render/null_renderer.h"
#include "engine/render/scene_render.h"
#include "game/data/global_variables.h"
#include "game/menu/menu_handler_script.h"
#include "game/ui/game_sprites.h"

namespace {

// A menu that takes longer than a tenth of a second to come up is felt as a pause.
constexpr double kLoadBudget = 0.1;
constexpr double kFrame = 1.0 / 60;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::filesystem::path Data() {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "orangebrawl-bench-menu";
    std::filesystem::remove_all(data);
    return data;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct MenuRun {
    MenuRun() : rt(std::make_unique<ob::HeadlessAudioBackend>(), Data()), render(rt.world, renderer) {
        ob::AddBuiltinSprites(ob::UiSprites());
        ob::AddGameSprites(ob::UiSprites());
        rt.bank.MakeAll();  // as the desktop does before its first scene
    }
    ob::Runtime rt;
    ob::NullRenderer renderer{1280, 720, &ob::UiSprites()};
    ob::RenderSystem render;
};

// The menu loaded, its first frame run, the level screen opened and its first
// frame run (the buttons made and laid out).
double LoadMenuSeconds(MenuRun& run) {
    auto a = std::chrono::steady_clock::now();
    run.rt.world.LoadSceneNow("Menu");
    run.rt.world.RunFrame(kFrame);
    ob::MenuHandler_Script::instance->_Open_LevelSelection_Screen();
    run.rt.world.RunFrame(kFrame);
    return Seconds(a);
}

void BM_LoadMenu(benchmark::State& state) {
    ob::Random::Seed(3);
    MenuRun run;
    std::vector<double> menu, street;
    for (auto _ : state) {
        double t = LoadMenuSeconds(run);
        menu.push_back(t);
        state.SetIterationTime(t);
        ob::GlobalVariables::_level = 1;
        auto a = std::chrono::steady_clock::now();
        run.rt.world.LoadSceneNow("Street02");
        run.rt.world.RunFrame(kFrame);
        street.push_back(Seconds(a));
    }
    const double m = Median(menu), s = Median(street);
    // The first load also reads and checks the scene's files (kept for later loads).
    state.counters["first_load_ms"] = menu.empty() ? 0 : menu.front() * 1e3;
    state.counters["load_ms"] = m * 1e3;
    state.counters["load_of_budget"] = m / kLoadBudget;
    state.counters["menu_over_level1"] = s > 0 ? m / s : 0;
    ob::GlobalVariables::Reset();
}

void Frames(benchmark::State& state, bool levelScreen) {
    ob::Random::Seed(3);
    MenuRun run;
    run.rt.world.LoadSceneNow("Menu");
    run.rt.world.RunFrame(kFrame);
    if (levelScreen) ob::MenuHandler_Script::instance->_Open_LevelSelection_Screen();
    for (int i = 0; i < 30; ++i)
        run.rt.world.RunFrame(kFrame);
    std::vector<double> frames;
    for (auto _ : state) {
        auto a = std::chrono::steady_clock::now();
        run.rt.world.RunFrame(kFrame);
        double f = Seconds(a);
        frames.push_back(f);
        state.SetIterationTime(f);
    }
    const double m = Median(frames);
    state.counters["frame_median_ms"] = m * 1e3;
    state.counters["frame_of_60hz"] = m / kFrame;
    state.counters["draw_calls"] = run.renderer.Stats().drawCalls;
}

void BM_MainScreenFrame(benchmark::State& state) {
    Frames(state, false);
}

void BM_LevelScreenFrame(benchmark::State& state) {
    Frames(state, true);
}

BENCHMARK(BM_LoadMenu)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainScreenFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelScreenFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
