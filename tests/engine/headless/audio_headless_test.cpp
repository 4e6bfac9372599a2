// The headless sound back end: starts written to the trace by name and role, the
// same is-playing state as a device would keep, and a WAV of what a run sounded like.

#include "engine/headless/audio_headless.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/master_bus.h"
#include "engine/core/trace.h"

namespace ob {
namespace {

constexpr double kFrame = 1.0 / 60.0;

ClipPtr Tone(const char* name, int64_t frames, float value = 0.5f) {
    return AudioClip::FromFloat(name, 44100, 1, std::vector<float>(static_cast<size_t>(frames), value));
}

struct HeadlessAudioTest : ::testing::Test {
    std::vector<std::string> lines;
    HeadlessAudioBackend device;
    AudioMixer mixer{device};
    void SetUp() override {
        Trace::OpenSink([this](std::string_view l) { lines.emplace_back(l); });
        Trace::SetClock(0, 0);
    }
    void TearDown() override { Trace::Close(); }
};

TEST_F(HeadlessAudioTest, EveryStartIsTracedAsSfxOrMusicByTheVoicesRole) {
    auto sfx = mixer.CreateVoice(AudioRole::Sfx);
    auto music = mixer.CreateVoice(AudioRole::Music);
    music->SetClip(Tone("Game", 44100));
    music->SetLoop(true);
    music->SetVolume(0.75f);
    music->Play();
    Trace::SetClock(3, 0.05);
    sfx->SetVolume(0.8f);
    sfx->PlayOneShot(Tone("HeavyHit", 1000), 0.5f);
    sfx->PlayOneShot(Tone("FHurt", 1000));
    sfx->PlayOneShot(Tone("FHurt#3", 1000));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"({"f":0,"t":0,"ev":"music","name":"Game","voice":1,"vol":0.75,"loop":true})");
    EXPECT_EQ(lines[1], R"({"f":3,"t":0.05,"ev":"sfx","name":"HeavyHit","voice":0,"vol":0.4})");
    EXPECT_EQ(lines[2], R"({"f":3,"t":0.05,"ev":"sfx","name":"FHurt","voice":0,"vol":0.8})");
    EXPECT_EQ(lines[3], R"({"f":3,"t":0.05,"ev":"sfx","name":"FHurt","take":3,"voice":0,"vol":0.8})");
    // Nothing that does not start is traced: no clip, or a closed voice.
    sfx->PlayOneShot(nullptr);
    device.Start(7, Tone("ghost", 10), 1, false, true);
    EXPECT_EQ(lines.size(), 4u);
}

TEST_F(HeadlessAudioTest, IsPlayingLastsExactlyTheClipOnTheFixedFrameClock) {
    auto voice = mixer.CreateVoice(AudioRole::Sfx);
    voice->PlayOneShot(Tone("hit", 44100 / 4));  // 0.25 s = 15 frames
    int frames = 0;
    while (voice->IsPlaying()) {
        mixer.Update(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 15);
}

TEST_F(HeadlessAudioTest, ARecordingHoldsWhatPlayedForAsLongAsTheRunLasted) {
    auto path = std::filesystem::temp_directory_path() / "ob_headless_listen.wav";
    std::filesystem::remove(path);
    ASSERT_TRUE(device.RecordTo(path.string()));
    auto voice = mixer.CreateVoice(AudioRole::Sfx);
    voice->SetVolume(0.5f);
    voice->PlayOneShot(Tone("hit", 735, 0.5f));  // one frame long
    for (int i = 0; i < 60; ++i)
        mixer.Update(kFrame);
    ASSERT_TRUE(device.StopRecording());

    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // One second of 44.1 kHz stereo 16-bit.
    ASSERT_EQ(bytes.size(), 44u + 44100u * 4);
    auto sample = [&](size_t frame, int ch) {
        size_t at = 44 + frame * 4 + static_cast<size_t>(ch) * 2;
        return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
    };
    // The first frame plays the clip at voice volume under the master bus's
    // headroom; after it, silence.
    EXPECT_EQ(sample(0, 0), static_cast<int16_t>(std::lround(0.25 * MasterBus::kHeadroom * 32767)));
    EXPECT_EQ(sample(734, 1), sample(0, 0));
    EXPECT_EQ(sample(735, 0), 0);
    EXPECT_EQ(sample(44099, 1), 0);
    std::filesystem::remove(path);
}

TEST_F(HeadlessAudioTest, ARecordingThatCannotBeCreatedIsRefusedAndTheRunGoesOn) {
    auto bad = std::filesystem::temp_directory_path() / "ob_no_such_folder" / "x.wav";
    EXPECT_FALSE(device.RecordTo(bad.string()));
    EXPECT_FALSE(device.IsRecording());
    auto voice = mixer.CreateVoice(AudioRole::Sfx);
    voice->PlayOneShot(Tone("hit", 100));
    mixer.Update(kFrame);
    EXPECT_FALSE(voice->IsPlaying());
}

}  // namespace
}  // namespace ob
