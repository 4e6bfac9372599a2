// A real level on the desktop back end: the game's own window and OpenGL
// renderer at 1280x720 (hidden, no vsync), the hero played by the autoplayer,
// every frame the whole game frame (input, physics, fighters, animation, UI,
// the draw and the buffer swap). The sound goes to the headless back end, so
// the benchmark needs no sound device.
//
// Two scenes: level 1 as the autoplayer plays it, over the 240 frames after the
// fighters are in (7 s of play), and the largest wave of any level at its
// fullest (bench/busiest_wave.h: the level is found from the designs, every enemy
// of the wave in play and none falling).
// Figures: median, 10th and 90th percentile and slowest frame, the median as a
// share of a 60 Hz frame; draw calls and mesh instances of the last frame;
// enemies in play at the end.
//
// Needs a display (run it under `xvfb-run -a -s "-screen 0 1280x720x24"`); with
// none it says so and exits cleanly.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/session.h"
#include "bench/busiest_wave.h"
#include "engine/core/log.h"
#include "engine/headless/audio_headless.h"
#include "engine/render/scene_render.h"
#include "engine/sdl/gl_renderer.h"
#include "engine/sdl/window.h"
#include "game/level/game_play_manager.h"
#include "game/ui/game_sprites.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kWarmUpFrames = 420;
constexpr double kFrame = 1.0 / 60;

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

void BM_DesktopLevel(benchmark::State& state) {
    ob::Log::SetQuiet(true);
    ob::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.vsync = false;
    options.resizable = false;
    std::string error;
    auto window = ob::Window::Open(options, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    ob::AddGameSprites(ob::UiSprites());
    auto renderer = ob::GlRenderer::Create(*window, ob::UiSprites(), {}, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "orangebrawl-bench-desktop";
    std::filesystem::remove_all(data);
    ob::SessionOptions run;
    const bool busiest = state.range(1) != 0;
    const int level = busiest ? ob::bench::BusiestLevel() : static_cast<int>(state.range(0));
    run.level = level;
    run.difficulty = 1;
    run.bot = true;
    run.seed = 5;
    run.dataDir = data.string();
    {
        ob::Session session(run, std::make_unique<ob::HeadlessAudioBackend>());
        ob::RenderSystem render(session.world(), *renderer);
        session.Start();
        ob::World& world = session.world();
        for (int i = 0; i < kWarmUpFrames; ++i)
            world.RunFrame(kFrame);
        auto* gm = world.FindObjectOfType<ob::GamePlayManager>();
        if (busiest) {
            ob::bench::BringInBusiestWave(*gm);
            for (int i = 0; i < 60; ++i) {
                ob::bench::FillHealth(*gm);
                world.RunFrame(kFrame);
            }
        }
        std::vector<double> frames;
        for (auto _ : state) {
            if (busiest) ob::bench::FillHealth(*gm);
            const auto a = std::chrono::steady_clock::now();
            world.RunFrame(kFrame);
            const double f = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
            frames.push_back(f * 1e3);
            state.SetIterationTime(f);
        }
        const double median = Percentile(frames, 0.5);
        state.counters["median_ms"] = median;
        state.counters["p10_ms"] = Percentile(frames, 0.1);
        state.counters["p90_ms"] = Percentile(frames, 0.9);
        state.counters["max_ms"] = Percentile(frames, 1.0);
        state.counters["of_60Hz_frame"] = median / (kFrame * 1e3);
        state.counters["draw_calls"] = renderer->Stats().drawCalls;
        state.counters["instances"] = renderer->Stats().meshInstances;
        state.counters["level"] = level;
        state.counters["enemies_in_play"] = gm ? static_cast<double>(gm->_activeEnemies.size()) : 0;
        state.SetLabel(window->GlDescription());
        session.Finish();
    }
    std::filesystem::remove_all(data);
    ob::Log::SetQuiet(false);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!ob::Window::DisplayAvailable()) {
        std::printf("bench_desktop_level: skipped, no display (run it under xvfb-run)\n");
        return 0;
    }
    benchmark::RegisterBenchmark("BM_DesktopLevel", BM_DesktopLevel)
        ->Args({1, 0})
        ->Args({0, 1})  // level 0: the level of the largest wave
        ->ArgNames({"level", "busiest_wave"})
        ->Iterations(240)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
