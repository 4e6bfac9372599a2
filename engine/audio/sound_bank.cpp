/*
 * Makes clips from recipes on first request and caches them in two maps, effects by take name and
 * tracks by track name. Single requests look in the cache before calling Make, MakeAll fills the
 * gaps on worker threads, and Adopt inserts ready-made clips without synthesis. The maps have no
 * lock, so the bank's methods must not run at the same time on several threads.
 */
#include "engine/audio/sound_bank.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/core/parallel.h"

namespace ob {

SoundBank::SoundBank(SoundRecipes recipes, int sampleRate) : recipes_(std::move(recipes)), rate_(sampleRate) {
    if (sampleRate < 8000) throw std::invalid_argument("sound bank: sample rate too low");
}

std::string SoundBank::TakeName(std::string_view name, int take) {
    std::string n(name);
    // Names count takes from 1 while the code counts from 0: take 0 of "Beep" stays "Beep" and
    // take 1 becomes "Beep#2". SplitTakeName is the inverse.
    if (take > 0) {
        n.push_back('#');
        n.append(std::to_string(take + 1));
    }
    return n;
}

// The caller must already have checked the name and take, because the recipe lookup is
// dereferenced and the pitch table indexed without a test. It touches neither cache, which lets
// MakeAll call it from several workers.
ClipPtr SoundBank::Make(AudioRole role, std::string_view name, int take) const {
    ClipPtr clip;
    if (role == AudioRole::Music) {
        clip = (*recipes_.FindTrack(name))(name, rate_);
    } else {
        // Take 0 at its own pitch; the others a little above and below it.
        static constexpr float kTakePitch[kMaxTakes] = {1.0f, 1.045f, 0.96f};
        std::string clipName = TakeName(name, take);
        // Seeded from the full take name, so each take passes its own text to SeedFor. This must
        // come before clipName is moved away below.
        uint64_t seed = synth::SeedFor(clipName);
        clip = (*recipes_.FindEffect(name))(SoundTake{std::move(clipName), seed, kTakePitch[take]}, rate_);
    }
    // Throwing keeps a null clip from ever being cached.
    if (!clip) throw std::logic_error("sound bank: the recipe for '" + std::string(name) + "' made no clip");
    return clip;
}

ClipPtr SoundBank::EffectTake(std::string_view name, int take) {
    // Out-of-range takes stop here, since Make does not test them.
    if (take < 0 || take >= recipes_.Takes(name)) return nullptr;
    std::string key = TakeName(name, take);
    if (auto it = effects_.find(key); it != effects_.end()) return it->second;
    ClipPtr clip = Make(AudioRole::Sfx, name, take);
    // Stored only once Make has succeeded, so a recipe that throws leaves no entry behind.
    effects_.emplace(std::move(key), clip);
    return clip;
}

// The returned name is a view into the caller's text and must not outlive it.
SoundBank::NamedTake SoundBank::SplitTakeName(std::string_view clipName) {
    size_t hash = clipName.find('#');
    // Exactly one character may follow the first '#': "Beep#2" is split, while "Beep#12" is taken
    // whole as a name.
    if (hash == std::string_view::npos || hash + 2 != clipName.size()) return {clipName, 0};
    char digit = clipName[hash + 1];
    // '1' is refused because take 0 goes by the bare name; '2' gives take 1.
    if (digit < '2' || digit > '0' + kMaxTakes) return {clipName, 0};
    return {clipName.substr(0, hash), digit - '1'};
}

ClipPtr SoundBank::Effect(std::string_view name) {
    // "Beep#2" names the second take of "Beep".
    NamedTake t = SplitTakeName(name);
    return EffectTake(t.name, t.take);
}

ClipPtr SoundBank::Track(std::string_view name) {
    if (auto it = tracks_.find(std::string(name)); it != tracks_.end()) return it->second;
    if (!recipes_.HasTrack(name)) return nullptr;
    ClipPtr clip = Make(AudioRole::Music, name, 0);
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
        int take;
        ClipPtr clip;
    };
    // Lists only clips not cached yet, so a second call finds nothing to make. The list is
    // complete before the workers start and each index writes just its own clip, so they need no
    // lock.
    std::vector<Job> jobs;
    // The longest first, so the workers finish together.
    for (const auto& name : recipes_.TrackNames())
        if (!tracks_.count(name)) jobs.push_back({AudioRole::Music, name, 0, nullptr});
    for (int take = 0; take < kMaxTakes; ++take)
        for (const auto& name : recipes_.EffectNames())
            if (take < recipes_.Takes(name) && !effects_.count(TakeName(name, take)))
                jobs.push_back({AudioRole::Sfx, name, take, nullptr});
    // Every recipe is a pure function of its name and the rate, so clips made on
    // workers are the same as clips made one by one.
    ParallelFor(jobs.size(), threads,
                [&](size_t i) { jobs[i].clip = Make(jobs[i].role, jobs[i].name, jobs[i].take); });
    // The maps are filled here, after the parallel pass, because inserting from several workers
    // would race.
    for (auto& job : jobs) {
        if (job.role == AudioRole::Music)
            tracks_.emplace(std::string(job.name), job.clip);
        else
            effects_.emplace(TakeName(job.name, job.take), job.clip);
    }
}

std::vector<std::pair<AudioRole, ClipPtr>> SoundBank::CachedClips() const {
    std::vector<std::pair<AudioRole, ClipPtr>> out;
    for (const auto& [name, clip] : effects_)
        out.push_back({AudioRole::Sfx, clip});
    for (const auto& [name, clip] : tracks_)
        out.push_back({AudioRole::Music, clip});
    // Sorting by role, effects first, and then by name gives callers an order that does not depend
    // on the maps.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->Name() < b.second->Name();
    });
    return out;
}

bool SoundBank::Adopt(AudioRole role, ClipPtr clip) {
    if (!clip) return false;
    // This refers into the clip itself, which stays alive when the pointer is moved into the map
    // below.
    const std::string& name = clip->Name();
    if (role == AudioRole::Music) {
        if (!recipes_.HasTrack(name)) return false;
        // Replaces a cached clip of the same name; holders of the old pointer keep the old clip.
        tracks_[name] = std::move(clip);
        return true;
    }
    NamedTake t = SplitTakeName(name);
    // "Beep#3" is take 2 and needs a recipe with at least 3 takes. The full name is the key,
    // matching what EffectTake looks up.
    if (t.take >= recipes_.Takes(t.name)) return false;
    effects_[name] = std::move(clip);
    return true;
}

void SoundBank::Clear() {
    // Drops only the bank's references: clips held elsewhere live on, and the next request makes a
    // new one.
    effects_.clear();
    tracks_.clear();
}

}  // namespace ob
