// From launch to the menu, headless: a returning player (the privacy notice and
// the advertising question answered before) goes Init, Splash, Menu without input. The figure is the
// wall time from building the run (content, sound bank, preferences) to the end
// of the menu's first frame, beside the 3 s of game time the splash holds by
// design; the headless clock is virtual, so the hold costs frames, not seconds.
#include <chrono>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/session.h"
#include "engine/headless/audio_headless.h"
#include "engine/prefs/prefs.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int64_t kGiveUpFrames = 60 * 60;  // a minute of game time
constexpr int kUnheardSoundRate = 8000;     // what a headless run without --audio-out makes its sounds at

std::filesystem::path ReturningPlayer() {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "orangebrawl-bench-startup";
    std::filesystem::remove_all(data);
    ob::Prefs saves(data);
    saves.SetInt("ConsentValue", 2);
    saves.SetInt("ConsentTaken", 1);
    saves.Flush();
    return data;
}

void BM_StartUpToMenu(benchmark::State& state) {
    int64_t frames = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        ob::SessionOptions options;
        options.dataDir = ReturningPlayer().string();
        auto start = std::chrono::steady_clock::now();
        ob::Session session(options, std::make_unique<ob::HeadlessAudioBackend>(), kUnheardSoundRate);
        session.Start();
        ob::World& world = session.world();
        while (world.activeScene() != "Menu" && world.time().frameCount < kGiveUpFrames)
            world.RunFrame(kFrame);
        if (world.activeScene() != "Menu") {
            // A start that waits for an answer measures nothing: say so.
            state.SkipWithError("the returning player's start never reached the menu");
            break;
        }
        world.RunFrame(kFrame);  // the menu's first frame
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        frames = world.time().frameCount;
        gameSeconds = world.time().time;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["game_s"] = gameSeconds;
}
BENCHMARK(BM_StartUpToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
