/*
 * Voices pass play, stop and gain calls to the back end under an id that doubles as their index in
 * the mixer's vector. Voice and mixer point at each other; whichever is destroyed first closes the
 * back-end slot and clears the link, so the other never follows a dangling pointer.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>

namespace ob {

AudioVoice::~AudioVoice() {
    if (mixer_) mixer_->Release(*this);
}

void AudioVoice::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (mixer_) mixer_->ApplyGain(*this);
}

void AudioVoice::Play() {
    if (!mixer_ || !clip_) return;
    // The scale is 1 because the voice's volume already reaches the back end through ApplyGain.
    mixer_->backend_.Start(id_, clip_, 1.0f, loop_, false);
}

void AudioVoice::PlayOneShot(const ClipPtr& clip, float volumeScale) {
    if (!mixer_ || !clip) return;
    mixer_->backend_.Start(id_, clip, std::max(volumeScale, 0.0f), false, true);
}

void AudioVoice::Stop() {
    if (mixer_) mixer_->backend_.Stop(id_);
}

bool AudioVoice::IsPlaying() const {
    return mixer_ && mixer_->backend_.IsPlaying(id_);
}

AudioMixer::~AudioMixer() {
    for (AudioVoice* v : voices_) {
        if (!v) continue;
        backend_.CloseVoice(v->id_);
        v->mixer_ = nullptr;
    }
}

std::unique_ptr<AudioVoice> AudioMixer::CreateVoice(AudioRole role) {
    // The lowest free id is reused: with 0 and 2 taken, the next voice gets 1.
    auto free = std::find(voices_.begin(), voices_.end(), nullptr);
    VoiceId id = static_cast<VoiceId>(free - voices_.begin());
    std::unique_ptr<AudioVoice> voice(new AudioVoice(this, id, role));
    if (free == voices_.end()) {
        voices_.push_back(voice.get());
    } else {
        *free = voice.get();
    }
    // Open before setting the gain: ClockAudioBackend ignores gains for closed slots and resets
    // the gain to 1 on opening.
    backend_.OpenVoice(id, role);
    ApplyGain(*voice);
    return voice;
}

size_t AudioMixer::VoiceCount() const {
    return static_cast<size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](AudioVoice* v) { return v != nullptr; }));
}

void AudioMixer::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (AudioVoice* v : voices_)
        if (v) ApplyGain(*v);
}

void AudioMixer::Release(AudioVoice& voice) {
    backend_.CloseVoice(voice.id_);
    // Cleared, not erased, so the other voices' ids stay valid indexes.
    voices_[static_cast<size_t>(voice.id_)] = nullptr;
    voice.mixer_ = nullptr;
}

void AudioMixer::ApplyGain(const AudioVoice& voice) {
    backend_.SetGain(voice.id_, voice.volume_ * master_);
}

}  // namespace ob
