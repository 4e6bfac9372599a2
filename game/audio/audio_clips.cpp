#include "game/audio/audio_clips.h"

#include "engine/audio/sound_bank.h"

namespace ob {

void FieldCodec<SoundName>::Read(const Json& j, SoundName& out, LoadContext& ctx) {
    FieldCodec<std::string>::Read(j, out.name, ctx);
    if (!SoundBank::HasEffect(out.name) && !SoundBank::HasTrack(out.name))
        ctx.Fail("no sound or track named \"" + out.name + "\" in the sound bank");
}

void AudioClips::Describe(RecordDesc<AudioClips>& d) {
    d.field("name", &AudioClips::name)
        .field("volume", &AudioClips::volume)
        .field("loop", &AudioClips::loop)
        .field("clip", &AudioClips::clip);
}

}  // namespace ob
