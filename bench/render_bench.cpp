// Render time of the reference street (30 mannequins, shadows, particles, HUD)
// at 1280x720 with the desktop renderer, per frame with glFinish so the GPU's
// work is inside the measured time. Figures: median and spread over 300 frames,
// draw calls per frame, and the median as a share of the 8 ms budget.
//
// Needs a display (run it under `xvfb-run -a -s "-screen 0 1280x720x24"`); with
// none it says so and exits cleanly.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/sdl/gl_renderer.h"
#include "engine/sdl/window.h"
#include "tools/render_demo/reference_scene.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 300;
constexpr double kBudgetMs = 8.0;

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// state.range(0): antialiasing samples; state.range(1): mannequins.
void BM_ReferenceStreet(benchmark::State& state) {
    ob::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.vsync = false;
    options.resizable = false;
    options.msaaSamples = static_cast<int>(state.range(0));
    std::string error;
    auto window = ob::Window::Open(options, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    ob::SpriteRegistry sprites;
    ob::AddReferenceSprites(sprites);
    auto renderer = ob::GlRenderer::Create(*window, sprites, {}, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    ob::RenderFrame frame;
    ob::ReferenceSceneOptions scene;
    scene.mannequins = static_cast<int>(state.range(1));
    scene.width = kWidth;
    scene.height = kHeight;

    // One frame to upload sprites and fill the text cache.
    renderer->BeginFrame();
    ob::BuildReferenceScene(scene, sprites, frame);
    renderer->Draw(frame);
    renderer->Finish();
    renderer->Present();

    std::vector<double> drawMs, buildMs, submitMs;
    int frameIndex = 0;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        scene.time = static_cast<float>(frameIndex++) / 60.0f;
        auto t0 = Clock::now();
        ob::BuildReferenceScene(scene, sprites, frame);
        auto t1 = Clock::now();
        renderer->BeginFrame();
        renderer->Draw(frame);
        auto submitted = Clock::now();
        renderer->Finish();
        auto t2 = Clock::now();
        submitMs.push_back(std::chrono::duration<double>(submitted - t1).count() * 1000.0);
        renderer->Present();
        double draw = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(draw);
        drawMs.push_back(draw * 1000.0);
        buildMs.push_back(std::chrono::duration<double>(t1 - t0).count() * 1000.0);
    }
    const ob::RenderStats& s = renderer->Stats();
    double median = Percentile(drawMs, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p10_ms"] = Percentile(drawMs, 0.1);
    state.counters["p90_ms"] = Percentile(drawMs, 0.9);
    state.counters["max_ms"] = Percentile(drawMs, 1.0);
    state.counters["of_budget"] = median / kBudgetMs;
    state.counters["scene_build_ms"] = Percentile(buildMs, 0.5);
    // The share spent issuing the frame on this thread; the rest is the GPU (or
    // llvmpipe's rasteriser threads) finishing it.
    state.counters["submit_ms"] = Percentile(submitMs, 0.5);
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.meshInstances;
    state.counters["triangles"] = s.triangles;
    state.counters["msaa"] = window->MsaaSamples();
    state.SetLabel(window->GlDescription());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!ob::Window::DisplayAvailable()) {
        std::printf("bench_render: skipped, no display (run it under xvfb-run)\n");
        return 0;
    }
    for (int samples : {4, 0})
        benchmark::RegisterBenchmark("BM_ReferenceStreet", BM_ReferenceStreet)
            ->Args({samples, 30})
            ->ArgNames({"msaa", "mannequins"})
            ->Iterations(kFrames)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
