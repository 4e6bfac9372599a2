// WAV output: the bytes a player reads back, and the streaming writer's
// complete-or-nothing files.

#include "engine/audio/wav.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace ob {
namespace {

// Bytes are joined lowest first, as WAV stores them. The top byte is widened to unsigned before
// its shift, since a byte promotes to int and 0x80 or more shifted by 24 would reach the sign bit.
// Nothing checks `at`, so callers assert the buffer's size first.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// A file that cannot be opened reads as an empty vector, which the caller's size assertion catches
// before any indexing.
std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(AudioWav, EncodedClipsCarryTheirFormatAndSamples) {
    // A float stereo clip, with values beyond full scale that must be clamped.
    ClipPtr clip = AudioClip::FromFloat("t", 22050, 2, {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f});
    std::vector<uint8_t> wav = EncodeWav(*clip);
    ASSERT_EQ(wav.size(), 44u + 12u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the first 8 bytes: 44 - 8 + 12 = 48.
    EXPECT_EQ(Read32(wav, 4), 36u + 12u);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(Read16(wav, 20), 1);  // PCM
    EXPECT_EQ(Read16(wav, 22), 2);
    EXPECT_EQ(Read32(wav, 24), 22050u);
    // Two channels of 2 bytes make a 4-byte frame, so a second takes 22050 * 4 = 88200 bytes.
    EXPECT_EQ(Read32(wav, 28), 22050u * 4);
    EXPECT_EQ(Read16(wav, 32), 4);
    EXPECT_EQ(Read16(wav, 34), 16);
    EXPECT_EQ(Read32(wav, 40), 12u);
    // Full scale is 32767 both ways, so -1 gives -32767; 0.5 gives 16383.5, rounded to 16384.
    const int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<int16_t>(Read16(wav, 44 + 2 * i)), expected[i]) << i;
    // 16-bit clips are written as they are.
    ClipPtr pcm = AudioClip::FromInt16("p", 8000, 1, {-32768, 7, 32767});
    std::vector<uint8_t> wav16 = EncodeWav(*pcm);
    // -32768 lies outside what the float clip's clamping gave above, so it shows that integer
    // samples skip that conversion.
    EXPECT_EQ(static_cast<int16_t>(Read16(wav16, 44)), -32768);
    EXPECT_EQ(static_cast<int16_t>(Read16(wav16, 46)), 7);
}

TEST(AudioWav, StreamedFilesAppearWhenCompleteWithTheirTrueLength) {
    auto dir = std::filesystem::temp_directory_path() / "ob_wav_test";
    std::filesystem::create_directories(dir);
    auto path = dir / "stream.wav";
    // A file left by an earlier run would fail the check made before Close.
    std::filesystem::remove(path);
    WavFileWriter w;
    ASSERT_TRUE(w.Open(path.string(), 44100, 2));
    // 100 stereo frames; written twice, that is 200 frames of 4 bytes, the 800 data bytes expected
    // below.
    std::vector<float> block(2 * 100, 0.25f);
    ASSERT_TRUE(w.Write(block));
    ASSERT_TRUE(w.Write(block));
    EXPECT_FALSE(std::filesystem::exists(path));  // still being written
    ASSERT_TRUE(w.Close());
    std::vector<uint8_t> bytes = ReadFile(path);
    ASSERT_EQ(bytes.size(), 44u + 800u);
    EXPECT_EQ(Read32(bytes, 40), 800u);
    EXPECT_EQ(Read32(bytes, 24), 44100u);
    EXPECT_EQ(w.FramesWritten(), 200);
    std::filesystem::remove_all(dir);
}

TEST(AudioWav, UnwritablePlacesFailCleanly) {
    auto missing = std::filesystem::temp_directory_path() / "ob_wav_no_such_dir" / "x.wav";
    WavFileWriter w;
    EXPECT_FALSE(w.Open(missing.string(), 44100, 2));
    EXPECT_FALSE(w.Write(std::vector<float>(4, 0.0f)));
    EXPECT_FALSE(w.Open("/tmp/ob_bad_format.wav", 44100, 3));  // only mono or stereo
    EXPECT_FALSE(WriteWavFile(*AudioClip::FromInt16("c", 8000, 1, {1, 2}), missing.string()));
    // Three samples do not divide into stereo frames.
    EXPECT_THROW(AudioClip::FromFloat("odd", 44100, 2, {0.0f, 0.0f, 0.0f}), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromInt16("rate", 0, 1, {}), std::invalid_argument);
}

}  // namespace
}  // namespace ob
