// Preferences: what a frame pays to read, change and durably save the game's store.
// A store the size of a played-through install: ~20 fixed keys, 4 level keys and
// 6 keys for each of 12 heroes (about 100 entries).
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/prefs/prefs.h"

namespace {
namespace fs = std::filesystem;

// The process id keeps two runs at the same time apart, and `name` keeps the benchmarks of one run
// apart. It only builds a path; nothing is created on disk here.
fs::path BenchFolder(const char* name) {
    return fs::temp_directory_path() / ("ob_prefs_bench_" + std::to_string(::getpid()) + "_" + name);
}

// Writes 20 fixed keys, 4 level keys and 12 * 6 hero keys, 96 distinct entries in all. Every
// benchmark here starts from this set, so their figures describe stores of the same size.
void FillLikeAGame(ob::Prefs& prefs) {
    for (const char* key : {"OC",
                            "DIFF",
                            "SelectedCHid",
                            "Mu",
                            "So",
                            "Dj",
                            "Ha",
                            "LevelsDone",
                            "CurrentLevelNo",
                            "CurrentModeNo",
                            "CurrentSkyBoxNo",
                            "CurrentCarNo",
                            "ConsentValue",
                            "ConsentTaken",
                            "StartShowAds",
                            "HideInit",
                            "InitFlow",
                            "ShowCP",
                            "DualBanner",
                            "ShowAppOpen"})
        prefs.SetInt(key, 1);
    for (const char* key : {"CityLVL", "CityLVLn", "CityLVLh", "CityLVLi"})
        prefs.SetInt(key, 17);
    for (int id = 0; id < 12; ++id) {
        std::string n = std::to_string(id);
        // The id stands before these four suffixes but after the two prefixes below: hero 7 gets
        // "7.ChHUC" here, then "CH7" and "Character7".
        for (const char* suffix : {".ChHUC", ".ChPPUC", ".ChKPUC", ".ChWTUC"})
            prefs.SetInt(n + suffix, 3);
        prefs.SetInt("CH" + n, 1);
        prefs.SetInt("Character" + n, 1);
    }
}

void BM_GetInt(benchmark::State& state) {
    ob::Prefs prefs(BenchFolder("get"));
    FillLikeAGame(prefs);
    // FillLikeAGame wrote this key for id 7, so the lookup measured is a hit among the 96 entries,
    // not a miss.
    for (auto _ : state)
        benchmark::DoNotOptimize(prefs.GetInt("7.ChPPUC"));
}
BENCHMARK(BM_GetInt);

void BM_SetInt(benchmark::State& state) {
    ob::Prefs prefs(BenchFolder("set"));
    FillLikeAGame(prefs);
    int value = 0;
    // Counting up makes successive passes store different numbers instead of repeating one.
    for (auto _ : state)
        prefs.SetInt("OC", ++value);
}
BENCHMARK(BM_SetInt);

// The file text alone, without any I/O.
void BM_Encode(benchmark::State& state) {
    ob::Prefs prefs(BenchFolder("encode"));
    FillLikeAGame(prefs);
    for (auto _ : state)
        benchmark::DoNotOptimize(ob::EncodePrefs(prefs.Values()));
}
BENCHMARK(BM_Encode);

// One changed value made durable: write, sync, two renames, sync the folder.
void BM_Flush(benchmark::State& state) {
    const fs::path folder = BenchFolder("flush");
    {
        // The inner scope ends the store's life before remove_all deletes the folder it works in.
        ob::Prefs prefs(folder);
        FillLikeAGame(prefs);
        int value = 0;
        for (auto _ : state) {
            // The change comes before each flush so that there is something new to save. The first
            // flush also carries the whole fill.
            prefs.SetInt("OC", ++value);
            if (!prefs.Flush()) state.SkipWithError("flush failed");
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_Flush)->Unit(benchmark::kMicrosecond);

// Start-up: read and check the file.
void BM_Load(benchmark::State& state) {
    const fs::path folder = BenchFolder("load");
    {
        ob::Prefs prefs(folder);
        FillLikeAGame(prefs);
        // Puts the filled store on disk before timing starts; without it the loop below would have
        // no saved entries to count on.
        prefs.Flush();
    }
    for (auto _ : state) {
        // A new store is built on each pass, so its construction and destruction both fall inside
        // the measured time.
        ob::Prefs prefs(folder);
        benchmark::DoNotOptimize(prefs.Values().size());
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
