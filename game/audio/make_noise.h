#pragma once
// Sound effects: a small pool of channels that plays short sounds by name.
//
//   makeNoise->PlaySFX("HeavyHit");
//
// Names come from the designer's AudioList (a name it lacks plays nothing). A
// female fighter's voice sounds are the male names with the prefix "F"
// ("FHurt"); the fighter adds the prefix, this component only matches names.
// Effects obey the saved sound setting ("So"): at 0 nothing is played at all.
//
// Each channel carries the name of the sound it was last asked to play, or
// "Audio" while it is idle. The channels are voices of the world's SoundSystem
// mixer; they are heard at the listener, like every sound of the game.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/object.h"
#include "game/audio/audio_clips.h"

namespace ob {

class MakeNoise : public Component {
  public:
    static void Describe(ComponentDesc<MakeNoise>& d);  // make_noise_fields.cpp
    struct Channel {
        std::unique_ptr<AudioVoice> voice;
        std::string name = "Audio";
    };

    // Designer fields.
    int _sourceCount = 10;  // pool size
    std::vector<AudioClips> AudioList;
    float sfxVolume = 1.0f;  // master volume of effects

    std::vector<Channel> _sources;  // the pool, made at set-up

    // Plays the named effect: for every AudioList entry of that name (exact,
    // case-sensitive), on the first channel that is idle or already playing that
    // name (stopped first); when every channel is busy with other sounds, on the
    // first channel over what it plays. Volume = entry × sfxVolume × sound setting.
    void PlaySFX(const std::string& name);
    // Called by the settings toggles; deliberately changes nothing: what plays
    // keeps its volume and the setting applies from the next PlaySFX.
    void ChangeVolumeImmediate() {}

    // Awake (creation): makes _sourceCount channels on the world's SoundSystem
    // mixer (none, and a log warning, without one).
    void Awake() override;
    // Update, every frame: idle channels are renamed "Audio".
    void Update() override;
};

}  // namespace ob
