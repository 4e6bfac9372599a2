// Levels from their designs, headless: the time to build the last level (level
// 50, with its weapons, props and three waves) as a share of a 0.5 s loading
// budget and against level 1, and the frame cost of the largest wave of any level
// (bench::BusiestLevel: level 48's one wave of 18 when this was written) with
// every one of its enemies in play (the autoplayer fighting them) as a share of a
// 60 Hz frame. The wave is measured at its fullest: before each frame, outside
// the timed part, the hero's and every enemy's health is filled up again, so
// nobody falls.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/bot/autoplayer.h"
#include "app/runtime.h"
#include "bench/busiest_wave.h"
#include "engine/core/random.h"
#include "engine/headless/audio_headless.h"
#include "game/data/global_variables.h"
#include "game/level/game_play_manager.h"

namespace {

constexpr double kLoadBudget = 0.5;
constexpr double kFrame = 1.0 / 60;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::filesystem::path Data() {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "orangebrawl-bench-level";
    std::filesystem::remove_all(data);
    return data;
}

double BuildSeconds(ob::Runtime& rt, int level) {
    ob::GlobalVariables::_level = level;
    auto a = std::chrono::steady_clock::now();
    rt.world.LoadSceneNow("Street02");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

void BM_BuildLevel50(benchmark::State& state) {
    ob::Random::Seed(3);
    ob::Runtime rt(std::make_unique<ob::HeadlessAudioBackend>(), Data());
    std::vector<double> large, small;
    for (auto _ : state) {
        double t = BuildSeconds(rt, 50);
        large.push_back(t);
        state.SetIterationTime(t);
        small.push_back(BuildSeconds(rt, 1));
    }
    const double l = Median(large), s = Median(small);
    state.counters["build_ms"] = l * 1e3;
    state.counters["build_of_budget"] = l / kLoadBudget;
    state.counters["level50_over_level1"] = s > 0 ? l / s : 0;
    ob::GlobalVariables::Reset();
}

void BM_BusiestWaveFrame(benchmark::State& state) {
    ob::Random::Seed(3);
    ob::Runtime rt(std::make_unique<ob::HeadlessAudioBackend>(), Data());
    ob::Autoplayer bot(rt.world, 0.8f, 3);
    rt.input.AddSource(&bot);
    const int level = ob::bench::BusiestLevel();
    ob::GlobalVariables::_level = level;
    rt.world.LoadSceneNow("Street02");
    for (int i = 0; i < 400; ++i)
        rt.world.RunFrame(kFrame);  // the fighters are in
    auto* gm = rt.world.FindObjectOfType<ob::GamePlayManager>();
    // That wave's pre-placed enemies, every reinforcement and its bosses at once.
    const double inPlay = static_cast<double>(ob::bench::BringInBusiestWave(*gm));
    for (int i = 0; i < 60; ++i) {
        ob::bench::FillHealth(*gm);
        rt.world.RunFrame(kFrame);
    }
    std::vector<double> frames;
    for (auto _ : state) {
        ob::bench::FillHealth(*gm);
        auto a = std::chrono::steady_clock::now();
        rt.world.RunFrame(kFrame);
        double f = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
        frames.push_back(f);
        state.SetIterationTime(f);
    }
    const double m = Median(frames);
    state.counters["frame_median_ms"] = m * 1e3;
    state.counters["frame_of_budget"] = m / kFrame;
    state.counters["level"] = level;
    state.counters["enemies_brought_in"] = inPlay;
    state.counters["enemies_left"] = static_cast<double>(gm->_activeEnemies.size());
    ob::GlobalVariables::Reset();
}

BENCHMARK(BM_BuildLevel50)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestWaveFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
