#pragma once
// Every sound and music track the game plays, made by our own synthesis.
//
//   SoundBank bank;                          // cheap: nothing is made yet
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
// Music tracks: "Menu", "Game", "Boss", "SPBoss", "PowerUp", "GameOver".
//
// Clips are 44.1 kHz 16-bit: effects mono, tracks stereo. No clip peaks above
// -1 dBFS; each is levelled by kind (hits louder than menu clicks, music below
// effects). The same build makes bit-identical clips on every run.
//
// Cost: an effect takes 1 to 15 ms to make, a track 0.1 to 0.25 s, so make the
// bank while loading (MakeAll: about a quarter of a second on worker threads)
// rather than on first use in the middle of a fight.
// Single-threaded apart from MakeAll: use a bank from one thread (the main thread).

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_clip.h"

namespace ob {

// A female fighter's voice sounds are the male names with this prefix.
inline constexpr std::string_view kFemaleVoicePrefix = "F";

class SoundBank {
  public:
    static constexpr int kDefaultSampleRate = 44100;
    explicit SoundBank(int sampleRate = kDefaultSampleRate);

    // Every effect name, voices and their female variants included, in a fixed order.
    static std::span<const std::string_view> EffectNames();
    // The base (male) names of the voice sounds.
    static std::span<const std::string_view> VoiceNames();
    static std::span<const std::string_view> TrackNames();
    static bool HasEffect(std::string_view name);
    static bool HasTrack(std::string_view name);

    // The clip for a name, made on first use and cached; nullptr for a name the
    // bank does not know (callers play nothing then). Effect() also takes the
    // name of a take ("Hurt#2", see below).
    ClipPtr Effect(std::string_view name);
    ClipPtr Track(std::string_view name);

    // Each effect comes in kEffectTakes takes: take 0 is Effect(name); the others
    // are the same sound made again with other noise and played slightly higher
    // or lower, named TakeName(name, take) ("NormalHit#2"). Listing several takes
    // in one named entry keeps a sound heard twenty times a minute from repeating
    // exactly. nullptr for an unknown name or a take out of range.
    static constexpr int kEffectTakes = 3;
    ClipPtr EffectTake(std::string_view name, int take);
    static std::string TakeName(std::string_view name, int take);
    // The other way round: "Hurt#2" gives {"Hurt", 1}; a name without a take
    // suffix gives {name, 0}.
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
    size_t CachedCount() const { return effects_.size() + tracks_.size(); }
    int SampleRate() const { return rate_; }

  private:
    static ClipPtr Make(AudioRole role, std::string_view name, int take, int rate);
    int rate_;
    std::unordered_map<std::string, ClipPtr> effects_;
    std::unordered_map<std::string, ClipPtr> tracks_;
};

}  // namespace ob
