// The reference brawl with weapons: the hero (played by the autoplayer) and 30
// enemies in the Brawl scene, every one of them given a weapon once they are all in
// the fight, against the same brawl bare-handed in the same run. Reports both
// frame costs, their ratio, how many fighters still hold a weapon at the end,
// and the weapons in the street.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/bot/autoplayer.h"
#include "app/runtime.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/headless/audio_headless.h"
#include "game/control/weapons.h"
#include "game/fighter/character_control.h"

namespace {

constexpr int kFrames = 600;

// The frame times of one brawl, the fighters armed or not once they are in it.
struct Brawl {
    std::vector<double> frames;
    int armedAtEnd = 0;
    int weapons = 0;
};

Brawl RunBrawl(bool armed) {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "orangebrawl-bench-armed";
    std::filesystem::remove_all(data);
    ob::Random::Seed(3);
    ob::Runtime rt(std::make_unique<ob::HeadlessAudioBackend>(), data);
    ob::Autoplayer bot(rt.world, 0.8f, 3);
    rt.input.AddSource(&bot);
    const char* kinds[] = {"Brawler", "Kicker", "Vixen", "Heavy"};
    rt.world.LoadSceneNow("Brawl");
    for (int i = 0; i < 27; ++i) {
        auto t = ob::Assets::Load<ob::Prefab>(std::string("templates/enemies/") + kinds[i % 4]);
        rt.world.Instantiate(*t, {-1.5f + static_cast<float>(i / 9) * 1.5f, 0.05f, 3.0f + (i % 9) * 1.3f},
                             ob::Quat::Identity());
    }
    for (int i = 0; i < 60; ++i)
        rt.world.RunFrame(1.0 / 60);
    if (armed) {
        // A one-handed weapon of every kind but the gun, in turn.
        int kind = 0;
        for (ob::CharacterControl* f : rt.world.FindObjectsOfType<ob::CharacterControl>()) {
            f->_rightHandWeapon = (kind++ % 6) + 1;
            if (f->_rightHandWeapon == 5) f->_rightHandWeapon = 6;
            f->AlreadyHasWeapon();
            f->_rightHandWeapon = 0;
        }
        rt.world.RunFrame(1.0 / 60);
    }
    Brawl out;
    for (int i = 0; i < kFrames; ++i) {
        auto a = std::chrono::steady_clock::now();
        rt.world.RunFrame(1.0 / 60);
        auto b = std::chrono::steady_clock::now();
        out.frames.push_back(std::chrono::duration<double>(b - a).count());
    }
    for (ob::CharacterControl* f : rt.world.FindObjectsOfType<ob::CharacterControl>())
        if (!f->_holdedWeaopons.empty()) ++out.armedAtEnd;
    out.weapons = static_cast<int>(rt.world.FindObjectsOfType<ob::Weapons>().size());
    rt.input.RemoveSource(&bot);
    return out;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_ArmedBrawl(benchmark::State& state) {
    for (auto _ : state) {
        const Brawl bare = RunBrawl(false);
        const Brawl armed = RunBrawl(true);
        const double bareMedian = Median(bare.frames), armedMedian = Median(armed.frames);
        state.counters["bare_frame_median_ms"] = bareMedian * 1e3;
        state.counters["armed_frame_median_ms"] = armedMedian * 1e3;
        state.counters["armed_over_bare"] = bareMedian > 0 ? armedMedian / bareMedian : 0;
        state.counters["armed_frame_of_budget"] = armedMedian / (1.0 / 60.0);
        state.counters["holding_at_end"] = armed.armedAtEnd;
        state.counters["weapons"] = armed.weapons;
    }
}
BENCHMARK(BM_ArmedBrawl)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
