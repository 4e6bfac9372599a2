#pragma once
// Every sound and music track the game plays, made by our own synthesis.
//
//   SoundBank bank(GameSounds());            // cheap: nothing is made yet
//   ClipPtr hit = bank.Effect("HeavyHit");   // made on first use, then cached
//   ClipPtr cry = bank.Effect("FHurt");      // a female fighter's voice
//   ClipPtr song = bank.Track("Boss");       // stereo, loops seamlessly
//
// Effect names the game's code plays: "Pick", "NormalHit", "HeavyHit",
// "DefendHit", "Whoosh", "Drop", "BossDeath", "CharSelect", "ButtonStart",
// "HandPointer", "GunShot". Voices, each also with the female "F" prefix
// ("FHurt"): "Jump", "Land", "Hurt", "EnemyKO", "PlayerKO", "PowerUp",
// "PlayerDeath", "EnemyDeath".
// Effects for designer data (weapon hit, break and drop sounds, props' break
// sounds, sound events on animation clips, the level's ready sound):
// "BatHit", "MetalHit", "KnifeHit", "WoodBreak", "BarrelBreak", "GlassBreak",
// "WoodDrop", "MetalDrop", "Swing", "HeavySwing", "Step", "Ready". They fit:
// bat and mallet BatHit / WoodBreak / WoodDrop; wrench, crowbar and hammer
// MetalHit / MetalDrop; knife KnifeHit / MetalDrop; crates WoodBreak, barrels
// BarrelBreak, bottles and windows GlassBreak; punches Swing, kicks HeavySwing.
// Every effect has three takes ("NormalHit#2", "NormalHit#3").
// Music tracks: "Menu", "Game", "Boss", "SPBoss", "PowerUp", "GameOver".
//
// Clips are 16-bit at the bank's rate (44.1 kHz unless a headless run asks for
// less): effects mono, tracks stereo. No clip peaks above -1 dBFS; each is
// levelled by kind (hits louder than menu clicks, music below effects). The same
// build makes bit-identical clips on every run.
//
// Cost: an effect takes 1 to 15 ms to make, a track 0.1 to 0.25 s, so make the
// bank while loading (MakeAll: about a quarter of a second on worker threads)
// rather than on first use in the middle of a fight.

#include <string_view>

#include "engine/audio/sound_recipes.h"

namespace ob {

// A female fighter's voice sounds are the male names with this prefix.
inline constexpr std::string_view kFemaleVoicePrefix = "F";

// Adds every effect (voices in both versions) and every track above to
// `recipes`, in the order listed. Throws std::invalid_argument when one of them
// is already there (or a listed name has lost its recipe).
void RegisterGameSounds(SoundRecipes& recipes);

// The game's sounds, registered once: what a bank for the game is made from, and
// what content names are checked against.
const SoundRecipes& GameSounds();

}  // namespace ob
