#pragma once
// Music: one channel that plays named tracks.
//
//   music->PlayMusic("Boss");
//
// Asking for the track that already plays (the same clip chosen) leaves it
// running undisturbed; any other choice restarts the channel from the beginning.
// The saved music setting ("Mu", 0 or 1) scales the volume when a track starts: a
// track started while music is off stays silent until the next track change.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/object.h"
#include "game/audio/audio_clips.h"

namespace ob {

class GiveMeTheMusic : public Component {
  public:
    static void Describe(ComponentDesc<GiveMeTheMusic>& d);  // give_me_the_music_fields.cpp
    // Designer fields.
    std::vector<AudioClips> AudioList;
    float musicVolume = 0.75f;  // master volume of music
    bool _menu = false;         // start "Menu" as soon as the component is set up

    std::unique_ptr<AudioVoice> _source;  // the music channel, made at set-up
    float currentSourceVolume = 0;        // entry volume × musicVolume of the track last started
    ClipPtr _currentClip;                 // the clip last chosen

    // Walks AudioList in order; for each entry named `name` one of its clips is
    // chosen and, unless the channel already plays that very clip, started from
    // the beginning (a later entry of the same name replaces an earlier one).
    void PlayMusic(const std::string& name);
    // Called by the settings toggles; deliberately changes nothing (see above).
    void ChangeVolumeImmediate() {}

    // Awake (creation): makes the channel on the world's SoundSystem mixer (none,
    // and a log warning, without one), then starts "Menu" when _menu is set.
    void Awake() override;
};

}  // namespace ob
