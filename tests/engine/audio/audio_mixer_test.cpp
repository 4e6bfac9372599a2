// Voices on the mixer, over the clock back end that keeps is-playing state by
// clip lengths: what plays how long, loops, one-shots, stop, volumes.

#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/clock_audio.h"

namespace ob {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A clip of `frames` samples at `rate`, every sample `value`.
ClipPtr Flat(const char* name, int64_t frames, int rate = 44100, float value = 0.5f) {
    return AudioClip::FromFloat(name, rate, 1, std::vector<float>(static_cast<size_t>(frames), value));
}

struct AudioMixerTest : ::testing::Test {
    ClockAudioBackend device;
    AudioMixer mixer{device};
    // Frames of 1/60 s until the voice stops (at most `limit`).
    int FramesUntilSilent(const AudioVoice& v, int limit = 10000) {
        int frames = 0;
        while (v.IsPlaying() && frames < limit) {
            mixer.Update(kFrame);
            ++frames;
        }
        return frames;
    }
};

TEST_F(AudioMixerTest, AVoicePlaysItsClipForExactlyTheClipsLength) {
    // Lengths on and off the frame grid, and at other sample rates.
    struct Case {
        int64_t samples;
        int rate;
        int frames;  // 1/60 s frames after which it has stopped
    };
    const Case cases[] = {
        {22050, 44100, 30},  // 0.5 s: stops on the frame that reaches it
        {22051, 44100, 31},  // one sample more: still playing on that frame
        {735, 44100, 1},     // exactly one frame
        {1000, 44100, 2},    // 0.0227 s
        {8000, 8000, 60},    // 1 s at 8 kHz
        {1, 44100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.samples << " samples at " << c.rate);
        auto voice = mixer.CreateVoice(AudioRole::Sfx);
        voice->SetClip(Flat("clip", c.samples, c.rate));
        EXPECT_FALSE(voice->IsPlaying());
        voice->Play();
        EXPECT_TRUE(voice->IsPlaying());
        EXPECT_EQ(FramesUntilSilent(*voice), c.frames);
    }
}

TEST_F(AudioMixerTest, ALoopingClipKeepsPlayingUntilStopped) {
    auto music = mixer.CreateVoice(AudioRole::Music);
    music->SetClip(Flat("Game", 4410));  // 0.1 s
    music->SetLoop(true);
    music->Play();
    for (int i = 0; i < 600; ++i)
        mixer.Update(kFrame);  // 100 loops
    EXPECT_TRUE(music->IsPlaying());
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    // The loop flag is read at Play: clearing it later does not end the loop.
    music->Play();
    music->SetLoop(false);
    for (int i = 0; i < 60; ++i)
        mixer.Update(kFrame);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioMixerTest, OneShotsLayerOnAVoiceAndStopEndsThemAll) {
    auto voice = mixer.CreateVoice(AudioRole::Sfx);
    ClipPtr longClip = Flat("long", 44100), shortClip = Flat("short", 4410);
    voice->PlayOneShot(longClip);
    voice->PlayOneShot(shortClip);
    EXPECT_EQ(device.Plays(voice->Id()).size(), 2u);
    // The short one ends; the long one still plays.
    for (int i = 0; i < 6; ++i)
        mixer.Update(kFrame);
    EXPECT_EQ(device.Plays(voice->Id()).size(), 1u);
    EXPECT_TRUE(voice->IsPlaying());
    // Play of the voice's own clip leaves one-shots alone...
    voice->SetClip(shortClip);
    voice->Play();
    EXPECT_EQ(device.Plays(voice->Id()).size(), 2u);
    // ...and a second Play restarts that clip rather than adding another.
    voice->Play();
    EXPECT_EQ(device.Plays(voice->Id()).size(), 2u);
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_TRUE(device.Plays(voice->Id()).empty());
}

TEST_F(AudioMixerTest, NothingToPlayPlaysNothing) {
    auto voice = mixer.CreateVoice(AudioRole::Sfx);
    voice->Play();  // no clip set
    voice->PlayOneShot(nullptr);
    EXPECT_FALSE(voice->IsPlaying());
    voice->Stop();  // stopping an idle voice is harmless
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(AudioMixerTest, MasterVolumeScalesEveryVoiceAtOnce) {
    auto sfx = mixer.CreateVoice(AudioRole::Sfx);
    auto music = mixer.CreateVoice(AudioRole::Music);
    sfx->SetVolume(0.8f);
    music->SetVolume(0.75f);
    sfx->PlayOneShot(Flat("hit", 44100, 44100, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(device.Gain(sfx->Id()), 0.8f);
    mixer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(device.Gain(sfx->Id()), 0.4f);
    EXPECT_FLOAT_EQ(device.Gain(music->Id()), 0.375f);
    // What is heard: sample × voice volume × master × one-shot scale.
    std::vector<float> out(2 * 64, 0.0f);
    device.MixInto(out, 44100);
    EXPECT_FLOAT_EQ(out[0], 0.5f * 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(out[1], out[0]);
    // Out-of-range volumes are clamped.
    mixer.SetMasterVolume(3.0f);
    sfx->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(device.Gain(sfx->Id()), 0.0f);
}

TEST_F(AudioMixerTest, MixingFollowsTheClipSampleBySample) {
    // A ramp, mixed across two frames, comes out unchanged (at unit gain) and in order.
    std::vector<float> ramp(2000);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 4000.0f;
    auto voice = mixer.CreateVoice(AudioRole::Sfx);
    voice->PlayOneShot(AudioClip::FromFloat("ramp", 44100, 1, ramp));
    std::vector<float> first(2 * 735, 0.0f), second(2 * 735, 0.0f);
    device.MixInto(first, 44100);
    mixer.Update(kFrame);
    device.MixInto(second, 44100);
    EXPECT_FLOAT_EQ(first[2 * 734], ramp[734]);
    EXPECT_FLOAT_EQ(second[0], ramp[735]);
    EXPECT_FLOAT_EQ(second[2 * 734 + 1], ramp[1469]);
    // At half the output rate every other sample is taken.
    std::vector<float> slow(2 * 10, 0.0f);
    device.MixInto(slow, 22050);
    EXPECT_FLOAT_EQ(slow[2], ramp[737]);
}

TEST_F(AudioMixerTest, VoicesFreeTheirSlotsAndOutlivingTheMixerIsSafe) {
    auto a = mixer.CreateVoice(AudioRole::Sfx);
    auto b = mixer.CreateVoice(AudioRole::Sfx);
    EXPECT_EQ(a->Id(), 0);
    EXPECT_EQ(b->Id(), 1);
    a->PlayOneShot(Flat("x", 44100));
    a.reset();
    EXPECT_FALSE(device.IsOpen(0));
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    auto c = mixer.CreateVoice(AudioRole::Music);
    EXPECT_EQ(c->Id(), 0);  // the freed id, with nothing left playing on it
    EXPECT_FALSE(c->IsPlaying());
    EXPECT_EQ(device.Role(0), AudioRole::Music);

    ClockAudioBackend otherDevice;
    std::unique_ptr<AudioVoice> orphan;
    {
        AudioMixer shortLived(otherDevice);
        orphan = shortLived.CreateVoice(AudioRole::Sfx);
    }
    orphan->SetClip(Flat("y", 100));
    orphan->Play();
    EXPECT_FALSE(orphan->IsPlaying());
    EXPECT_FALSE(otherDevice.IsOpen(0));
}

}  // namespace
}  // namespace ob
