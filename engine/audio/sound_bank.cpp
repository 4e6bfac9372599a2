#include "engine/audio/sound_bank.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/audio/bank_recipes.h"

namespace ob {
namespace {

constexpr std::array<std::string_view, 8> kVoices = {"Jump",     "Land",    "Hurt",        "EnemyKO",
                                                     "PlayerKO", "PowerUp", "PlayerDeath", "EnemyDeath"};

constexpr std::array<std::string_view, 39> kEffects = {
    // Played by the game's code.
    "Pick", "NormalHit", "HeavyHit", "DefendHit", "Whoosh", "Drop", "BossDeath", "CharSelect", "ButtonStart",
    "HandPointer", "GunShot",
    // Voices, male then female.
    "Jump", "Land", "Hurt", "EnemyKO", "PlayerKO", "PowerUp", "PlayerDeath", "EnemyDeath", "FJump", "FLand",
    "FHurt", "FEnemyKO", "FPlayerKO", "FPowerUp", "FPlayerDeath", "FEnemyDeath",
    // Named by designer data.
    "BatHit", "MetalHit", "KnifeHit", "WoodBreak", "BarrelBreak", "GlassBreak", "WoodDrop", "MetalDrop",
    "Swing", "HeavySwing", "Step", "Ready"};

constexpr std::array<std::string_view, 6> kTracks = {"Menu", "Game", "Boss", "SPBoss", "PowerUp", "GameOver"};

bool IsVoice(std::string_view name) {
    return std::find(kVoices.begin(), kVoices.end(), name) != kVoices.end();
}

}  // namespace

SoundBank::SoundBank(int sampleRate) : rate_(sampleRate) {
    if (sampleRate < 8000) throw std::invalid_argument("sound bank: sample rate too low");
}

std::span<const std::string_view> SoundBank::EffectNames() {
    return kEffects;
}
std::span<const std::string_view> SoundBank::VoiceNames() {
    return kVoices;
}
std::span<const std::string_view> SoundBank::TrackNames() {
    return kTracks;
}

bool SoundBank::HasEffect(std::string_view name) {
    return std::find(kEffects.begin(), kEffects.end(), name) != kEffects.end();
}
bool SoundBank::HasTrack(std::string_view name) {
    return std::find(kTracks.begin(), kTracks.end(), name) != kTracks.end();
}

ClipPtr SoundBank::Make(AudioRole role, std::string_view name, int rate) {
    ClipPtr clip;
    if (role == AudioRole::Music) {
        clip = bank::MakeTrack(name, rate);
    } else if (IsVoice(name)) {
        clip = bank::MakeVoice(name, false, name, rate);
    } else if (name.starts_with(kFemaleVoicePrefix) && IsVoice(name.substr(kFemaleVoicePrefix.size()))) {
        clip = bank::MakeVoice(name.substr(kFemaleVoicePrefix.size()), true, name, rate);
    } else {
        clip = bank::MakeEffect(name, rate);
    }
    if (!clip) throw std::logic_error("sound bank: no recipe for '" + std::string(name) + "'");
    return clip;
}

ClipPtr SoundBank::Effect(std::string_view name) {
    if (auto it = effects_.find(std::string(name)); it != effects_.end()) return it->second;
    if (!HasEffect(name)) return nullptr;
    ClipPtr clip = Make(AudioRole::Sfx, name, rate_);
    effects_.emplace(std::string(name), clip);
    return clip;
}

ClipPtr SoundBank::Track(std::string_view name) {
    if (auto it = tracks_.find(std::string(name)); it != tracks_.end()) return it->second;
    if (!HasTrack(name)) return nullptr;
    ClipPtr clip = Make(AudioRole::Music, name, rate_);
    tracks_.emplace(std::string(name), clip);
    return clip;
}

ClipPtr SoundBank::Get(AudioRole role, std::string_view name) {
    return role == AudioRole::Music ? Track(name) : Effect(name);
}

void SoundBank::MakeAll(int threads) {
    struct Job {
        AudioRole role;
        std::string_view name;
        ClipPtr clip;
    };
    std::vector<Job> jobs;
    // The longest first, so the workers finish together.
    for (auto name : kTracks)
        if (!tracks_.count(std::string(name))) jobs.push_back({AudioRole::Music, name, nullptr});
    for (auto name : kEffects)
        if (!effects_.count(std::string(name))) jobs.push_back({AudioRole::Sfx, name, nullptr});
    if (threads <= 0)
        threads = static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    threads = std::min<int>(threads, static_cast<int>(jobs.size()));

    // Every recipe is a pure function of its name and the rate, so clips made on
    // workers are the same as clips made one by one.
    std::atomic<size_t> next{0};
    std::vector<std::exception_ptr> errors(static_cast<size_t>(std::max(threads, 1)));
    auto work = [&](size_t worker) {
        try {
            for (size_t i; (i = next.fetch_add(1)) < jobs.size();)
                jobs[i].clip = Make(jobs[i].role, jobs[i].name, rate_);
        } catch (...) {
            errors[worker] = std::current_exception();
            next = jobs.size();
        }
    };
    if (threads <= 1) {
        work(0);
    } else {
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back(work, static_cast<size_t>(t));
        for (auto& t : pool)
            t.join();
    }
    for (auto& e : errors)
        if (e) std::rethrow_exception(e);
    for (auto& job : jobs)
        (job.role == AudioRole::Music ? tracks_ : effects_).emplace(std::string(job.name), job.clip);
}

void SoundBank::Clear() {
    effects_.clear();
    tracks_.clear();
}

}  // namespace ob
