// PNG files written by screenshots read back exactly, and failures say why.
#include "engine/sdl/screenshot.h"

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>
#include <spng.h>

#include "png_reader.h"

namespace ob {
namespace {

TEST(Screenshot, APngReadsBackPixelForPixel) {
    // A row is 7 * 3 = 21 bytes, not a multiple of 4, so stray row padding would show.
    const int w = 7, h = 3;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    // Multiples of 11 wrap at 256 (i = 24 gives 264, stored as 8) yet all 63 bytes differ, so
    // swapped channels, rows or columns cannot compare equal.
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<uint8_t>(i * 11);
    std::string path = testing::TempDir() + "shot_roundtrip.png";
    std::string error;
    ASSERT_TRUE(WritePng(path, w, h, 3, rgb.data(), &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    test::Png png = test::ReadPng(path);
    ASSERT_TRUE(png.ok) << png.error;
    EXPECT_EQ(png.width, w);
    EXPECT_EQ(png.height, h);
    EXPECT_EQ(png.rgb, rgb);
    std::remove(path.c_str());
}

TEST(Screenshot, FailuresLeaveNothingBehindAndSayWhy) {
    std::vector<uint8_t> rgb(12, 0);
    std::string error;
    EXPECT_FALSE(WritePng("/nonexistent/dir/shot.png", 2, 2, 3, rgb.data(), &error));
    EXPECT_NE(error.find("/nonexistent/dir/shot.png"), std::string::npos);
    std::string refused = testing::TempDir() + "screenshot_refused.png";
    // A file left by an earlier run would make the last check fail.
    std::filesystem::remove(refused);
    // A zero width, then two channels per pixel: each must be refused without creating the file.
    EXPECT_FALSE(WritePng(refused, 0, 2, 3, rgb.data(), &error));
    EXPECT_FALSE(WritePng(refused, 2, 2, 2, rgb.data(), &error));
    EXPECT_FALSE(std::filesystem::exists(refused));
}

}  // namespace
}  // namespace ob
