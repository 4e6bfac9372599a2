#pragma once
// One named sound or music track as the designer lists it on a sound component.
//
//   { "name": "Hurt", "volume": 0.9, "loop": false, "clip": ["Hurt"] }
//
// `clip` names sounds of the game's sound bank (game/audio/game_sounds.h),
// effect takes included ("NormalHit#2"); an entry with several clips plays one of
// them, chosen uniformly, each time. A name the bank does not have fails the
// content load.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"

namespace ob {

class SoundBank;

// A sound of the bank, by name; checked when the content is read.
struct SoundName {
    std::string name;  // as written: "HeavyHit", "HeavyHit#3", "Game"
    SoundName() = default;
    explicit SoundName(std::string n) : name(std::move(n)) {}
    // Whether the bank has a sound, a take of an effect or a track of this name.
    bool Known() const;
    // The effect (or effect take) of this name; null when the bank has none.
    ClipPtr Effect(SoundBank& bank) const;
    bool operator==(const SoundName&) const = default;
};

template <>
struct FieldCodec<SoundName> {
    static void Read(const Json& j, SoundName& out, LoadContext& ctx);
};

struct AudioClips {
    std::string name;  // the name callers use
    float volume = 1;  // the entry's own volume, 0 to 1
    bool loop = false;
    std::vector<SoundName> clip;

    static void Describe(RecordDesc<AudioClips>& d);
};

}  // namespace ob
