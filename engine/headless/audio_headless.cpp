/*
 * Adds trace output and optional recording to the clock-driven audio back end. Start lets the base
 * class start the voice, then traces it. Update mixes the time about to pass into the WAV file and
 * only then moves the clock. RecordTo sets the rate, start time and frame count that Update works
 * from, and StopRecording completes the file.
 */
#include "engine/headless/audio_headless.h"

#include <cmath>
#include <vector>

#include "engine/audio/sound_bank.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace ob {

HeadlessAudioBackend::~HeadlessAudioBackend() {
    if (IsRecording()) StopRecording();
}

void HeadlessAudioBackend::Start(VoiceId voice, const ClipPtr& clip, float scale, bool loop, bool oneShot) {
    ClockAudioBackend::Start(voice, clip, scale, loop, oneShot);
    // A start that left the voice closed or had no clip is not traced.
    if (!clip || !IsOpen(voice) || !Trace::Enabled()) return;
    auto ev = Trace::Event(Role(voice) == AudioRole::Music ? "music" : "sfx");
    // Takes of one sound ("Hurt#2") are traced under the sound's name.
    SoundBank::NamedTake named = SoundBank::SplitTakeName(clip->Name());
    ev.Str("name", named.name);
    // Takes count from 0 here and from 1 in names and in the trace: "Hurt#2" gives take 1 and is
    // traced as 2. The first take is traced without a number.
    if (named.take > 0) ev.Int("take", named.take + 1);
    // Rounded to four decimals, so 0.123456 is traced as 0.1235.
    ev.Int("voice", voice).Num("vol", std::round(Gain(voice) * scale * 1e4) / 1e4);
    if (loop && !oneShot) ev.Bool("loop", true);
}

void HeadlessAudioBackend::Update(double seconds) {
    if (IsRecording() && seconds > 0) {
        // Frames up to the new clock time, counted from the start of the recording,
        // so frame steps that are not whole samples do not drift.
        int64_t target = std::llround((Now() + seconds - recordStart_) * recordRate_);
        // At 8000 Hz a 1/60 s step is 133.33 frames, so three steps write 133, 134 and 133 frames,
        // 400 in all.
        int64_t frames = target - recordedFrames_;
        if (frames > 0) {
            std::vector<float> block(static_cast<size_t>(frames) * 2, 0.0f);
            MixInto(block, recordRate_);
            if (bus_) bus_->Process(block);
            if (!recorder_.Write(block)) {
                Log::Warning("audio: could not write the sound recording " + recordPath_);
                recorder_.Close();
            }
            recordedFrames_ = target;
        }
    }
    // Must come after the mix: Now() + seconds above is the end of this step only while the clock
    // still stands at its beginning.
    ClockAudioBackend::Update(seconds);
}

bool HeadlessAudioBackend::RecordTo(const std::string& path, int sampleRate) {
    if (IsRecording()) StopRecording();
    if (!recorder_.Open(path, sampleRate, 2)) {
        Log::Warning("audio: cannot create the sound recording " + recorder_.error());
        return false;
    }
    recordPath_ = path;
    recordRate_ = sampleRate;
    // A new bus for each recording, so no limiter state carries over from the one before.
    bus_.emplace(sampleRate);
    recordedFrames_ = 0;
    recordStart_ = Now();
    return true;
}

bool HeadlessAudioBackend::StopRecording() {
    if (!IsRecording()) return false;
    bool ok = recorder_.Close();
    if (!ok) Log::Warning("audio: could not complete the sound recording " + recorder_.error());
    return ok;
}

}  // namespace ob
