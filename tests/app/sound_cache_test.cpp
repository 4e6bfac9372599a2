// The heard run's sound bank: made and kept on the first start, read back on
// the next, made again when the content changed.
#include "app/sound_cache.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "game/audio/game_sounds.h"

namespace ob {
namespace {

// [App][SoundCache] The first start makes the game's whole bank and keeps it;
// the next reads it back with the same clips; another content version makes it
// again and replaces the file.
TEST(AppSoundCache, MadeOnceReadBackRemadeForNewContent) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("ob_sound_cache_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    SoundBank first(GameSounds(), 8000);
    EXPECT_FALSE(FillSoundBank(first, folder / "orangebrawl", "content-1"));
    const auto file = SoundBankFile(folder / "orangebrawl", 8000);
    ASSERT_TRUE(std::filesystem::exists(file));

    SoundBank second(GameSounds(), 8000);
    EXPECT_TRUE(FillSoundBank(second, folder / "orangebrawl", "content-1"));
    EXPECT_EQ(second.CachedCount(), first.CachedCount());
    ClipPtr a = first.Track("Menu"), b = second.Track("Menu");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->FrameCount(), b->FrameCount());
    EXPECT_EQ(a->Sample(1234, 0), b->Sample(1234, 0));

    SoundBank third(GameSounds(), 8000);
    EXPECT_FALSE(FillSoundBank(third, folder / "orangebrawl", "content-2"));
    SoundBank fourth(GameSounds(), 8000);
    EXPECT_TRUE(FillSoundBank(fourth, folder / "orangebrawl", "content-2"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ob
