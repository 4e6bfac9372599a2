#pragma once
// What the audio mixer asks of a sound device. Two back ends implement it: SDL
// (engine/sdl/audio_sdl.h: a channel group per voice, one music stream) and
// headless (engine/headless/audio_headless.h: no device, the same state kept by
// clip lengths on a clock, every start written to the trace).
//
// Contract for implementations: every call comes from the main thread, in the
// order the game makes it; none re-enters the mixer. A voice id is opened before
// anything plays on it and is not used after it is closed until it is opened
// again (ids are reused).

#include "engine/audio/audio_clip.h"

namespace ob {

// A voice slot, numbered by the mixer from 0.
using VoiceId = int;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // A new voice slot with its role; once per voice, before any start on it.
    virtual void OpenVoice(VoiceId voice, AudioRole role) = 0;
    // The slot is gone: what plays on it stops.
    virtual void CloseVoice(VoiceId voice) = 0;
    // Starts `clip` on the voice from its beginning. A main start (`oneShot`
    // false) replaces the voice's previous main clip and loops when `loop` is set;
    // a one-shot plays once on top of whatever the voice is playing. `scale` is
    // the start's own volume factor; the voice's gain multiplies it, also later
    // while it plays.
    virtual void Start(VoiceId voice, const ClipPtr& clip, float scale, bool loop, bool oneShot) = 0;
    // Stops everything on the voice.
    virtual void Stop(VoiceId voice) = 0;
    // The voice's gain (its volume times the master volume), applied at once to
    // everything playing on it. Called whenever either changes, and once after
    // OpenVoice.
    virtual void SetGain(VoiceId voice, float gain) = 0;
    // Whether anything still plays on the voice (main clip or one-shot).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Once per frame, after the frame's game logic, with the frame's real
    // (unscaled) time: sound keeps playing while the game is paused.
    virtual void Update(double seconds) = 0;
};

}  // namespace ob
