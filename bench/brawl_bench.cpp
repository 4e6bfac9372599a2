// The reference brawl: the hero (played by the autoplayer) and 30 enemies
// fighting in one street, headless. Reports the frame cost, the cost of the same
// Bullet world stepping the same bodies alone and their ratio, and the peak
// memory of the run.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/bot/autoplayer.h"
#include "app/runtime.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/headless/audio_headless.h"

namespace {

long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The street's three enemies and 27 more, spread along it and in depth; the
// scene's driver sets every enemy up on the first frame.
void FillStreet(ob::Runtime& rt) {
    const char* kinds[] = {"Brawler", "Kicker", "Vixen", "Heavy"};
    rt.world.LoadSceneNow("Brawl");
    for (int i = 0; i < 27; ++i) {
        auto t = ob::Assets::Load<ob::Prefab>(std::string("templates/enemies/") + kinds[i % 4]);
        float z = 3.0f + static_cast<float>(i % 9) * 1.3f;
        float x = -1.5f + static_cast<float>(i / 9) * 1.5f;
        rt.world.Instantiate(*t, {x, 0.05f, z}, ob::Quat::Identity());
    }
}

void BM_ReferenceBrawl(benchmark::State& state) {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "orangebrawl-bench-brawl";
    std::filesystem::remove_all(data);
    ob::Random::Seed(3);
    ob::Runtime rt(std::make_unique<ob::HeadlessAudioBackend>(), data);
    ob::Autoplayer bot(rt.world, 0.8f, 3);
    rt.input.AddSource(&bot);
    FillStreet(rt);
    for (int i = 0; i < 60; ++i)
        rt.world.RunFrame(1.0 / 60);  // everyone in the fight

    std::vector<double> frames, steps;
    for (auto _ : state) {
        auto a = std::chrono::steady_clock::now();
        rt.world.RunFrame(1.0 / 60);
        auto b = std::chrono::steady_clock::now();
        double f = std::chrono::duration<double>(b - a).count();
        frames.push_back(f);
        state.SetIterationTime(f);
    }
    // The same world's bodies stepping alone, as often as a frame steps them
    // (50 steps a second at 60 frames a second).
    for (int i = 0; i < 300; ++i) {
        auto a = std::chrono::steady_clock::now();
        rt.physics.physics().Step(0.02f);
        auto b = std::chrono::steady_clock::now();
        steps.push_back(std::chrono::duration<double>(b - a).count() * (50.0 / 60.0));
    }
    int fighting = 0;
    for (auto* c : rt.world.FindObjectsOfType<ob::Component>())
        if (c->typeName() == "EnemyControl") ++fighting;
    double frameMedian = Median(frames), physicsMedian = Median(steps);
    state.counters["frame_median_ms"] = frameMedian * 1e3;
    state.counters["physics_alone_ms"] = physicsMedian * 1e3;
    state.counters["frame_over_physics"] = physicsMedian > 0 ? frameMedian / physicsMedian : 0;
    state.counters["frame_of_budget"] = frameMedian / (1.0 / 60.0);
    state.counters["enemies"] = fighting;
    state.counters["peak_MB"] = static_cast<double>(PeakKilobytes()) / 1024.0;
    rt.input.RemoveSource(&bot);
}
BENCHMARK(BM_ReferenceBrawl)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

// A minute of play replayed headless: the wall time of 3,600 frames of the brawl.
void BM_MinuteOfBrawl(benchmark::State& state) {
    for (auto _ : state) {
        std::filesystem::path data = std::filesystem::temp_directory_path() / "orangebrawl-bench-minute";
        std::filesystem::remove_all(data);
        ob::Random::Seed(4);
        ob::Runtime rt(std::make_unique<ob::HeadlessAudioBackend>(), data);
        ob::Autoplayer bot(rt.world, 0.8f, 4);
        rt.input.AddSource(&bot);
        FillStreet(rt);
        for (int i = 0; i < 3600; ++i)
            rt.world.RunFrame(1.0 / 60);
        rt.input.RemoveSource(&bot);
    }
}
BENCHMARK(BM_MinuteOfBrawl)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
