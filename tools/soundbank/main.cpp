// soundbank: writes every clip of the game's sound bank to WAV files, so the
// sounds can be listened to and their levels checked with any audio tool.
//
//   soundbank --out DIR              every effect and track
//   soundbank --out DIR Hurt Boss    only these names
//   soundbank --list                 the names, one per line
//
// Effects are written as sfx_<name>.wav (their other takes as sfx_<name>_2.wav
// and so on) and tracks as music_<name>.wav (a name such as "PowerUp" is both a
// voice and a track).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/audio/sound_bank.h"
#include "engine/audio/wav.h"
#include "game/audio/game_sounds.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes the game's synthesised sounds and music to WAV files."};
    std::string outDir;
    bool list = false;
    std::vector<std::string> only;
    app.add_option("--out", outDir, "folder for the WAV files (created if missing)");
    app.add_flag("--list", list, "print every effect and track name and exit");
    app.add_option("names", only, "only these effect or track names");
    CLI11_PARSE(app, argc, argv);

    const ob::SoundRecipes& sounds = ob::GameSounds();
    if (list) {
        for (const auto& n : sounds.EffectNames())
            std::printf("sfx %s\n", n.c_str());
        for (const auto& n : sounds.TrackNames())
            std::printf("music %s\n", n.c_str());
        return 0;
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "soundbank: --out DIR is required (or --list)\n");
        return 2;
    }
    for (const auto& n : only) {
        if (!sounds.HasEffect(n) && !sounds.HasTrack(n)) {
            std::fprintf(stderr, "soundbank: no sound or track named '%s'\n", n.c_str());
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "soundbank: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }

    auto wanted = [&](std::string_view name) {
        if (only.empty()) return true;
        for (const auto& n : only)
            if (n == name) return true;
        return false;
    };
    ob::SoundBank bank(sounds);
    int failures = 0;
    auto write = [&](ob::ClipPtr clip, const char* prefix, double makeMs) {
        // Takes are named "Hurt#2"; their files "sfx_Hurt_2.wav".
        std::string file = clip->Name();
        std::replace(file.begin(), file.end(), '#', '_');
        std::string path = (std::filesystem::path(outDir) / (std::string(prefix) + file + ".wav")).string();
        ob::ClipLevels lv = clip->MeasureLevels();
        if (!ob::WriteWavFile(*clip, path)) {
            std::fprintf(stderr, "soundbank: cannot write %s\n", path.c_str());
            ++failures;
            return;
        }
        std::printf("%-32s %6.2f s  %dch  peak %.3f  rms %.3f  made in %.1f ms\n", path.c_str(),
                    clip->LengthSeconds(), clip->Channels(), lv.peak, lv.rms, makeMs);
    };
    auto start = std::chrono::steady_clock::now();
    if (only.empty()) {
        bank.MakeAll();
        std::printf(
            "whole bank made in %.0f ms on worker threads\n",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        bank.Clear();
        start = std::chrono::steady_clock::now();
    }
    auto timed = [](auto make) {
        auto t0 = std::chrono::steady_clock::now();
        ob::ClipPtr clip = make();
        return std::make_pair(
            clip, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    };
    for (const auto& n : sounds.EffectNames()) {
        if (!wanted(n)) continue;
        for (int take = 0; take < sounds.Takes(n); ++take) {
            auto [clip, ms] = timed([&] { return bank.EffectTake(n, take); });
            write(clip, "sfx_", ms);
        }
    }
    for (const auto& n : sounds.TrackNames()) {
        if (!wanted(n)) continue;
        auto [clip, ms] = timed([&] { return bank.Track(n); });
        write(clip, "music_", ms);
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu clips in %.0f ms (synthesis and writing)\n", bank.CachedCount(), ms);
    return failures == 0 ? 0 : 1;
}
