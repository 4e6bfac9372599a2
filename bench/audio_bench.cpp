// Sound costs: making the bank (all at once, on one thread and on workers; the
// dearest clips alone) and the per-frame cost of the headless back end with a
// full pool playing, with and without recording what it hears.
// Counters: `x_realtime` = seconds of audio made per second of work;
// `frame_budget_share` = share of a 1/60 s frame.

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_bank.h"
#include "engine/headless/audio_headless.h"
#include "game/audio/game_sounds.h"

namespace {

double BankSeconds(ob::SoundBank& bank) {
    double total = 0;
    for (const auto& n : bank.Recipes().EffectNames())
        for (int take = 0; take < bank.Recipes().Takes(n); ++take)
            total += bank.EffectTake(n, take)->LengthSeconds();
    for (const auto& n : bank.Recipes().TrackNames())
        total += bank.Track(n)->LengthSeconds();
    return total;
}

void BM_MakeWholeBank(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    double audio = 0;
    for (auto _ : state) {
        ob::SoundBank bank(ob::GameSounds());
        bank.MakeAll(threads);
        state.PauseTiming();
        audio = BankSeconds(bank);
        state.ResumeTiming();
    }
    state.counters["x_realtime"] = benchmark::Counter(audio, benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(threads == 1 ? "one thread" : "worker threads");
}
BENCHMARK(BM_MakeWholeBank)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_MakeOneClip(benchmark::State& state, ob::AudioRole role, std::string name) {
    double audio = 0;
    for (auto _ : state) {
        ob::SoundBank bank(ob::GameSounds());
        ob::ClipPtr clip = bank.Get(role, name);
        audio = clip->LengthSeconds();
        benchmark::DoNotOptimize(clip);
    }
    state.counters["x_realtime"] = benchmark::Counter(audio, benchmark::Counter::kIsIterationInvariantRate);
    // Made on first use during play, a clip costs this share of one frame.
    state.counters["frame_budget_share"] = benchmark::Counter(
        1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_MakeOneClip, NormalHit, ob::AudioRole::Sfx, "NormalHit")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeOneClip, FHurt, ob::AudioRole::Sfx, "FHurt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeOneClip, GlassBreak, ob::AudioRole::Sfx, "GlassBreak")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeOneClip, TrackBoss, ob::AudioRole::Music, "Boss")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeOneClip, TrackMenu, ob::AudioRole::Music, "Menu")->Unit(benchmark::kMillisecond);

// A brawl's worth of sound: ten effect voices kept busy and the music looping.
void BM_HeadlessFrame(benchmark::State& state) {
    const bool record = state.range(0) != 0;
    static ob::SoundBank bank(ob::GameSounds());
    std::vector<ob::ClipPtr> effects;
    for (const char* n : {"NormalHit", "HeavyHit", "Hurt", "FHurt", "Whoosh", "Drop", "Pick", "DefendHit"})
        effects.push_back(bank.Effect(n));
    ob::HeadlessAudioBackend device;
    auto path = std::filesystem::temp_directory_path() / "ob_audio_bench.wav";
    if (record) device.RecordTo(path.string());
    ob::AudioMixer mixer(device);
    std::vector<std::unique_ptr<ob::AudioVoice>> pool;
    for (int i = 0; i < 10; ++i)
        pool.push_back(mixer.CreateVoice(ob::AudioRole::Sfx));
    auto music = mixer.CreateVoice(ob::AudioRole::Music);
    music->SetClip(bank.Track("Game"));
    music->SetLoop(true);
    music->Play();
    size_t next = 0;
    for (auto _ : state) {
        for (auto& v : pool)
            if (!v->IsPlaying()) v->PlayOneShot(effects[next++ % effects.size()], 0.8f);
        mixer.Update(1.0 / 60.0);
    }
    state.counters["frame_budget_share"] = benchmark::Counter(
        1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(record ? "recording" : "state only");
    if (record) {
        device.StopRecording();
        std::filesystem::remove(path);
    }
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
