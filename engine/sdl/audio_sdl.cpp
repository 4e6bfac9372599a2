/*
 * Plays clips through SDL_mixer, or hands the calls to `silent_` when this object has no device.
 * Each open voice owns `layers_` mixer channels, on which sounds overlap; the main clip of a music
 * voice goes to the mixer's single music stream instead, tracked by `musicOwner_`. Clips are
 * converted on first use and cached until the destructor. When the device mixes in float, the
 * finished mix passes through `bus_` on the audio thread.
 */
#include "engine/sdl/audio_sdl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/wav.h"
#include "engine/core/log.h"

namespace ob {
namespace {

// SDL_mixer has one device; only one back end may drive it.
bool deviceTaken = false;

// Maps gain to the mixer's integer range, where the maximum is 128: 0.5 becomes 64, and anything
// above 1 stays at 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() : SdlAudioBackend(Options{}) {}

// At least one layer is forced because `StartOnChannel` picks from the voice's channels without
// checking for an empty list. Each early return leaves `device_` false, which sends later calls to
// `silent_`.
SdlAudioBackend::SdlAudioBackend(const Options& options) : layers_(std::max(1, options.layersPerVoice)) {
    if (deviceTaken) {
        Log::Warning("audio: the sound device is already in use; this back end plays silently");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
        return;
    }
    if (Mix_OpenAudioDevice(options.frequency, AUDIO_F32SYS, 2, options.bufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        Log::Warning(std::string("audio: the sound device did not open (") + Mix_GetError() +
                     "); playing silently");
        // Undone here because the destructor returns early when `device_` is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with another rate or channel count, as the flags allow, so the
    // real values are read back; `ChunkFor` converts clips to them.
    Mix_QuerySpec(&rate, &format, &channels);
    deviceRate_ = rate;
    deviceChannels_ = channels;
    deviceFormat_ = format;
    // Drops the mixer's default channels; `OpenVoice` adds them as voices need them.
    Mix_AllocateChannels(0);
    if (format == AUDIO_F32SYS) {
        // The bus must exist before the callback is installed, since the audio thread may call
        // `PostMix` at once.
        bus_.emplace(rate);
        Mix_SetPostMix(PostMix, this);
    } else {
        Log::Warning("audio: the sound device mixes in another format; the mix is not limited");
    }
    device_ = true;
    deviceTaken = true;
    Log::Info("audio: sound device open at " + std::to_string(rate) + " Hz, " + std::to_string(channels) +
              " channels");
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!device_) return;
    // Order matters: the callback goes first, so the audio thread no longer reaches this object,
    // then playback stops, and then the sounds are freed. The maps are cleared after that because
    // they own the memory the chunks and tracks read from. The device closes last.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [key, c] : chunks_)
        Mix_FreeChunk(c.chunk);
    for (auto& [key, m] : music_)
        Mix_FreeMusic(m.music);
    chunks_.clear();
    music_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceTaken = false;
}

// Runs on the audio thread. It is installed for float output, which is what makes the cast valid.
// The count covers all channels together: 8192 bytes are 2048 samples, or 1024 stereo frames.
void SdlAudioBackend::PostMix(void* backend, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioBackend*>(backend);
    auto* samples = reinterpret_cast<float*>(stream);
    self->bus_->Process({samples, static_cast<size_t>(bytes) / sizeof(float)}, self->deviceChannels_);
}

// Gives null for ids out of range or not open. The pointer is good until `OpenVoice` resizes
// `voices_`.
SdlAudioBackend::Voice* SdlAudioBackend::Find(VoiceId voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size() ||
        !voices_[static_cast<size_t>(voice)].open)
        return nullptr;
    return &voices_[static_cast<size_t>(voice)];
}

const SdlAudioBackend::Voice* SdlAudioBackend::Find(VoiceId voice) const {
    return const_cast<SdlAudioBackend*>(this)->Find(voice);
}

void SdlAudioBackend::OpenVoice(VoiceId voice, AudioRole role) {
    if (!device_) return silent_.OpenVoice(voice, role);
    if (voice < 0) return;
    // Ids are used as indices, so opening id 5 first also creates slots 0 to 4, which stay closed.
    if (static_cast<size_t>(voice) >= voices_.size()) voices_.resize(static_cast<size_t>(voice) + 1);
    Voice& v = voices_[static_cast<size_t>(voice)];
    v = Voice{};
    v.open = true;
    v.role = role;
    if (static_cast<int>(freeChannels_.size()) < layers_) {
        int grow = layers_ - static_cast<int>(freeChannels_.size());
        // The mixer takes a new total and not an increment. With 4 layers, 8 channels allocated
        // and none free, it is asked for 12, and channels 8 to 11 join the free list.
        Mix_AllocateChannels(channelsAllocated_ + grow);
        for (int i = 0; i < grow; ++i)
            freeChannels_.push_back(channelsAllocated_ + i);
        channelsAllocated_ += grow;
    }
    v.channels.assign(freeChannels_.begin(), freeChannels_.begin() + layers_);
    freeChannels_.erase(freeChannels_.begin(), freeChannels_.begin() + layers_);
    v.scales.assign(static_cast<size_t>(layers_), 1.0f);
    v.starts.assign(static_cast<size_t>(layers_), 0);
}

void SdlAudioBackend::CloseVoice(VoiceId voice) {
    if (!device_) return silent_.CloseVoice(voice);
    Voice* v = Find(voice);
    if (!v) return;
    // Must come before the slot is reset: `Stop` needs the channel list, and the channels should
    // be quiet before another voice gets them.
    Stop(voice);
    freeChannels_.insert(freeChannels_.end(), v->channels.begin(), v->channels.end());
    *v = Voice{};
}

// Converts a clip to the device's format once and caches it by address. The entry keeps its own
// `ClipPtr`, so the address stays tied to this clip. A failure returns null and is not cached, so
// the next start tries again.
Mix_Chunk* SdlAudioBackend::ChunkFor(const ClipPtr& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    const bool isFloat = clip->Format() == SampleFormat::Float32;
    SDL_AudioStream* stream = SDL_NewAudioStream(
        isFloat ? AUDIO_F32SYS : AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(),
        deviceFormat_, static_cast<Uint8>(deviceChannels_), deviceRate_);
    if (!stream) {
        Log::Warning("audio: cannot convert clip " + clip->Name() + ": " + SDL_GetError());
        return nullptr;
    }
    const void* data = isFloat ? static_cast<const void*>(clip->FloatSamples().data())
                               : static_cast<const void*>(clip->Int16Samples().data());
    size_t bytes = isFloat ? clip->FloatSamples().size_bytes() : clip->Int16Samples().size_bytes();
    Chunk c;
    bool ok =
        SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 && SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        c.bytes.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
        int got = SDL_AudioStreamGet(stream, c.bytes.data(), static_cast<int>(c.bytes.size()));
        ok = got >= 0;
        if (ok) c.bytes.resize(static_cast<size_t>(got));
    }
    SDL_FreeAudioStream(stream);
    if (ok && !c.bytes.empty())
        c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    if (!c.chunk) {
        Log::Warning("audio: cannot load clip " + clip->Name() + " onto the device");
        return nullptr;
    }
    c.clip = clip;
    return chunks_.emplace(clip.get(), std::move(c)).first->second.chunk;
}

// Wraps the clip as an in-memory WAV file, because the music stream loads from a file source. The
// mixer reads from `m.wav` during playback, so the bytes stay in the cache with the track.
Mix_Music* SdlAudioBackend::MusicFor(const ClipPtr& clip) {
    if (auto it = music_.find(clip.get()); it != music_.end()) return it->second.music;
    Music m;
    m.clip = clip;
    m.wav = EncodeWav(*clip);
    SDL_RWops* rw = SDL_RWFromConstMem(m.wav.data(), static_cast<int>(m.wav.size()));
    // The 1 gives `rw` to the mixer, which closes it.
    if (rw) m.music = Mix_LoadMUS_RW(rw, 1);
    if (!m.music) {
        Log::Warning("audio: cannot load track " + clip->Name() + ": " + Mix_GetError());
        return nullptr;
    }
    return music_.emplace(clip.get(), std::move(m)).first->second.music;
}

// A main sound replaces the voice's previous main sound; the others layer beside it. Nothing is
// halted if the clip cannot be converted.
void SdlAudioBackend::StartOnChannel(Voice& v, const ClipPtr& clip, float scale, bool loop, bool main) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // Halted before the search, so its channel counts as free below.
    if (main && v.mainChannel >= 0) Mix_HaltChannel(v.mainChannel);
    // A free channel of the voice, else the one started longest ago.
    size_t pick = 0;
    bool found = false;
    for (size_t i = 0; i < v.channels.size(); ++i)
        if (!Mix_Playing(v.channels[i])) {
            pick = i;
            found = true;
            break;
        }
    if (!found)
        for (size_t i = 1; i < v.channels.size(); ++i)
            if (v.starts[i] < v.starts[pick]) pick = i;
    int ch = v.channels[pick];
    // A layered sound has taken over the main channel. Forgetting it keeps the next main start
    // from halting this sound by mistake.
    if (v.mainChannel == ch && !main) v.mainChannel = -1;
    v.scales[pick] = scale;
    v.starts[pick] = ++startCounter_;
    // Set before playing, so the sound does not begin at the channel's previous volume.
    Mix_Volume(ch, MixVolume(v.gain * scale));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("audio: cannot play " + clip->Name() + ": " + Mix_GetError());
        return;
    }
    if (main) v.mainChannel = ch;
}

void SdlAudioBackend::Start(VoiceId voice, const ClipPtr& clip, float scale, bool loop, bool oneShot) {
    if (!device_) return silent_.Start(voice, clip, scale, loop, oneShot);
    Voice* v = Find(voice);
    if (!v || !clip) return;
    if (v->role == AudioRole::Music && !oneShot) {
        // Loaded before the current track is halted, so a failed load leaves that track running.
        Mix_Music* m = MusicFor(clip);
        if (!m) return;
        Mix_HaltMusic();
        // The one music stream changes hands here, even if another voice was using it. The scale
        // is kept so that `SetGain` can work out the volume again later.
        musicOwner_ = voice;
        musicScale_ = scale;
        Mix_VolumeMusic(MixVolume(v->gain * scale));
        if (Mix_PlayMusic(m, loop ? -1 : 0) < 0) {
            Log::Warning("audio: cannot play track " + clip->Name() + ": " + Mix_GetError());
            musicOwner_ = -1;
        }
        return;
    }
    // One-shots neither loop nor become the main sound, including those on a music voice.
    StartOnChannel(*v, clip, scale, loop && !oneShot, !oneShot);
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (!device_) return silent_.Stop(voice);
    Voice* v = Find(voice);
    if (!v) return;
    for (int ch : v->channels)
        Mix_HaltChannel(ch);
    v->mainChannel = -1;
    // The owner check keeps one voice from stopping a track that another voice has since started.
    if (musicOwner_ == voice) {
        Mix_HaltMusic();
        musicOwner_ = -1;
    }
}

// Each channel keeps the scale its sound started with: gain 0.5 on a layer of scale 0.5 gives
// 0.25, or 32 of 128.
void SdlAudioBackend::ApplyVolumes(const Voice& v) {
    for (size_t i = 0; i < v.channels.size(); ++i)
        Mix_Volume(v.channels[i], MixVolume(v.gain * v.scales[i]));
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain) {
    if (!device_) return silent_.SetGain(voice, gain);
    Voice* v = Find(voice);
    if (!v) return;
    // Stored as well as applied, because later starts multiply their scale by it.
    v->gain = gain;
    ApplyVolumes(*v);
    if (musicOwner_ == voice) Mix_VolumeMusic(MixVolume(gain * musicScale_));
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    if (!device_) return silent_.IsPlaying(voice);
    const Voice* v = Find(voice);
    if (!v) return false;
    if (musicOwner_ == voice && Mix_PlayingMusic()) return true;
    return std::any_of(v->channels.begin(), v->channels.end(), [](int ch) { return Mix_Playing(ch) != 0; });
}

void SdlAudioBackend::Update(double seconds) {
    if (!device_) return silent_.Update(seconds);
    // Releases the stream once a track has ended by itself, so the former owner no longer adjusts
    // or halts it. With a device open, the elapsed time is not needed.
    if (musicOwner_ >= 0 && !Mix_PlayingMusic()) musicOwner_ = -1;
}

}  // namespace ob
