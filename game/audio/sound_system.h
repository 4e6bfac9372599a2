#pragma once
// Where the game's sound goes in a world: the mixer the sound components make
// their channels on, and the bank their sound names resolve in. The app (or a
// test) owns the mixer, its back end and the bank, and adds one SoundSystem per
// world:
//
//   HeadlessAudioBackend device;   // or the SDL back end on the desktop
//   AudioMixer mixer(device);
//   SoundBank bank;
//   SoundSystem sound(world, mixer, bank);
//
// It advances the mixer's clock once a frame, at the end of the frame (phase 8),
// by the frame's unscaled time, so sound keeps playing through pauses and slow
// motion. Without a SoundSystem the sound components stay silent.

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/world.h"

namespace ob {

class SoundSystem : public WorldSystem {
  public:
    SoundSystem(World& world, AudioMixer& mixer, SoundBank& bank);
    ~SoundSystem() override;
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    static SoundSystem* Of(const World* world);

    AudioMixer& mixer() { return mixer_; }
    SoundBank& bank() { return bank_; }

    void EndFrame(World& world) override;

  private:
    World& world_;
    AudioMixer& mixer_;
    SoundBank& bank_;
};

}  // namespace ob
