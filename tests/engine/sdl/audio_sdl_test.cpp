// The SDL_mixer back end, on SDL's dummy sound driver (a device that plays to
// nowhere in real time), and without any device at all.

#include "engine/sdl/audio_sdl.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace ob {
namespace {

constexpr double kFrame = 1.0 / 60.0;

ClipPtr Tone(const char* name, double seconds) {
    return AudioClip::FromFloat(name, 44100, 1,
                                std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f));
}

// Captures warnings for the test's life and picks the SDL sound driver.
struct SdlAudioTest : ::testing::Test {
    std::vector<std::string> warnings;
    void UseDriver(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Warning) warnings.emplace_back(m);
        });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(SdlAudioTest, WithoutADeviceItWarnsAndKeepsStateByClipLengths) {
    UseDriver("ob_no_such_driver");
    SdlAudioBackend device;
    EXPECT_FALSE(device.HasDevice());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("playing silently"), std::string::npos);

    AudioMixer mixer(device);
    auto sfx = mixer.CreateVoice(AudioRole::Sfx);
    auto music = mixer.CreateVoice(AudioRole::Music);
    sfx->PlayOneShot(Tone("hit", 0.5));
    music->SetClip(Tone("Game", 0.2));
    music->SetLoop(true);
    music->Play();
    int frames = 0;
    while (sfx->IsPlaying()) {
        mixer.Update(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    EXPECT_TRUE(music->IsPlaying());
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(SdlAudioTest, OnADevicePlayStopAndVolumesReachTheMixerChannels) {
    UseDriver("dummy");
    SdlAudioBackend device;
    if (!device.HasDevice()) GTEST_SKIP() << "SDL has no dummy sound driver here";
    {
        // Only one back end drives SDL_mixer; a second runs silently.
        SdlAudioBackend second;
        EXPECT_FALSE(second.HasDevice());
    }
    AudioMixer mixer(device);
    auto sfx = mixer.CreateVoice(AudioRole::Sfx);
    auto music = mixer.CreateVoice(AudioRole::Music);
    EXPECT_EQ(device.ChannelCount(), 2 * SdlAudioBackend::Options{}.layersPerVoice);

    // Long clips, so real-time playback cannot end them during the test.
    sfx->SetVolume(0.5f);
    sfx->PlayOneShot(Tone("hit", 30), 1.0f);
    sfx->PlayOneShot(Tone("hit2", 30), 0.5f);
    EXPECT_TRUE(sfx->IsPlaying());
    EXPECT_EQ(Mix_Volume(0, -1), 64);  // 0.5 of full (128)
    EXPECT_EQ(Mix_Volume(1, -1), 32);
    mixer.SetMasterVolume(0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), 32);
    EXPECT_EQ(Mix_Volume(1, -1), 16);

    music->SetClip(Tone("Game", 30));
    music->SetLoop(true);
    music->Play();
    mixer.Update(kFrame);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);  // music volume 1 × master 0.5

    sfx->Stop();
    EXPECT_FALSE(sfx->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());

    // A freed voice's channels are handed to the next voice.
    sfx.reset();
    auto again = mixer.CreateVoice(AudioRole::Sfx);
    EXPECT_EQ(device.ChannelCount(), 2 * SdlAudioBackend::Options{}.layersPerVoice);
}

TEST_F(SdlAudioTest, OneShotsBeyondAVoicesLayersReuseItsOldestChannel) {
    UseDriver("dummy");
    SdlAudioBackend::Options options;
    options.layersPerVoice = 2;
    SdlAudioBackend device(options);
    if (!device.HasDevice()) GTEST_SKIP() << "SDL has no dummy sound driver here";
    AudioMixer mixer(device);
    auto sfx = mixer.CreateVoice(AudioRole::Sfx);
    sfx->PlayOneShot(Tone("a", 30), 1.0f);
    sfx->PlayOneShot(Tone("b", 30), 0.5f);
    sfx->PlayOneShot(Tone("c", 30), 0.25f);  // replaces "a", the oldest
    EXPECT_EQ(Mix_Volume(0, -1), 32);
    EXPECT_EQ(Mix_Volume(1, -1), 64);
    EXPECT_EQ(device.ChannelCount(), 2);
}

}  // namespace
}  // namespace ob
