#pragma once
// The recipes a sound bank makes its clips from, by name. The engine knows no
// sound of its own: a game registers each effect and music track once, and every
// bank made from the registry can then make them.
//
//   SoundRecipes recipes;
//   recipes.AddEffect("Beep", [](const SoundTake& take, int rate) {
//       std::vector<float> s = ...;  // a mono sound, seeded by take.seed
//       return FinishOneShot(take.clipName, rate, std::move(s), 0.2f);
//   });
//   recipes.AddTrack("Theme", [](std::string_view name, int rate) { ... });
//   SoundBank bank(recipes);
//
// Effects and tracks have separate names: one name may be both (an effect and a
// track called "Theme"). A recipe must be a pure function of its arguments (the
// bank makes clips on worker threads and expects the same samples whatever the
// order) and may be called from any thread.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace ob {

// One take of an effect, as the bank asks a recipe for it: the clip's name
// ("Beep", "Beep#2"), the noise seed for that name and how much higher (above 1)
// or lower the take is played.
struct SoundTake {
    std::string clipName;
    uint64_t seed = 0;
    float pitch = 1.0f;
};

class SoundRecipes {
  public:
    // A take of an effect: a mono clip named take.clipName.
    using EffectRecipe = std::function<ClipPtr(const SoundTake& take, int rate)>;
    // A music track named `name`: stereo, looping without a seam.
    using TrackRecipe = std::function<ClipPtr(std::string_view name, int rate)>;

    // An effect has 1 to kMaxTakes takes; take 0 is the sound itself.
    static constexpr int kMaxTakes = 3;

    // Throws std::invalid_argument for an empty name, a name with '#' (it names
    // takes), a name already registered in the same role, an empty recipe, or a
    // number of takes outside 1..kMaxTakes.
    SoundRecipes& AddEffect(std::string name, EffectRecipe make, int takes = kMaxTakes);
    SoundRecipes& AddTrack(std::string name, TrackRecipe make);

    bool HasEffect(std::string_view name) const { return effects_.find(name) != effects_.end(); }
    bool HasTrack(std::string_view name) const { return tracks_.find(name) != tracks_.end(); }
    // How many takes an effect has; 0 for a name that is no effect.
    int Takes(std::string_view effect) const;
    // nullptr for a name that is not registered.
    const EffectRecipe* FindEffect(std::string_view name) const;
    const TrackRecipe* FindTrack(std::string_view name) const;

    // The names in the order they were registered.
    const std::vector<std::string>& EffectNames() const { return effectNames_; }
    const std::vector<std::string>& TrackNames() const { return trackNames_; }

  private:
    struct Effect {
        EffectRecipe make;
        int takes;
    };
    std::map<std::string, Effect, std::less<>> effects_;
    std::map<std::string, TrackRecipe, std::less<>> tracks_;
    std::vector<std::string> effectNames_;
    std::vector<std::string> trackNames_;
};

}  // namespace ob
