// The sound bank kept in a file: clips read back exactly, and a file that does
// not fit (another version or rate, cut short, damaged, foreign clips) leaves
// the bank as it was.
#include "engine/audio/bank_file.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace ob {
namespace {

// Small deterministic recipes: the effect Beep with two takes and the stereo track Theme, three
// clips in all. Two banks built from separate calls therefore hold the same samples and can be
// compared.
SoundRecipes Recipes() {
    SoundRecipes r;
    r.AddEffect(
        "Beep",
        [](const SoundTake& take, int rate) {
            // A hundredth of a second: 80 samples at 8000 Hz.
            std::vector<int16_t> s(static_cast<size_t>(rate / 100));
            // The remainder keeps values between 0 and 1999, well inside int16_t, while the seed
            // shifts the pattern from take to take.
            for (size_t i = 0; i < s.size(); ++i)
                s[i] = static_cast<int16_t>((i * 37 + take.seed) % 2000);
            return AudioClip::FromInt16(take.clipName, rate, 1, std::move(s));
        },
        2);
    r.AddTrack("Theme", [](std::string_view name, int rate) {
        // A fiftieth of a second in two channels: 160 frames at 8000 Hz, so 320 floats.
        std::vector<float> s(static_cast<size_t>(rate / 50) * 2);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<float>(i % 100) / 100.0f;
        return AudioClip::FromFloat(std::string(name), rate, 2, std::move(s));
    });
    return r;
}

// Each test starts with a good bank file on disk and the same contents in memory.
class BankFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from writing to, or
        // removing, each other's folder.
        folder = std::filesystem::temp_directory_path() / ("ob_bank_file_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        file = folder / "sounds.bank";
        SoundBank made(Recipes(), 8000);
        made.MakeAll(1);
        // A failed save is fatal here, so the test body does not run against a missing file.
        ASSERT_TRUE(SaveBankFile(made, file, "content-7"));
        // Binary mode keeps the bytes as stored, which the offsets used for patching depend on.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Replaces the whole file. The stream closes on return, so the bytes are written out before
    // the next load.
    void Write(const std::vector<char>& b) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(b.data(), static_cast<std::streamsize>(b.size()));
    }
    std::filesystem::path folder, file;
    std::vector<char> bytes;
};

// [Audio][BankFile] Every clip comes back under its name, role, format and samples.
TEST_F(BankFile, ClipsReadBackExactly) {
    SoundBank made(Recipes(), 8000);
    made.MakeAll(1);
    SoundBank read(Recipes(), 8000);
    // An empty optional means the load succeeded; otherwise it holds the reason.
    ASSERT_EQ(LoadBankFile(read, file, "content-7"), std::nullopt);
    // Counted before a clip is asked for, so all three must have come from the load itself.
    EXPECT_EQ(read.CachedCount(), 3u);  // two takes and the track
    for (const char* name : {"Beep", "Beep#2"}) {
        ClipPtr a = made.Effect(name), b = read.Effect(name);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->Format(), SampleFormat::Int16);
        // Both ends of both ranges are passed, so a difference in length fails as well as a
        // difference in a sample.
        EXPECT_TRUE(std::equal(a->Int16Samples().begin(), a->Int16Samples().end(), b->Int16Samples().begin(),
                               b->Int16Samples().end()));
    }
    ClipPtr track = read.Track("Theme");
    ASSERT_TRUE(track);
    EXPECT_EQ(track->Channels(), 2);
    EXPECT_EQ(track->FrameCount(), made.Track("Theme")->FrameCount());
    EXPECT_FLOAT_EQ(track->Sample(42, 1), made.Track("Theme")->Sample(42, 1));
}

// [Audio][BankFile] A file that does not fit is refused whole, with a reason.
TEST_F(BankFile, FilesThatDoNotFitLeaveTheBankAsItWas) {
    // Changes one byte in a copy; the good bytes stay intact for the other cases.
    auto patched = [&](size_t at, char value) {
        std::vector<char> b = bytes;
        b[at] = value;
        return b;
    };
    // The tag takes 4 bytes plus its 9 characters, 13 in all, which puts the clip count at 8 + 13
    // + 4 = 25. A change to the header layout or the tag moves these offsets.
    const size_t tagLength = 4 + std::string("content-7").size();
    const size_t countAt = 8 + tagLength + 4;
    struct Case {
        const char* name;
        std::vector<char> file;
        std::string tag;
        int rate;
        const char* reason;
    };
    // The count is 3 in four bytes, lowest first. Setting its top byte to 0x7f makes it
    // 2130706435; setting its low byte to 2 leaves one clip unread. Keeping 30 bytes ends the file
    // one byte past the count, inside the first clip.
    const Case cases[] = {
        {"another content version", bytes, "content-8", 8000, "made for content"},
        {"another rate", bytes, "content-7", 11025, "made at 8000 Hz"},
        {"not a bank", patched(0, 'X'), "content-7", 8000, "not a sound bank"},
        {"cut in the last clip", std::vector<char>(bytes.begin(), bytes.end() - 3), "content-7", 8000,
         "cut short"},
        {"cut after the header", std::vector<char>(bytes.begin(), bytes.begin() + 30), "content-7", 8000,
         "cut short"},
        {"a count far beyond the file", patched(countAt + 3, 0x7f), "content-7", 8000, "cut short"},
        {"one clip fewer than there is", patched(countAt, 2), "content-7", 8000, "more after the last clip"},
        {"a clip of another game", patched(countAt + 4 + 3 + 4, 'X'), "content-7", 8000,
         "a clip the game does not make"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.file);
        // A fresh bank for every case, so the zero count below cannot be affected by an earlier
        // load.
        SoundBank bank(Recipes(), c.rate);
        std::optional<std::string> why = LoadBankFile(bank, file, c.tag);
        // Fatal, because the next line reads the reason out of the optional.
        ASSERT_TRUE(why);
        EXPECT_NE(why->find(c.reason), std::string::npos) << *why;
        // Zero even when the cut falls in the last clip and the ones before it are whole: nothing
        // is added until the entire file has been accepted.
        EXPECT_EQ(bank.CachedCount(), 0u);
    }
    // A missing file is also reported as a returned reason, not as an exception.
    SoundBank bank(Recipes(), 8000);
    EXPECT_EQ(LoadBankFile(bank, folder / "none.bank", "content-7"), "no file");
}

}  // namespace
}  // namespace ob
