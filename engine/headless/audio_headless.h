#pragma once
// The headless sound back end: no device. It keeps every voice's is-playing
// state by clip lengths on a clock that the caller advances (the headless run's
// fixed 1/60 s frames), and writes every start to the trace:
//
//   {"f":120,"t":2,"ev":"sfx","name":"HeavyHit","voice":3,"vol":0.8}
//   {"f":0,"t":0,"ev":"music","name":"Game","voice":10,"vol":0.75,"loop":true}
//
// `sfx` or `music` comes from the voice's role; `name` is the clip's name (a
// bank take such as "Hurt#2" is traced as "name":"Hurt","take":2), `vol` the
// start's volume (voice volume × master × the one-shot's scale).
//
// To listen to a headless run, RecordTo(path) mixes everything that plays into a
// 16-bit stereo WAV file as the clock advances, through the master bus (headroom
// and limiter, engine/audio/master_bus.h) as the device's mix goes.

#include <optional>
#include <string>

#include "engine/audio/clock_audio.h"
#include "engine/audio/master_bus.h"
#include "engine/audio/wav.h"

namespace ob {

class HeadlessAudioBackend : public ClockAudioBackend {
  public:
    ~HeadlessAudioBackend() override;

    void Start(VoiceId voice, const ClipPtr& clip, float scale, bool loop, bool oneShot) override;
    // Advances the clock; while recording, first mixes the time that passes.
    void Update(double seconds) override;

    // Starts mixing what plays from now on into a WAV file (44.1 kHz stereo by
    // default). False, with a log warning, when the file cannot be created.
    bool RecordTo(const std::string& path, int sampleRate = 44100);
    // Completes the file; false when writing it failed (reported in the log).
    bool StopRecording();
    bool IsRecording() const { return recorder_.IsOpen(); }
    // Why RecordTo or StopRecording failed: "<file>: <reason>".
    const std::string& RecordError() const { return recorder_.error(); }

  private:
    WavFileWriter recorder_;
    std::optional<MasterBus> bus_;
    std::string recordPath_;
    int recordRate_ = 44100;
    int64_t recordedFrames_ = 0;
    double recordStart_ = 0;
};

}  // namespace ob
