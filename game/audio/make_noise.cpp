/*
 * Plays named effects on a fixed pool of mixer voices that Awake creates. PlaySFX finds a channel
 * by its playing state and stored name, while Update resets the names of finished channels; both
 * work on the same list.
 */
#include "game/audio/make_noise.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/audio/sound_system.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"

namespace ob {

void MakeNoise::Awake() {
    SoundSystem* sound = SoundSystem::Of(world());
    if (!sound) {
        Log::Warning("MakeNoise: the world has no sound output; effects stay silent");
        return;
    }
    // Emptying the pool first keeps a repeated call from adding a second set of channels.
    _sources.clear();
    for (int i = 0; i < _sourceCount; ++i)
        _sources.push_back({sound->mixer().CreateVoice(AudioRole::Sfx), "Audio"});
}

void MakeNoise::Update() {
    for (Channel& c : _sources)
        if (!c.voice->IsPlaying()) c.name = "Audio";
}

void MakeNoise::PlaySFX(const std::string& name) {
    const int setting = DataFunctions::GetIntData(Keys::Sound);
    if (setting == 0 || _sources.empty()) return;
    SoundSystem* sound = SoundSystem::Of(world());
    if (!sound) return;
    for (const AudioClips& entry : AudioList) {
        if (entry.name != name || entry.clip.empty()) continue;
        Channel* channel = nullptr;
        for (Channel& c : _sources) {
            const bool playing = c.voice->IsPlaying();
            // With Whoosh on the first channel and HeavyHit on the second, a new HeavyHit skips
            // the first, stops the second and restarts there.
            if (!playing || c.name == name) {
                if (playing) c.voice->Stop();
                channel = &c;
                break;
            }
        }
        if (!channel) channel = &_sources.front();  // all busy: on top of what the first plays
        channel->name = name;
        channel->voice->SetVolume(entry.volume * sfxVolume * static_cast<float>(setting));
        channel->voice->SetLoop(entry.loop);
        const int pick = Random::Range(0, static_cast<int>(entry.clip.size()));
        channel->voice->PlayOneShot(entry.clip[static_cast<size_t>(pick)].Effect(sound->bank()));
    }
}

}  // namespace ob
