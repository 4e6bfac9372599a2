// The game's own screenshot of the Sandbox scene (written by ctest under a
// virtual display before this runs): a full-size picture with a street, fighters
// and an interface, not one flat colour.
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "engine/sdl/png_reader.h"

namespace ob {
namespace {

// [Main][Screenshot] The Sandbox at frame 120 is a rich picture of the window's size.
TEST(MainScreenshot, SandboxIsAFullPicture) {
    const char* path = std::getenv("OB_SANDBOX_PNG");
    if (path == nullptr) GTEST_SKIP() << "OB_SANDBOX_PNG not set (ctest sets it after taking the screenshot)";
    test::Png png = test::ReadPng(path);
    ASSERT_TRUE(png.ok) << png.error;
    EXPECT_EQ(png.width, 1280);
    EXPECT_EQ(png.height, 720);
    std::set<int> colours;
    for (size_t i = 0; i < png.rgb.size(); i += 3)
        colours.insert(png.rgb[i] << 16 | png.rgb[i + 1] << 8 | png.rgb[i + 2]);
    EXPECT_GT(colours.size(), 2000u);
    // The text "准备..." is drawn in its yellow somewhere in the upper half.
    long yellow = 0;
    for (int y = 0; y < png.height / 2; ++y)
        for (int x = 0; x < png.width; ++x) {
            const uint8_t* p = &png.rgb[(static_cast<size_t>(y) * png.width + x) * 3];
            yellow += p[0] > 220 && p[1] > 180 && p[2] < 90;
        }
    EXPECT_GT(yellow, 500);
}

}  // namespace
}  // namespace ob
