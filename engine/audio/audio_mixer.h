#pragma once
// The game-facing side of sound: voices (one per audio source: a clip, a volume,
// a loop flag, play, play once, stop, is playing) on a mixer with a master volume,
// over a back end (SDL or headless).
//
//   HeadlessAudioBackend device;             // or SdlAudioBackend
//   AudioMixer mixer(device);
//   auto music = mixer.CreateVoice(AudioRole::Music);
//   music->SetClip(bank.Track("Theme"));
//   music->SetLoop(true);
//   music->Play();
//   auto sfx = mixer.CreateVoice(AudioRole::Sfx);
//   sfx->PlayOneShot(bank.Effect("Beep"), 0.8f);
//   ... each frame: mixer.Update(unscaledDeltaTime);
//
// Everything runs on the main thread. One mixer per back end (it numbers the
// back end's voice slots). Destroy voices before their mixer if you can; a voice
// left when the mixer goes away turns silent and inert.

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace ob {

class AudioMixer;

class AudioVoice {
  public:
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    AudioRole Role() const { return role_; }
    VoiceId Id() const { return id_; }

    // The clip Play() starts.
    void SetClip(ClipPtr clip) { clip_ = std::move(clip); }
    const ClipPtr& Clip() const { return clip_; }
    // 0..1 (clamped); changes what is playing on this voice at once.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // Read by Play(): a looping clip plays until Stop() or the next Play().
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    // Starts the voice's clip from its beginning, replacing the clip it was
    // playing; one-shots on the voice keep playing. Without a clip, nothing.
    void Play();
    // Plays `clip` once on top of whatever the voice plays, at the voice's volume
    // times `volumeScale` (at least 0). A null clip plays nothing.
    void PlayOneShot(const ClipPtr& clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot on this voice.
    void Stop();
    // True while the clip or any one-shot of this voice is still sounding.
    bool IsPlaying() const;

  private:
    friend class AudioMixer;
    AudioVoice(AudioMixer* mixer, VoiceId id, AudioRole role) : mixer_(mixer), id_(id), role_(role) {}
    AudioMixer* mixer_;
    VoiceId id_;
    AudioRole role_;
    ClipPtr clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
};

class AudioMixer {
  public:
    explicit AudioMixer(AudioBackend& backend) : backend_(backend) {}
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // A new voice; its slot on the back end is freed when the voice is destroyed.
    std::unique_ptr<AudioVoice> CreateVoice(AudioRole role);
    size_t VoiceCount() const;

    // Scales every voice, effects and music alike; 0..1 (clamped), 1 by default.
    // Takes effect at once, also on what is playing.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return master_; }

    // Once per frame after the game logic, with the frame's unscaled time.
    void Update(double seconds) { backend_.Update(seconds); }
    AudioBackend& Backend() { return backend_; }

  private:
    friend class AudioVoice;
    void Release(AudioVoice& voice);
    void ApplyGain(const AudioVoice& voice);
    AudioBackend& backend_;
    std::vector<AudioVoice*> voices_;  // by id; nullptr marks a free id
    float master_ = 1.0f;
};

}  // namespace ob
