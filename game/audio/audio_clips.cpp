#include "game/audio/audio_clips.h"

#include "engine/audio/sound_bank.h"
#include "engine/core/field_codec.h"
#include "game/audio/game_sounds.h"

namespace ob {

bool SoundName::Known() const {
    if (GameSounds().HasTrack(name)) return true;
    // "HeavyHit#3" is take 2 of "HeavyHit"; sound names never hold '#', so a name
    // with any other suffix is unknown.
    SoundBank::NamedTake t = SoundBank::SplitTakeName(name);
    return t.take < GameSounds().Takes(t.name);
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
