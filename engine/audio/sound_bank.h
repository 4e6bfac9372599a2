#pragma once
// The clips a game plays, made from its recipes (engine/audio/sound_recipes.h)
// on first use and cached.
//
//   SoundBank bank(recipes);                 // cheap: nothing is made yet
//   ClipPtr beep = bank.Effect("Beep");      // made on first use, then cached
//   ClipPtr again = bank.Effect("Beep#2");   // its second take
//   ClipPtr song = bank.Track("Theme");      // stereo, loops seamlessly
//
// Cost: whatever the recipes cost (a synthesised effect takes milliseconds, a
// track a tenth of a second or more), so make the bank while loading (MakeAll,
// on worker threads) rather than on first use in the middle of play.
// Single-threaded apart from MakeAll: use a bank from one thread (the main thread).

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_recipes.h"

namespace ob {

class SoundBank {
  public:
    static constexpr int kDefaultSampleRate = 44100;
    // The bank keeps its own copy of the recipes. Throws std::invalid_argument
    // for a sample rate below 8 kHz.
    explicit SoundBank(SoundRecipes recipes, int sampleRate = kDefaultSampleRate);

    // What the bank can make: its effect and track names, and each effect's takes.
    const SoundRecipes& Recipes() const { return recipes_; }

    // The clip for a name, made on first use and cached; nullptr for a name the
    // bank does not know (callers play nothing then). Effect() also takes the
    // name of a take ("Beep#2", see below).
    ClipPtr Effect(std::string_view name);
    ClipPtr Track(std::string_view name);

    // An effect comes in as many takes as its recipe was registered with (at
    // most kMaxTakes): take 0 is Effect(name); the others are the same recipe
    // run again with another seed and played slightly higher or lower, named
    // TakeName(name, take) ("Beep#2"). Listing several takes in one named entry
    // keeps a sound heard twenty times a minute from repeating exactly.
    // nullptr for an unknown name or a take out of range.
    static constexpr int kMaxTakes = SoundRecipes::kMaxTakes;
    ClipPtr EffectTake(std::string_view name, int take);
    static std::string TakeName(std::string_view name, int take);
    // The other way round: "Beep#2" gives {"Beep", 1}; a name without a take
    // suffix ("#2" up to "#3") gives {name, 0}.
    struct NamedTake {
        std::string_view name;
        int take;
    };
    static NamedTake SplitTakeName(std::string_view clipName);
    ClipPtr Get(AudioRole role, std::string_view name);

    // Makes every clip (every take of every effect, every track) not made yet, now, on `threads` worker
    // threads (0: one per core, at most 8; 1: on the calling thread), and returns when all are cached. For a
    // loading screen, tools and benchmarks. Rethrows a recipe's error.
    void MakeAll(int threads = 0);
    // Forgets the cached clips; clips already handed out stay valid.
    void Clear();
    // Every cached clip with its role, effects first, each part in name order (a
    // take under its take name, "Beep#2").
    std::vector<std::pair<AudioRole, ClipPtr>> CachedClips() const;
    // Caches a clip made elsewhere (read back from a file) under its own name, as
    // if the bank had made it. False, and nothing cached, for a name the recipes
    // do not make in that role (an unknown effect, take or track).
    bool Adopt(AudioRole role, ClipPtr clip);
    size_t CachedCount() const { return effects_.size() + tracks_.size(); }
    int SampleRate() const { return rate_; }

  private:
    ClipPtr Make(AudioRole role, std::string_view name, int take) const;
    SoundRecipes recipes_;
    int rate_;
    std::unordered_map<std::string, ClipPtr> effects_;
    std::unordered_map<std::string, ClipPtr> tracks_;
};

}  // namespace ob
