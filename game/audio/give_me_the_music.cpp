/*
 * Plays music by name on a single voice that Awake takes from the world's mixer. PlayMusic does
 * nothing until that voice exists; it then picks a random clip from a matching entry, compares it
 * with the one on the voice and restarts the voice only if needed.
 */
#include "game/audio/give_me_the_music.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/audio/sound_system.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"

namespace ob {

void GiveMeTheMusic::Awake() {
    SoundSystem* sound = SoundSystem::Of(world());
    if (!sound) {
        Log::Warning("GiveMeTheMusic: the world has no sound output; music stays silent");
        return;
    }
    _source = sound->mixer().CreateVoice(AudioRole::Music);
    if (_menu) PlayMusic("Menu");
}

void GiveMeTheMusic::PlayMusic(const std::string& name) {
    SoundSystem* sound = SoundSystem::Of(world());
    if (!sound || !_source) return;
    for (const AudioClips& entry : AudioList) {
        if (entry.name != name || entry.clip.empty()) continue;
        const int pick = Random::Range(0, static_cast<int>(entry.clip.size()));
        _currentClip = sound->bank().Track(entry.clip[static_cast<size_t>(pick)].name);
        // Leaves this entry but not the loop, so a later entry with the same name can still take
        // over the channel.
        if (_source->Clip() == _currentClip && _source->IsPlaying()) continue;  // the track plays on
        _source->Stop();
        currentSourceVolume = entry.volume * musicVolume;
        _source->SetLoop(entry.loop);
        _source->SetClip(_currentClip);
        _source->SetVolume(currentSourceVolume * static_cast<float>(DataFunctions::GetIntData(Keys::Music)));
        _source->Play();
    }
}

}  // namespace ob
