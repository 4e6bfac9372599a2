#pragma once
// The desktop sound back end on SDL_mixer. Each effect voice gets a small group
// of mixer channels (its main clip on one, one-shots layered on the others); a
// music voice's main clip plays on SDL_mixer's one music stream. Clips are
// converted once to the device's format, from memory, and cached for the life
// of the back end.
//
// When no sound device can be opened (no audio hardware, a server without sound,
// SDL_AUDIODRIVER naming a missing driver) the back end logs a warning and goes
// on silently, keeping the same is-playing state by clip lengths as the headless
// back end, so the game behaves the same with or without sound.
//
// The device mixes in 32-bit float, where SDL sums channels without clamping, and
// the whole mix passes the master bus (headroom and limiter,
// engine/audio/master_bus.h) in SDL_mixer's post-mix callback on the audio
// thread, which is the only user of the bus: loud moments are limited, never
// clipped.
//
// SDL_mixer is global: one SdlAudioBackend owns the device at a time; a second
// one made while the first lives runs silently. Main thread only (apart from the
// post-mix callback above).

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clock_audio.h"
#include "engine/audio/master_bus.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace ob {

class SdlAudioBackend : public AudioBackend {
  public:
    struct Options {
        int frequency = 44100;
        int bufferFrames = 1024;  // device buffer: about 23 ms at 44.1 kHz
        int layersPerVoice = 4;   // sounds one effect voice can play at once
    };
    SdlAudioBackend();
    explicit SdlAudioBackend(const Options& options);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // False when running silently without a device.
    bool HasDevice() const { return device_; }
    // The mixer channels in use on the device (0 without one).
    int ChannelCount() const { return channelsAllocated_; }

    void OpenVoice(VoiceId voice, AudioRole role) override;
    void CloseVoice(VoiceId voice) override;
    void Start(VoiceId voice, const ClipPtr& clip, float scale, bool loop, bool oneShot) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double seconds) override;

  private:
    struct Voice {
        bool open = false;
        AudioRole role = AudioRole::Sfx;
        float gain = 1;
        std::vector<int> channels;
        std::vector<float> scales;     // per channel: the scale of its start
        std::vector<uint64_t> starts;  // per channel: start order, to reuse the oldest
        int mainChannel = -1;
    };
    struct Chunk {
        ClipPtr clip;
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    struct Music {
        ClipPtr clip;
        std::vector<uint8_t> wav;
        Mix_Music* music = nullptr;
    };
    // SDL_mixer's post-mix hook, on the audio thread: the finished float mix of
    // one device buffer through the master bus.
    static void PostMix(void* backend, uint8_t* stream, int bytes);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    Mix_Chunk* ChunkFor(const ClipPtr& clip);
    Mix_Music* MusicFor(const ClipPtr& clip);
    void ApplyVolumes(const Voice& voice);
    void StartOnChannel(Voice& voice, const ClipPtr& clip, float scale, bool loop, bool main);

    bool device_ = false;
    ClockAudioBackend silent_;
    std::vector<Voice> voices_;
    std::vector<int> freeChannels_;
    int channelsAllocated_ = 0;
    int layers_ = 4;
    uint64_t startCounter_ = 0;
    VoiceId musicOwner_ = -1;
    float musicScale_ = 1;
    int deviceRate_ = 0, deviceChannels_ = 0;
    uint16_t deviceFormat_ = 0;
    std::unordered_map<const AudioClip*, Chunk> chunks_;
    std::unordered_map<const AudioClip*, Music> music_;
    std::optional<MasterBus> bus_;  // the post-mix callback's, on the audio thread
};

}  // namespace ob
