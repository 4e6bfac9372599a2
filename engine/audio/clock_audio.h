#pragma once
// A back end without a device: it keeps what each voice is playing on a clock
// that the caller advances, by the clips' lengths. A clip that starts at time t
// plays while the clock is before t + its length (to the sample: the clock is
// rounded to the clip's sample rate); a looping main clip plays until stopped.
// It can also mix what is playing, so a run without a device can still be heard.
// The headless back end builds on it, and the SDL back end falls back to it when
// no sound device opens.

#include <span>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace ob {

class ClockAudioBackend : public AudioBackend {
  public:
    struct Play {
        ClipPtr clip;
        float scale = 1;
        bool loop = false;
        bool oneShot = false;
        double start = 0;  // clock time of the start
    };

    void OpenVoice(VoiceId voice, AudioRole role) override;
    void CloseVoice(VoiceId voice) override;
    void Start(VoiceId voice, const ClipPtr& clip, float scale, bool loop, bool oneShot) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    bool IsPlaying(VoiceId voice) const override;
    // Advances the clock and forgets the plays that have ended.
    void Update(double seconds) override;

    double Now() const { return now_; }
    bool IsOpen(VoiceId voice) const;
    AudioRole Role(VoiceId voice) const;
    float Gain(VoiceId voice) const;
    // What still sounds on a voice at the current clock, oldest first.
    std::vector<Play> Plays(VoiceId voice) const;

    // Adds the sound of the next out.size() / 2 frames from the current clock, as
    // interleaved stereo at `rate`, into `out` (mono clips go to both sides;
    // other sample rates are resampled linearly). The clock does not move.
    void MixInto(std::span<float> out, int rate) const;

  private:
    struct Slot {
        bool open = false;
        AudioRole role = AudioRole::Sfx;
        float gain = 1;
        std::vector<Play> plays;
    };
    bool Ended(const Play& play, double at) const;
    Slot* Find(VoiceId voice);
    const Slot* Find(VoiceId voice) const;
    std::vector<Slot> slots_;
    double now_ = 0;
};

}  // namespace ob
