/*
 * Keeps a slot per voice id, holding a gain and a list of plays stamped with their start on a
 * shared clock. Whether a play has ended, and where in its clip it stands, follow from the clock
 * minus that stamp. Only Update moves the clock, so continuous output needs MixInto for a block
 * and then Update by that block's duration. Calls for a voice that is not open change nothing.
 */
#include "engine/audio/clock_audio.h"

#include <algorithm>
#include <cmath>

namespace ob {

// The pointer leads into slots_, so it must not be kept across an OpenVoice, which may reallocate
// the vector.
ClockAudioBackend::Slot* ClockAudioBackend::Find(VoiceId voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= slots_.size() || !slots_[static_cast<size_t>(voice)].open)
        return nullptr;
    return &slots_[static_cast<size_t>(voice)];
}

const ClockAudioBackend::Slot* ClockAudioBackend::Find(VoiceId voice) const {
    // The cast is sound because the other overload modifies nothing and the result is const again.
    return const_cast<ClockAudioBackend*>(this)->Find(voice);
}

void ClockAudioBackend::OpenVoice(VoiceId voice, AudioRole role) {
    if (voice < 0) return;
    if (static_cast<size_t>(voice) >= slots_.size()) slots_.resize(static_cast<size_t>(voice) + 1);
    // Reopening an id starts afresh, with no plays and a gain of 1 until SetGain.
    slots_[static_cast<size_t>(voice)] = Slot{true, role, 1.0f, {}};
}

void ClockAudioBackend::CloseVoice(VoiceId voice) {
    // The default Slot is closed and empty, so this also drops the references to the clips.
    if (Slot* s = Find(voice)) *s = Slot{};
}

void ClockAudioBackend::Start(VoiceId voice, const ClipPtr& clip, float scale, bool loop, bool oneShot) {
    Slot* s = Find(voice);
    if (!s || !clip) return;
    // Keeps at most one main clip per slot, while one-shots pile up beside it.
    if (!oneShot) std::erase_if(s->plays, [](const Play& p) { return !p.oneShot; });
    s->plays.push_back({clip, scale, loop && !oneShot, oneShot, now_});
}

void ClockAudioBackend::Stop(VoiceId voice) {
    if (Slot* s = Find(voice)) s->plays.clear();
}

void ClockAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Slot* s = Find(voice)) s->gain = gain;
}

bool ClockAudioBackend::Ended(const Play& play, double at) const {
    if (play.loop) return false;
    // Elapsed time to the clip's nearest sample, so a clip of n samples plays for
    // exactly n samples' worth of clock.
    long long elapsed = std::llround((at - play.start) * play.clip->SampleRate());
    // For 100 frames at 1000 Hz started at 2.0, a clock of 2.099 gives 99 and still plays; 2.0996
    // rounds to 100 and has ended. An empty clip that does not loop has ended at once.
    return elapsed >= play.clip->FrameCount();
}

bool ClockAudioBackend::IsPlaying(VoiceId voice) const {
    const Slot* s = Find(voice);
    if (!s) return false;
    return std::any_of(s->plays.begin(), s->plays.end(), [&](const Play& p) { return !Ended(p, now_); });
}

void ClockAudioBackend::Update(double seconds) {
    // The clock never runs backwards, so no play has a negative elapsed time.
    if (seconds > 0) now_ += seconds;
    for (auto& s : slots_)
        std::erase_if(s.plays, [&](const Play& p) { return Ended(p, now_); });
}

bool ClockAudioBackend::IsOpen(VoiceId voice) const {
    return Find(voice) != nullptr;
}

AudioRole ClockAudioBackend::Role(VoiceId voice) const {
    const Slot* s = Find(voice);
    return s ? s->role : AudioRole::Sfx;
}

float ClockAudioBackend::Gain(VoiceId voice) const {
    const Slot* s = Find(voice);
    return s ? s->gain : 0.0f;
}

std::vector<ClockAudioBackend::Play> ClockAudioBackend::Plays(VoiceId voice) const {
    std::vector<Play> out;
    if (const Slot* s = Find(voice))
        for (const auto& p : s->plays)
            if (!Ended(p, now_)) out.push_back(p);
    return out;
}

void ClockAudioBackend::MixInto(std::span<float> out, int rate) const {
    if (rate <= 0) return;
    // An odd last sample in the span is left untouched.
    const size_t frames = out.size() / 2;
    for (const auto& slot : slots_) {
        if (!slot.open) continue;
        for (const auto& play : slot.plays) {
            const AudioClip& clip = *play.clip;
            const int64_t length = clip.FrameCount();
            // A looping empty clip never counts as ended, and fmod by a zero length below would
            // give NaN.
            if (length == 0) continue;
            const float g = slot.gain * play.scale;
            if (g == 0) continue;
            // Clip frames per output frame: a 22050 Hz clip mixed at 44100 Hz steps by 0.5, so
            // every second output frame lies halfway between two samples.
            const double step = static_cast<double>(clip.SampleRate()) / rate;
            double pos = (now_ - play.start) * clip.SampleRate();
            // Snap to the sample when the clock sits on one (the usual case at equal
            // rates), so equal rates copy samples instead of blending neighbours.
            if (std::fabs(pos - std::round(pos)) < 1e-6) pos = std::round(pos);
            for (size_t i = 0; i < frames; ++i, pos += step) {
                double p = pos;
                if (play.loop) {
                    // Only p wraps while pos keeps growing: in a loop of 100 frames, position 105
                    // reads frame 5.
                    p = std::fmod(p, static_cast<double>(length));
                } else if (p >= static_cast<double>(length)) {
                    break;
                }
                if (p < 0) continue;
                int64_t i0 = static_cast<int64_t>(p);
                float frac = static_cast<float>(p - static_cast<double>(i0));
                int64_t i1 = i0 + 1;
                bool haveNext = i1 < length;
                // The last frame of a loop blends into frame 0, so the seam has no gap. Without a
                // loop it blends toward silence.
                if (!haveNext && play.loop) {
                    i1 = 0;
                    haveNext = true;
                }
                for (int c = 0; c < 2; ++c) {
                    int ch = clip.Channels() == 2 ? c : 0;
                    float a = clip.Sample(i0, ch);
                    float b = haveNext ? clip.Sample(i1, ch) : 0.0f;
                    // Adds to what is there, so the caller clears the buffer first. With a = 0.2,
                    // b = 0.6 and frac = 0.5 the blend is 0.4 before gain. Nothing is clamped
                    // here, so the sum of several plays can pass 1.
                    out[2 * i + static_cast<size_t>(c)] += g * (a + frac * (b - a));
                }
            }
        }
    }
}

}  // namespace ob
