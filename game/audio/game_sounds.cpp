/*
 * Fills a recipe collection with the game's effects, fighter voices and music tracks, and keeps
 * one filled collection for the whole program. The name tables decide what is registered, and the
 * bank functions supply a recipe for each name, so a new sound needs both a table entry and a
 * recipe there. GameSounds runs RegisterGameSounds on its first call and hands out the same const
 * object from then on.
 */
#include "game/audio/game_sounds.h"

#include <array>
#include <string>

#include "game/audio/bank_recipes.h"

namespace ob {
namespace {

// Played by the game's code.
constexpr std::array<std::string_view, 11> kPlayedEffects = {
    "Pick",      "NormalHit",  "HeavyHit",    "DefendHit",   "Whoosh", "Drop",
    "BossDeath", "CharSelect", "ButtonStart", "HandPointer", "GunShot"};

// The fighters' voices by their male names.
constexpr std::array<std::string_view, 8> kVoices = {"Jump",     "Land",    "Hurt",        "EnemyKO",
                                                     "PlayerKO", "PowerUp", "PlayerDeath", "EnemyDeath"};

// Named by designer data.
constexpr std::array<std::string_view, 12> kDataEffects = {
    "BatHit",   "MetalHit",  "KnifeHit", "WoodBreak",  "BarrelBreak", "GlassBreak",
    "WoodDrop", "MetalDrop", "Swing",    "HeavySwing", "Step",        "Ready"};

constexpr std::array<std::string_view, 6> kTracks = {"Menu", "Game", "Boss", "SPBoss", "PowerUp", "GameOver"};

}  // namespace

void RegisterGameSounds(SoundRecipes& recipes) {
    for (auto name : kPlayedEffects)
        recipes.AddEffect(std::string(name), bank::EffectRecipeFor(name));
    for (auto name : kVoices)
        recipes.AddEffect(std::string(name), bank::VoiceRecipeFor(name, false));
    for (auto name : kVoices) {
        std::string female(kFemaleVoicePrefix);
        female.append(name);
        recipes.AddEffect(std::move(female), bank::VoiceRecipeFor(name, true));
    }
    for (auto name : kDataEffects)
        recipes.AddEffect(std::string(name), bank::EffectRecipeFor(name));
    // PowerUp is also a voice name; here it goes through AddTrack with a music recipe of its own.
    for (auto name : kTracks)
        recipes.AddTrack(std::string(name), bank::TrackRecipeFor(name));
}

const SoundRecipes& GameSounds() {
    static const SoundRecipes sounds = [] {
        SoundRecipes recipes;
        RegisterGameSounds(recipes);
        return recipes;
    }();
    return sounds;
}

}  // namespace ob
