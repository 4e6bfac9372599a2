#pragma once
// Inside the game's sounds: the recipes that synthesise each effect, voice and
// track, and how loud each kind of sound is. Not for callers outside game/audio;
// use GameSounds() (game/audio/game_sounds.h).

#include <string_view>

#include "engine/audio/clip_finish.h"
#include "engine/audio/sound_recipes.h"
#include "engine/audio/synth.h"

namespace ob::bank {

// The recipe of an effect that is not a voice; empty when `name` is no effect.
SoundRecipes::EffectRecipe EffectRecipeFor(std::string_view name);
// The recipe of a voice sound by its base name ("Hurt"), male or female; empty
// when `base` is no voice.
SoundRecipes::EffectRecipe VoiceRecipeFor(std::string_view base, bool female);
// The recipe of a music track, stereo and seamlessly looping; empty when `name`
// is no track.
SoundRecipes::TrackRecipe TrackRecipeFor(std::string_view name);

// How loud a finished clip is at its loudest moment (short-term RMS), by kind:
// hits louder than menu clicks, music below effects. All stay under the
// engine's ceiling (kClipCeiling, -1 dBFS).
struct Loudness {
    static constexpr float kHit = 0.25f;     // about -12 dBFS
    static constexpr float kImpact = 0.28f;  // heavy hits, shots, breaking
    static constexpr float kSoft = 0.16f;    // whooshes, steps, drops of props
    static constexpr float kUi = 0.13f;      // clicks and chimes
    static constexpr float kVoice = 0.22f;
    static constexpr float kMusic = 0.125f;  // integrated over the loop, about -18 dBFS
};

}  // namespace ob::bank
