#include "game/audio/audio_clips.h"

#include "engine/audio/sound_bank.h"
#include "game/audio/game_sounds.h"

namespace ob {

namespace {

// "HeavyHit#3" is take 2 of "HeavyHit" (SoundBank::TakeName); a plain name is take 0.
// False when the text after '#' is not a take number a bank can have.
bool SplitTake(std::string_view name, std::string_view& base, int& take) {
    const size_t hash = name.find('#');
    base = name.substr(0, hash);
    take = 0;
    if (hash == std::string_view::npos) return true;
    std::string_view digits = name.substr(hash + 1);
    if (digits.size() != 1 || digits[0] < '2' || digits[0] > '9') return false;
    take = digits[0] - '1';
    return take < SoundBank::kMaxTakes;
}

}  // namespace

bool SoundName::Known() const {
    if (GameSounds().HasTrack(name)) return true;
    std::string_view base;
    int take = 0;
    return SplitTake(name, base, take) && take < GameSounds().Takes(base);
}

ClipPtr SoundName::Effect(SoundBank& bank) const {
    return bank.Effect(name);
}

void FieldCodec<SoundName>::Read(const Json& j, SoundName& out, LoadContext& ctx) {
    FieldCodec<std::string>::Read(j, out.name, ctx);
    if (!out.Known()) ctx.Fail("no sound or track named \"" + out.name + "\" in the sound bank");
}

void AudioClips::Describe(RecordDesc<AudioClips>& d) {
    d.field("name", &AudioClips::name)
        .field("volume", &AudioClips::volume)
        .field("loop", &AudioClips::loop)
        .field("clip", &AudioClips::clip);
}

}  // namespace ob
